/*
 * Works on a copy of the end points and overwrites just the coordinates that belong to the dragged
 * handle, so an end may pass the other without the two being swapped.
 */
#include "graphics/LineHandles.h"

#include "model/BasicObj.h"

CRect MovedLinePoints(const CRect& points, int handle, CPoint point) {
  CRect r = points;
  switch (handle) {
    case CBasicObj::kHandleBottomRight: r.right = point.x; r.bottom = point.y; break;
    case CBasicObj::kHandleLeft: r.left = point.x; break;
    case CBasicObj::kHandleRight: r.right = point.x; break;
    case CBasicObj::kHandleBottomLeft: r.left = point.x; r.bottom = point.y; break;
    case CBasicObj::kHandleTopRight: r.right = point.x; r.top = point.y; break;
    case CBasicObj::kHandleTop: r.top = point.y; break;
    case CBasicObj::kHandleBottom: r.bottom = point.y; break;
    // The top-left handle and unlisted numbers move the start.
    default: r.left = point.x; r.top = point.y; break;
  }
  return r;
}
