#pragma once
// Text above the platform is code page 936 bytes (GB2312 and its GBK superset)
// in std::string. These helpers know where a two-byte character starts, so that
// case folding never touches the second byte of a pair, and convert to UTF-8 at
// the platform's edges.

#include <cstdint>
#include <string>
#include <string_view>

// True for a byte that opens a two-byte character: every byte from 0x80 up.
// Text objects keep each such byte with the one after it as one cell, so every
// layer splits text at the same places; whether the pair is a valid character
// is the converters' and fonts' business.
constexpr bool IsLeadByte(unsigned char c) { return c >= 0x80; }

// Byte length of the character that starts at text[pos]: 2 for a lead byte that
// has a byte after it, else 1 (0 at or past the end). A lead byte at the very
// end counts as a single byte, never as half of a pair.
size_t CharLengthAt(std::string_view text, size_t pos);

// Compares ignoring the case of single-byte letters; two-byte characters compare
// byte for byte. Result <0, 0 or >0 as bytes compare unsigned.
int CompareNoCase(std::string_view a, std::string_view b);
// Equal texts in any case have equal lengths: letters fold to letters of
// one byte, and double-byte characters compare as they are.
inline bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && CompareNoCase(a, b) == 0;
}

// Upper- or lower-cases the single-byte letters a-z / A-Z in place; two-byte
// characters are left whole.
void MakeUpper(std::string& text);
void MakeLower(std::string& text);
std::string UpperCased(std::string_view text);

// Conversions. Bytes that are not valid code page 936 become U+FFFD in UTF-8;
// characters that code page 936 cannot hold (and invalid UTF-8) become '?'.
// Neither direction ever fails or stops early.
std::string Gb2312ToUtf8(std::string_view gb);
std::string Utf8ToGb2312(std::string_view utf8);
// One Unicode character in code page 936, "?" where it has none.
std::string CodePointToGb2312(uint32_t code);
// Text of another Windows code page ("932" for CP932) in code page 936, "?"
// for what it cannot hold; a code page the system does not know passes through.
std::string CodePageToGb2312(std::string_view text, int codePage);
