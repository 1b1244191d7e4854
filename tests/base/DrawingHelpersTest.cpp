/*
 * Draws with the helpers on two kinds of target: an image whose pixels can be read back, and a
 * recorder that lists the drawing calls as text. Pixel checks show which areas are painted and
 * which stay white, while recorded calls give exact coordinates. Where a rasterised line could
 * vary a little, a pixel count within bounds is used instead.
 */
#include <gtest/gtest.h>

#include "base/DrawingHelpers.h"
#include "base/PixelScale.h"
#include "base/SolidShapes.h"
#include "base/StyledLines.h"
#include "platform/Gdi.h"
#include "platform/ImageDC.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

int CountColor(const CImageDC& dc, COLORREF c) {
  int n = 0;
  for (int y = 0; y < dc.Height(); ++y)
    for (int x = 0; x < dc.Width(); ++x) n += dc.GetPixel(x, y) == c;
  return n;
}

// Ten pixels per 0.1 mm, so conversions are visible.
class CTimesTen : public CPixelScale {
 public:
  // Integer division drops the remainder: 50 becomes 5 and 3 becomes 0, which exercises the lower
  // limit of pen widths below.
  int ScaleToPixels(int value) const override { return value / 10; }
  CPoint PointToPixels(CPoint p) const override { return {p.x / 10, p.y / 10}; }
};

TEST(SolidShapes, FillRegionRectPixels) {
  CImageDC dc(30, 30, kWhite);
  FillRegionRect(dc, CRect(10, 10, 20, 20), kRed);
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 30; ++x) {
      // Just an L one pixel wide, along the right and bottom and shifted by one, is painted; the
      // rectangle's inside, 10 to 19, stays white.
      const bool shadow = (x == 20 && y >= 11 && y <= 20) || (y == 20 && x >= 11 && x <= 20);
      EXPECT_EQ(dc.GetPixel(x, y), shadow ? kRed : kWhite) << x << "," << y;
    }
  }
}

TEST(SolidShapes, CubeFaces) {
  CRecordingDC rec;
  DrawCube(rec, 0, 0, 100, 60, nullptr, 20);  // depth 12
  const auto lines = rec.Lines();
  std::string all;
  for (const auto& l : lines) all += l + "\n";
  // Searching the joined calls leaves the order of the faces and any other calls open. The front
  // face gives up the depth of 12 in both directions: it is 100 - 12 = 88 wide and starts at y 12.
  EXPECT_NE(all.find("Polygon(0,12,88,12,88,60,0,60)"), std::string::npos) << all;
  EXPECT_NE(all.find("Polygon(88,12,88,60,100,48,100,0)"), std::string::npos) << all;
  EXPECT_NE(all.find("Polygon(0,12,88,12,100,0,12,0)"), std::string::npos) << all;

  // Without a brush only outlines: the inside of the front face stays white.
  CImageDC dc(120, 80, kWhite);
  dc.SelectObject(CPen(PS_SOLID, 1, kRed));
  DrawCube(dc, 0, 0, 100, 60, nullptr, 20);
  EXPECT_EQ(dc.GetPixel(40, 40), kWhite);
  EXPECT_EQ(dc.GetPixel(0, 40), kRed);
  CBrush blue(RGB(0, 0, 255));
  DrawCube(dc, 0, 0, 100, 60, &blue, 20);
  EXPECT_EQ(dc.GetPixel(40, 40), RGB(0, 0, 255));
  EXPECT_EQ(dc.GetCurrentBrush().Style(), BS_SOLID) << "the caller's brush is put back";
}

TEST(SolidShapes, OtherBodiesDrawInsideTheirBox) {
  for (auto draw : {&DrawCylinder, &DrawCone, &DrawPyramid}) {
    CImageDC dc(120, 100, kWhite);
    dc.SelectObject(CPen(PS_SOLID, 1, kRed));
    CBrush green(RGB(0, 255, 0));
    draw(dc, 10, 10, 110, 90, &green, 20);
    EXPECT_GT(CountColor(dc, kRed), 100);
    for (int x = 0; x < 120; ++x) EXPECT_EQ(dc.GetPixel(x, 95), kWhite);
  }
}

TEST(StyledLines, OneLineOfEachStyle) {
  // The line is about 100 pixels long: a solid one counts near 100, styles 100 and 101 near 200
  // and 300 for their double and triple width, and style 5 draws nothing.
  struct Case { int style; int minPixels; int maxPixels; };
  const Case cases[] = {{0, 90, 110},   {1, 50, 90},    {2, 40, 60},   {3, 50, 90},   {4, 50, 90},
                        {5, 0, 0},      {100, 180, 220}, {101, 270, 330}, {102, 90, 110}, {106, 90, 110}};
  for (const Case& c : cases) {
    CImageDC dc(120, 40, kWhite);
    DrawStyledLine(nullptr, dc, {10, 20}, {110, 20}, c.style, 1, kRed);
    const int n = CountColor(dc, kRed);
    EXPECT_GE(n, c.minPixels) << c.style;
    EXPECT_LE(n, c.maxPixels) << c.style;
  }
  // With a view a dashed line is one pixel wide whatever the width.
  CTimesTen view;
  CImageDC dc(120, 40, kWhite);
  DrawStyledLine(&view, dc, {10, 20}, {110, 20}, 1, 50, kRed);
  for (int y = 0; y < 40; ++y)
    if (y != 20) {
      EXPECT_EQ(dc.GetPixel(30, y), kWhite) << y;
    }
  EXPECT_EQ(MakeStylePen(&view, 0, 50, kRed).Width(), 5);
  // 3 / 10 is 0 pixels, raised to 1.
  EXPECT_EQ(MakeStylePen(&view, 0, 3, kRed).Width(), 1);
  EXPECT_EQ(MakeStylePen(nullptr, 100, 1, kRed).Width(), 2);
  EXPECT_EQ(MakeStylePen(nullptr, 101, 1, kRed).Width(), 3);
}

TEST(StyledLines, SampleOfDoubleLines) {
  CImageDC dc(60, 20, kWhite);
  DrawLineStyleSample(dc, {5, 10}, {55, 10}, 102, kRed);
  // Two strokes, two pixels either side of the given line, with the middle left open.
  EXPECT_EQ(dc.GetPixel(30, 8), kRed);
  EXPECT_EQ(dc.GetPixel(30, 12), kRed);
  EXPECT_EQ(dc.GetPixel(30, 10), kWhite);
}

TEST(DrawingHelpers, RegularPolygonsAndSplines) {
  CRecordingDC rec;
  EXPECT_EQ(DrawRegularPolygon(rec, {50, 50}, 40, 2, 0), 0);
  EXPECT_EQ(DrawRegularPolygon(rec, {50, 50}, 40, 1025, 0), 0);
  EXPECT_TRUE(rec.Lines().empty());
  EXPECT_EQ(DrawRegularPolygon(rec, {50, 50}, 40, 3, 90), 1);
  EXPECT_EQ(DrawRegularPolygon(rec, {500, 500}, 400, 1024, 0), 1);
  ASSERT_EQ(rec.Lines().size(), 2u);
  // A prefix test on the first corner, straight above the centre: 50 - 39 = 11, as an offset just
  // under 40 truncates.
  EXPECT_EQ(rec.Lines()[0].rfind("Polygon(50,11,", 0), 0u) << rec.Lines()[0];
  rec.Clear();
  const CPoint two[2] = {{0, 0}, {40, 0}};
  DrawSplineCurve(rec, two, 2, 4, true);
  // Doubled end points ease the curve in and out: four pieces, unevenly spaced.
  const std::vector<std::string> want = {"MoveTo(0,0)", "LineTo(8,0)", "LineTo(20,0)", "LineTo(31,0)", "LineTo(40,0)"};
  EXPECT_EQ(rec.Lines(), want);
}

TEST(DrawingHelpers, FramesAndFills) {
  CImageDC dc(40, 40, kWhite);
  // The light colour is one step off white, so a painted pixel can be told from the background.
  Draw3DFrame(dc, CRect(5, 5, 35, 35), RGB(255, 255, 255 - 1), RGB(0, 0, 0), 2);
  EXPECT_EQ(dc.GetPixel(6, 6), RGB(255, 255, 254));
  EXPECT_EQ(dc.GetPixel(34, 34), RGB(0, 0, 0));
  EXPECT_EQ(dc.GetPixel(33, 20), RGB(0, 0, 0));
  EXPECT_EQ(dc.GetPixel(20, 20), kWhite);
  FillRectColor(dc, 10, 10, 5, 5, kRed);
  EXPECT_EQ(dc.GetPixel(14, 14), kRed);
  // The last two numbers are width and height: 10 + 5 = 15 is the first pixel outside.
  EXPECT_EQ(dc.GetPixel(15, 15), kWhite);
  EXPECT_EQ(dc.GetBkColor(), kWhite);
}

}  // namespace
