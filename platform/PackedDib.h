#pragma once
// A packed bitmap (info header, colour table, pixels, as the clipboard, an
// object's presentation and RTF carry it) as the image of a BMP file.

#include <cstdint>
#include <span>
#include <vector>

// The file header's bits offset follows the header's size (12, 40, 108 or
// 124 bytes), its bit-field masks and its colours (at most 256). Empty when
// the header is unknown or runs past the data; the pixels are checked by the
// bitmap reader.
std::vector<uint8_t> BmpFileOfPackedDib(std::span<const uint8_t> dib);
