// What the device context gained for metafiles: UTF-16 text and polygons
// filled as one figure.

#include <gtest/gtest.h>

#include "platform/Gb2312.h"
#include "platform/ImageDC.h"
#include "tests/platform/DcTestUtil.h"

namespace {

// Draws on pairs of image contexts and compares rows of pixels, one character per pixel. The text
// test gives both contexts the same font and expects UTF-16 and GB2312 output to match, with one
// advance per UTF-16 unit against one per byte: 16 for a Chinese character against 8 + 8. The
// polygon test varies only the fill mode.
TEST(DCUnicodeText, DrawsThePixelsOfTheSameTextInGb2312) {
  const std::string gb = Utf8ToGb2312("CT 宋体");
  const int gbDx[] = {8, 8, 4, 8, 8, 8, 8};
  const int wideDx[] = {8, 8, 4, 16, 16};
  CImageDC bytes(120, 30), wide(120, 30);
  for (CImageDC* dc : {&bytes, &wide}) {
    LOGFONT lf;
    lf.lfHeight = -16;
    lf.lfCharSet = GB2312_CHARSET;
    lf.lfFaceName = Utf8ToGb2312("宋体");
    dc->SelectObject(CFont(lf));
  }
  bytes.ExtTextOut(5, 5, 0, nullptr, gb, gbDx);
  wide.ExtTextOutW(5, 5, 0, nullptr, u"CT 宋体", wideDx);
  // Without this, two blank images would pass the row comparison.
  EXPECT_GT(CountNot(wide, kWhite), 20);
  for (int y = 0; y < 30; ++y) EXPECT_EQ(RowString(wide, y, 0, 120), RowString(bytes, y, 0, 120)) << y;
}

TEST(DCPolyPolygon, FillsTheInnerSquareAsAHoleByTheFillMode) {
  const CPoint pts[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {3, 3}, {7, 3}, {7, 7}, {3, 7}};
  const int counts[] = {4, 4};
  CImageDC alternate(12, 12), winding(12, 12);
  for (CImageDC* dc : {&alternate, &winding}) {
    dc->SelectObject(CBrush(kRed));
    dc->SelectStockPen(NULL_PEN);
  }
  // Both squares run the same way round, so the inner one has winding number 2 and is filled;
  // alternate mode leaves x = 3 to 6 empty.
  winding.SetPolyFillMode(WINDING);
  ASSERT_TRUE(alternate.PolyPolygon(pts, counts, 2));
  ASSERT_TRUE(winding.PolyPolygon(pts, counts, 2));
  EXPECT_EQ(RowString(alternate, 5, 0, 12, kRed), "###....###..");
  EXPECT_EQ(RowString(winding, 5, 0, 12, kRed), "##########..");
  // A polygon of a single point makes the whole call fail.
  const int bad[] = {4, 1};
  EXPECT_FALSE(alternate.PolyPolygon(pts, bad, 2));
}

}  // namespace
