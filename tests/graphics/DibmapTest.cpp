/*
 * Checks that CDibmap keeps the bytes of a BMP file as they are and takes size, palette, pixels
 * and drawing from them. Images come from a fixture or from Bmp, go in through FromBytes, and are
 * compared as bytes, as decoded pixels or as the text of recorded StretchDIBits calls. Bytes that
 * cannot be decoded are still kept, but draw nothing.
 */
#include "graphics/Dibmap.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>

#include "platform/Archive.h"
#include "platform/DC.h"
#include "platform/Gdi.h"
#include "platform/ImageDC.h"
#include "tests/support/ScriptedUiRunner.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Binary mode keeps the bytes as they are. A missing file yields an empty vector rather than an
// error, which the size check in the first test catches.
Bytes ReadFixture(const std::string& name) {
  std::ifstream in(std::string(VEXEL_FIXTURES) + "/" + name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// A bottom-up BMP file of one row per string of pixel colours.
Bytes Bmp(int bits, const std::vector<std::vector<COLORREF>>& rows) {
  // The first row sets the width, so rows must not be empty and no row may be longer than the
  // first.
  CDib dib(int(rows.front().size()), int(rows.size()));
  for (size_t y = 0; y < rows.size(); ++y)
    for (size_t x = 0; x < rows[y].size(); ++x) dib.SetPixel(int(x), int(y), rows[y][x]);
  dib.SetBitCount(bits);
  return dib.WriteBmp();
}

CDibmap FromBytes(Bytes bytes) {
  CDibmap dib;
  dib.SetFileImage(std::move(bytes));
  return dib;
}

TEST(DibmapRecord, IsTheSizeThenTheFileBytesAndReadsBackByteForByte) {
  const Bytes file = ReadFixture("bmp/rgb24_3x2.bmp");
  ASSERT_EQ(file.size(), 78u);
  const CDibmap dib = FromBytes(file);
  CArchive out(CArchive::store);
  const_cast<CDibmap&>(dib).Serialize(out);
  // 78 as a four-byte little-endian size: 54 bytes of headers and two rows of 9 bytes, each padded
  // to 12.
  Bytes expected{78, 0, 0, 0};
  expected.insert(expected.end(), file.begin(), file.end());
  EXPECT_EQ(out.TakeBytes(), expected);

  CArchive in(expected);
  CDibmap read;
  read.Serialize(in);
  EXPECT_EQ(in.BytesRemaining(), 0u);
  EXPECT_EQ(Bytes(read.Bytes().begin(), read.Bytes().end()), file);
  EXPECT_EQ(read.GetBitCount(), 24);
  EXPECT_EQ(read.GetWidth(), 3);
  EXPECT_EQ(read.GetHeight(), 2);
  const CDibmap copy(read);
  EXPECT_EQ(Bytes(copy.Bytes().begin(), copy.Bytes().end()), file);
}

TEST(DibmapRecord, KeepsBytesThatAreNoBitmapAndRefusesASizeBeyondTheData) {
  const Bytes stored{3, 0, 0, 0, 'X', 'Y', 'Z'};
  CArchive in(stored);
  CDibmap dib;
  dib.Serialize(in);
  EXPECT_EQ(dib.GetSize(), 3u);
  EXPECT_EQ(dib.Decoded(), nullptr);
  CRecordingDC dc;
  EXPECT_EQ(dib.DrawStretched(dc, 0, 0, 10, 10), 0);
  EXPECT_TRUE(dc.Calls().empty());
  CArchive again(CArchive::store);
  dib.Serialize(again);
  EXPECT_EQ(again.TakeBytes(), stored);

  const Bytes cut{200, 0, 0, 0, 'B', 'M'};
  CArchive short_(cut);
  CDibmap other;
  EXPECT_THROW(other.Serialize(short_), CArchiveException);
}

TEST(DibmapSizes, AreCheckedAgainstTheBlock) {
  Bytes file = ReadFixture("bmp/rgb24_3x2.bmp");
  // Bytes 18 to 21 are the width, lowest first; byte 21 is 0 already.
  file[18] = 0x00;
  file[19] = 0x00;
  file[20] = 0x01;  // width 65536: beyond 16 bits, still reported
  CDibmap wide = FromBytes(file);
  EXPECT_EQ(wide.GetWidth(), 65536);
  EXPECT_EQ(wide.Decoded(), nullptr);  // the rows do not fit: nothing is drawn
  // Both sizes, in bytes 18 to 25, are still there, but the 40-byte info header that starts at 14
  // is not whole, so both read as 0.
  file.resize(30);  // the header is cut
  EXPECT_EQ(FromBytes(file).GetWidth(), 0);
  EXPECT_EQ(FromBytes(file).GetHeight(), 0);
}

TEST(DibmapPalette, IsTheColourTableWhenTheBlockHoldsIt) {
  CDib two(2, 1);
  two.SetPixel(1, 0, RGB(255, 0, 0));
  two.SetBitCount(1);
  Bytes file = two.WriteBmp();
  ASSERT_EQ(FromBytes(file).GetPalette().size(), 2u);
  // The table starts at 14 + 40 = 54 with four bytes an entry, so entry 1 is at 58, stored blue,
  // green, red like RGBQUAD.
  EXPECT_EQ(FromBytes(file).GetPalette()[1], (RGBQUAD{file[58], file[59], file[60], 0}));
  // A header size past the block once read the table from beyond it.
  file[14] = 0xF0;
  EXPECT_TRUE(FromBytes(file).GetPalette().empty());
  EXPECT_TRUE(FromBytes(Bmp(24, {{0}})).GetPalette().empty());
}

TEST(DibmapMirror, ExchangesColumnsOfTwentyFourBitRowsOnly) {
  const COLORREF p[] = {RGB(1, 0, 0), RGB(2, 0, 0), RGB(3, 0, 0), RGB(4, 0, 0), RGB(5, 0, 0)};
  // Four pixels fill 12 bytes exactly; five take 15 and one of padding, and their middle column
  // stays in place.
  for (const int width : {4, 5}) {
    std::vector<COLORREF> row(p, p + width);
    CDibmap dib = FromBytes(Bmp(24, {row, row}));
    ASSERT_EQ(dib.MirrorHorizontal(), 1);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < width; ++x) {
        COLORREF c = 0;
        ASSERT_TRUE(dib.GetPixel24(x, y, &c));
        EXPECT_EQ(c, p[width - 1 - x]) << width << " wide, x " << x;
      }
    EXPECT_EQ(dib.Decoded()->GetPixel(0, 0), p[width - 1]);  // the drawn pixels follow
  }
  const Bytes eight = Bmp(8, {{RGB(0, 0, 0), RGB(255, 255, 255)}});
  CDibmap dib = FromBytes(eight);
  EXPECT_EQ(dib.MirrorHorizontal(), 0);
  EXPECT_EQ(Bytes(dib.Bytes().begin(), dib.Bytes().end()), eight);
}

TEST(DibmapPixels, CountRowsFromTheTopSoTheFirstIsTheBlocksLast) {
  CDibmap dib = FromBytes(ReadFixture("bmp/rgb24_3x2.bmp"));
  COLORREF c = 0;
  ASSERT_TRUE(dib.GetPixel24(0, 0, &c));
  EXPECT_EQ(c, RGB(3, 2, 1));  // bytes 01 02 03 at offset 66, the last row
  ASSERT_TRUE(dib.SetPixel24(2, 1, RGB(10, 20, 30)));
  // (2, 1) is in the bottom row, stored first at 54, and its pixel starts 2 * 3 bytes in: blue 30
  // at +6, red 10 at +8.
  EXPECT_EQ(dib.Bytes()[54 + 6], 30);
  EXPECT_EQ(dib.Bytes()[54 + 8], 10);
  EXPECT_FALSE(dib.GetPixel24(3, 0, &c));
  EXPECT_FALSE(dib.GetPixel24(0, 2, &c));
  EXPECT_FALSE(dib.SetPixel24(-1, 0, 0));
}

TEST(DibmapDraw, PassesTopDownSourceRectanglesToStretchDIBits) {
  CDibmap dib = FromBytes(Bmp(24, std::vector<std::vector<COLORREF>>(6, std::vector<COLORREF>(8, 0))));
  // A call lists the target's corner and size, the source's corner and size, the image size and
  // SRCCOPY as a decimal. The rectangles go in as left, top, right, bottom: 10,20,30,40 becomes 20
  // by 20. Centring the 8 by 6 image in 4 by 10 cuts (8 - 4) / 2 = 2 columns on the left and moves
  // it down (10 - 6) / 2 = 2.
  struct SCase {
    const char* what;
    std::function<int(CRecordingDC&)> draw;
    std::string call;
  } cases[] = {
      {"part", [&](CRecordingDC& dc) { return dib.DrawPart(dc, 10, 20, 30, 40, 1, 2, 5, 6, SRCCOPY); },
       "StretchDIBits(10,20,20,20,1,2,4,4,8,6,13369376)"},
      {"clipped: the lower part", [&](CRecordingDC& dc) { return dib.Draw(dc, 0, 0, 5, 4, SRCCOPY); },
       "StretchDIBits(0,0,5,4,0,2,5,4,8,6,13369376)"},
      {"centred and cut", [&](CRecordingDC& dc) { return dib.DrawCentered(dc, 0, 0, 4, 10); },
       "StretchDIBits(0,2,4,6,2,0,4,6,8,6,13369376)"},
      {"stretched", [&](CRecordingDC& dc) { return dib.DrawStretched(dc, 0, 0, 16, 12); },
       "StretchDIBits(0,0,16,12,0,0,8,6,8,6,13369376)"},
  };
  for (const SCase& c : cases) {
    CRecordingDC dc;
    EXPECT_EQ(c.draw(dc), 6) << c.what;
    ASSERT_EQ(dc.Lines().size(), 1u) << c.what;
    EXPECT_EQ(dc.Lines()[0], c.call) << c.what;
  }
  CRecordingDC tiled;
  // Columns of 8 start at 0, 8 and 16; the last has 4 units left before 20.
  dib.DrawTiled(tiled, 0, 0, 20, 6);
  // Three columns, the last one clipped; the second row starts at the bottom edge and draws nothing.
  ASSERT_EQ(tiled.Lines().size(), 3u);
  EXPECT_EQ(tiled.Lines()[2], "StretchDIBits(16,0,4,6,0,0,4,6,8,6,13369376)");
}

TEST(DibmapFiles, SaveTellsTheUserWhenItCannotWrite) {
  const CDibmap dib = FromBytes(ReadFixture("bmp/rgb24_3x2.bmp"));
  const std::string folder = testing::TempDir() + "/dibmap-files";
  std::filesystem::create_directories(folder);
  ASSERT_EQ(dib.SaveFile(folder + "/a.bmp"), 1);
  CDibmap read;
  EXPECT_TRUE(read.ReadFile(folder + "/a.bmp"));
  EXPECT_EQ(Bytes(read.Bytes().begin(), read.Bytes().end()), Bytes(dib.Bytes().begin(), dib.Bytes().end()));
  ScriptedUiRunner ui;
  // The message is scripted ahead of the call that shows it. The folder none does not exist, so
  // the file cannot be opened.
  ui.ExpectMessage(folder + "/none/a.bmp : Write file error!");
  EXPECT_EQ(dib.SaveFile(folder + "/none/a.bmp"), 0);
  ui.ExpectMessage(folder + "/none/b.bmp : Read file error!");
  EXPECT_FALSE(read.LoadFile(folder + "/none/b.bmp"));
  // It still held a.bmp before this; a failed load empties it.
  EXPECT_TRUE(read.IsEmpty());
}

TEST(DibmapCapture, TakesTheImageAtTheAskedDepthRunLengthCodedWhenAsked) {
  CImageDC dc(4, 2, RGB(255, 255, 255));
  dc.FillSolidRect(CRect(0, 0, 2, 2), RGB(0, 0, 0));
  const CDibmap eight(dc, 8, true);
  EXPECT_EQ(eight.GetBitCount(), 8);
  EXPECT_EQ(eight.Bytes()[14 + 16], 1);  // BI_RLE8
  ASSERT_NE(eight.Decoded(), nullptr);
  EXPECT_EQ(eight.Decoded()->GetPixel(0, 1), RGB(0, 0, 0));
  EXPECT_EQ(eight.Decoded()->GetPixel(3, 1), RGB(255, 255, 255));
  // 7 is no BMP depth and falls back to 24 bits: 4 * 3 = 12 bytes a row, with no padding.
  const CDibmap plain(dc, 7, false);
  EXPECT_EQ(plain.GetBitCount(), 24);
  EXPECT_EQ(plain.GetSize(), 54u + 2 * 12);
}

}  // namespace
