/*
 * Measures, moves and arranges lists of objects, and converts object-relative positions to client
 * pixels. Null entries are skipped throughout. Bounds and origin come from the objects' bound
 * rectangles, while the arc arrangement centres their stored rectangles. The list only points at
 * the objects and is never changed here.
 */
#include "model/ObjectList.h"

#include <algorithm>

#include "model/BasicObj.h"
#include "model/ViewServices.h"
#include "base/Geometry.h"

namespace {

// The object's left-top corner in page coordinates: children keep theirs
// relative to their parent's.
CPoint PageOffsetOf(const CBasicObj& obj) {
  // A child at (5, 5) in a parent at (100, 50) gives (105, 55); the walk goes on up to the object
  // without a parent.
  CPoint offset(obj.GetLeft(), obj.GetTop());
  for (const CBasicObj* parent = obj.GetParent(); parent != nullptr; parent = parent->GetParent()) {
    offset.x += parent->GetLeft();
    offset.y += parent->GetTop();
  }
  return offset;
}

}  // namespace

CRect GetObjectsBounds(ObjectSpan objects) {
  CRect bounds;
  bool first = true;
  for (const CBasicObj* obj : objects) {
    if (obj == nullptr) continue;
    const CRect rect = obj->GetBoundRect();
    if (first) {
      bounds = rect;
      // UnionRect ignores an empty rectangle, so an empty first one would lose its position: left
      // 10 and right 10 becomes right 11.
      bounds.right = std::max(bounds.right, bounds.left + 1);
      bounds.bottom = std::max(bounds.bottom, bounds.top + 1);
      first = false;
    } else {
      bounds.UnionRect(bounds, rect);
    }
  }
  return bounds;
}

CPoint GetObjectsOrigin(ObjectSpan objects) {
  CPoint origin;
  bool first = true;
  for (const CBasicObj* obj : objects) {
    if (obj == nullptr) continue;
    const CRect rect = obj->GetBoundRect();
    // The first object sets the origin outright; starting from 0 would hide a list that lies
    // wholly at positive coordinates.
    origin.x = first ? rect.left : std::min(origin.x, rect.left);
    origin.y = first ? rect.top : std::min(origin.y, rect.top);
    first = false;
  }
  return origin;
}

void MoveObjects(CViewServices* view, ObjectSpan objects, int dx, int dy) {
  if (dx == 0 && dy == 0) return;
  for (CBasicObj* obj : objects)
    if (obj != nullptr) obj->MoveBy(view, dx, dy);
}

void ShiftObjects(CViewServices* view, ObjectSpan objects, CPoint offset) {
  for (CBasicObj* obj : objects) {
    if (obj == nullptr) continue;
    const int lock = obj->GetLock();
    obj->SetLock(CBasicObj::kClearLock);
    obj->MoveBy(view, offset.x, offset.y);
    // Puts back the exact earlier value, so an object that was not locked stays that way.
    obj->SetLock(lock);
  }
}

void ObjPointToClient(const CViewServices& view, const CBasicObj& obj, CPoint& point) {
  const CPoint offset = PageOffsetOf(obj);
  point.Offset(offset.x, offset.y);
  point = view.LayoutToClientPoint(view.PageToLayoutPoint(view.PointToPixels(point)));
}

void ObjRectToClient(const CViewServices& view, const CBasicObj& obj, CRect& rect) {
  const CPoint offset = PageOffsetOf(obj);
  rect.OffsetRect(offset.x, offset.y);
  rect = view.LayoutToClientRect(view.PageToLayoutRect(view.RectToPixels(rect)));
}

void ArrangeOnArc(ObjectSpan objects, CPoint centre, int radius, int step, int direction) {
  const std::vector<ArcPlacement> places = ArcPlacements(int(objects.size()), centre, radius, step, direction);
  for (size_t i = 0; i < places.size(); ++i) {
    CBasicObj* obj = objects[i];
    // A null entry still uses up its place, so the objects after it keep their angles.
    if (obj == nullptr) continue;
    const CRect rect = obj->GetRect();
    // Moves centre onto centre: a rectangle (0, 0, 40, 20) has its centre at (20, 10), so a place
    // at (120, 50) shifts it by (100, 40).
    obj->OffsetBy(places[i].centre.x - (rect.left + rect.right) / 2, places[i].centre.y - (rect.top + rect.bottom) / 2);
    if (obj->CanRotate()) obj->SetAngle(places[i].angle);
  }
}
