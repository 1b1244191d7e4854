#pragma once
// PNG files of 8-bit RGB pixels for the golden screenshots: written
// unfiltered, so that a golden changes only where its pixels do; read back
// with every standard row filter, and RGBA accepted (alpha dropped).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Dib.h"

std::vector<uint8_t> EncodePng(const CDib& image);
// False with a reason for anything this reader does not take (interlaced,
// palette or 16-bit images, truncated or corrupt data).
bool DecodePng(const std::vector<uint8_t>& bytes, CDib* image, std::string* error);
