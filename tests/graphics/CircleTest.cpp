/*
 * Exercises circles and the regular polygons inscribed in them: their geometry, handles, hit
 * testing, drawing and stored records. Both shapes are defined by a centre and a radius, and their
 * rectangles follow from these. Drawing is checked either by the calls a recording context
 * receives or by the pixels of an image. The record tests store a current object, then shorten its
 * bytes and change the schema byte to obtain the older forms, so they depend on the order in which
 * fields are written.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "base/Geometry.h"
#include "graphics/Circle.h"
#include "graphics/OutCirPoly.h"
#include "platform/DC.h"
#include "platform/ImageDC.h"
#include "tests/model/ObjectTestView.h"
#include "tests/support/ArchiveRoundTrip.h"
#include "tests/support/GbText.h"
#include "tests/support/HexFixture.h"

namespace {

// The hit test takes a rectangle, so a click becomes one of a single unit. With no width or height
// it would be empty.
CRect Click(int x, int y) { return CRect(x, y, x + 1, y + 1); }

int CountCalls(const CRecordingDC& dc, const std::string& name) {
  int n = 0;
  for (const CDCCall& call : dc.Calls()) n += call.name == name;
  return n;
}

TEST(Circle, GeometryFollowsCentreAndRadius) {
  CCircle circle(nullptr, 500, 400, 100);
  EXPECT_EQ(circle.GetRect(), CRect(400, 300, 600, 500));
  EXPECT_EQ(circle.GetCenter(), CPoint(500, 400));
  // A width of 400 gives a radius of 200 around the rectangle's middle (200, 50), so the top
  // becomes 50 - 200 = -150 and the bottom 250. The given height affects only the centre.
  circle.SetRect(0, 0, 400, 100);  // the width decides
  EXPECT_EQ(circle.GetRect(), CRect(0, -150, 400, 250));
  circle.SetLeft(100);
  EXPECT_EQ(circle.GetRect(), CRect(100, -150, 500, 250));
  circle.OffsetRect(10, 20);
  EXPECT_EQ(circle.GetCenter(), CPoint(310, 70));
  // Units are tenths of a millimetre: 310 is shown as 31.0 and the radius of 200 as 20.0.
  EXPECT_EQ(circle.GetStatusText(), Gb("圆心:(31.0, 7.0), 半径:20.0 毫米"));
  // No coordinate of a file can make the rectangle overflow.
  CCircle far(nullptr, std::numeric_limits<int>::max() - 5, 0, 100);
  EXPECT_EQ(far.GetRect().right, std::numeric_limits<int>::max());
}

TEST(Circle, HandlesOnTheCompassPointsAndTheCentre) {
  CObjectTestView view;
  CCircle circle(nullptr, 500, 400, 100);
  struct Case {
    int handle;
    CPoint point;
    bool visible;
  };
  const Case cases[] = {{2, {400, 400}, true}, {4, {500, 500}, true}, {6, {600, 400}, true},
                        {8, {500, 300}, true}, {11, {500, 400}, true}, {1, {0, 0}, false},
                        {10, {0, 0}, false}};
  for (const Case& c : cases) {
    // Starts with the opposite of the expected answer, so a call that leaves the flag unset fails
    // the test.
    bool visible = !c.visible;
    EXPECT_EQ(circle.GetHandlePoint(&view, c.handle, visible), c.point) << c.handle;
    EXPECT_EQ(visible, c.visible) << c.handle;
  }
  EXPECT_EQ(circle.HitTest(&view, {600, 400}, 0), 0) << "not selected";
  EXPECT_EQ(circle.HitTest(&view, {600, 400}, 1), 6);
  // The distance would be 0 here, but the radius never falls below 1, so the circle can still be
  // taken hold of.
  circle.MoveHandleTo(6, {500, 400}, &view);
  EXPECT_EQ(circle.GetRadius(), 1) << "a handle dropped on the centre";
  // The full distance from the centre counts, not just the one along the handle's axis: 30 across
  // and 40 down make a radius of 50.
  circle.MoveHandleTo(4, {530, 440}, &view);
  EXPECT_EQ(circle.GetRadius(), 50);
  // The centre handle moves the circle and keeps its radius of 50. Once locked, neither this
  // handle nor MoveBy has any effect.
  circle.MoveHandleTo(11, {0, 0}, &view);
  EXPECT_EQ(circle.GetRect(), CRect(-50, -50, 50, 50));
  circle.SetLock(1);
  circle.MoveHandleTo(11, {300, 300}, &view);
  circle.MoveBy(&view, 5, 5);
  EXPECT_EQ(circle.GetCenter(), CPoint(0, 0));
}

TEST(Circle, ClicksAndBands) {
  CObjectTestView view;  // 3 pixels are 8 units
  CCircle circle(nullptr, 500, 500, 100);
  // The outline ends at x = 600, and 607 is still within the 8 units allowed beside it.
  EXPECT_TRUE(circle.IntersectsRect(&view, Click(607, 500)));
  EXPECT_FALSE(circle.IntersectsRect(&view, Click(500, 500))) << "the empty middle of an unfilled circle";
  circle.SetNoFill(nullptr, 0);
  EXPECT_TRUE(circle.IntersectsRect(&view, Click(500, 500)));
  EXPECT_FALSE(circle.IntersectsRect(&view, CRect(300, 300, 500, 700))) << "a band half over it";
  // The corners are given in reverse, as when a band is dragged up and to the left. It encloses
  // the circle completely, which a band must do to select it.
  EXPECT_TRUE(circle.IntersectsRect(&view, CRect(700, 700, 400, 400)));
}

// Full, arc or nothing, by the angles.
TEST(Circle, PartialCirclesByTheirAngles) {
  CViewServices view;
  struct Case {
    int start, end;
    const char* call;
    int count;
  };
  // Angles that nearly meet are drawn as a whole ellipse, whether the sweep is 359 degrees or only
  // 2. Three degrees short of a full turn is already an arc. Equal angles draw nothing.
  const Case cases[] = {{0, 360, "Ellipse", 1}, {0, 359, "Ellipse", 1}, {0, 357, "Arc", 1},
                        {0, 2, "Ellipse", 1},   {90, 90, "Arc", 0},     {10, 360, "Arc", 1}};
  for (const Case& c : cases) {
    CCircle circle(nullptr, 500, 500, 254);
    circle.SetAngles(c.start, c.end, CCircle::kArc);
    CRecordingDC dc;
    circle.Draw(&view, &dc);
    EXPECT_EQ(CountCalls(dc, c.call), c.count) << c.start << " to " << c.end;
    if (c.count == 0) {
      EXPECT_TRUE(dc.Calls().empty()) << "nothing at all";
    }
  }
}

TEST(Circle, APieFromZeroToNinetyFillsTheUpperRightQuarter) {
  CViewServices view;
  CCircle pie(nullptr, 254, 254, 200);  // centre (96, 96) pixels, radius about 76
  pie.SetAngles(0, 90, CCircle::kPie);
  pie.SetNoFill(nullptr, 0);
  pie.SetFillColor(nullptr, RGB(255, 0, 0));
  CImageDC dc(200, 200);
  pie.Draw(&view, &dc);
  // All four points lie 30 pixels from the centre in both directions, about 42 away and so well
  // inside the radius of 76. Only the angles can keep three of them white. Pixel rows count
  // downwards, so y = 66 is the upper half.
  EXPECT_EQ(dc.GetPixel(126, 66), RGB(255, 0, 0));
  EXPECT_EQ(dc.GetPixel(66, 66), RGB(255, 255, 255));
  EXPECT_EQ(dc.GetPixel(126, 126), RGB(255, 255, 255));
  EXPECT_EQ(dc.GetPixel(66, 126), RGB(255, 255, 255));
}

TEST(Circle, RecordsOfEverySchema) {
  CCircle circle(nullptr, 500, 400, 100);
  circle.SetAngles(0, 90, CCircle::kPie);
  circle.SetFieldName("Ring");
  const std::vector<uint8_t> bytes = StoreObject(&circle);
  EXPECT_EQ(bytes, LoadHexFixture("objects/circle-2003.hex"));
  auto loaded = LoadObject<CCircle>(bytes);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->GetArcKind(), CCircle::kPie);
  EXPECT_EQ(StoreObject(loaded.get()), bytes);
  ExpectEveryPrefixFails<CCircle>(bytes);

  const std::vector<uint8_t> oldest = LoadHexFixture("objects/circle-2000.hex");
  auto old = LoadObject<CCircle>(oldest);
  ASSERT_TRUE(old);
  EXPECT_EQ(old->GetRect(), CRect(150, 150, 250, 250)) << "the centre and radius decide";
  EXPECT_EQ(old->GetEndAngle(), 360);
  ExpectEveryPrefixFails<CCircle>(oldest);

  // 2002 lacks the field name, 2001 also the angles.
  std::vector<uint8_t> older(bytes.begin(), bytes.end() - 5);
  older[2] = 0xD2;
  EXPECT_EQ(LoadObject<CCircle>(older)->GetEndAngle(), 90);
  // With another six bytes gone the angles are missing too, and the end angle falls back to a full
  // circle's 360.
  older.resize(older.size() - 6);
  older[2] = 0xD1;
  EXPECT_EQ(LoadObject<CCircle>(older)->GetEndAngle(), 360);
  older[2] = 0xD4;
  ExpectLoadFailure<CCircle>(older, CArchiveException::badSchema);
}

TEST(Circle, AMovedCircleReloadsWithItsNewCentre) {
  CObjectTestView view;
  CCircle circle(nullptr, 500, 400, 100);
  // A record's centre and radius decide its rectangle on loading. If moving shifted the rectangle
  // alone, the circle would jump back to its old place after a reload.
  circle.MoveBy(&view, 100, -50);
  auto loaded = LoadObject<CCircle>(StoreObject(&circle));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->GetCenter(), CPoint(600, 350));
  EXPECT_EQ(loaded->GetRect(), CRect(500, 250, 700, 450));
  const auto copy = circle.Clone();
  EXPECT_EQ(StoreObject(copy.get()), StoreObject(&circle));
}

TEST(OutCirPoly, VerticesOfASquareOnItsEdge) {
  CObjectTestView view;
  COutCirPoly square(nullptr, 500, 500, 100, 4, 45.0f);
  const auto points = MakePolygonPoints({500, 500}, 100, 4, 45.0f);
  ASSERT_TRUE(points);
  // The corners run anticlockwise on the screen, starting at the upper right for 45 degrees. The
  // offset of 70.7 is cut to 70 before it is added, which gives 430 and not 429 on the other side.
  const CPoint expected[4] = {{570, 430}, {430, 430}, {430, 570}, {570, 570}};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(points[size_t(i)], expected[i]) << i;
  bool visible = false;
  EXPECT_EQ(square.GetHandlePoint(&view, CBasicObj::kRotateHandle, visible), CPoint(570, 430));
  EXPECT_TRUE(visible);
  EXPECT_TRUE(square.CanRotate());
}

TEST(OutCirPoly, ClicksAndBandsHitAnyPartInside) {
  CObjectTestView view;
  COutCirPoly hexagon(nullptr, 500, 500, 100, 6, 0.0f);
  EXPECT_TRUE(hexagon.IntersectsRect(&view, Click(500, 500))) << "unfilled, inside";
  // The hexagon's upper edge lies about 86.6 above the centre, near y = 413, while the circle
  // reaches up to 400. The point at 405 falls between them.
  EXPECT_FALSE(hexagon.IntersectsRect(&view, Click(500, 405))) << "inside the circle, outside the polygon";
  EXPECT_TRUE(hexagon.IntersectsRect(&view, CRect(300, 300, 500, 700))) << "a band half over it";
  // Two sides make no polygon, so even a band around the whole circle finds nothing and drawing
  // makes no call.
  COutCirPoly broken(nullptr, 500, 500, 100, 2, 0.0f);
  EXPECT_FALSE(broken.IntersectsRect(&view, CRect(0, 0, 1000, 1000)));
  CRecordingDC dc;
  broken.Draw(&view, &dc);
  EXPECT_TRUE(dc.Calls().empty());
}

TEST(OutCirPoly, HandlesAreTestedFromTheCentreDown) {
  CObjectTestView view;
  COutCirPoly tiny(nullptr, 500, 500, 1, 5, 0.0f);
  // Every handle of a polygon of radius 1 lies under the centre's square.
  EXPECT_EQ(tiny.HitTest(&view, {500, 500}, 1), CBasicObj::kMoveHandle);
  CCircle circle(nullptr, 500, 500, 1);
  // The circle tests its handles in the other order, so at the same tiny size the left handle wins
  // over the centre.
  EXPECT_EQ(circle.HitTest(&view, {500, 500}, 1), CBasicObj::kHandleLeft);
}

TEST(OutCirPoly, TheRotationHandleTurnsWhileDragging) {
  CObjectTestView view;
  COutCirPoly poly(nullptr, 500, 500, 100, 5, 0.0f);
  // The rotation changes during the drag feedback itself, without waiting for the handle to be
  // dropped.
  poly.DrawSizeFeedback(CBasicObj::kRotateHandle, {500, 400}, &view);
  EXPECT_NEAR(poly.GetRotation(), float(PointAngle({500, 500}, {500, 400})), 0.001f);
  const float turned = poly.GetRotation();
  poly.DrawSizeFeedback(CBasicObj::kHandleRight, {700, 500}, &view);
  EXPECT_EQ(poly.GetRotation(), turned) << "a size handle keeps the rotation";
}

TEST(OutCirPoly, RecordsAndANonFiniteRotation) {
  COutCirPoly hexagon(nullptr, 300, 200, 150, 6, 30.0f);
  hexagon.SetLineStyle(nullptr, 3, 0);
  const std::vector<uint8_t> bytes = StoreObject(&hexagon);
  EXPECT_EQ(bytes, LoadHexFixture("objects/out-cir-poly-2002.hex"));
  EXPECT_EQ(StoreObject(LoadObject<COutCirPoly>(bytes).get()), bytes);
  ExpectEveryPrefixFails<COutCirPoly>(bytes);

  // The schema before lacks the last byte, and the one before that another 18. The centre and
  // radius stand ahead of these, so the oldest form still yields the full rectangle.
  std::vector<uint8_t> older(bytes.begin(), bytes.end() - 1);
  older[2] = 0xD1;
  EXPECT_EQ(LoadObject<COutCirPoly>(older)->GetSides(), 6);
  older.resize(older.size() - 18);
  older[2] = 0xD0;
  auto oldest = LoadObject<COutCirPoly>(older);
  ASSERT_TRUE(oldest);
  EXPECT_EQ(oldest->GetRect(), CRect(150, 50, 450, 350));
  older[2] = 0xD3;
  ExpectLoadFailure<COutCirPoly>(older, CArchiveException::badSchema);

  std::vector<uint8_t> notANumber = bytes;
  const size_t rotation = 17 + 24 + 4 + 2;  // class header, base part, no-fill flag, sides
  // The rotation is a four byte float stored low byte first. 0x7F and 0xC0 in its upper two bytes
  // make it not a number, which must load as 0 so that no vertex is computed from it.
  notANumber[rotation + 2] = 0xC0;
  notANumber[rotation + 3] = 0x7F;
  auto loaded = LoadObject<COutCirPoly>(notANumber);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->GetRotation(), 0.0f);
}

}  // namespace
