// Metafile pictures: reading Windows metafiles, placement, playing and the
// stored record.

#include <gtest/gtest.h>

#include "graphics/MetaFile.h"
#include "platform/Archive.h"
#include "platform/Dib.h"
#include "platform/ImageDC.h"
#include "tests/support/HexFixture.h"
#include "tests/support/ScriptedUiRunner.h"

namespace {

using Bytes = std::vector<uint8_t>;
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

TEST(MetaFile, PlacesItsNaturalSizeByPlacement) {
  struct SCase {
    int placement;
    CRect expected;
  };
  // The natural size of a 1440 x 720 box at 1440 per inch is 254 x 127.
  const SCase cases[] = {
      {0, {0, 0, 1000, 1000}},     {1, {0, 0, 254, 127}},       {2, {373, 0, 627, 127}},
      {3, {746, 0, 1000, 127}},    {4, {0, 436, 254, 563}},     {5, {373, 436, 627, 563}},
      {6, {746, 436, 1000, 563}},  {7, {0, 873, 254, 1000}},    {8, {373, 873, 627, 1000}},
      {9, {746, 873, 1000, 1000}}, {10, {0, 0, 1000, 1000}},    {11, {0, 250, 1000, 750}},
      {12, {0, 0, 1000, 1000}},    {-1, {0, 0, 1000, 1000}},
  };
  // Placements 1 to 9 run row by row over left, centre and right at the natural size: 2 starts at
  // x (1000 - 254) / 2 = 373, and 4 at y (1000 - 127) / 2 = 436, rounded down. Placement 11 keeps
  // the proportions, so width 1000 gives height 500, centred from 250 to 750. The others, -1
  // included, fill the rectangle.
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.placement);
    EXPECT_EQ(CMetaFile::PlaceRect(CRect(0, 0, 1000, 1000), 254, 127, c.placement), c.expected);
  }
  // Larger than the rectangle: cut to it for 1-9, fitted for 11.
  EXPECT_EQ(CMetaFile::PlaceRect(CRect(0, 0, 100, 100), 400, 200, 5), CRect(0, 0, 100, 100));
  // Width 400 shrinks to 100, so height 200 becomes 50 and leaves 25 above and below.
  EXPECT_EQ(CMetaFile::PlaceRect(CRect(0, 0, 100, 100), 400, 200, 11), CRect(0, 25, 100, 75));
  // Without a natural size there are no proportions to keep, so the whole rectangle is used.
  EXPECT_EQ(CMetaFile::PlaceRect(CRect(0, 0, 100, 100), 0, 0, 11), CRect(0, 0, 100, 100));
}

TEST(MetaFile, KeepsThePlaceableHeaderAndPlaysAtItsNaturalSize) {
  const Bytes file = LoadHexFixture("metafile/placeable-red-quarter.wmf.hex");
  CMetaFile mf;
  ASSERT_TRUE(mf.ReadWmf(file));
  EXPECT_TRUE(std::equal(file.begin(), file.begin() + 22, mf.Header().begin()));
  // The file's header has 22 bytes and the stored block 24, so the last two are padding and must
  // be zero.
  EXPECT_EQ(mf.Header()[22], 0);
  EXPECT_EQ(mf.Header()[23], 0);
  EXPECT_EQ(mf.NaturalSize(), CSize(254, 127));
  // Placement 5 centres the 254 x 127 picture; its red quarter is the top-left.
  CImageDC dc(400, 400);
  mf.Play(dc, CRect(0, 0, 400, 400), CMetaFile::kMiddleCentre);
  // The picture starts at x (400 - 254) / 2 = 73 and y (400 - 127) / 2 = 136, so one pixel less
  // either way is still white. The red ends near x 73 + 127 = 200 and y 136 + 63 = 199.
  EXPECT_EQ(dc.GetPixel(73, 136), kRed);
  EXPECT_EQ(dc.GetPixel(72, 136), kWhite);
  EXPECT_EQ(dc.GetPixel(73, 135), kWhite);
  EXPECT_EQ(dc.GetPixel(198, 198), kRed);
  EXPECT_EQ(dc.GetPixel(201, 150), kWhite);
  EXPECT_EQ(dc.GetPixel(150, 201), kWhite);
}

TEST(MetaFile, WithoutAPlaceableHeaderStoresZerosAndPlaysStretchedWhateverThePlacement) {
  const Bytes file = LoadHexFixture("metafile/unplaced-mixed.wmf.hex");
  CMetaFile mf;
  ASSERT_TRUE(mf.ReadWmf(file));
  EXPECT_TRUE(std::all_of(mf.Header().begin(), mf.Header().end(), [](uint8_t b) { return b == 0; }));
  EXPECT_EQ(mf.NaturalSize(), CSize());
  CImageDC stretched(200, 100), centred(200, 100);
  mf.Play(stretched, CRect(0, 0, 200, 100), CMetaFile::kStretch);
  // With a natural size of 0 x 0 there is nothing to centre, so this must fill the rectangle like
  // the stretched one.
  mf.Play(centred, CRect(0, 0, 200, 100), CMetaFile::kMiddleCentre);
  EXPECT_EQ(stretched.ToDib().WriteBmp(), centred.ToDib().WriteBmp());
  EXPECT_EQ(stretched.GetPixel(50, 10), RGB(0, 0, 255));  // the line across the top
}

TEST(MetaFile, ReportsAFileThatCannotBeReadAndStaysEmpty) {
  const std::string path = "/nonexistent/folder/picture.wmf";
  // The message is announced before the load that raises it.
  ScriptedUiRunner ui;
  ui.ExpectMessage("cannot open the file (No such file or directory): " + path);
  CMetaFile mf;
  EXPECT_FALSE(mf.LoadWmfFile(path));
  EXPECT_TRUE(mf.IsEmpty());
}

TEST(MetaFile, RefusesWhatIsNoWindowsMetafile) {
  CMetaFile mf;
  EXPECT_FALSE(mf.ReadWmf(Bytes{'B', 'M', 0, 0}));
  EXPECT_TRUE(mf.IsEmpty());
  EXPECT_TRUE(CMetaFile::IsWmfFile(LoadHexFixture("metafile/placeable-red-quarter.wmf.hex")));
  EXPECT_FALSE(CMetaFile::IsWmfFile(Bytes{0xFF, 0xD8, 0xFF, 0xE0}));
}

// Takes a non-const metafile because Serialize both loads and stores, the archive's mode deciding
// which.
Bytes Store(CMetaFile& mf) {
  CArchive ar(CArchive::store);
  mf.Serialize(ar);
  return ar.TakeBytes();
}

TEST(MetaFile, StoresTheHeaderAndTheEnhancedMetafileBytes) {
  CMetaFile mf;
  ASSERT_TRUE(mf.ReadWmf(LoadHexFixture("metafile/placeable-red-quarter.wmf.hex")));
  const Bytes stored = Store(mf);
  ASSERT_EQ(stored.size(), 24 + 4 + mf.EmfBytes().size());
  EXPECT_TRUE(std::equal(mf.Header().begin(), mf.Header().end(), stored.begin()));
  // Little-endian; the top byte is widened before the shift, since a set high bit would overflow a
  // signed int.
  const uint32_t size = stored[24] | stored[25] << 8 | stored[26] << 16 | uint32_t(stored[27]) << 24;
  EXPECT_EQ(size, mf.EmfBytes().size());
  EXPECT_TRUE(std::equal(mf.EmfBytes().begin(), mf.EmfBytes().end(), stored.begin() + 28));
  CMetaFile again;
  CArchive in(stored);
  again.Serialize(in);
  EXPECT_FALSE(again.IsEmpty());
  EXPECT_EQ(Store(again), stored);
  // An empty metafile stores 24 zeros and size 0.
  CMetaFile empty;
  EXPECT_EQ(Store(empty), Bytes(28, 0));
}

TEST(MetaFile, ReadsCorruptRecordsAsEmptyAndShortOnesAsArchiveErrors) {
  CMetaFile mf;
  ASSERT_TRUE(mf.ReadWmf(LoadHexFixture("metafile/placeable-red-quarter.wmf.hex")));
  Bytes stored = Store(mf);
  Bytes corrupt = stored;
  corrupt[28] = 0x7F;  // the header record's type
  CMetaFile a;
  CArchive in(corrupt);
  a.Serialize(in);
  EXPECT_TRUE(a.IsEmpty());
  // The damaged bytes are consumed all the same, so whatever follows in an archive would be read
  // from the right place.
  EXPECT_EQ(in.BytesRemaining(), 0u);
  // Now the size field promises one byte more than there is, which throws instead of giving an
  // empty picture.
  stored.resize(stored.size() - 1);
  CMetaFile b;
  CArchive shortIn(stored);
  EXPECT_THROW(b.Serialize(shortIn), CArchiveException);
}

}  // namespace
