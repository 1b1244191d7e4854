#pragma once
// Private to the metafile code: the parts of a packed bitmap (info header and
// colour table, then pixels) that metafile records split and join.

#include <cstdint>
#include <span>
#include <vector>

// The bytes of the header and colour table at the start of a packed bitmap;
// 0 when the header is unknown or runs past the data.
size_t PackedDibInfoSize(std::span<const uint8_t> dib);

// A BMP file image of a header-and-colours block and a pixel block, for the
// bitmap reader's checks.
std::vector<uint8_t> BmpFileFromParts(std::span<const uint8_t> info, std::span<const uint8_t> bits);
