#pragma once
// The library speaks GB2312 (code page 936); the host's widgets and the file
// system speak UTF-8.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

std::string Utf8FromGb(std::string_view gb);
// Into `utf8`, whose room is reused.
void AssignUtf8FromGb(std::string_view gb, std::string& utf8);
// Characters outside the code page become "?".
std::string GbFromUtf8(std::string_view utf8);
// Every character converted into `gb`; false when one cannot be.
bool GbFromUtf8Whole(std::string_view utf8, std::string& gb);
// Both code pages keep ASCII as it is: such a text needs no conversion.
// A word at a time; a text shorter than a word in two or three reads that
// may overlap, as most texts a host passes are a few characters.
inline bool IsAscii(std::string_view text) {
  constexpr uint64_t kHighBits = 0x8080808080808080;
  const char* const p = text.data();
  const size_t n = text.size();
  const auto word = [](const char* at, auto width) {
    decltype(width) bits;
    std::memcpy(&bits, at, sizeof bits);
    return uint64_t(bits);
  };
  if (n >= 8) {
    for (size_t i = 0; i + 8 <= n; i += 8)
      if ((word(p + i, uint64_t()) & kHighBits) != 0) return false;
    return (word(p + n - 8, uint64_t()) & kHighBits) == 0;
  }
  if (n >= 4) return ((word(p, uint32_t()) | word(p + n - 4, uint32_t())) & kHighBits) == 0;
  if (n == 0) return true;
  return ((static_cast<unsigned char>(p[0]) | static_cast<unsigned char>(p[n / 2]) |
           static_cast<unsigned char>(p[n - 1])) & 0x80) == 0;
}
