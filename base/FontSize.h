#pragma once
// Font size codes: a positive code is a size in points; 0 to -14 name the
// Chinese type sizes 初号 .. 小七号; a code below -14 reads as 五号 (-9).

#include <string>

// The character height in 0.01 mm.
int FontSizeToHeight(int sizeCode);
// The name of a Chinese size code 0..-14 (GB2312), empty for other codes.
std::string FontSizeName(int sizeCode);

// Whether the face is a Latin face (its name starts with a printable ASCII
// byte, a leading "@" ignored); an empty name counts as one.
bool IsSingleByteFace(const std::string& face);
