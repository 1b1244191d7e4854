/*
 * Computes bounds, rotations, distances, snapping points and arc positions without drawing or
 * keeping state. Integer angles passed in are tenths of a degree, whereas PointAngle, PolarToPoint
 * and MakePolygonPoints work in degrees. The rotations all take their sine and cosine from TurnOf,
 * which snaps the angle first, and turn counter-clockwise as seen with y pointing down. Integer
 * coordinates are truncated towards zero, not rounded, which is why some cases avoid the
 * trigonometry. The searches for a nearest point build a candidate list whose order settles ties.
 */
#include "base/Geometry.h"

#include <cmath>
#include <cstdlib>
#include <new>
#include <span>

#include "base/LineStyles.h"

namespace {

int Truncate(double v) { return int(v); }

// In tenths of a degree, this accepts up to 0.4 degrees either way.
bool Near(int a, int b) { return std::abs(a - b) <= 4; }

struct Turn {
  double cosine;
  double sine;
};

Turn TurnOf(int angle) {
  const double theta = SnapAngle(angle) * kRadiansPerTenthDegree;
  return {std::cos(theta), std::sin(theta)};
}

// Of the candidates, the first strictly nearest to the point.
CPoint Nearest(std::span<const CPoint> candidates, CPoint point) {
  // The list must not be empty. Distances are whole units, so candidates less than a unit apart
  // can tie, and then the earlier one stays.
  CPoint best = candidates[0];
  int bestDistance = PointDistance(best.x, best.y, point.x, point.y);
  for (size_t i = 1; i < candidates.size(); ++i) {
    const int d = PointDistance(candidates[i].x, candidates[i].y, point.x, point.y);
    if (d < bestDistance) {
      bestDistance = d;
      best = candidates[i];
    }
  }
  return best;
}

// Direction of a vector as an angle in 0..2pi, y downwards, computed as the
// arc cosine of its x component, mirrored when it points upwards.
float Direction(float dx, float dy, float length) {
  constexpr float kTwoPi = 2 * 3.14159265359f;
  // Rounding can push the quotient just past 1, where acos gives no number, hence the clamp. The
  // length must not be 0.
  float a = std::acos(std::fmax(-1.0f, std::fmin(1.0f, dx / length)));
  if (dy < 0) a = kTwoPi - a;
  return a;
}

}  // namespace

CRect& NormalizeRect(CRect& rect) {
  rect.NormalizeRect();
  return rect;
}

CRect GetPointsBounds(const CPoint* points, int count) {
  if (count < 1) return {};
  // The right and bottom edges are the extreme coordinates themselves, so a single point gives a
  // rectangle of no width or height.
  CRect r(points[0].x, points[0].y, points[0].x, points[0].y);
  for (int i = 1; i < count; ++i) {
    r.left = std::min(r.left, points[i].x);
    r.top = std::min(r.top, points[i].y);
    r.right = std::max(r.right, points[i].x);
    r.bottom = std::max(r.bottom, points[i].y);
  }
  return r;
}

CFloatRect GetFloatPointsBounds(const CFloatPoint* points, int count) {
  if (count < 1) return {};
  CFloatRect r{points[0].x, points[0].y, points[0].x, points[0].y};
  for (int i = 1; i < count; ++i) {
    r.left = std::min(r.left, points[i].x);
    r.top = std::min(r.top, points[i].y);
    r.right = std::max(r.right, points[i].x);
    r.bottom = std::max(r.bottom, points[i].y);
  }
  return r;
}

// Equivalent turns are folded together, so callers need to test only 0, 900, -900 and 1800: -1797
// becomes 1800 and 2700 becomes -900. Other angles, such as 895 or 3600, come back unchanged.
int SnapAngle(int angle) {
  if (Near(angle, 0)) return 0;
  if (Near(angle, 1800) || Near(angle, -1800)) return 1800;
  if (Near(angle, 900) || Near(angle, -2700)) return 900;
  if (Near(angle, -900) || Near(angle, 2700)) return -900;
  return angle;
}

CPoint RotatePoint(CPoint point, CPoint centre, int angle) {
  const Turn t = TurnOf(angle);
  const double dx = point.x - centre.x;
  // Measured upwards, so the usual rotation formula holds; the result is flipped back below.
  // Turning (10, 0) about the origin by 900 gives (0, -10), which is above the centre on screen.
  const double dy = centre.y - point.y;
  return {centre.x + Truncate(t.cosine * dx - t.sine * dy), centre.y - Truncate(t.cosine * dy + t.sine * dx)};
}

std::array<CPoint, 4> RotateRect(const CRect& rect, CPoint centre, int angle) {
  const int a = SnapAngle(angle);
  const int w = rect.right - rect.left;
  const int h = rect.bottom - rect.top;
  // The corners come back in the order top left, top right, bottom right, bottom left of the
  // unturned rectangle, whatever the angle, so a caller can still tell which is which.
  if (a == 0) return {rect.TopLeft(), CPoint(rect.right, rect.top), rect.BottomRight(), CPoint(rect.left, rect.bottom)};
  const CPoint p = RotatePoint(rect.TopLeft(), centre, a);
  if (a == 900 || a == -900) {
    // Exact right angles, so that a turned frame keeps its size to the unit.
    const int s = a == 900 ? 1 : -1;
    // Only the top left corner is turned by trigonometry; the others follow from w and h, as
    // truncating each one could lose a unit. With p at (0, 0), w 20, h 10 and angle 900 they are
    // (0, -20), (10, -20) and (10, 0).
    return {p, CPoint(p.x, p.y - s * w), CPoint(p.x + s * h, p.y - s * w), CPoint(p.x + s * h, p.y)};
  }
  if (a == 1800) return {p, CPoint(p.x - w, p.y), CPoint(p.x - w, p.y - h), CPoint(p.x, p.y - h)};
  return {p, RotatePoint(CPoint(rect.right, rect.top), centre, a), RotatePoint(rect.BottomRight(), centre, a),
          RotatePoint(CPoint(rect.left, rect.bottom), centre, a)};
}

void RotateFloatPoints(CFloatPoint* points, int count, CFloatPoint centre, int angle) {
  const Turn t = TurnOf(angle);
  for (int i = 0; i < count; ++i) {
    // Both offsets are taken before the point is overwritten, because the new y still needs the
    // old x.
    const double dx = points[i].x - centre.x;
    const double dy = centre.y - points[i].y;
    points[i].x = float(centre.x + (t.cosine * dx - t.sine * dy));
    points[i].y = float(centre.y - (t.cosine * dy + t.sine * dx));
  }
}

CFloatPoint PolarToPoint(float radius, CFloatPoint centre, double degrees) {
  const double a = degrees * kRadiansPerDegree;
  // The sine is subtracted, so 90 degrees lies above the centre.
  return {float(centre.x + radius * std::cos(a)), float(centre.y - radius * std::sin(a))};
}

int PointAngle(CPoint centre, CPoint point) {
  // The result runs from -179 to 180 and grows counter-clockwise: a point straight left gives
  // -179, below -89, right 1 and above 91. Coinciding points count as below.
  const int dx = point.x - centre.x;
  const int dy = point.y - centre.y;
  double a;
  if (dx != 0) {
    a = 90 - std::atan(double(dy) / dx) * kDegreesPerRadian;
    if (dx > 0) a += 180;
  } else {
    a = dy >= 0 ? 180 : 0;
  }
  double e = a - 90;
  while (e < 0) e += 360;
  while (e >= 360) e -= 360;
  return Truncate(e) - 179;
}

int PointDistance(int x1, int y1, int x2, int y2) {
  // Converted before the subtraction, so coordinates far apart cannot overflow an int.
  const double dx = double(x2) - x1;
  const double dy = double(y2) - y1;
  return Truncate(std::sqrt(dx * dx + dy * dy));
}

bool IsOnCircle(CPoint centre, int radius, CPoint point, int tolerance) {
  return std::abs(PointDistance(centre.x, centre.y, point.x, point.y) - radius) <= tolerance;
}

float DistanceToSegment(CFloatPoint p, CFloatPoint a, CFloatPoint b) {
  constexpr float kPi = 3.14159265359f;
  const float pa = std::hypot(p.x - a.x, p.y - a.y);
  const float pb = std::hypot(p.x - b.x, p.y - b.y);
  const float ab = std::hypot(b.x - a.x, b.y - a.y);
  // These returns also keep zero lengths away from the divisions in Direction.
  if (pa == 0 || pb == 0) return 0;
  if (ab == 0) return pa;
  // Working from the nearer end is enough: the angle at the farther end cannot be obtuse, so the
  // perpendicular can miss the segment only beyond the nearer one.
  const bool nearB = pa >= pb;
  const CFloatPoint e = nearB ? b : a;
  const CFloatPoint f = nearB ? a : b;
  const float pe = nearB ? pb : pa;
  float phi = std::fabs(Direction(f.x - e.x, f.y - e.y, ab) - Direction(p.x - e.x, p.y - e.y, pe));
  // Two directions on either side of 0 differ by almost a full turn; this folds the difference
  // into 0..pi.
  if (phi > kPi) phi = 2 * kPi - phi;
  // An obtuse angle means that the perpendicular falls outside the segment, so the end itself is
  // nearest. Otherwise the sine gives the height: for a segment from (0, 0) to (10, 0) and the
  // point (2, 3) the result is 3.
  if (phi > kPi / 2) return pe;
  return pe * std::sin(phi);
}

CPoint NearestAnchorPoint(const CRect& r, CPoint point) {
  const int m = (r.left + r.right) / 2;
  const int c = (r.top + r.bottom) / 2;
  // The top midpoint comes first and so wins ties, for example for a point at the centre of a
  // square.
  const std::array<CPoint, 8> anchors = {CPoint(m, r.top),     CPoint(r.left, r.top),    CPoint(r.left, c),
                                         CPoint(r.left, r.bottom), CPoint(m, r.bottom), CPoint(r.right, r.bottom),
                                         CPoint(r.right, c),   CPoint(r.right, r.top)};
  return Nearest(anchors, point);
}

CPoint NearestRectPoint(const CRect& r, CPoint point) {
  const std::array<CPoint, 4> corners = {CPoint(r.left, r.top), CPoint(r.left, r.bottom),
                                         CPoint(r.right, r.bottom), CPoint(r.right, r.top)};
  return Nearest(corners, point);
}

CPoint NearestAnchorPair(const CRect& r, CPoint ref, CPoint point) {
  const int l = r.left, t = r.top, rt = r.right, b = r.bottom;
  // These must be computed as in NearestAnchorPoint, because ref is compared with the anchors for
  // exact equality below.
  const int m = (l + rt) / 2;
  const int c = (t + b) / 2;
  // Sixths and thirds of a whole side divide each half side into three: with l 0 and width 60 the
  // walk from the middle goes 30, 40, 50, 60.
  const int w6 = r.Width() / 6, w3 = r.Width() / 3, h6 = r.Height() / 6, h3 = r.Height() / 3;
  // The walks along the border, each a quarter of it from one anchor to the next.
  const std::array<CPoint, 7> leftToBottom = {CPoint(l, c), CPoint(l, c + h6), CPoint(l, c + h3), CPoint(l, b),
                                              CPoint(l + w6, b), CPoint(l + w3, b), CPoint(m, b)};
  const std::array<CPoint, 7> bottomToRight = {CPoint(m, b), CPoint(m + w6, b), CPoint(m + w3, b), CPoint(rt, b),
                                               CPoint(rt, b - h6), CPoint(rt, b - h3), CPoint(rt, c)};
  const std::array<CPoint, 7> rightToTop = {CPoint(rt, c), CPoint(rt, c - h6), CPoint(rt, c - h3), CPoint(rt, t),
                                            CPoint(rt - w6, t), CPoint(rt - w3, t), CPoint(m, t)};
  const std::array<CPoint, 7> topToLeft = {CPoint(m, t), CPoint(m - w6, t), CPoint(m - w3, t), CPoint(l, t),
                                           CPoint(l, t + h6), CPoint(l, t + h3), CPoint(l, c)};
  auto half = [](const std::array<CPoint, 7>& first, const std::array<CPoint, 7>& second) {
    std::array<CPoint, 13> out{};
    for (size_t i = 0; i < 7; ++i) out[i] = first[i];
    // The second walk starts where the first ends, so its first point is skipped and 7 + 6 = 13
    // remain.
    for (size_t i = 1; i < 7; ++i) out[6 + i] = second[i];
    return out;
  };
  // The candidates lie on the border opposite ref. A side midpoint gets the two walks around the
  // far side, a corner the one walk around the opposite corner; the top left corner, for instance,
  // searches from the bottom midpoint to the right one.
  if (ref == CPoint(m, t)) return Nearest(half(leftToBottom, bottomToRight), point);
  if (ref == CPoint(l, t)) return Nearest(bottomToRight, point);
  if (ref == CPoint(l, c)) return Nearest(half(bottomToRight, rightToTop), point);
  if (ref == CPoint(l, b)) return Nearest(rightToTop, point);
  if (ref == CPoint(m, b)) return Nearest(half(rightToTop, topToLeft), point);
  if (ref == CPoint(rt, b)) return Nearest(topToLeft, point);
  if (ref == CPoint(rt, c)) return Nearest(half(topToLeft, leftToBottom), point);
  if (ref == CPoint(rt, t)) return Nearest(leftToBottom, point);
  // A ref that is none of the eight anchors gives the top midpoint, whatever the point.
  return {m, t};
}

std::vector<ArcPlacement> ArcPlacements(int count, CPoint centre, int radius, int step, int direction) {
  std::vector<ArcPlacement> out;
  if (count < 1 || direction < 0 || direction > 3) return out;
  // Half the total spread, which centres the items on the middle angle of the chosen side.
  const int half = MulDiv(step, count - 1, 2);
  // Directions 0 to 3 put the items at the top, bottom, left and right of the circle, since y
  // grows with the sine here. The signs in the next two tables make them run from left to right,
  // or from top to bottom.
  static constexpr int kStart[4] = {2700, 900, 1800, 0};
  static constexpr int kSense[4] = {-1, 1, 1, -1};  // sign of H in the start angle
  static constexpr int kWalk[4] = {1, -1, -1, 1};
  const int start = kStart[direction] + kSense[direction] * half;
  out.reserve(size_t(count));
  for (int i = 0; i < count; ++i) {
    const int a = start + kWalk[direction] * i * step;
    const double theta = a * kRadiansPerTenthDegree;
    ArcPlacement p;
    p.centre = {centre.x + Truncate(radius * std::cos(theta)), centre.y + Truncate(radius * std::sin(theta))};
    // The tilt against the middle position. Three items with step 100 in direction 0 sit at 2600,
    // 2700 and 2800 and get the angles 100, 0 and -100.
    p.angle = kStart[direction] - a;
    out.push_back(p);
  }
  return out;
}

CSize ArrowHeadSize(int type, int lineWidth) {
  // The head grows with the square root of the line width, so thick lines do not get huge ones:
  // width 4 gives 16 by 40 for type 1. The width must not be negative.
  const double root = std::sqrt(double(lineWidth));
  switch (type) {
    case 1: return {Truncate(8 * root), Truncate(20 * root)};
    case 2: return {Truncate(8 * root), Truncate(10 * root)};
    default: return {Truncate(6 * root), Truncate(20 * root)};
  }
}

int GetSpecialPenWidth(int style) {
  return style == kLineHeavy ? 4 : (style == kLineHeavier ? 8 : 2);
}

std::unique_ptr<CPoint[]> AllocPoints(int count) {
  if (count < 0) return nullptr;
  // A failed allocation gives null instead of an exception, while a count of 0 gives an empty
  // array that is not null.
  return std::unique_ptr<CPoint[]>(new (std::nothrow) CPoint[size_t(count)]);
}

std::unique_ptr<CPoint[]> MakePolygonPoints(CPoint centre, int radius, int sides, float startDegrees) {
  if (sides < 3 || sides > 1024) return nullptr;
  auto points = AllocPoints(sides);
  if (!points) return nullptr;
  const float a = startDegrees * 0.0174533f;
  const float stepAngle = 6.28318f / float(sides);
  for (int i = 0; i < sides; ++i) {
    const float ai = a + float(i) * stepAngle;
    // The vertices run counter-clockwise on screen from startDegrees, 0 being to the right.
    // Truncating the offsets can pull a vertex towards the centre by less than one unit on each
    // axis.
    points[i] = {centre.x + Truncate(radius * std::cos(double(ai))), centre.y - Truncate(radius * std::sin(double(ai)))};
  }
  return points;
}
