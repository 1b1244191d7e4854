/*
 * Covers the plain rectangle and CDrawRect, whose shape code turns one bounding rectangle into an
 * ellipse, rounded rectangle, star, cross, diagonal or cube. Handle tests follow a drag from
 * MoveHandleTo to the new rectangle or corner size; for a cross, OnSizeChanged must come after the
 * drag and receive the old rectangle. Hit tests probe with small rectangles, and drawing tests
 * read pens and points back from a CRecordingDC. The record tests compare bytes with fixtures and
 * step back through the older schemas.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/LineStyles.h"
#include "graphics/DrawRect.h"
#include "graphics/Rectangle.h"
#include "platform/DC.h"
#include "tests/model/ObjectTestView.h"
#include "tests/support/ArchiveRoundTrip.h"
#include "tests/support/HexFixture.h"

namespace {

// A CRect excludes its right and bottom edges, so one unit in each direction is the smallest probe
// that is not empty.
CRect Click(int x, int y) { return CRect(x, y, x + 1, y + 1); }

TEST(Rectangle, ANewRectangleShowsWhiteOnceFilled) {
  CRectangle rect(nullptr, 0, 0, 100, 100);
  // A new rectangle starts unfilled; its white fill colour counts only after SetNoFill(0).
  EXPECT_EQ(rect.IsNoFill(), 1);
  rect.SetNoFill(nullptr, 0);
  EXPECT_EQ(rect.GetFillColor(), RGB(255, 255, 255));
  EXPECT_EQ(rect.GetLineWidth(0), 1);
}

TEST(Rectangle, RecordsByteForByte) {
  CRectangle rect(nullptr, 100, 50, 400, 250);
  rect.SetLineStyle(nullptr, kLineDash, 0);
  rect.SetLineColor(nullptr, RGB(0, 0, 255), 0);
  rect.SetLineWidth(nullptr, 3, 0);
  rect.SetFieldName("Area");
  const std::vector<uint8_t> bytes = StoreObject(&rect);
  EXPECT_EQ(bytes, LoadHexFixture("objects/rectangle-2002.hex"));
  auto loaded = LoadObject<CRectangle>(bytes);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->GetFieldName(), "Area");
  EXPECT_EQ(StoreObject(loaded.get()), bytes);
  ExpectEveryPrefixFails<CRectangle>(bytes);
  // The name is a field of this one object, so the copy starts with an empty one even though the
  // record above stores it.
  EXPECT_EQ(rect.Clone()->GetFieldName(), "") << "clones have no field name";

  // 2001 lacks the field name, 2000 also the wrap block.
  std::vector<uint8_t> older(bytes.begin(), bytes.end() - 5);
  // The five bytes dropped above are the name "Area", a length byte and four characters.
  older[2] = 0xD1;
  EXPECT_EQ(LoadObject<CRectangle>(older)->GetFieldName(), "");
  // The cuts add up: with the name already gone, taking 18 more bytes removes the wrap block and
  // leaves the 2000 layout.
  older.resize(older.size() - 18);
  older[2] = 0xD0;
  EXPECT_EQ(LoadObject<CRectangle>(older)->GetLineWidth(0), 3);
  // The bytes are still in the short 2000 layout, so badSchema shows that the schema is refused
  // before the missing fields could end the data.
  older[2] = 0xD3;
  ExpectLoadFailure<CRectangle>(older, CArchiveException::badSchema);
}

TEST(Rectangle, DrawsFillThenFrameUnlessStyleNone) {
  CViewServices view;
  CRectangle rect(nullptr, 0, 0, 254, 254);
  rect.SetNoFill(nullptr, 0);
  CRecordingDC dc;
  rect.Draw(&view, &dc);
  const std::vector<std::string> lines = dc.Lines();
  ASSERT_FALSE(lines.empty());
  int rectangles = 0;
  // rfind with position 0 tests only the start of the string, so each recorded line that begins
  // with "Rectangle(" adds one.
  for (const std::string& line : lines) rectangles += line.rfind("Rectangle(", 0) == 0;
  EXPECT_EQ(rectangles, 2) << testing::PrintToString(lines);
  // Without a line style the frame call goes away, and the fill call is the one that remains.
  rect.SetLineStyle(nullptr, kLineNone, 0);
  CRecordingDC noFrame;
  rect.Draw(&view, &noFrame);
  rectangles = 0;
  for (const std::string& line : noFrame.Lines()) rectangles += line.rfind("Rectangle(", 0) == 0;
  EXPECT_EQ(rectangles, 1);
}

TEST(DrawRect, RoundedCornerHandle) {
  CObjectTestView view;
  CDrawRect shape(nullptr, 100, 100, 500, 400);
  shape.SetShape(CDrawRect::kRoundRect);
  bool visible = false;
  // The handle sits half the corner size in from the bottom right. A new shape's corner is 50 x
  // 50, so 500 - 25 = 475 and 400 - 25 = 375.
  EXPECT_EQ(shape.GetHandlePoint(&view, CDrawRect::kCornerHandle, visible), CPoint(475, 375));
  EXPECT_TRUE(visible);
  EXPECT_EQ(shape.GetHandleCursor(CDrawRect::kCornerHandle), CCursorId::System(IDC_SIZEALL));
  // The way back doubles the distance: (500 - 300) x 2 = 400 and (400 - 250) x 2 = 300.
  shape.MoveHandleTo(CDrawRect::kCornerHandle, {300, 250}, &view);
  EXPECT_EQ(shape.GetCorner(), CSize(400, 300));
  // x 900 lies beyond the right edge and is held at 499, so the width is (500 - 499) x 2 = 2. y
  // 390 is in range and gives (400 - 390) x 2 = 20.
  shape.MoveHandleTo(CDrawRect::kCornerHandle, {900, 390}, &view);
  EXPECT_EQ(shape.GetCorner(), CSize(2, 20)) << "held at right - 1";
  shape.SetLock(1);
  shape.MoveHandleTo(CDrawRect::kCornerHandle, {300, 250}, &view);
  EXPECT_EQ(shape.GetCorner(), CSize(2, 20));
  EXPECT_EQ(shape.GetRect(), CRect(100, 100, 500, 400));

  CDrawRect ellipse(nullptr, 0, 0, 100, 100);
  ellipse.SetShape(CDrawRect::kEllipse);
  // visible is still true from the calls above, so the ellipse has to write false itself.
  ellipse.GetHandlePoint(&view, CDrawRect::kCornerHandle, visible);
  EXPECT_FALSE(visible) << "only the rounded rectangle and the cross have it";
}

TEST(DrawRect, StarsAndCrossesStaySquareByTheirCornerHandles) {
  CObjectTestView view;
  for (const int shape : {CDrawRect::kFivePointStar, CDrawRect::kFourPointStar, CDrawRect::kCross}) {
    CDrawRect star(nullptr, 0, 0, 0, 0);
    star.SetShape(shape);
    // The longer side wins: a drag to 300 x 200 becomes 300 x 300.
    star.MoveHandleTo(CBasicObj::kHandleBottomRight, {300, 200}, &view);
    EXPECT_EQ(star.GetRect(), CRect(0, 0, 300, 300)) << shape;
    // Only the right edge follows an edge handle; the y of the drag point is ignored and the
    // height stays 300.
    star.MoveHandleTo(CBasicObj::kHandleRight, {400, 200}, &view);
    EXPECT_EQ(star.GetRect(), CRect(0, 0, 400, 300)) << "an edge handle keeps the proportion free";
  }
  CDrawRect ellipse(nullptr, 0, 0, 0, 0);
  ellipse.SetShape(CDrawRect::kEllipse);
  ellipse.MoveHandleTo(CBasicObj::kHandleBottomRight, {300, 200}, &view);
  EXPECT_EQ(ellipse.GetRect(), CRect(0, 0, 300, 200));
}

TEST(DrawRect, CrossInsetsScaleWithTheCross) {
  CObjectTestView view;
  CDrawRect cross(nullptr, 0, 0, 400, 400);
  cross.SetShape(CDrawRect::kCross);
  cross.SetCorner(100, 100);
  bool visible = false;
  // For a cross the handle lies the full inset from the corner, not half of it as on the rounded
  // rectangle: 400 - 100 = 300.
  EXPECT_EQ(cross.GetHandlePoint(&view, CDrawRect::kCornerHandle, visible), CPoint(300, 300));
  CRect before = cross.GetRect();
  cross.MoveHandleTo(CBasicObj::kHandleRight, {800, 200}, &view);
  // Each inset scales by new size over old size: 100 x 800 / 400 = 200 across, while the unchanged
  // height leaves 100 down.
  cross.OnSizeChanged(&view, before);
  EXPECT_EQ(cross.GetCorner(), CSize(200, 100));

  cross.SetRect(0, 0, 400, 400);
  cross.SetCorner(100, 100);
  before = cross.GetRect();
  // The drag to 800 x 400 is first squared to 800 x 800, so both insets double.
  cross.MoveHandleTo(CBasicObj::kHandleBottomRight, {800, 400}, &view);
  cross.OnSizeChanged(&view, before);
  EXPECT_EQ(cross.GetRect(), CRect(0, 0, 800, 800));
  EXPECT_EQ(cross.GetCorner(), CSize(200, 200));

  cross.OnSizeChanged(&view, CRect(0, 0, 0, 800));
  EXPECT_EQ(cross.GetCorner(), CSize(200, 200)) << "a zero old width leaves the insets";
  // With the cross now 800 x 800, the insets are 800 - 700 = 100 and 800 - 600 = 200.
  cross.MoveHandleTo(CDrawRect::kCornerHandle, {700, 600}, &view);
  EXPECT_EQ(cross.GetCorner(), CSize(100, 200));
}

TEST(DrawRect, StarPointsByTheirFormula) {
  const std::vector<CPoint> five = CDrawRect::StarPoints(CRect(0, 0, 300, 300), 5);
  // Even positions are tips and odd ones the inner points between them. Five of each plus the
  // repeated first point make 11, which lets a polyline close the outline.
  ASSERT_EQ(five.size(), 11u);
  // The grown rectangle is (-1, -1, 301, 301): centre (150, 150), radii 151.
  EXPECT_EQ(five[0], CPoint(150, -1));
  EXPECT_EQ(five[2], CPoint(293, 103));   // 150 + trunc(151 cos -18°), 150 + trunc(151 sin -18°)
  EXPECT_EQ(five[8], CPoint(7, 103));     // its mirror
  EXPECT_EQ(five[4], CPoint(238, 272));
  EXPECT_EQ(five[10], five[0]);
  // Midpoint of P0 and P2 is (221, 51): 150 + 71 x 0.47 = 183.37, 150 - 99 x 0.47 = 103.47.
  EXPECT_EQ(five[1], CPoint(183, 103));
  EXPECT_EQ(five[9], CPoint(117, 103));
  const std::vector<CPoint> four = CDrawRect::StarPoints(CRect(0, 0, 200, 100), 4);
  ASSERT_EQ(four.size(), 9u);
  // The box grows by one unit on each side to (-1, -1, 201, 101), and the four tips are the
  // middles of its sides.
  EXPECT_EQ(four[0], CPoint(100, -1));
  EXPECT_EQ(four[2], CPoint(201, 50));
  EXPECT_EQ(four[4], CPoint(100, 101));
  EXPECT_EQ(four[6], CPoint(-1, 50));
  EXPECT_EQ(four[8], four[0]);
}

TEST(DrawRect, RegionHitTests) {
  CObjectTestView view;
  struct Case {
    int shape;
    CRect probe;
    bool hit;
  };
  // The ellipse and the rounded rectangle leave their cut-off corners out. The diagonal runs from
  // (0, 0) to (400, 300), so (2, 1) is on it, while at x 300 the line is at y 225, far from 20.
  // The cube takes even its corner, and shape code 11 is not hit at its centre.
  const Case cases[] = {
      {CDrawRect::kEllipse, Click(2, 2), false},       {CDrawRect::kEllipse, Click(200, 150), true},
      {CDrawRect::kRoundRect, Click(1, 1), false},     {CDrawRect::kRoundRect, Click(30, 30), true},
      {CDrawRect::kDiagonal, Click(2, 1), true},       {CDrawRect::kDiagonal, Click(300, 20), false},
      {CDrawRect::kCube, Click(1, 1), true},           {11, Click(200, 150), false},
      {CDrawRect::kEllipse, CRect(500, 0, 600, 10), false},
  };
  for (const Case& c : cases) {
    CDrawRect shape(nullptr, 0, 0, 400, 300);
    shape.SetShape(c.shape);
    EXPECT_EQ(shape.IntersectsRect(&view, c.probe), c.hit) << c.shape << " " << c.probe.left << "," << c.probe.top;
  }
}

// Returns the width of the first pen selected while a cube is drawn, or -1 if none is. EXPECT is
// used because ASSERT cannot stand in a function that returns a value.
int PenWidthOfSolid(int style) {
  CViewServices view;
  CDrawRect cube(nullptr, 0, 0, 400, 400);
  cube.SetShape(CDrawRect::kCube);
  cube.SetLineStyle(nullptr, style, 0);
  CRecordingDC dc;
  cube.Draw(&view, &dc);
  for (const CDCCall& call : dc.Calls())
    if (call.name == "SelectPen") {
      EXPECT_EQ(call.args[0], PS_SOLID) << style;
      return call.args[1];
    }
  return -1;
}

TEST(DrawRect, SolidsDrawWithTheirOwnSolidPen) {
  CViewServices view;
  EXPECT_EQ(PenWidthOfSolid(kLineHeavier), view.ScaleToPixels(8));
  // Two units are less than one pixel at 96 pixels to 254 units, so the width is kept at 1 or
  // more. The helper also checks that a dash-dot style still gives a solid pen.
  EXPECT_EQ(PenWidthOfSolid(kLineDashDot), std::max(1, view.ScaleToPixels(2)));
}

TEST(DrawRect, TheStarsOutlineItsFill) {
  CViewServices view;
  CDrawRect star(nullptr, 0, 0, 300, 300);
  star.SetShape(CDrawRect::kFivePointStar);
  star.SetNoFill(nullptr, 0);
  star.SetFillColor(nullptr, RGB(255, 0, 0));
  CRecordingDC dc;
  star.Draw(&view, &dc);
  std::vector<int> filled, outlined;
  for (const CDCCall& call : dc.Calls()) {
    if (call.name == "Polygon") filled = call.args;
    if (call.name == "Polyline") outlined = call.args;
  }
  // Eleven points with two coordinates each make 22 arguments. The size check also keeps two empty
  // lists from passing as equal.
  ASSERT_EQ(filled.size(), 22u) << testing::PrintToString(dc.Lines());
  EXPECT_EQ(filled, outlined);
}

TEST(DrawRect, RecordsByteForByte) {
  CDrawRect shape(nullptr, 0, 0, 400, 300);
  shape.SetShape(CDrawRect::kRoundRect);
  shape.SetCorner(60, 40);
  shape.SetFieldName("Shape");
  const std::vector<uint8_t> bytes = StoreObject(&shape);
  EXPECT_EQ(bytes, LoadHexFixture("objects/draw-rect-2002.hex"));
  EXPECT_EQ(StoreObject(LoadObject<CDrawRect>(bytes).get()), bytes);
  ExpectEveryPrefixFails<CDrawRect>(bytes);

  const std::vector<uint8_t> older = LoadHexFixture("objects/draw-rect-2001.hex");
  auto star = LoadObject<CDrawRect>(older);
  ASSERT_TRUE(star);
  EXPECT_EQ(star->GetShape(), CDrawRect::kFivePointStar);
  EXPECT_EQ(star->GetFieldName(), "");
  EXPECT_EQ(star->GetWrapType(), 1);
  // Four different margins would show a field read in the wrong order.
  EXPECT_EQ(star->GetWrapMargins(), CRect(10, 20, 30, 40));
  ExpectEveryPrefixFails<CDrawRect>(older);
  std::vector<uint8_t> unknown = bytes;
  unknown[2] = 0xCF;
  ExpectLoadFailure<CDrawRect>(unknown, CArchiveException::badSchema);
}

}  // namespace
