#pragma once
// The library speaks GB2312 (code page 936); the host's widgets and the file
// system speak UTF-8.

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
inline bool IsAscii(std::string_view text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}
