#pragma once
// Base64 with the standard alphabet and "=" padding, on raw buffers, fast
// enough for whole packed documents. CBase64Coder and the document model's
// file wrappers share it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// 4 characters per 3 bytes, a partial group padded to 4.
constexpr size_t Base64EncodedSize(size_t byteCount) { return (byteCount + 2) / 3 * 4; }
// Writes Base64EncodedSize(count) characters (no terminating zero).
void Base64Encode(const uint8_t* data, size_t count, char* out);
std::string Base64Encode(const uint8_t* data, size_t count);

// 3 bytes per whole group of 4 characters, less one per "=" ending the text;
// never negative.
size_t Base64DecodedSize(const char* text, size_t length);
// Decodes the whole groups of 4 characters into Base64DecodedSize bytes. A
// character outside the alphabet counts as 0 and characters after the last
// whole group are ignored; check outside input with IsValidBase64 first.
size_t Base64Decode(const char* text, size_t length, uint8_t* out);

// Whole groups of alphabet characters, with at most two "=" at the very end.
bool IsValidBase64(std::string_view text);
// Decodes text from outside in one pass, refusing a length that is not whole
// groups, more than two "=" or any foreign character; bytes is empty then.
bool Base64DecodeChecked(std::string_view text, std::vector<uint8_t>& bytes);
// The same for text that hosts wrap: CR, LF, tab and space are passed over
// wherever they stand; every other rule holds for the rest.
bool Base64DecodeWrapped(std::string_view text, std::vector<uint8_t>& bytes);
