/*
 * Computes where the handles of a box turned about its centre lie, and which of them answers a
 * hit, with angles in tenths of a degree.
 */
#include "text/TurnedBox.h"

#include <cmath>

#include "base/Geometry.h"
#include "model/BasicObj.h"

namespace {
constexpr int kFullTurn = 3600;
constexpr int kTenthsPerDegree = 10;
}  // namespace

// Adds a single full turn: -900 becomes 2700, and 900 stays.
int PositiveTurn(int angle) { return angle < 0 ? angle + kFullTurn : angle; }

CPoint TurnedBoxHandle(const CRect& box, int angle, int handle, bool rotationHandleShown, bool& visible) {
  visible = true;
  const CPoint centre = box.CenterPoint();
  const auto corners = RotateRect(box, centre, angle);
  switch (handle) {
    case CBasicObj::kHandleTopLeft: return corners[0];
    case CBasicObj::kHandleTopRight: return corners[1];
    case CBasicObj::kHandleBottomRight: return corners[2];
    case CBasicObj::kHandleBottomLeft: return corners[3];
    case CBasicObj::kRotateHandle:
      if (rotationHandleShown) {
        // Integer division drops the tenths, so 455 gives 45 degrees, while the corners use the
        // full angle. The sine is subtracted, so 90 degrees points towards smaller y.
        const double rad = (angle / kTenthsPerDegree) * kRadiansPerDegree;
        const int halfWidth = (box.right - box.left) / 2;
        return {centre.x + int(std::trunc(std::cos(rad) * halfWidth)),
                centre.y - int(std::trunc(std::sin(rad) * halfWidth))};
      }
      break;
    default: break;
  }
  visible = false;
  return {0, 0};
}

int RotationHandleOnly(int hit) { return hit == CBasicObj::kRotateHandle ? hit : CBasicObj::kNoHandle; }
