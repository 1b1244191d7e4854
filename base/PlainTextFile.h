#pragma once
// Plain text files as the view reads and writes them: GB2312 bytes with
// carriage-return and line-feed pairs on disk, line feeds in memory.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The file's text: each CR LF pair becomes one LF, a lone CR stays, zero
// bytes are dropped and the rest kept; a lead byte left without its trail
// at the end is dropped.
std::string PlainTextFromFileBytes(std::span<const uint8_t> bytes);

// The text as the file holds it: every CR and every LF becomes one CR LF
// pair, so no lone CR is ever written.
std::vector<uint8_t> FileBytesFromPlainText(std::string_view text);
