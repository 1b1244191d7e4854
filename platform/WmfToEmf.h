#pragma once
// Converts a Windows metafile into an enhanced metafile, as SetWinMetaFileBits
// does on Windows: the result is a complete enhanced metafile whose frame is
// the placeable header's box (or, without one, the window extent at 1440 units
// per inch) on a fixed reference device of 0.01 mm pixels, and which keeps the
// Windows metafile it came from in a comment record.
//
// Records that refer to objects are checked against the metafile's object
// table, point counts and embedded bitmaps against their record; a record that
// fails a check is left out, as a device context would refuse the call. The
// metafile's own viewport and mapping mode are left out too: the frame places
// the picture. Text records carry no advances (the player then takes the
// font's own widths).

#include <cstdint>
#include <vector>

class CWmfFile;

// The reference device of converted metafiles: 100,000 pixels of 0.01 mm.
constexpr int kConvertedDeviceMillimeters = 1000;
constexpr int kConvertedDevicePixels = 100000;
// Units per inch taken for the window extent of a metafile without a
// placeable header.
constexpr int kUnplacedUnitsPerInch = 1440;
// How deep SaveDC may nest in a metafile; deeper saves are ignored.
constexpr int kMaxMetafileSaveDepth = 256;

std::vector<uint8_t> ConvertWmfToEmf(const CWmfFile& wmf);
