// Device-independent bitmaps and the BMP file form.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/Dib.h"
#include "platform/ImageDC.h"

namespace {

std::vector<uint8_t> ReadAll(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}
std::string Fixture(const std::string& name) { return std::string(VEXEL_FIXTURES) + "/bmp/" + name; }

TEST(Dib, EveryBitDepthWritesBackByteForByte) {
  struct Case {
    const char* file;
    int width, height, bits;
    int x, y;
    COLORREF color;  // of the pixel (x, y), top row 0
  };
  const Case cases[] = {
      {"mono_5x3.bmp", 5, 3, 1, 1, 0, RGB(255, 255, 255)},
      {"mono_5x3.bmp", 5, 3, 1, 1, 2, RGB(0, 0, 0)},
      {"pal4_3x2.bmp", 3, 2, 4, 2, 1, RGB(15 * 8, 255 - 15 * 16, 15 * 16)},
      {"pal8_3x2.bmp", 3, 2, 8, 1, 0, RGB(255, 0, 0)},
      {"rgb24_3x2.bmp", 3, 2, 24, 0, 1, RGB(255, 0, 0)},
      {"rgb24_3x2.bmp", 3, 2, 24, 0, 0, RGB(3, 2, 1)},
      {"rgb32_2x2.bmp", 2, 2, 32, 1, 1, RGB(0, 255, 0)},
      {"topdown24_2x2.bmp", 2, 2, 24, 0, 0, RGB(255, 0, 0)},
      {"core8_2x2.bmp", 2, 2, 8, 1, 1, RGB(255, 255, 255)},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = ReadAll(Fixture(c.file));
    ASSERT_FALSE(bytes.empty()) << c.file;
    CDib dib;
    std::string error;
    ASSERT_TRUE(dib.ReadBmp(bytes, &error)) << c.file << ": " << error;
    EXPECT_EQ(dib.Width(), c.width) << c.file;
    EXPECT_EQ(dib.Height(), c.height) << c.file;
    EXPECT_EQ(dib.BitCount(), c.bits) << c.file;
    EXPECT_EQ(dib.GetPixel(c.x, c.y), c.color) << c.file;
    EXPECT_EQ(dib.WriteBmp(), bytes) << c.file;
  }
}

TEST(Dib, RepeatedPaletteEntriesKeepTheirIndexes) {
  CDib dib;
  ASSERT_TRUE(dib.ReadBmp(ReadAll(Fixture("pal8_3x2.bmp")), nullptr));
  // Top row "3 4 0": white, the second red, red.
  EXPECT_EQ(dib.GetPixel(0, 0), RGB(255, 255, 255));
  EXPECT_EQ(dib.GetPixel(1, 0), RGB(255, 0, 0));
  EXPECT_EQ(dib.GetPixel(2, 0), RGB(255, 0, 0));
  EXPECT_EQ(dib.Palette().size(), 5u);
  // Once a pixel changes, colours map to the first matching entry.
  dib.SetPixel(0, 1, RGB(0, 0, 255));
  std::vector<uint8_t> out = dib.WriteBmp();
  CDib back;
  ASSERT_TRUE(back.ReadBmp(out, nullptr));
  EXPECT_EQ(back.GetPixel(0, 1), RGB(0, 0, 255));
  EXPECT_EQ(back.GetPixel(1, 0), RGB(255, 0, 0));
}

TEST(Dib, RunLengthBitmapsDecode) {
  CDib r8, r4;
  std::string error;
  ASSERT_TRUE(r8.ReadBmp(ReadAll(Fixture("rle8_4x2.bmp")), &error)) << error;
  // Bottom row: 1 1 1 2 (green green green blue); top row: 0 3 2 1.
  EXPECT_EQ(r8.GetPixel(0, 1), RGB(0, 255, 0));
  EXPECT_EQ(r8.GetPixel(3, 1), RGB(0, 0, 255));
  EXPECT_EQ(r8.GetPixel(0, 0), RGB(255, 0, 0));
  EXPECT_EQ(r8.GetPixel(1, 0), RGB(255, 255, 255));
  ASSERT_TRUE(r4.ReadBmp(ReadAll(Fixture("rle4_4x2.bmp")), &error)) << error;
  EXPECT_EQ(r4.GetPixel(0, 1), RGB(0, 255, 0));
  EXPECT_EQ(r4.GetPixel(1, 1), RGB(0, 0, 255));
  EXPECT_EQ(r4.GetPixel(0, 0), RGB(255, 255, 255));
  EXPECT_EQ(r4.GetPixel(1, 0), RGB(255, 0, 0));
  // Written back uncompressed, with the same pixels.
  CDib again;
  ASSERT_TRUE(again.ReadBmp(r8.WriteBmp(), &error)) << error;
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(again.GetPixel(x, y), r8.GetPixel(x, y));
}

TEST(Dib, MalformedFilesAreRefused) {
  int n = 0;
  for (const auto& entry : std::filesystem::directory_iterator(Fixture("bad"))) {
    CDib dib(1, 1);
    std::string error;
    EXPECT_FALSE(dib.ReadBmp(ReadAll(entry.path().string()), &error)) << entry.path();
    EXPECT_FALSE(error.empty()) << entry.path();
    EXPECT_EQ(dib.Width(), 1) << "a refused file left the bitmap changed: " << entry.path();
    ++n;
  }
  EXPECT_GE(n, 15);
  // Every truncation of every good file is refused.
  for (const char* name : {"mono_5x3.bmp", "pal4_3x2.bmp", "pal8_3x2.bmp", "rgb24_3x2.bmp", "rgb32_2x2.bmp",
                           "core8_2x2.bmp", "rle8_4x2.bmp", "rle4_4x2.bmp"}) {
    std::vector<uint8_t> bytes = ReadAll(Fixture(name));
    for (size_t len = 0; len < bytes.size(); ++len) {
      // The final end mark of a run-length bitmap is optional once every row is done.
      std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + len);
      CDib dib;
      std::string error;
      bool ok = dib.ReadBmp(cut, &error);
      bool rle = std::string(name).rfind("rle", 0) == 0;
      if (!(rle && len >= bytes.size() - 2)) {
        EXPECT_FALSE(ok) << name << " cut at " << len;
      }
    }
  }
  CDib packed;
  const uint8_t tiny[] = {40, 0, 0, 0, 1};
  EXPECT_FALSE(packed.ReadPacked(tiny, sizeof tiny, nullptr));
}

// Random damage to every header and data byte: each read either succeeds with
// a bitmap of sane size or fails with a message; none may read out of bounds
// (the sanitizer build catches that). It once found that a few bytes of
// run-length data could claim a gigabyte of pixels (now bad/rle8_huge_claim.bmp).
TEST(Dib, RandomlyDamagedFilesNeverCrash) {
  uint32_t seed = 12345;
  auto next = [&seed] { seed = seed * 1103515245u + 12345u; return seed >> 8; };
  for (const char* name : {"mono_5x3.bmp", "pal8_3x2.bmp", "rgb24_3x2.bmp", "core8_2x2.bmp", "rle8_4x2.bmp",
                           "rle4_4x2.bmp"}) {
    const std::vector<uint8_t> good = ReadAll(Fixture(name));
    for (int round = 0; round < 400; ++round) {
      std::vector<uint8_t> bytes = good;
      for (int k = 1 + int(next() % 4); k > 0; --k) bytes[next() % bytes.size()] = uint8_t(next());
      CDib dib;
      std::string error;
      if (dib.ReadBmp(bytes, &error)) {
        EXPECT_GT(dib.Width() * dib.Height(), 0);
        dib.WriteBmp();
      } else {
        EXPECT_FALSE(error.empty());
      }
    }
  }
}

// A run-length bitmap can leave its whole image blank with one end mark, so
// only memory bounds how big its header may say it is: 64 bytes per byte of
// the bitmap plus 16 MB, pixels and palette indexes together. It once let
// 4 KB claim 20 MB (malformed/bmp/rle8-blank-4-megapixels.bmp).
TEST(Dib, SparseRunLengthBitmapsAreBoundedByMemoryNotByRunLength) {
  auto rle8 = [](int32_t width, int32_t height, size_t dataBytes) {
    std::vector<uint8_t> rle(dataBytes, 0);
    rle[1] = 1;  // end of bitmap: everything else stays colour 0
    const uint32_t offset = 14 + 40 + 4;
    std::vector<uint8_t> f{'B', 'M'};
    auto u16 = [&f](uint32_t v) { f.push_back(uint8_t(v)); f.push_back(uint8_t(v >> 8)); };
    auto u32 = [&u16](uint32_t v) { u16(v & 0xFFFF); u16(v >> 16); };
    u32(offset + uint32_t(rle.size())); u32(0); u32(offset);
    u32(40); u32(uint32_t(width)); u32(uint32_t(height)); u16(1); u16(8); u32(1); u32(uint32_t(rle.size()));
    u32(0); u32(0); u32(1); u32(0);
    u32(0x00FFFFFF);  // the one palette colour: white
    f.insert(f.end(), rle.begin(), rle.end());
    return f;
  };
  struct Case { int32_t width, height; size_t dataBytes; bool read; } cases[] = {
      {2048, 2048, 4096, false},    // 20 MB from 4 KB
      {2048, 2048, 72 * 1024, true}, // the same image with data enough to pay for it
      {1500, 1500, 2, true},        // 11 MB: within the fixed allowance
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> file = rle8(c.width, c.height, c.dataBytes);
    CDib dib;
    std::string error;
    EXPECT_EQ(dib.ReadBmp(file, &error), c.read) << c.width << "x" << c.height << " from " << c.dataBytes;
    if (c.read) EXPECT_EQ(dib.GetPixel(c.width - 1, 0), RGB(255, 255, 255));
    else EXPECT_TRUE(dib.IsEmpty());
  }
}

TEST(Dib, MirrorCaptureAndDraw) {
  CImageDC dc(6, 4);
  dc.FillSolidRect(CRect(0, 0, 2, 4), RGB(255, 0, 0));
  CDib cap = CDib::Capture(dc, CRect(0, 0, 6, 4));
  ASSERT_EQ(cap.Width(), 6);
  EXPECT_EQ(cap.GetPixel(1, 3), RGB(255, 0, 0));
  EXPECT_EQ(cap.GetPixel(2, 3), RGB(255, 255, 255));
  cap.MirrorHorizontal();
  EXPECT_EQ(cap.GetPixel(5, 0), RGB(255, 0, 0));
  EXPECT_EQ(cap.GetPixel(3, 0), RGB(255, 255, 255));
  CImageDC out(6, 4, RGB(0, 0, 0));
  out.StretchDIBits(0, 0, 6, 4, 0, 0, 6, 4, cap, SRCCOPY);
  EXPECT_EQ(out.GetPixel(4, 2), RGB(255, 0, 0));
  EXPECT_EQ(out.GetPixel(0, 2), RGB(255, 255, 255));
  // A DC can draw straight into a bitmap.
  CDib page(4, 4);
  {
    CImageDC onPage(page);
    onPage.FillSolidRect(CRect(1, 1, 3, 3), RGB(0, 0, 255));
  }
  EXPECT_EQ(page.GetPixel(1, 1), RGB(0, 0, 255));
  EXPECT_EQ(page.GetPixel(3, 3), RGB(255, 255, 255));
  // A new 32-bit bitmap writes as 24 bits and reads back.
  CDib back;
  ASSERT_TRUE(back.ReadBmp(page.WriteBmp(), nullptr));
  EXPECT_EQ(back.BitCount(), 24);
  EXPECT_EQ(back.GetPixel(2, 2), RGB(0, 0, 255));
}

}  // namespace

// Once wrote a short palette with a colour count of 0, so readers took the
// pixel bits for the rest of the colour table.
TEST(Dib, ShortPaletteIsStoredWithItsCount) {
  CDib dib(3, 1, RGB(0, 0, 0));
  dib.SetBitCount(8);
  dib.SetPalette({RGBQUAD{0, 0, 0, 0}, RGBQUAD{0, 0, 255, 0}});  // black, red
  dib.SetPixel(1, 0, RGB(255, 0, 0));
  CDib read;
  std::string error;
  ASSERT_TRUE(read.ReadBmp(dib.WriteBmp(), &error)) << error;
  EXPECT_EQ(read.Palette().size(), 2u);
  EXPECT_EQ(read.GetPixel(0, 0), RGB(0, 0, 0));
  EXPECT_EQ(read.GetPixel(1, 0), RGB(255, 0, 0));
}
