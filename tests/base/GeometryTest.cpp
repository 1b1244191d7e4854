/*
 * Checks the integer and floating-point geometry with worked values: turning points and
 * rectangles, measuring angles and distances, picking anchors, and placing polygons, arcs and
 * arrow heads. Screen coordinates are used, so y grows downwards and a positive turn moves a point
 * on the right upwards. Rotations take tenths of a degree, while the point angle, polar and
 * polygon calls work in whole degrees. Several expected values are one unit short of the exact
 * result, because coordinates truncate toward zero.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "base/Geometry.h"

namespace {

TEST(Geometry, SnapAngle) {
  // Within 4 tenths of a quarter turn the angle snaps, 5 away it stays. Results are brought into
  // half a turn either way: 2704 snaps to 2700, which is -900, and -1803 becomes 1800.
  struct Case { int in, out; };
  const Case cases[] = {{3, 0},      {-4, 0},     {1796, 1800}, {-1803, 1800}, {-2698, 900},
                        {2704, -900}, {905, 905}, {896, 900},   {-904, -900},  {450, 450}};
  for (const Case& c : cases) EXPECT_EQ(SnapAngle(c.in), c.out) << c.in;
}

TEST(Geometry, RotatePointTruncatesTowardZero) {
  EXPECT_EQ(RotatePoint({20, 10}, {10, 10}, 900), CPoint(10, 0));
  // 898 snaps to 900 first; unsnapped, 9.9999 would truncate to 9 and give y 1.
  EXPECT_EQ(RotatePoint({20, 10}, {10, 10}, 898), CPoint(10, 0));
  // The y term is just above -10 with pi as 3.14159265359 and truncates to -9.
  EXPECT_EQ(RotatePoint({0, 0}, {20, 10}, 1800), CPoint(40, 19));
  EXPECT_EQ(RotatePoint({20, 10}, {10, 10}, -900), CPoint(10, 20));
  EXPECT_EQ(RotatePoint({7, 3}, {7, 3}, 1234), CPoint(7, 3));
  const CPoint p = RotatePoint({100, 0}, {0, 0}, 450);
  EXPECT_EQ(p, CPoint(70, -70));
}

TEST(Geometry, RotateRect) {
  const auto half = RotateRect({0, 0, 40, 20}, {20, 10}, 1800);
  EXPECT_EQ(half[0], CPoint(40, 19));
  EXPECT_EQ(half[1], CPoint(0, 19));
  // Corners run left-top, right-top, right-bottom, left-bottom. The height stays exactly 20, from
  // 19 to -1, although truncation moved the first corner off 20.
  EXPECT_EQ(half[2], CPoint(0, -1));
  EXPECT_EQ(half[3], CPoint(40, -1));
  const auto none = RotateRect({1, 2, 3, 4}, {0, 0}, 2);
  EXPECT_EQ(none[2], CPoint(3, 4));
  // A quarter turn keeps the exact size: width and height swap.
  const auto quarter = RotateRect({0, 0, 40, 20}, {20, 10}, 900);
  EXPECT_EQ(quarter[1].y - quarter[0].y, -40);
  EXPECT_EQ(quarter[2].x - quarter[1].x, 20);
  const auto back = RotateRect({0, 0, 40, 20}, {20, 10}, -900);
  EXPECT_EQ(back[1].y - back[0].y, 40);
  EXPECT_EQ(back[3].x - back[0].x, -20);
}

TEST(Geometry, PointAngle) {
  // The result is one degree above the geometric angle: right gives 1, up gives 91. A zero
  // distance answers -89, like straight down.
  struct Case { CPoint p; int angle; };
  const Case cases[] = {{{10, 0}, 1},    {{0, -10}, 91},  {{-10, 0}, -179}, {{0, 10}, -89},
                        {{0, 0}, -89},   {{10, -10}, 45}, {{-10, -10}, 136}, {{10, 10}, -44}};
  // (10, -10): atan gives a hair under 45 degrees, and the angle truncates.
  for (const Case& c : cases) EXPECT_EQ(PointAngle({0, 0}, c.p), c.angle) << c.p.x << "," << c.p.y;
  EXPECT_EQ(PointAngle({5, 5}, {15, 5}), 1);
}

TEST(Geometry, Distances) {
  EXPECT_EQ(PointDistance(0, 0, 3, 4), 5);
  EXPECT_EQ(PointDistance(0, 0, 1, 1), 1);
  EXPECT_TRUE(IsOnCircle({0, 0}, 10, {6, 8}, 0));
  EXPECT_FALSE(IsOnCircle({0, 0}, 10, {0, 13}, 2));
  EXPECT_FLOAT_EQ(DistanceToSegment({5, 5}, {0, 0}, {10, 0}), 5);
  EXPECT_FLOAT_EQ(DistanceToSegment({15, 0}, {0, 0}, {10, 0}), 5);  // beyond the end: to the end
  EXPECT_FLOAT_EQ(DistanceToSegment({13, 4}, {0, 0}, {10, 0}), 5);
  EXPECT_FLOAT_EQ(DistanceToSegment({0, 0}, {0, 0}, {10, 0}), 0);
  // A segment of no length acts as a point: offsets 3 and 4 give 5, with no division by zero.
  EXPECT_FLOAT_EQ(DistanceToSegment({3, 4}, {0, 0}, {0, 0}), 5);
  EXPECT_NEAR(DistanceToSegment({5, -5}, {0, 0}, {10, 0}), 5, 1e-4);
  EXPECT_NEAR(DistanceToSegment({0, 20}, {-10, 0}, {10, 20}), 7.0710678f, 1e-4);
}

TEST(Geometry, Anchors) {
  const CRect r(0, 0, 100, 100);
  EXPECT_EQ(NearestAnchorPoint(r, {50, 10}), CPoint(50, 0));
  EXPECT_EQ(NearestAnchorPoint(r, {50, 50}), CPoint(50, 0));  // a tie keeps the first anchor
  EXPECT_EQ(NearestAnchorPoint(r, {99, 60}), CPoint(100, 50));
  // Corners alone compete here; the centre is equally far from all four, and the first wins.
  EXPECT_EQ(NearestRectPoint(r, {50, 50}), CPoint(0, 0));
  EXPECT_EQ(NearestRectPoint(r, {70, 90}), CPoint(100, 100));
  const CRect s(0, 0, 60, 60);
  EXPECT_EQ(NearestAnchorPair(s, {30, 0}, {70, 70}), CPoint(60, 60));
  EXPECT_EQ(NearestAnchorPair(s, {30, 0}, {-5, 40}), CPoint(0, 40));
  EXPECT_EQ(NearestAnchorPair(s, {0, 0}, {0, 0}), CPoint(30, 60));  // a corner faces the opposite quarter
  EXPECT_EQ(NearestAnchorPair(s, {60, 30}, {20, 65}), CPoint(20, 60));
  EXPECT_EQ(NearestAnchorPair(s, {7, 7}, {0, 0}), CPoint(30, 0));
}

TEST(Geometry, Bounds) {
  const CPoint pts[] = {{5, -2}, {-3, 7}, {4, 4}};
  // The right and bottom edges are the largest coordinates themselves, not one past them.
  EXPECT_EQ(GetPointsBounds(pts, 3), CRect(-3, -2, 5, 7));
  const CFloatPoint fp[] = {{0.5f, 1}, {-1, 2.5f}};
  EXPECT_EQ(GetFloatPointsBounds(fp, 2), (CFloatRect{-1, 1, 0.5f, 2.5f}));
  CRect back(10, 20, 0, 5);
  EXPECT_EQ(NormalizeRect(back), CRect(0, 5, 10, 20));
}

TEST(Geometry, FloatRotationAndPolar) {
  CFloatPoint p[] = {{10, 0}};
  RotateFloatPoints(p, 1, {0, 0}, 900);
  EXPECT_NEAR(p[0].x, 0, 1e-5);
  EXPECT_NEAR(p[0].y, -10, 1e-5);
  const CFloatPoint q = PolarToPoint(10, {0, 0}, 90);
  EXPECT_NEAR(q.x, 0, 1e-5);
  EXPECT_NEAR(q.y, -10, 1e-5);
}

TEST(Geometry, PolygonPoints) {
  EXPECT_EQ(MakePolygonPoints({0, 0}, 10, 2, 0), nullptr);
  EXPECT_EQ(MakePolygonPoints({0, 0}, 10, 1025, 0), nullptr);
  const auto tri = MakePolygonPoints({100, 100}, 50, 3, 90);
  ASSERT_NE(tri, nullptr);
  // The single-precision degree factor overshoots 90 degrees a little, and
  // truncation toward zero then loses the unit: stored shapes were drawn so.
  EXPECT_EQ(tri[0], CPoint(100, 51));
  EXPECT_EQ(tri[1], CPoint(57, 124));
  EXPECT_EQ(tri[2], CPoint(143, 125));
  const auto many = MakePolygonPoints({0, 0}, 1000, 1024, 0);
  ASSERT_NE(many, nullptr);
  EXPECT_EQ(many[0], CPoint(1000, 0));
  // Corner 256 of 1024 is a quarter turn, straight up, where the offset truncates to 999.
  EXPECT_EQ(many[256], CPoint(0, -999));
  // Each coordinate can lose up to one unit, so the radius may be off by up to 1.41.
  for (int i = 0; i < 1024; ++i) EXPECT_NEAR(std::hypot(many[i].x, many[i].y), 1000, 1.5) << i;
}

TEST(Geometry, ArcPlacements) {
  EXPECT_TRUE(ArcPlacements(0, {0, 0}, 100, 100, 0).empty());
  EXPECT_TRUE(ArcPlacements(3, {0, 0}, 100, 100, 4).empty());
  const auto top = ArcPlacements(3, {0, 0}, 100, 300, 0);
  ASSERT_EQ(top.size(), 3u);
  EXPECT_EQ(top[1].centre, CPoint(0, -100));  // the middle one straight above
  EXPECT_EQ(top[1].angle, 0);                 // and upright
  // The step of 300 tenths fans out from the middle: the left one turns 30 degrees one way, the
  // right one 30 the other.
  EXPECT_EQ(top[0].angle, 300);
  EXPECT_EQ(top[2].angle, -300);
  EXPECT_LT(top[0].centre.x, 0);
  const auto bottom = ArcPlacements(1, {10, 10}, 50, 100, 1);
  EXPECT_EQ(bottom[0].centre, CPoint(10, 60));
  EXPECT_EQ(bottom[0].angle, 0);
}

TEST(Geometry, ArrowAndPenSizes) {
  // The width is four times the second argument; the length is 10, 5 or 14 times it for kinds 1, 2
  // and 3.
  EXPECT_EQ(ArrowHeadSize(1, 4), CSize(16, 40));
  EXPECT_EQ(ArrowHeadSize(2, 4), CSize(16, 20));
  EXPECT_EQ(ArrowHeadSize(3, 2), CSize(8, 28));
  EXPECT_EQ(GetSpecialPenWidth(100), 4);
  EXPECT_EQ(GetSpecialPenWidth(101), 8);
  EXPECT_EQ(GetSpecialPenWidth(0), 2);
}

}  // namespace
