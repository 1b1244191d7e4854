// Pixel rules of the image device context: where GDI and Qt differ, the image
// target must do what GDI does.

#include <gtest/gtest.h>

#include "platform/Dib.h"
#include "platform/ImageDC.h"
#include "tests/platform/DcTestUtil.h"

namespace {

// Draws small figures on image device contexts and compares the result with pixels worked out by
// hand. Rows and columns are read back as strings, where '#' marks a pixel of the colour asked for
// and '.' any other, over a range whose end is left out. Where a whole picture matters, the
// contexts are turned into bitmaps and their bytes compared. Each test builds its own contexts, so
// pens, brushes, modes and origins set in one do not reach another.
TEST(DCPixel, FillRectExcludesRightAndBottomEdges) {
  CImageDC dc(10, 10);
  // Columns 2 to 5 and rows 2 to 4 are painted; column 6 and row 5 are the excluded edges.
  dc.FillRect(CRect(2, 2, 6, 5), CBrush(kRed));
  EXPECT_EQ(RowString(dc, 2, 0, 10, kRed), "..####....");
  EXPECT_EQ(ColString(dc, 3, 0, 10, kRed), "..###.....");
  // Logical coordinates move with the origins.
  dc.SetViewportOrg(1, 0);
  // Device position is logical minus window origin plus viewport origin, so logical (0, 8) lands
  // on device (1, 7).
  dc.SetWindowOrg(0, 1);
  dc.FillSolidRect(CRect(0, 8, 2, 9), kBlack);
  // GetPixel takes logical coordinates too: device (1..2, 7) is logical (0..1, 8).
  EXPECT_EQ(RowString(dc, 8, -1, 9), ".##.......");
}

TEST(DCPixel, LineToLeavesOutItsLastPixel) {
  CImageDC dc(10, 10);
  dc.MoveTo(1, 1);
  dc.LineTo(5, 1);
  EXPECT_EQ(RowString(dc, 1, 0, 10), ".####.....");
  dc.MoveTo(0, 3);
  // The diagonal covers (0, 3), (1, 4) and (2, 5). The end (3, 6) stays white but still becomes
  // the current position, so a following LineTo would start by drawing it.
  dc.LineTo(3, 6);
  EXPECT_EQ(dc.GetPixel(0, 3), kBlack);
  EXPECT_EQ(dc.GetPixel(2, 5), kBlack);
  EXPECT_EQ(dc.GetPixel(3, 6), kWhite);
  EXPECT_EQ(dc.GetCurrentPosition(), CPoint(3, 6));
  // A polyline draws every vertex but the last.
  CPoint pts[] = {{6, 8}, {8, 8}, {8, 6}};
  // The corner (8, 8) ends the first segment and is drawn as the start of the second; only (8, 6),
  // the end of the whole line, is missing.
  dc.Polyline(pts, 3);
  EXPECT_EQ(RowString(dc, 8, 5, 10), ".###.");
  EXPECT_EQ(ColString(dc, 8, 5, 10), "..##.");
}

TEST(DCPixel, RectangleOutlineAndNullPen) {
  CImageDC dc(10, 10);
  CBrush oldBrush = dc.SelectObject(CBrush(kRed));
  // The box covers 1 to 5 in both directions: the frame takes 1 and 5, and the brush gets 2 to 4.
  dc.Rectangle(1, 1, 6, 6);
  EXPECT_EQ(RowString(dc, 1, 0, 8), ".#####..");
  EXPECT_EQ(RowString(dc, 3, 0, 8), ".#...#..");
  EXPECT_EQ(RowString(dc, 3, 0, 8, kRed), "..###...");
  EXPECT_EQ(RowString(dc, 5, 0, 8), ".#####..");
  EXPECT_EQ(RowString(dc, 6, 0, 8), "........");

  // With the null pen GDI fills one pixel less to the right and below.
  CImageDC n(10, 10);
  n.SelectObject(CBrush(kRed));
  CPen oldPen = n.SelectObject(CPen::Stock(NULL_PEN));
  // SelectObject hands back what was selected before, so this also pins the pen of a new context;
  // the check on oldBrush below does the same for the brush.
  EXPECT_EQ(oldPen, CPen(PS_SOLID, 0, kBlack));
  n.Rectangle(1, 1, 6, 6);
  EXPECT_EQ(RowString(n, 1, 0, 8, kRed), ".####...");
  EXPECT_EQ(ColString(n, 1, 0, 8, kRed), ".####...");
  EXPECT_EQ(oldBrush, CBrush(kWhite));
}

TEST(DCPixel, InsideFramePenStaysInTheBox) {
  CImageDC inside(20, 20);
  inside.SelectObject(CBrush::Null());
  // The box covers columns 2 to 11. This pen puts all its width inside them, at 2 to 4 and 9 to
  // 11, while the centred pen below straddles columns 2 and 11 and so covers 1 to 3 and 10 to 12.
  inside.SelectObject(CPen(PS_INSIDEFRAME, 3, kBlack));
  inside.Rectangle(2, 2, 12, 12);
  EXPECT_EQ(RowString(inside, 7, 0, 14), "..###....###..");

  CImageDC centred(20, 20);
  centred.SelectObject(CBrush::Null());
  centred.SelectObject(CPen(PS_SOLID, 3, kBlack));
  centred.Rectangle(2, 2, 12, 12);
  EXPECT_EQ(RowString(centred, 7, 0, 14), ".###......###.");
}

TEST(DCPixel, DashStyles) {
  struct Case {
    int style;
    const char* pixels;  // first 40 pixels of a horizontal line
  };
  // The runs are 18 on and 6 off for dash, 3 and 3 for dot, 9, 6, 3, 6 for dash-dot and 9, 3, 3,
  // 3, 3, 3 for dash-dot-dot. Each pattern repeats within 24 pixels, so 40 pixels show the repeat
  // as well.
  const Case cases[] = {
      {PS_SOLID, "########################################"},
      {PS_DASH, "##################......################"},
      {PS_DOT, "###...###...###...###...###...###...###."},
      {PS_DASHDOT, "#########......###......#########......#"},
      {PS_DASHDOTDOT, "#########...###...###...#########...###."},
      {PS_NULL, "........................................"},
  };
  for (const Case& c : cases) {
    CImageDC dc(50, 4);
    dc.SetBkMode(TRANSPARENT);
    dc.SelectObject(CPen(c.style, 1, kBlack));
    dc.MoveTo(0, 1);
    // The line runs past the 40 pixels compared, which keeps its missing last pixel out of the
    // strings.
    dc.LineTo(45, 1);
    EXPECT_EQ(RowString(dc, 1, 0, 40), c.pixels) << "style " << c.style;
  }
  // Opaque background fills the gaps with the background colour.
  CImageDC dc(50, 4);
  dc.SetBkMode(OPAQUE);
  dc.SetBkColor(kRed);
  dc.SelectObject(CPen(PS_DOT, 1, kBlack));
  dc.MoveTo(0, 1);
  dc.LineTo(12, 1);
  // Asked for red, the string shows the gaps: 3 to 5 and 9 to 11. Pixel 12 is the line's end and
  // stays unpainted.
  EXPECT_EQ(RowString(dc, 1, 0, 13, kRed), "...###...###.");
  // Dashes are for thin pens only: a wide dashed pen draws solid.
  CImageDC wide(50, 8);
  wide.SelectObject(CPen(PS_DASH, 3, kBlack));
  wide.MoveTo(2, 4);
  wide.LineTo(40, 4);
  EXPECT_EQ(RowString(wide, 4, 2, 40), std::string(38, '#'));
}

TEST(DCPixel, HatchStylesAlignToTheDeviceOrigin) {
  // Expected: the pixel (x, y) of the 8x8 cell is on.
  struct Case {
    int hatch;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    bool (*on)(int x, int y);
  };
  const Case cases[] = {
      {HS_HORIZONTAL, [](int, int y) { return y == 7; }},
      {HS_VERTICAL, [](int x, int) { return x == 4; }},
      {HS_FDIAGONAL, [](int x, int y) { return x == y; }},
      {HS_BDIAGONAL, [](int x, int y) { return x + y == 7; }},
      {HS_CROSS, [](int x, int y) { return x == 4 || y == 7; }},
      {HS_DIAGCROSS, [](int x, int y) { return x == y || x + y == 7; }},
  };
  for (const Case& c : cases) {
    CImageDC dc(24, 24);
    dc.SetBkMode(TRANSPARENT);
    // The figure starts off the pattern grid; the pattern must not move with it.
    dc.SetViewportOrg(3, 5);
    // The fill covers device columns 3 to 18 and rows 5 to 20, two full cells each way. The loop
    // walks device positions and subtracts the viewport origin, because GetPixel takes logical
    // ones.
    dc.FillRect(CRect(0, 0, 16, 16), CBrush(c.hatch, kBlack));
    for (int y = 5; y < 21; ++y)
      for (int x = 3; x < 19; ++x)
        ASSERT_EQ(dc.GetPixel(x - 3, y - 5) == kBlack, c.on(x % 8, y % 8))
            << "hatch " << c.hatch << " at " << x << "," << y;
  }
  // The brush origin moves the pattern; opaque mode paints the gaps.
  CImageDC dc(16, 16);
  dc.SetBkColor(kRed);
  // The horizontal line sits in row 7 of the cell; moved by 2 it falls on row 9 and, one cell
  // earlier, on row 1.
  dc.SetBrushOrg(0, 2);
  dc.FillRect(CRect(0, 0, 8, 16), CBrush(HS_HORIZONTAL, kBlack));
  EXPECT_EQ(ColString(dc, 0, 0, 16), ".#.......#......");
  EXPECT_EQ(dc.GetPixel(0, 0), kRed);
}

TEST(DCPixel, InvertingTwiceRestoresTheImage) {
  // Each call paints the same picture anew, so every operation starts from the state the reference
  // was taken in.
  auto scene = [] {
    auto dc = std::make_unique<CImageDC>(40, 40);
    dc->FillRect(CRect(5, 5, 30, 20), CBrush(RGB(10, 200, 30)));
    dc->FillRect(CRect(15, 10, 35, 35), CBrush(HS_DIAGCROSS, RGB(0, 0, 255)));
    return dc;
  };
  auto reference = scene()->ToDib();
  using Draw = void (*)(CDC&);
  // Each operation is its own inverse, as a ^ b ^ b gives a. Pixels where the polyline crosses
  // itself come back too, since both rounds touch them equally often.
  const std::pair<const char*, Draw> ops[] = {
      {"R2_NOT rectangle", [](CDC& dc) { dc.SetROP2(R2_NOT); dc.Rectangle(2, 2, 33, 37); }},
      {"R2_XORPEN lines", [](CDC& dc) {
         dc.SetROP2(R2_XORPEN);
         dc.SelectObject(CPen(PS_SOLID, 1, RGB(255, 128, 7)));
         CPoint pts[] = {{0, 0}, {39, 20}, {3, 39}, {20, 1}};
         dc.Polyline(pts, 4);
       }},
      {"R2_XORPEN dotted wide ellipse", [](CDC& dc) {
         dc.SetROP2(R2_XORPEN);
         dc.SelectObject(CPen(PS_SOLID, 3, RGB(255, 255, 255)));
         dc.SelectObject(CBrush::Null());
         dc.Ellipse(4, 6, 36, 30);
       }},
      {"PATINVERT hatch", [](CDC& dc) {
         dc.SelectObject(CBrush(HS_BDIAGONAL, RGB(255, 255, 0)));
         dc.SetBkMode(TRANSPARENT);
         dc.PatBlt(3, 3, 30, 30, PATINVERT);
       }},
      {"DSTINVERT", [](CDC& dc) { dc.PatBlt(0, 0, 25, 38, DSTINVERT); }},
      {"InvertRect", [](CDC& dc) { dc.InvertRect(CRect(8, 1, 39, 22)); }},
      {"DrawFocusRect", [](CDC& dc) { dc.DrawFocusRect(CRect(4, 4, 36, 30)); }},
  };
  for (const auto& [name, draw] : ops) {
    auto dc = scene();
    draw(*dc);
    // Without this check an operation that draws nothing would pass the comparison after the
    // second round.
    EXPECT_NE(dc->ToDib().WriteBmp(), reference.WriteBmp()) << name << " changed nothing";
    draw(*dc);
    EXPECT_EQ(dc->ToDib().WriteBmp(), reference.WriteBmp()) << name;
  }
}

TEST(DCPixel, MixModes) {
  struct Case {
    int rop2;
    COLORREF pen, dst, expected;
  };
  // Worked per channel: R2_NOT turns (0, 255, 16) into 255 minus each, (255, 0, 239). XOR of the
  // two colours gives (255, 0, 255) and its inverse (0, 255, 0), which here is also what the AND
  // of R2_MASKPEN gives.
  const Case cases[] = {
      {R2_COPYPEN, RGB(1, 2, 3), RGB(9, 9, 9), RGB(1, 2, 3)},
      {R2_WHITE, RGB(1, 2, 3), RGB(9, 9, 9), kWhite},
      {R2_NOT, RGB(1, 2, 3), RGB(0, 255, 16), RGB(255, 0, 239)},
      {R2_XORPEN, RGB(255, 255, 0), RGB(0, 255, 255), RGB(255, 0, 255)},
      {R2_NOTXORPEN, RGB(255, 255, 0), RGB(0, 255, 255), RGB(0, 255, 0)},
      {R2_MASKPEN, RGB(255, 255, 0), RGB(0, 255, 255), RGB(0, 255, 0)},
  };
  for (const Case& c : cases) {
    CImageDC dc(8, 8, c.dst);
    dc.SetROP2(c.rop2);
    dc.SelectObject(CPen(PS_SOLID, 1, c.pen));
    // Pen and brush share one colour, so the line and the inside of the rectangle can be held
    // against the same expected value.
    dc.SelectObject(CBrush(c.pen));
    dc.MoveTo(0, 0);
    dc.LineTo(8, 0);
    dc.Rectangle(0, 2, 8, 8);
    EXPECT_EQ(dc.GetPixel(3, 0), c.expected) << "rop " << c.rop2 << " line";
    EXPECT_EQ(dc.GetPixel(3, 4), c.expected) << "rop " << c.rop2 << " fill";
  }
}

TEST(DCPixel, InvertedFigureTouchesEachPixelOnce) {
  // The inside is filled within the frame only: under R2_NOT a filled and
  // framed figure inverts its frame once, not twice.
  CImageDC dc(10, 10);
  dc.SetROP2(R2_NOT);
  // On the white image one inversion gives black, and a second would give white again, so a frame
  // touched twice would show as '.' in these rows.
  dc.Rectangle(1, 1, 6, 6);
  for (int y = 1; y < 6; ++y) EXPECT_EQ(RowString(dc, y, 0, 8), ".#####..") << "row " << y;
  CImageDC e(20, 20);
  e.SetROP2(R2_XORPEN);
  e.SelectObject(CPen(PS_SOLID, 3, kWhite));
  e.SelectObject(CBrush(kWhite));
  // White XOR white is black, so an ellipse drawn with each pixel touched once equals the plain
  // black one in ref. Any overlap of the wide frame and the inside would leave white pixels.
  e.Ellipse(2, 2, 18, 18);
  e.SetROP2(R2_COPYPEN);
  CImageDC ref(20, 20, kWhite);
  ref.SelectObject(CPen(PS_SOLID, 3, kBlack));
  ref.SelectObject(CBrush(kBlack));
  ref.Ellipse(2, 2, 18, 18);
  EXPECT_EQ(e.ToDib().WriteBmp(), ref.ToDib().WriteBmp());
}

TEST(DCPixel, EllipseStaysInsideItsBoxAndIsSymmetric) {
  CImageDC dc(20, 20);
  dc.SelectObject(CBrush(kRed));
  dc.Ellipse(2, 3, 15, 12);
  // The start values lie outside the image, so the first painted pixel replaces them, and an empty
  // drawing fails the checks on the bounds below.
  int minX = 99, maxX = -1, minY = 99, maxY = -1;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x)
      if (dc.GetPixel(x, y) != kWhite) {
        minX = std::min(minX, x); maxX = std::max(maxX, x);
        minY = std::min(minY, y); maxY = std::max(maxY, y);
        // The box covers columns 2 to 14 and rows 3 to 11, so x mirrors to 16 - x and y to 14 - y.
        EXPECT_EQ(dc.GetPixel(2 + 14 - x, y) != kWhite, true) << "mirror of " << x << "," << y;
        EXPECT_EQ(dc.GetPixel(x, 3 + 11 - y) != kWhite, true) << "flip of " << x << "," << y;
      }
  EXPECT_EQ(minX, 2);
  EXPECT_EQ(maxX, 14);
  EXPECT_EQ(minY, 3);
  EXPECT_EQ(maxY, 11);
  EXPECT_EQ(dc.GetPixel(8, 7), kRed);
  EXPECT_EQ(dc.GetPixel(2, 3), kWhite);  // corners are outside
}

TEST(DCPixel, ArcsAndPiesRunCounterClockwise) {
  // From the radial to the right (east) to the radial upwards (north):
  // counter-clockwise that is the upper-right quarter.
  CImageDC pie(40, 40);
  pie.SelectObject(CBrush(kRed));
  pie.SelectObject(CPen::Stock(NULL_PEN));
  pie.Pie(0, 0, 40, 40, 40, 20, 20, 0);
  EXPECT_EQ(pie.GetPixel(28, 10), kRed);
  EXPECT_EQ(pie.GetPixel(10, 10), kWhite);
  EXPECT_EQ(pie.GetPixel(28, 30), kWhite);
  EXPECT_EQ(pie.GetPixel(10, 30), kWhite);
  // Swapping the radials takes the other three quarters.
  CImageDC rest(40, 40);
  rest.SelectObject(CBrush(kRed));
  rest.SelectObject(CPen::Stock(NULL_PEN));
  rest.Pie(0, 0, 40, 40, 20, 0, 40, 20);
  EXPECT_EQ(rest.GetPixel(28, 10), kWhite);
  EXPECT_EQ(rest.GetPixel(10, 10), kRed);
  EXPECT_EQ(rest.GetPixel(28, 30), kRed);

  CImageDC arc(44, 44);
  // The image is wider than the box so that column 40, just beyond the excluded right edge, can be
  // read.
  arc.Arc(0, 0, 40, 40, 40, 20, 20, 0);
  int upperRight = 0, elsewhere = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x)
      if (arc.GetPixel(x, y) == kBlack) (x >= 19 && y <= 20 ? upperRight : elsewhere)++;
  EXPECT_GT(upperRight, 20);
  EXPECT_EQ(elsewhere, 0);
  EXPECT_EQ(arc.GetPixel(39, 18), kBlack);  // the last column inside the box
  EXPECT_EQ(arc.GetPixel(40, 18), kWhite);

  // A chord fills the segment between the curve and its chord only.
  CImageDC chord(40, 40);
  chord.SelectObject(CBrush(kRed));
  // The chord runs from (40, 20) to (20, 0), the line where x - y is 20. (32, 6) gives 26 and lies
  // on the curve's side; (24, 16) gives 8 and stays white, though a pie with these radials would
  // cover it.
  chord.Chord(0, 0, 40, 40, 40, 20, 20, 0);
  EXPECT_EQ(chord.GetPixel(32, 6), kRed);
  EXPECT_EQ(chord.GetPixel(24, 16), kWhite);
}

TEST(DCPixel, PolygonFillModes) {
  // A five-pointed star: its centre is outside with ALTERNATE, inside with WINDING.
  CPoint star[] = {{20, 2}, {31, 36}, {2, 14}, {38, 14}, {9, 36}};
  // The outline winds twice around the centre: an even count is outside for ALTERNATE, a non-zero
  // one inside for WINDING. The upper point is enclosed once and so is filled in both modes.
  for (int mode : {ALTERNATE, WINDING}) {
    CImageDC dc(40, 40);
    dc.SetPolyFillMode(mode);
    dc.SelectObject(CBrush(kRed));
    dc.SelectObject(CPen::Stock(NULL_PEN));
    dc.Polygon(star, 5);
    EXPECT_EQ(dc.GetPixel(20, 20) == kRed, mode == WINDING);
    EXPECT_EQ(dc.GetPixel(20, 8), kRed);
  }
}

TEST(DCPixel, RegionsFillAndClip) {
  CImageDC dc(20, 20);
  CRgn a = CRgn::FromRect(CRect(0, 0, 10, 10)), b = CRgn::FromRect(CRect(5, 5, 15, 15)), x;
  EXPECT_EQ(x.CombineRgn(a, b, RGN_XOR), COMPLEXREGION);
  dc.FillRgn(x, CBrush(kRed));
  // The 5 x 5 overlap is taken away from both squares, which leaves 150 pixels.
  EXPECT_EQ(CountPixels(dc, kRed), 100 + 100 - 2 * 25);
  EXPECT_EQ(dc.GetPixel(7, 7), kWhite);
  EXPECT_EQ(dc.GetPixel(2, 2), kRed);
  EXPECT_EQ(dc.GetPixel(12, 12), kRed);

  // Clip region, SaveDC and RestoreDC.
  CImageDC c(20, 20);
  CRgn clip = CRgn::FromEllipse(CRect(0, 0, 20, 20));
  c.SelectClipRgn(&clip);
  // The ellipse clip is saved here, before it is narrowed, so that RestoreDC can bring it back.
  int level = c.SaveDC();
  EXPECT_EQ(c.IntersectClipRect(0, 0, 10, 20), COMPLEXREGION);
  c.ExcludeClipRect(0, 0, 20, 5);
  CRect box;
  c.GetClipBox(&box);
  EXPECT_EQ(box.left, 0);
  EXPECT_EQ(box.right, 10);
  EXPECT_EQ(box.top, 5);
  c.FillRect(CRect(0, 0, 20, 20), CBrush(kRed));
  EXPECT_EQ(c.GetPixel(5, 10), kRed);
  EXPECT_EQ(c.GetPixel(15, 10), kWhite);  // cut by the intersect
  EXPECT_EQ(c.GetPixel(9, 2), kWhite);    // excluded
  EXPECT_TRUE(c.RestoreDC(level));
  c.FillRect(CRect(0, 0, 20, 20), CBrush(kBlack));
  EXPECT_EQ(c.GetPixel(15, 10), kBlack);  // the ellipse clip is back
  EXPECT_EQ(c.GetPixel(0, 0), kWhite);
  EXPECT_EQ(c.GetPixel(19, 19), kWhite);
  // Restoring removed the saved level, so the same number cannot be used a second time.
  EXPECT_FALSE(c.RestoreDC(level));  // consumed
  // A null region removes the clip, and the corner the ellipse had kept white can be painted.
  c.SelectClipRgn(nullptr);
  c.FillRect(CRect(0, 0, 20, 20), CBrush(kBlack));
  EXPECT_EQ(c.GetPixel(0, 0), kBlack);
}

TEST(DCPixel, RegionTests) {
  CRgn e = CRgn::FromEllipse(CRect(0, 0, 10, 10));
  EXPECT_TRUE(e.PtInRegion(CPoint(5, 5)));
  EXPECT_FALSE(e.PtInRegion(CPoint(0, 0)));
  EXPECT_FALSE(e.PtInRegion(CPoint(10, 5)));
  EXPECT_EQ(e.GetBox(), CRect(0, 0, 10, 10));
  CRgn r = CRgn::FromRect(CRect(0, 0, 4, 4));
  EXPECT_TRUE(r.PtInRegion(CPoint(3, 3)));
  EXPECT_FALSE(r.PtInRegion(CPoint(4, 3)));
  // The two rectangles share just the pixel (3, 3), which is enough. The next one starts at column
  // 4, the region's excluded edge, and shares nothing.
  EXPECT_TRUE(r.RectInRegion(CRect(3, 3, 8, 8)));
  EXPECT_FALSE(r.RectInRegion(CRect(4, 0, 8, 8)));
  r.OffsetRgn(10, 0);
  EXPECT_EQ(r.GetBox(), CRect(10, 0, 14, 4));
  CRgn d;
  // Taking away the upper half leaves one rectangle, hence a simple region and not a complex one.
  EXPECT_EQ(d.CombineRgn(CRgn::FromRect(CRect(0, 0, 10, 10)), CRgn::FromRect(CRect(0, 0, 10, 5)), RGN_DIFF), SIMPLEREGION);
  EXPECT_EQ(d.GetBox(), CRect(0, 5, 10, 10));
  // A polygon that is a rectangle is one rectangle again.
  CPoint sq[] = {{1, 1}, {6, 1}, {6, 4}, {1, 4}};
  CRgn p = CRgn::FromPolygon(sq, 4, ALTERNATE);
  EXPECT_EQ(p.GetRects().size(), 1u);
  EXPECT_EQ(p.GetBox(), CRect(1, 1, 6, 4));
  // The corners are rounded by an 8 x 8 ellipse, so (0, 0) is cut off, while (10, 0) lies on the
  // straight part of the top edge.
  CRgn rr = CRgn::FromRoundRect(CRect(0, 0, 20, 20), 8, 8);
  EXPECT_FALSE(rr.PtInRegion(CPoint(0, 0)));
  EXPECT_TRUE(rr.PtInRegion(CPoint(10, 0)));
}

TEST(DCPixel, BlitsStretchesAndBlends) {
  CImageDC src(4, 2);
  src.SetPixel(0, 0, kRed);
  src.SetPixel(3, 1, kBlack);
  CImageDC dst(10, 10);
  dst.BitBlt(1, 1, 4, 2, &src, 0, 0, SRCCOPY);
  EXPECT_EQ(dst.GetPixel(1, 1), kRed);
  EXPECT_EQ(dst.GetPixel(4, 2), kBlack);
  // The same source is XORed onto its own copy, so every pixel of the target area becomes black.
  dst.BitBlt(1, 1, 4, 2, &src, 0, 0, SRCINVERT);
  EXPECT_EQ(dst.GetPixel(1, 1), kBlack);
  EXPECT_EQ(dst.GetPixel(2, 1), kBlack);  // white ^ white

  // Stretch doubles; a negative width mirrors.
  CImageDC s2(10, 10);
  // Each source pixel becomes a 2 x 2 block: red at columns 0 and 1 of the first two rows, black
  // from (3, 1) at columns 6 and 7 of rows 2 and 3.
  s2.StretchBlt(0, 0, 8, 4, &src, 0, 0, 4, 2, SRCCOPY);
  EXPECT_EQ(RowString(s2, 0, 0, 9, kRed), "##.......");
  EXPECT_EQ(RowString(s2, 3, 0, 9), "......##.");
  CImageDC m(10, 10);
  // A negative width runs leftwards from the start pixel: 3, 2, 1, 0.
  m.StretchBlt(3, 0, -4, 2, &src, 0, 0, 4, 2, SRCCOPY);
  EXPECT_EQ(m.GetPixel(3, 0), kRed);
  EXPECT_EQ(m.GetPixel(0, 1), kBlack);

  CDib dib(2, 2, kRed);
  dib.SetPixel(1, 1, kBlack);
  CImageDC d(10, 10);
  // The result is the number of source scan lines, 2, and not the height of 4 drawn.
  EXPECT_EQ(d.StretchDIBits(0, 0, 4, 4, 0, 0, 2, 2, dib, SRCCOPY), 2);
  EXPECT_EQ(d.GetPixel(1, 1), kRed);
  EXPECT_EQ(d.GetPixel(3, 3), kBlack);
  EXPECT_EQ(d.GetPixel(4, 4), kWhite);

  CImageDC t(10, 10, RGB(0, 0, 255));
  // White is the colour left out, so where the source is white the blue target stays.
  t.TransparentBlt(0, 0, 4, 2, &src, 0, 0, 4, 2, kWhite);
  EXPECT_EQ(t.GetPixel(0, 0), kRed);
  EXPECT_EQ(t.GetPixel(1, 0), RGB(0, 0, 255));

  CImageDC a(4, 4, kBlack);
  CImageDC white(4, 4, kWhite);
  BLENDFUNCTION half;
  half.SourceConstantAlpha = 128;
  // Half of white over black gives 255 * 128 / 255, which is 128. Only a 2 x 2 area is blended, so
  // (3, 3) keeps its black.
  a.AlphaBlend(0, 0, 2, 2, &white, 0, 0, 2, 2, half);
  EXPECT_EQ(a.GetPixel(0, 0), RGB(128, 128, 128));
  EXPECT_EQ(a.GetPixel(3, 3), kBlack);

  CImageDC g(11, 2);
  TRIVERTEX v[2];
  v[0].x = 0; v[0].y = 0; v[0].Red = 0; v[0].Green = 0; v[0].Blue = 0;
  // Vertex colours have 16 bits a channel with the visible value in the high byte, so 0xff00 is
  // full red, 255. Halfway, at column 5 of 10, that makes 127.5, cut to 127.
  v[1].x = 10; v[1].y = 2; v[1].Red = 0xff00; v[1].Green = 0; v[1].Blue = 0;
  GRADIENT_RECT gr{0, 1};
  g.GradientFill(v, 2, &gr, 1, GRADIENT_FILL_RECT_H);
  EXPECT_EQ(g.GetPixel(0, 0), kBlack);
  EXPECT_EQ(GetRValue(g.GetPixel(5, 1)), 127);
  EXPECT_EQ(g.GetPixel(10, 0), kWhite);  // right edge excluded
}

TEST(DCPixel, PathsRecordAndFill) {
  CImageDC dc(20, 20);
  // Drawing now lands two columns to the right on the device, so the points read back below match
  // only if the path is returned in logical coordinates.
  dc.SetWindowOrg(-2, 0);
  dc.BeginPath();
  dc.MoveTo(0, 0);
  dc.LineTo(10, 0);
  dc.LineTo(10, 10);
  dc.CloseFigure();
  CPoint bez[] = {{0, 12}, {3, 12}, {6, 18}, {9, 18}};
  dc.PolyBezier(bez, 4);
  dc.EndPath();
  std::vector<CPoint> pts;
  std::vector<BYTE> types;
  // Seven points: three for the triangle, then a move and three Bezier points for the curve.
  // CloseFigure adds no point; it sets a flag on the type of the last one.
  ASSERT_EQ(dc.GetPath(&pts, &types), 7);
  EXPECT_EQ(pts[0], CPoint(0, 0));  // logical coordinates
  EXPECT_EQ(pts[2], CPoint(10, 10));
  EXPECT_EQ(types, (std::vector<BYTE>{PT_MOVETO, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE, PT_MOVETO, PT_BEZIERTO,
                                      PT_BEZIERTO, PT_BEZIERTO}));
  // With a size of 0 only the count is returned and nothing is written, so null pointers are
  // accepted.
  EXPECT_EQ(dc.GetPath(nullptr, nullptr, 0), 7);
  dc.SelectObject(CBrush(kRed));
  dc.SelectObject(CPen::Stock(NULL_PEN));
  // The triangle covers the side where x is greater than y, which takes in (8, 3) but not (2, 8);
  // the curve's figure starts only at row 12.
  EXPECT_TRUE(dc.FillPath());
  EXPECT_EQ(dc.GetPixel(8, 3), kRed);  // inside the triangle
  EXPECT_EQ(dc.GetPixel(2, 8), kWhite);
  EXPECT_EQ(dc.GetPath(nullptr, nullptr, 0), -1);  // filling consumes the path
}

}  // namespace
