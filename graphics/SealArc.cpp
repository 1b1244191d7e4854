/*
 * Lays objects out along an ellipse by stepping one x unit at a time, taking y from SEllipseWalk,
 * until the chord from the previous object is long enough. The walk runs in coordinates centred on
 * the ellipse with y growing downwards. Only the final placement mirrors the point for the lower
 * half and shifts it to the seal's middle, so the mirroring never disturbs the walk.
 */
#include "graphics/SealArc.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/Geometry.h"
#include "model/BasicObj.h"

namespace {
// Ends the walk when the wanted chord is longer than the ellipse is wide, which no point could
// satisfy.
constexpr int kMaxWalk = 10000;
constexpr int kStepSlack = 2;
constexpr int kTenthsPerDegree = 10;
constexpr int kUpperTurn = 270;
constexpr int kLowerTurn = 90;

// With a = 1000 and b = 500, x = 600 on the upper half gives 250000 - 90000 = 160000, so y = -400.
struct SEllipseWalk {
  int a = 0;
  int b = 0;

  // The y of the ellipse at x on the half (-1 above the middle, +1 below).
  int YAt(int x, int side) const {
    // MulDiv(b², x², a²) in doubles: a radius of a few metres overflows ints.
    const double bb = double(b) * b;
    const double inside = bb - std::round(bb * x * x / (double(a) * a));
    // The max keeps a negative remainder, possible if x lies beyond a, from reaching sqrt and
    // giving NaN.
    return side * int(std::sqrt(std::max(0.0, inside)));
  }
};
}  // namespace

void PlaceOnEllipse(ObjectSpan objects, CSize sealSize, int radius, int step, int startDegrees, EllipseHalf half) {
  if (sealSize.cx == 0 || sealSize.cy == 0 || radius <= 0 || objects.empty()) return;
  const SEllipseWalk walk{radius, radius * sealSize.cy / sealSize.cx};
  const double start = startDegrees * std::numbers::pi / 180.0;
  CPoint point(int(walk.a * std::cos(start)), int(walk.b * std::sin(start)));
  // A y of 0 counts as upper, so a start at 180 degrees turns onto the lower half at its first
  // step.
  int side = point.y <= 0 ? -1 : 1;
  int direction = side < 0 ? -1 : 1;
  // A step of 1000 gives a reach of 98; with 29 or less the reach is at most 0 and one unit of x
  // is enough.
  const int reach = step / kTenthsPerDegree - kStepSlack;
  const int mirror = half == EllipseHalf::kUpper ? 1 : -1;
  for (size_t i = 0; i < objects.size(); ++i) {
    if (i > 0) {
      const CPoint previous = point;
      for (int n = 0; n < kMaxWalk; ++n) {
        int x = point.x + direction;
        if (x < -walk.a || x > walk.a) {
          // Round the end of the ellipse onto the other half.
          direction = -direction;
          side = -side;
          x = point.x + direction;
        }
        point = CPoint(x, walk.YAt(x, side));
        if (PointDistance(previous.x, previous.y, point.x, point.y) >= reach) break;
      }
    }
    CBasicObj* obj = objects[i];
    // The walk has already advanced, so a null entry leaves its place empty instead of closing the
    // gap.
    if (obj == nullptr) continue;
    const CPoint placed(point.x, point.y * mirror);
    const CRect rect = obj->GetRect();
    // Moves by the difference of the centres: in a seal 4000 wide, placed.x = -600 asks for centre
    // 1400, so an object centred at 200 moves by 1200.
    obj->OffsetBy(sealSize.cx / 2 + placed.x - (rect.left + rect.right) / 2,
                  sealSize.cy / 2 + placed.y - (rect.top + rect.bottom) / 2);
    const int turn = half == EllipseHalf::kUpper ? kUpperTurn : kLowerTurn;
    if (obj->CanRotate()) obj->SetAngle((PointAngle(CPoint(0, 0), placed) + turn) * kTenthsPerDegree);
  }
}
