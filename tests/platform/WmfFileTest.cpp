// The Windows metafile reader and its conversion to an enhanced metafile.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/EmfFile.h"
#include "platform/EmfPlayer.h"
#include "platform/EmfRecords.h"
#include "platform/ImageDC.h"
#include "platform/MetaBytes_p.h"
#include "platform/WmfFile.h"
#include "platform/WmfToEmf.h"
#include "tests/support/HexFixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

TEST(WmfFile, ReadsThePlaceableHeaderTheMetafileHeaderAndEveryRecord) {
  const Bytes file = LoadHexFixture("metafile/placeable-red-quarter.wmf.hex");
  CWmfFile wmf;
  std::string error;
  ASSERT_TRUE(wmf.Read(file, &error)) << error;
  EXPECT_TRUE(wmf.HasPlaceable());
  EXPECT_EQ(wmf.BoxRight(), 1440);
  EXPECT_EQ(wmf.BoxBottom(), 720);
  EXPECT_EQ(wmf.UnitsPerInch(), 1440);
  EXPECT_TRUE(std::equal(file.begin(), file.begin() + 22, wmf.PlaceableBytes().begin()));
  EXPECT_EQ(wmf.Metafile().size(), file.size() - 22);
  EXPECT_EQ(wmf.ObjectCount(), 2);
  ASSERT_EQ(wmf.Records().size(), 8u);
  EXPECT_EQ(wmf.Records()[6].function, 0x041B);  // the rectangle
  EXPECT_EQ(wmf.Records()[6].params.size(), 8u);
  EXPECT_EQ(wmf.Records().back().function, 0);
  EXPECT_TRUE(CWmfFile::LooksLikeWmf(file));
}

TEST(WmfFile, RefusesEveryTruncationWithAMessageAndKeepsNothing) {
  const Bytes file = LoadHexFixture("metafile/unplaced-mixed.wmf.hex");
  CWmfFile wmf;
  ASSERT_TRUE(wmf.Read(file, nullptr));
  EXPECT_FALSE(wmf.HasPlaceable());
  for (size_t n = 0; n < file.size(); ++n) {
    SCOPED_TRACE(n);
    std::string error;
    EXPECT_FALSE(wmf.Read(std::span(file).first(n), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(wmf.Records().empty());
    EXPECT_TRUE(wmf.Metafile().empty());
  }
}

// A header size that also counts the 22-byte placeable header, as some
// writers store it, reads as the metafile it is; one word more is refused,
// and so is the same overrun in a file without a placeable header.
TEST(WmfFile, AcceptsASizeThatCountsThePlaceableHeaderAndNoOtherOverrun) {
  const Bytes file = LoadHexFixture("metafile/placeable-red-quarter.wmf.hex");
  const auto withSizeWords = [](Bytes bytes, size_t headerAt, uint32_t words) {
    for (int i = 0; i < 4; ++i) bytes[headerAt + 6 + size_t(i)] = uint8_t(words >> (8 * i));
    return bytes;
  };
  const uint32_t words = uint32_t((file.size() - 22) / 2);
  CWmfFile wmf;
  std::string error;
  ASSERT_TRUE(wmf.Read(withSizeWords(file, 22, words + 11), &error)) << error;
  EXPECT_EQ(wmf.Metafile().size(), file.size() - 22);
  EXPECT_EQ(wmf.Records().size(), 8u);
  EXPECT_FALSE(wmf.Read(withSizeWords(file, 22, words + 12), &error));
  EXPECT_TRUE(wmf.Records().empty());

  const Bytes unplaced = LoadHexFixture("metafile/unplaced-mixed.wmf.hex");
  EXPECT_FALSE(wmf.Read(withSizeWords(unplaced, 0, uint32_t(unplaced.size() / 2) + 11), &error));
}

// A placeable box without width or height gives a picture of no size: the
// file is refused, as no picture, with a message.
TEST(WmfFile, RefusesAPlaceableBoxWithoutExtent) {
  const Bytes flat = LoadHexFixture("malformed/wmf/zero-height-frame.hex");
  Bytes narrow = LoadHexFixture("metafile/placeable-red-quarter.wmf.hex");
  narrow[10] = narrow[6];  // right = left
  narrow[11] = narrow[7];
  for (const Bytes& file : {flat, narrow}) {
    CWmfFile wmf;
    std::string error;
    EXPECT_FALSE(wmf.Read(file, &error));
    EXPECT_EQ(error, "The metafile's placeable box has no width or no height.");
    EXPECT_TRUE(wmf.Records().empty());
  }
}

// The records of a converted metafile, by type.
std::vector<uint32_t> Types(const CEmfFile& emf) {
  std::vector<uint32_t> out;
  for (const SEmfRecord& r : emf.Records()) out.push_back(r.type);
  return out;
}

uint32_t U32At(std::span<const uint8_t> b, size_t at) {
  CMetaReader r(b);
  r.Seek(at);
  return r.U32();
}

TEST(WmfToEmf, MakesAValidEnhancedMetafileThatKeepsTheWindowsMetafile) {
  const Bytes file = LoadHexFixture("metafile/placeable-red-quarter.wmf.hex");
  CWmfFile wmf;
  ASSERT_TRUE(wmf.Read(file, nullptr));
  const Bytes emfBytes = ConvertWmfToEmf(wmf);
  CEmfFile emf;
  std::string error;
  ASSERT_TRUE(emf.Read(emfBytes, &error)) << error;
  // The frame is the box in 0.01 mm, on a device of 0.01 mm pixels.
  EXPECT_EQ(emf.Frame(), CRect(0, 0, 2540, 1270));
  EXPECT_EQ(emf.Bounds(), CRect(0, 0, 2539, 1269));
  EXPECT_EQ(emf.DevicePixels(), CSize(kConvertedDevicePixels, kConvertedDevicePixels));
  EXPECT_EQ(emf.DeviceMillimeters(), CSize(kConvertedDeviceMillimeters, kConvertedDeviceMillimeters));
  EXPECT_EQ(emf.HandleCount(), 3u);
  EXPECT_EQ(emf.Size(), emfBytes.size());
  EXPECT_EQ(U32At(emfBytes, 52), emf.Records().size());
  using R = EmfRecord;
  const std::vector<uint32_t> expected = {
      uint32_t(R::Header), uint32_t(R::GdiComment), uint32_t(R::SetMapMode), uint32_t(R::SetWindowOrgEx),
      uint32_t(R::SetWindowExtEx), uint32_t(R::SetViewportOrgEx), uint32_t(R::SetViewportExtEx),
      uint32_t(R::SetWindowOrgEx), uint32_t(R::SetWindowExtEx), uint32_t(R::CreateBrushIndirect),
      uint32_t(R::SelectObject), uint32_t(R::CreatePen), uint32_t(R::SelectObject), uint32_t(R::Rectangle),
      uint32_t(R::Eof)};
  EXPECT_EQ(Types(emf), expected);
  // The comment holds the metafile from its header on, and its DWORDs add up
  // to zero.
  const std::span<const uint8_t> comment = emf.Records()[1].data;
  EXPECT_EQ(U32At(comment, 12), kEmfCommentIdentifier);
  EXPECT_EQ(U32At(comment, 16), kEmrCommentWindowsMetafile);
  EXPECT_EQ(U32At(comment, 20), 0x300u);
  ASSERT_EQ(U32At(comment, 32), wmf.Metafile().size());
  EXPECT_TRUE(std::equal(wmf.Metafile().begin(), wmf.Metafile().end(), comment.begin() + 36));
  uint32_t sum = 0;
  for (size_t at = 0; at < comment.size(); at += 4) sum += U32At(comment, at);
  EXPECT_EQ(sum, 0u);
  // Object 0 of the metafile is handle 1: handle 0 is the metafile itself.
  EXPECT_EQ(U32At(emf.Records()[9].data, 8), 1u);
  EXPECT_EQ(U32At(emf.Records()[10].data, 8), 1u);
}

TEST(WmfToEmf, LeavesOutRecordsThatFailTheirChecks) {
  const Bytes file = LoadHexFixture("metafile/unplaced-mixed.wmf.hex");
  CWmfFile wmf;
  ASSERT_TRUE(wmf.Read(file, nullptr));
  CEmfFile emf;
  const Bytes emfBytes = ConvertWmfToEmf(wmf);
  ASSERT_TRUE(emf.Read(emfBytes, nullptr));
  // Without a placeable header the window extent is taken at 1440 per inch.
  EXPECT_EQ(emf.Frame(), CRect(0, 0, 353, 176));
  using R = EmfRecord;
  const std::vector<uint32_t> expected = {
      uint32_t(R::Header), uint32_t(R::GdiComment), uint32_t(R::SetMapMode), uint32_t(R::SetWindowOrgEx),
      uint32_t(R::SetWindowExtEx), uint32_t(R::SetViewportOrgEx), uint32_t(R::SetViewportExtEx),
      uint32_t(R::SetWindowOrgEx), uint32_t(R::SetWindowExtEx), uint32_t(R::CreatePen), uint32_t(R::SelectObject),
      // no selection of object 7, no polygon whose points run past its record
      uint32_t(R::MoveToEx), uint32_t(R::LineTo), uint32_t(R::Polyline16), uint32_t(R::SaveDC),
      uint32_t(R::IntersectClipRect), uint32_t(R::Ellipse), uint32_t(R::RestoreDC), uint32_t(R::ExtTextOutA),
      uint32_t(R::Eof)};
  EXPECT_EQ(Types(emf), expected);
}

TEST(WmfToEmf, FillsTheObjectTableAsGdiDoes) {
  const Bytes file = LoadHexFixture("metafile/object-slots.wmf.hex");
  CWmfFile wmf;
  ASSERT_TRUE(wmf.Read(file, nullptr));
  CEmfFile emf;
  const Bytes emfBytes = ConvertWmfToEmf(wmf);
  ASSERT_TRUE(emf.Read(emfBytes, nullptr));
  // After the seven records of the frame: pen 1, brush 3, delete 1, brush 1
  // (the lowest free slot), select 1; the palette takes slot 2 silently.
  std::vector<std::pair<uint32_t, uint32_t>> made;
  for (size_t i = 7; i + 1 < emf.Records().size(); ++i)
    made.push_back({emf.Records()[i].type, U32At(emf.Records()[i].data, 8)});
  using R = EmfRecord;
  const std::vector<std::pair<uint32_t, uint32_t>> expected = {
      {uint32_t(R::CreatePen), 1}, {uint32_t(R::CreateBrushIndirect), 3}, {uint32_t(R::DeleteObject), 1},
      {uint32_t(R::CreateBrushIndirect), 1}, {uint32_t(R::SelectObject), 1}};
  EXPECT_EQ(made, expected);
}

}  // namespace

namespace {

// The fixture's metafile converted into an enhanced one; empty when it does
// not read.
Bytes ConvertedFixture(const std::string& name) {
  CWmfFile wmf;
  return wmf.Read(LoadHexFixture(name), nullptr) ? ConvertWmfToEmf(wmf) : Bytes();
}

// The fuzzers' seed of every figure: each record becomes the enhanced record
// the player draws, and the picture plays onto every part of its box.
TEST(WmfToEmf, TheSeedOfEveryFigureReachesEachDrawingRecord) {
  const Bytes emfBytes = ConvertedFixture("metafile/every-figure.wmf.hex");
  CEmfFile emf;
  ASSERT_TRUE(emf.Read(emfBytes, nullptr));
  const std::vector<uint32_t> types = Types(emf);
  using R = EmfRecord;
  for (R kind : {R::CreatePen, R::CreateBrushIndirect, R::RoundRect, R::Ellipse, R::Arc, R::Pie, R::Chord,
                 R::ExtCreateFontIndirectW, R::StretchDIBits}) {
    EXPECT_NE(std::find(types.begin(), types.end(), uint32_t(kind)), types.end()) << uint32_t(kind);
  }
  EXPECT_TRUE(std::find(types.begin(), types.end(), uint32_t(R::ExtTextOutA)) != types.end() ||
              std::find(types.begin(), types.end(), uint32_t(R::ExtTextOutW)) != types.end());
  CImageDC dc(400, 200);
  PlayEnhMetaFile(dc, emf, CRect(0, 0, 400, 200));
  // The rounded rectangle's left side, the pie's upright radial, the bitmap.
  for (const CPoint p : {CPoint(10, 50), CPoint(50, 130), CPoint(300, 150)})
    EXPECT_NE(dc.GetPixel(p.x, p.y), RGB(255, 255, 255)) << p.x << "," << p.y;
}

}  // namespace
