#pragma once
// The library speaks GB2312 (code page 936); the host's widgets and the file
// system speak UTF-8.

#include <string>

std::string Utf8FromGb(const std::string& gb);
// Characters outside the code page become "?".
std::string GbFromUtf8(const std::string& utf8);
// Every character converted into `gb`; false when one cannot be.
bool GbFromUtf8Whole(const std::string& utf8, std::string& gb);
