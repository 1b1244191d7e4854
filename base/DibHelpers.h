#pragma once
// Packed device-independent bitmaps (header, palette, bits; no file header)
// as the clipboard and the bitmap files carry them, and the writing of such a
// bitmap as a BMP file. Headers come from outside (files, the clipboard), so
// every size is checked against the bytes before anything is read.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/Dib.h"

enum DibCompression : uint32_t { kDibRgb = 0, kDibRle8 = 1, kDibRle4 = 2, kDibBitFields = 3 };

// Palette entries of a bitmap header: an information header's used-colour
// count when it is not 0; otherwise, and for a core header, 2, 16 or 256 for
// 1, 4 or 8 bits per pixel and 0 for more. 0 for bytes that are no header.
uint32_t DibNumColors(std::span<const uint8_t> header);
// Bytes of the palette: 4 per entry after an information header, 3 after a core one.
uint64_t DibPaletteSize(std::span<const uint8_t> header);

// The bitmap packed with a 40-byte information header at its own bit depth,
// bottom row first, with the compression (kDibRgb, or kDibRle8 / kDibRle4 for
// 8 / 4 bits). Up to 8 bits the palette has 1 << bits entries: the given one,
// else the bitmap's own, else the system's default colours. Empty for an
// empty bitmap, bit-field or other compressions, and a compression that does
// not fit the depth.
std::vector<uint8_t> DibFromBitmap(const CDib& bitmap, uint32_t compression = kDibRgb,
                                   const std::vector<RGBQUAD>* palette = nullptr);

// The BMP file image of a packed bitmap: the 14-byte file header, then the
// header (its image size made right for uncompressed bits), palette and bits.
// Empty for anything but a 40-byte information header, or bits shorter than
// the header says.
std::vector<uint8_t> DibFileBytes(std::span<const uint8_t> packed);
// Writes DibFileBytes to the file, replacing it only once all is written.
// 1 on success, 0 when the bitmap cannot be written (the file is untouched);
// CFileException when the file system fails.
int WriteDibFile(std::span<const uint8_t> packed, const std::string& path);
// The bitmap, uncompressed with its palette, as a BMP file: 1 or 0 as
// WriteDibFile; CFileException when the file system fails.
int SaveBitmapFile(const CDib& bitmap, const std::string& path);
