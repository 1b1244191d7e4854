/*
 * Checks the conversion between bitmaps, packed device-independent bitmaps (header, palette, bits)
 * and bitmap files. Hand-built headers feed the palette and file functions, while bitmaps filled
 * with known colours go through packing, writing and reading back, where pixels are compared.
 * Expected sizes and offsets follow from the 14-byte file header, the 40-byte information header,
 * the palette and rows padded to four bytes. Refused input yields an empty block or 0 and leaves
 * an existing file alone; a file system failure throws.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "base/DibHelpers.h"
#include "platform/File.h"
#include "tests/support/HexFixture.h"

namespace {

std::vector<uint8_t> InfoHeader(int width, int height, int bits, uint32_t compression = 0, uint32_t clrUsed = 0,
                                uint32_t size = 40) {
  // At least 40 bytes, so that the fixed offsets below stay inside the buffer even when a shorter
  // size is asked for.
  std::vector<uint8_t> h(std::max<uint32_t>(size, 40), 0);
  auto put = [&](size_t at, uint32_t v, int n) {
    for (int i = 0; i < n; ++i) h[at + i] = uint8_t(v >> (8 * i));
  };
  put(0, size, 4);
  put(4, uint32_t(width), 4);
  put(8, uint32_t(height), 4);
  put(12, 1, 2);
  put(14, uint32_t(bits), 2);
  put(16, compression, 4);
  put(32, clrUsed, 4);
  h.resize(size);  // a shorter, unknown header keeps its first bytes
  return h;
}

std::vector<uint8_t> Cut(std::vector<uint8_t> bytes, size_t size) {
  bytes.resize(size);
  return bytes;
}

// The 12-byte header has 16-bit fields: width 2, height 2, one plane, then the depth.
std::vector<uint8_t> CoreHeader(int bits) { return {12, 0, 0, 0, 2, 0, 2, 0, 1, 0, uint8_t(bits), 0}; }

std::string TempPath(const char* name) { return testing::TempDir() + "/h7_dib_" + name; }

void ExpectSamePixels(const CDib& a, const CDib& b) {
  // A size mismatch ends the helper here, before pixels outside the smaller bitmap are read.
  ASSERT_EQ(a.Width(), b.Width());
  ASSERT_EQ(a.Height(), b.Height());
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) EXPECT_EQ(a.GetPixel(x, y), b.GetPixel(x, y)) << x << "," << y;
}

// A small bitmap with a colour per pixel that the palettes below hold.
CDib Sample(int width, int height, int bits) {
  CDib dib(width, height);
  dib.SetBitCount(bits);
  const COLORREF colors[] = {RGB(0, 0, 0), RGB(255, 255, 255), RGB(255, 0, 0), RGB(0, 128, 0)};
  // One bit a pixel can hold just the first two colours, black and white.
  const int n = bits == 1 ? 2 : 4;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) dib.SetPixel(x, y, colors[(x + 3 * y) % n]);
  return dib;
}

TEST(DibHelpers, PaletteSizeByDepth) {
  struct Case {
    const char* what;
    std::vector<uint8_t> header;
    uint32_t colors;
    // Four bytes a colour after an information header, three after a core header: 256 colours take
    // 1024 or 768.
    uint64_t bytes;
  };
  const Case cases[] = {
      {"info 1 bit", InfoHeader(2, 2, 1), 2, 8},
      {"info 4 bits", InfoHeader(2, 2, 4), 16, 64},
      {"info 8 bits", InfoHeader(2, 2, 8), 256, 1024},
      {"info 24 bits", InfoHeader(2, 2, 24), 0, 0},
      {"info 32 bits", InfoHeader(2, 2, 32), 0, 0},
      {"used colours win", InfoHeader(2, 2, 8, 0, 5), 5, 20},
      {"used colours of a true-colour bitmap", InfoHeader(2, 2, 24, 0, 3), 3, 12},
      {"core 1 bit", CoreHeader(1), 2, 6},
      {"core 4 bits", CoreHeader(4), 16, 48},
      {"core 8 bits", CoreHeader(8), 256, 768},
      {"core 24 bits", CoreHeader(24), 0, 0},
      // A later, longer information header reads as one, not as a core header.
      {"V5 header 8 bits", InfoHeader(2, 2, 8, 0, 0, 124), 256, 1024},
      {"unknown header size", InfoHeader(2, 2, 8, 0, 0, 20), 0, 0},
      {"header cut short", Cut(InfoHeader(2, 2, 8), 30), 0, 0},
      {"nothing", {}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(DibNumColors(c.header), c.colors);
    EXPECT_EQ(DibPaletteSize(c.header), c.bytes);
  }
}

TEST(DibHelpers, SavedFileIsByteForByte) {
  CDib dib(2, 2);
  dib.SetPixel(0, 0, RGB(255, 0, 0));
  dib.SetPixel(1, 0, RGB(0, 255, 0));
  dib.SetPixel(0, 1, RGB(0, 0, 255));
  const std::string path = TempPath("rgb24.bmp");
  ASSERT_EQ(SaveBitmapFile(dib, path), 1);
  EXPECT_EQ(ReadFileBytes(path), LoadHexFixture("dib/rgb24_2x2.hex"));

  CDib mono(3, 1);
  mono.SetBitCount(1);
  mono.SetPixel(0, 0, RGB(0, 0, 0));
  ASSERT_EQ(SaveBitmapFile(mono, path), 1);
  EXPECT_EQ(ReadFileBytes(path), LoadHexFixture("dib/pal1_3x1.hex"));
  std::filesystem::remove(path);
}

TEST(DibHelpers, WriteThenReadGivesTheSamePixels) {
  struct Case {
    int bits;
    uint32_t compression;
  };
  const Case cases[] = {{1, kDibRgb}, {4, kDibRgb}, {8, kDibRgb}, {24, kDibRgb}, {32, kDibRgb},
                        {8, kDibRle8}, {4, kDibRle4}};
  // Entries are blue, green, red, so {0, 0, 255, 0} is the red that Sample draws.
  const std::vector<RGBQUAD> palette = {{0, 0, 0, 0}, {255, 255, 255, 0}, {0, 0, 255, 0}, {0, 128, 0, 0}};
  const std::string path = TempPath("roundtrip.bmp");
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bits << " bits, compression " << c.compression);
    // 300 wide, so that RLE runs split at 255 and rows need padding.
    const CDib dib = Sample(300, 3, c.bits);
    const std::vector<uint8_t> packed = DibFromBitmap(dib, c.compression, c.bits <= 8 ? &palette : nullptr);
    ASSERT_FALSE(packed.empty());
    ASSERT_GE(packed.size(), 40u);
    EXPECT_EQ(packed[16], c.compression);
    if (c.bits <= 8) {
      // The table has the full size for its depth whatever was passed in: 4 << 1 is 8 bytes at one
      // bit although four entries were given, and 4 << 8 is 1024.
      EXPECT_EQ(DibPaletteSize(packed), uint64_t(4) << c.bits);
    }
    ASSERT_EQ(WriteDibFile(packed, path), 1);
    CDib back;
    std::string error;
    ASSERT_TRUE(back.ReadBmpFile(path, &error)) << error;
    EXPECT_EQ(back.BitCount(), c.bits);
    ExpectSamePixels(back, dib);
  }
  std::filesystem::remove(path);
}

TEST(DibHelpers, BitmapOwnPaletteAndDefaultPalette) {
  // Without a palette given the bitmap's own is used, widened to 1 << bits.
  CDib dib(2, 1);
  dib.SetBitCount(8);
  dib.SetPalette({{10, 20, 30, 0}, {40, 50, 60, 0}});
  dib.SetPixel(0, 0, RGB(30, 20, 10));
  dib.SetPixel(1, 0, RGB(60, 50, 40));
  std::vector<uint8_t> packed = DibFromBitmap(dib);
  // 256 entries of four bytes, then one row of two index bytes padded to four.
  ASSERT_EQ(packed.size(), 40u + 1024 + 4);
  EXPECT_EQ(packed[40], 10);
  EXPECT_EQ(packed[44], 40);
  EXPECT_EQ(packed[40 + 1024], 0);
  EXPECT_EQ(packed[40 + 1025], 1);

  // A 4-bit bitmap without one gets the 16 standard colours: red is entry 9.
  CDib plain(1, 1, RGB(255, 0, 0));
  plain.SetBitCount(4);
  packed = DibFromBitmap(plain);
  ASSERT_EQ(packed.size(), 40u + 64 + 4);
  EXPECT_EQ(packed[40 + 9 * 4 + 2], 255);
  // The left pixel sits in the high half of the byte, so index 9 reads 0x90.
  EXPECT_EQ(packed[40 + 64], 0x90);
}

TEST(DibHelpers, DibFromBitmapRefusals) {
  EXPECT_TRUE(DibFromBitmap(CDib()).empty());
  const CDib rgb = Sample(2, 2, 24);
  EXPECT_TRUE(DibFromBitmap(rgb, kDibBitFields).empty());
  // Run-length packing needs the matching depth: 8 bits for RLE8, 4 bits for RLE4.
  EXPECT_TRUE(DibFromBitmap(rgb, kDibRle8).empty());
  EXPECT_TRUE(DibFromBitmap(Sample(2, 2, 4), kDibRle8).empty());
  EXPECT_TRUE(DibFromBitmap(Sample(2, 2, 8), kDibRle4).empty());
  EXPECT_TRUE(DibFromBitmap(rgb, 4).empty());
}

TEST(DibHelpers, FileBytesOfForeignPackedBitmaps) {
  // An uncompressed header with no image size gets the real one; a top-down
  // bitmap keeps its orientation.
  std::vector<uint8_t> packed = InfoHeader(1, -2, 24);
  packed.insert(packed.end(), {1, 2, 3, 0, 4, 5, 6, 0});
  std::vector<uint8_t> file = DibFileBytes(packed);
  ASSERT_EQ(file.size(), 14u + 40 + 8);
  // 14 + 40 + 8 bytes in all, with the bits starting after the headers at 14 + 40 = 54.
  EXPECT_EQ(file[2], 62);
  EXPECT_EQ(file[10], 54);
  EXPECT_EQ(file[14 + 20], 8);  // image size stored back
  // The low byte of -2: the negative height that marks a top-down bitmap is kept.
  EXPECT_EQ(file[14 + 8], 0xFE);
  CDib back;
  std::string error;
  ASSERT_TRUE(back.ReadBmp(file, &error)) << error;
  // Top-down, so the first stored row is row 0, and its bytes 1, 2, 3 are blue, green, red.
  EXPECT_EQ(back.GetPixel(0, 0), RGB(3, 2, 1));

  // Extra bytes after the bits are not written.
  packed.push_back(0xAA);
  EXPECT_EQ(DibFileBytes(packed).size(), 62u);

  // A run-length bitmap writes the size its header gives.
  std::vector<uint8_t> rle = InfoHeader(2, 1, 8, kDibRle8, 1);
  // Low byte of the image size field: the run data is the last four bytes below, 2, 0, 0, 1, a run
  // of two pixels of colour 0 and then the end of the bitmap.
  rle[20] = 4;
  rle.insert(rle.end(), {0, 0, 255, 0, 2, 0, 0, 1});
  file = DibFileBytes(rle);
  ASSERT_EQ(file.size(), 14u + 40 + 4 + 4);
  EXPECT_EQ(file[10], 58);
  ASSERT_TRUE(back.ReadBmp(file, &error)) << error;
  EXPECT_EQ(back.GetPixel(1, 0), RGB(255, 0, 0));

  // Bit-field masks stay in front of the bits.
  std::vector<uint8_t> fields = InfoHeader(1, 1, 32, kDibBitFields);
  fields.insert(fields.end(), {0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0, 9, 8, 7, 0});
  file = DibFileBytes(fields);
  ASSERT_EQ(file.size(), 14u + 40 + 12 + 4);
  // The three masks take 12 bytes, so the bits start at 14 + 40 + 12 = 66.
  EXPECT_EQ(file[10], 66);
}

TEST(DibHelpers, WriteDibFileRefusesBadBlocksAndKeepsTheFile) {
  const std::string path = TempPath("kept.bmp");
  const std::vector<uint8_t> old = {'o', 'l', 'd'};
  WriteFileAtomically(path, old);

  std::vector<uint8_t> truncated = InfoHeader(2, 2, 24);
  truncated.resize(40 + 15);  // one byte short of two 8-byte rows
  std::vector<uint8_t> core = CoreHeader(24);
  // Enough bytes for two padded rows, so the refusal comes from the header kind and not from the
  // length.
  core.resize(12 + 16);
  std::vector<uint8_t> shortPalette = InfoHeader(1, 1, 8);
  // 255 of the 256 entries an 8-bit palette needs.
  shortPalette.resize(40 + 1020);
  std::vector<uint8_t> lyingRle = InfoHeader(2, 1, 8, kDibRle8);
  // The header promises 200 bytes of runs, but four follow the palette.
  lyingRle[20] = 200;
  lyingRle.resize(40 + 1024 + 4);
  const std::vector<uint8_t> hugeWidth = [] {
    // Width times height times depth passes 32 bits, so the size check must not wrap to a small
    // number that 64 bytes would satisfy.
    std::vector<uint8_t> h = InfoHeader(0x7FFFFFFF, 0x7FFFFFFF, 32);
    h.resize(64);
    return h;
  }();
  const std::vector<uint8_t> negativeWidth = [] {
    std::vector<uint8_t> h = InfoHeader(-1, 1, 24);
    h.resize(48);
    return h;
  }();
  std::vector<uint8_t> oddDepth = InfoHeader(1, 1, 7);
  oddDepth.resize(44);
  for (const std::vector<uint8_t>* bad : std::initializer_list<const std::vector<uint8_t>*>{&truncated, &core, &shortPalette, &lyingRle, &hugeWidth, &negativeWidth, &oddDepth}) {
    EXPECT_TRUE(DibFileBytes(*bad).empty());
    EXPECT_EQ(WriteDibFile(*bad, path), 0);
  }
  EXPECT_EQ(WriteDibFile({}, path), 0);
  EXPECT_EQ(SaveBitmapFile(CDib(), path), 0);
  // The old content after all those refusals shows that the checks run before the file is touched.
  EXPECT_EQ(ReadFileBytes(path), old);
  std::filesystem::remove(path);
}

TEST(DibHelpers, FileSystemFailureIsPassedOn) {
  // The bitmap is valid but its folder does not exist: this throws, where refused data returns 0.
  EXPECT_THROW(SaveBitmapFile(Sample(2, 2, 24), TempPath("no-such-folder/x.bmp")), CFileException);
}

}  // namespace
