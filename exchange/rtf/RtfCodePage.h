#pragma once
// Characters of an RTF file brought into the code page 936 bytes the text
// engine holds.

#include <cstdint>
#include <string>

// The code page the text is in when a file names none.
inline constexpr int kRtfNativeCodePage = 936;

// The character's bytes in code page 936; empty when that code page has no
// such character (or the code is no character).
std::string UnicodeToCp936(uint32_t code);
// A byte of a single-byte code page as code page 936 bytes, "?" when code
// page 936 has no such character. Known pages: 1252 and, for any other, its
// ASCII half only.
std::string SingleByteToCp936(uint8_t byte, int codePage);
// The code page of a font's character set ("\fcharset"), 0 for the sets that
// have none of their own (ANSI, default, symbol, OEM).
int FontCharsetCodePage(int charset);
