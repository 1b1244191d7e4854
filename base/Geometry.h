#pragma once
// Plane geometry in document units (0.1 mm, y downwards) and angles in tenths
// of a degree, positive counter-clockwise on the screen. Rotated coordinates
// are truncated toward zero with pi taken as 3.14159265359, so the constants
// below decide the last unit of every rotated point, as stored documents
// expect.

#include <array>
#include <memory>
#include <vector>

#include "platform/Types.h"

struct CFloatPoint {
  float x = 0;
  float y = 0;
  friend constexpr bool operator==(const CFloatPoint&, const CFloatPoint&) = default;
};

struct CFloatRect {
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;
  friend constexpr bool operator==(const CFloatRect&, const CFloatRect&) = default;
};

// Radians per tenth of a degree and per degree.
constexpr double kRadiansPerTenthDegree = 0.0017453292519944445;
constexpr double kRadiansPerDegree = 0.017453292519944444;
constexpr double kDegreesPerRadian = 57.29577951307855;

CRect& NormalizeRect(CRect& rect);
// Smallest and largest coordinates of count (at least 1) points.
CRect GetPointsBounds(const CPoint* points, int count);
CFloatRect GetFloatPointsBounds(const CFloatPoint* points, int count);

// Angles within 4 tenths of a right angle snap onto it: 0, 900, 1800 or -900.
int SnapAngle(int angle);
CPoint RotatePoint(CPoint point, CPoint centre, int angle);
// Corners top-left, top-right, bottom-right, bottom-left of the turned rectangle.
std::array<CPoint, 4> RotateRect(const CRect& rect, CPoint centre, int angle);
void RotateFloatPoints(CFloatPoint* points, int count, CFloatPoint centre, int angle);
CFloatPoint PolarToPoint(float radius, CFloatPoint centre, double degrees);
// Direction of the point seen from the centre, -179..180: right 1, above 91,
// left -179, below -89. Rotation handles compute their angle with it.
int PointAngle(CPoint centre, CPoint point);
int PointDistance(int x1, int y1, int x2, int y2);
bool IsOnCircle(CPoint centre, int radius, CPoint point, int tolerance);
float DistanceToSegment(CFloatPoint p, CFloatPoint a, CFloatPoint b);

// The nearest of the eight anchors (corners and side middles); ties keep the
// first in the order top-middle, top-left, left-middle, bottom-left,
// bottom-middle, bottom-right, right-middle, top-right.
CPoint NearestAnchorPoint(const CRect& rect, CPoint point);
CPoint NearestRectPoint(const CRect& rect, CPoint point);
// Of the border points facing the reference anchor (walked at sixths of the
// sides), the one nearest the point; (middle, top) for a reference that is
// not an anchor.
CPoint NearestAnchorPair(const CRect& rect, CPoint reference, CPoint point);

// Where the objects of a run laid on a circle go: each object's new centre and
// its upright angle, for n objects, a step in tenths of a degree and a
// direction 0 top, 1 bottom, 2 left, 3 right. Empty for n < 1 or another direction.
struct ArcPlacement {
  CPoint centre;
  int angle = 0;
};
std::vector<ArcPlacement> ArcPlacements(int count, CPoint centre, int radius, int step, int direction);

// (half width, length) of an arrow head for a line width.
CSize ArrowHeadSize(int type, int lineWidth);
// Pen width of the thick solid styles: 4 for 100, 8 for 101, 2 otherwise.
int GetSpecialPenWidth(int style);

// Vertices of a regular polygon; null for a side count outside 3..1024 or
// when memory runs out.
std::unique_ptr<CPoint[]> MakePolygonPoints(CPoint centre, int radius, int sides, float startDegrees);
// count uninitialised points, null when memory runs out.
std::unique_ptr<CPoint[]> AllocPoints(int count);
