/*
 * Checks what CFilledObj stores and paints: its archive record against fixture bytes, and its
 * painters against single pixels of an in-memory image. A new object is transparent, with no
 * colour and hatch style 99, so a test that wants paint first sets a colour and turns no-fill off,
 * or sets a hatch style.
 */
#include <gtest/gtest.h>

#include "model/FilledObj.h"
#include "platform/Archive.h"
#include "platform/DC.h"
#include "platform/ImageDC.h"
#include "tests/model/ObjectTestView.h"
#include "tests/support/HexFixture.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Goes through WriteObject, so the bytes begin with the archive's class header and not with the
// object's own fields.
std::vector<uint8_t> Store(const CObject& obj) {
  CArchive ar(CArchive::store);
  ar.WriteObject(&obj);
  return ar.TakeBytes();
}

std::unique_ptr<CFilledObj> Load(const std::vector<uint8_t>& bytes) {
  CArchive in(bytes);
  return in.ReadOwned<CFilledObj>();
}

// ---- record ----

TEST(FilledObj, NewObjectStoresTwentyEightBytes) {
  CFilledObj obj(CRect(0, 0, 100, 50));
  EXPECT_EQ(obj.IsNoFill(), 1);
  EXPECT_EQ(obj.GetFillColor(), kNoColor);
  EXPECT_EQ(obj.GetHatchStyle(), 99);
  EXPECT_EQ(obj.GetHatchColor(), 0u);
  EXPECT_TRUE(obj.CanFill());
  // Serialize called directly writes no class header, so the size is that of the record alone.
  CArchive ar(CArchive::store);
  obj.Serialize(ar);
  EXPECT_EQ(ar.Bytes().size(), 28u);
  EXPECT_EQ(Store(obj), LoadHexFixture("objects/filled-obj-default.hex"));
}

TEST(FilledObj, OpaqueRecordMatchesFixtureAndRoundTrips) {
  CObjectTestView view;
  CFilledObj obj(CRect(0, 0, 100, 50));
  obj.SetFillColor(&view, kRed);
  obj.SetNoFill(&view, 0);
  const std::vector<uint8_t> fixture = LoadHexFixture("objects/filled-obj-red.hex");
  EXPECT_EQ(Store(obj), fixture);
  std::unique_ptr<CFilledObj> read = Load(fixture);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->IsNoFill(), 0);
  EXPECT_EQ(read->GetFillColor(), kRed);
  EXPECT_EQ(read->GetHatchStyle(), 99);
  EXPECT_EQ(read->GetFillImage(), nullptr);
  EXPECT_EQ(read->GetRect(), CRect(0, 0, 100, 50));
}

TEST(FilledObj, ATransparentObjectLosesItsColourAndHatchOnSaving) {
  CObjectTestView view;
  // No-fill is never turned off here, so the object stays transparent although it has a colour and
  // a hatch. Read back, both have the values of a new object, even though such a hatch does paint
  // before saving (HatchAloneLeavesTheGapsAsTheyWere).
  CFilledObj obj(CRect(0, 0, 100, 50));
  obj.SetFillColor(&view, kRed);
  obj.SetHatchStyle(&view, HS_CROSS);
  std::unique_ptr<CFilledObj> read = Load(Store(obj));
  EXPECT_EQ(read->GetFillColor(), kNoColor);
  EXPECT_EQ(read->GetHatchStyle(), 99);
}


TEST(FilledObj, CorruptAndTruncatedRecordsFailCleanly) {
  const std::vector<uint8_t> fixture = LoadHexFixture("objects/filled-obj-red.hex");
  // Cuts at each length from 0 to one byte short, so the data ends inside the header and the
  // fields as well as between them.
  for (size_t n = 0; n < fixture.size(); ++n) {
    std::vector<uint8_t> cut(fixture.begin(), fixture.begin() + long(n));
    EXPECT_THROW(Load(cut), CArchiveException) << n;
  }
  // A picture of another class where a CImage belongs: a CBasicObj in
  // place of the null reference at offset 44.
  std::vector<uint8_t> wrong(fixture.begin(), fixture.begin() + 44);
  const uint8_t basic[] = {0xFF, 0xFF, 0xD0, 0x07, 0x09, 0x00, 'C', 'B', 'a', 's', 'i', 'c', 'O', 'b', 'j'};
  wrong.insert(wrong.end(), std::begin(basic), std::end(basic));
  wrong.insert(wrong.end(), 24, 0);
  // The null reference takes the two bytes 44 and 45, so the fixture goes on at 46.
  wrong.insert(wrong.end(), fixture.begin() + 46, fixture.end());
  // A record that merely ends too soon throws the same type, so the cause has to be checked, which
  // EXPECT_THROW cannot do.
  try {
    Load(wrong);
    ADD_FAILURE() << "a picture of the wrong class was taken";
  } catch (const CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::badClass);
  }
}

// ---- setters ----


// ---- painters (at zoom 100 and 96 dpi, 254 units are 96 pixels) ----

TEST(FilledObj, RectangleFillPaintsColourThenHatchWithoutOutline) {
  CObjectTestView view;
  // Covers pixels 96 to 192 both ways. The viewport origin (4, 2) moves its corner to (100, 98),
  // where the loops below start.
  CFilledObj obj(CRect(254, 254, 508, 508));
  obj.SetNoFill(&view, 0);
  obj.SetFillColor(&view, kRed);
  obj.SetHatchStyle(&view, HS_HORIZONTAL);
  obj.SetHatchColor(&view, RGB(0, 0, 255));
  CImageDC dc(300, 300);
  dc.SetViewportOrg(4, 2);
  obj.FillRectangle(&view, dc);
  // The painter must leave the caller's viewport origin as it was.
  EXPECT_EQ(dc.GetViewportOrg(), CPoint(4, 2));
  dc.SetViewportOrg(0, 0);  // pixels are read in device coordinates below
  EXPECT_EQ(dc.GetBkMode(), OPAQUE);
  int red = 0, blue = 0;
  for (int y = 98; y < 98 + 95; ++y)
    for (int x = 100; x < 100 + 95; ++x) {
      red += dc.GetPixel(x, y) == kRed;
      blue += dc.GetPixel(x, y) == RGB(0, 0, 255);
    }
  EXPECT_EQ(red + blue, 95 * 95);  // the null pen leaves the last row and column
  EXPECT_GT(blue, 0);
  EXPECT_GT(red, blue);
  // Painted columns are 100 to 194, so 195 and 99 are the first ones outside.
  EXPECT_EQ(dc.GetPixel(100 + 95, 120), kWhite);
  EXPECT_EQ(dc.GetPixel(99, 120), kWhite);
}

// With no colour set, only the lines are drawn, in the default hatch colour 0, black. Every one of
// the 95 * 95 = 9025 pixels must be black or still the green of the background.
TEST(FilledObj, HatchAloneLeavesTheGapsAsTheyWere) {
  CObjectTestView view;
  CFilledObj obj(CRect(0, 0, 254, 254));
  obj.SetHatchStyle(&view, HS_CROSS);
  CImageDC dc(100, 100, RGB(0, 255, 0));
  obj.FillRectangle(&view, dc);
  int hatch = 0, gap = 0;
  for (int y = 0; y < 95; ++y)
    for (int x = 0; x < 95; ++x) {
      hatch += dc.GetPixel(x, y) == RGB(0, 0, 0);
      gap += dc.GetPixel(x, y) == RGB(0, 255, 0);
    }
  EXPECT_GT(hatch, 0);
  EXPECT_EQ(hatch + gap, 95 * 95);
}


TEST(FilledObj, EllipseRoundRectAndPolygonFills) {
  CObjectTestView view;
  CFilledObj obj(CRect(0, 0, 254, 254));
  obj.SetFillColor(&view, kRed);
  obj.SetNoFill(&view, 0);

  CImageDC ellipse(100, 100);
  obj.FillEllipse(&view, ellipse);
  // The box is 96 pixels wide, so (48, 48) is its centre, while (2, 2) is in the box but outside
  // the curve.
  EXPECT_EQ(ellipse.GetPixel(48, 48), kRed);
  EXPECT_EQ(ellipse.GetPixel(2, 2), kWhite);

  CImageDC round(100, 100);
  // These numbers are pixels, unlike the polygon's points. The corner (10, 10) is rounded away,
  // while (35, 11) lies under the straight part of the top edge.
  obj.FillRoundRect(&view, round, 10, 10, 60, 60, 20, 20);
  EXPECT_EQ(round.GetPixel(35, 35), kRed);
  EXPECT_EQ(round.GetPixel(10, 10), kWhite);
  EXPECT_EQ(round.GetPixel(35, 11), kRed);

  CImageDC polygon(100, 100);
  // In object units, so the legs are 96 pixels long and the slanted side runs where x + y is 96:
  // (10, 10) is inside, (80, 80) outside.
  CPoint points[] = {{0, 0}, {254, 0}, {0, 254}};
  obj.FillPolygon(&view, polygon, points, 3);
  EXPECT_EQ(polygon.GetPixel(10, 10), kRed);
  EXPECT_EQ(polygon.GetPixel(80, 80), kWhite);
  EXPECT_EQ(points[1], CPoint(254, 0));  // the caller's points stay exactly as given
  // A null array must simply be put up with; the test passes if the call returns.
  obj.FillPolygon(&view, polygon, nullptr, 3);

  // Nothing at all for a transparent object without hatch.
  CFilledObj clear(CRect(0, 0, 254, 254));
  CImageDC none(100, 100);
  clear.FillRectangle(&view, none);
  clear.FillEllipse(&view, none);
  EXPECT_EQ(CountDifferent(Pixels(none.ToDib()), Pixels(CImageDC(100, 100).ToDib())), 0);
}

}  // namespace
