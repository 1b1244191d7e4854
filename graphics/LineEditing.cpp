// The line under the mouse: its hit test, its two handles, the resize by a
// handle and the XOR feedback of moves and resizes.

#include <memory>

#include "base/Geometry.h"
#include "graphics/Line.h"
#include "model/ObjectList.h"
#include "model/TablePage.h"
#include "model/ViewServices.h"
#include "platform/DC.h"

namespace {

constexpr int kHitTolerancePx = 3;
// Handles of a line in a cell sit inside it, clear of the cell's own lines.
constexpr int kCellHandleInsetPx = 6;

int StepTowards(int from, int to, int inset) {
  if (to > from) return from + inset;
  if (to < from) return from - inset;
  return from;
}

CPoint ToClient(CViewServices* view, const CBasicObj* parent, CPoint point) {
  if (parent != nullptr) {
    ObjPointToClient(*view, *parent, point);
    return point;
  }
  return view->LayoutToClientPoint(view->PageToLayoutPoint(view->PointToPixels(point)));
}

// A dotted one-pixel black line by XOR: drawing it twice erases it.
void InvertDottedLine(CViewServices* view, const CBasicObj* parent, const CRect& points) {
  if (view == nullptr) return;
  const std::unique_ptr<CDC> dc = view->GetClientDC();
  if (!dc) return;
  const int oldRop = dc->SetROP2(R2_XORPEN);
  const CPen oldPen = dc->SelectObject(CPen(PS_DOT, 1, 0));
  dc->MoveTo(ToClient(view, parent, points.TopLeft()));
  dc->LineTo(ToClient(view, parent, points.BottomRight()));
  dc->SelectObject(oldPen);
  dc->SetROP2(oldRop);
}

}  // namespace

bool CLine::IntersectsRect(CViewServices* view, const CRect& rect) {
  const CPoint start = m_rect.TopLeft();
  const CPoint end = m_rect.BottomRight();
  if (rect.Width() == 1 && rect.Height() == 1) {
    const int tolerance = view != nullptr ? view->ScaleToDoc(kHitTolerancePx) : kHitTolerancePx;
    const float distance = DistanceToSegment(CFloatPoint{float(rect.left), float(rect.top)},
                                             CFloatPoint{float(start.x), float(start.y)},
                                             CFloatPoint{float(end.x), float(end.y)});
    return int(distance) <= tolerance;
  }
  CRect band = rect;
  band.NormalizeRect();
  return band.PtInRect(start) || band.PtInRect(end);
}

CPoint CLine::GetHandlePoint(CViewServices* view, int handle, bool& visible) const {
  visible = true;
  const int inset = m_pParent != nullptr && view != nullptr ? view->ScaleToDoc(kCellHandleInsetPx) : 0;
  const CPoint start = m_rect.TopLeft();
  const CPoint end = m_rect.BottomRight();
  if (handle == kHandleTopLeft)
    return {StepTowards(start.x, end.x, inset), StepTowards(start.y, end.y, inset)};
  if (handle == kHandleBottomRight)
    return {StepTowards(end.x, start.x, inset), StepTowards(end.y, start.y, inset)};
  visible = false;
  return {};
}

CPoint CLine::EndUnderHandle(CViewServices* view, int handle, CPoint point) const {
  if (m_pParent == nullptr || view == nullptr || (handle != kHandleTopLeft && handle != kHandleBottomRight))
    return point;
  // The handle sits inset from its end: the end lies that far beyond it, so
  // that the handle stays under the pointer and a resize undoes exactly.
  const int inset = view->ScaleToDoc(kCellHandleInsetPx);
  const CPoint other = handle == kHandleTopLeft ? m_rect.BottomRight() : m_rect.TopLeft();
  return {StepTowards(point.x, 2 * point.x - other.x, inset), StepTowards(point.y, 2 * point.y - other.y, inset)};
}

void CLine::MoveHandleTo(int handle, CPoint point, CViewServices* view) {
  if (GetLock() != 0 || view == nullptr || view->GetProtectMode() != 0) return;
  const CRect points = ProposedRect(m_rect, handle, EndUnderHandle(view, handle, point));
  Repaint(view);
  SetRectDirect(points.left, points.top, points.right, points.bottom);
  Repaint(view);
  if (m_pParent == nullptr && GetWrapType() != kWrapNone) {
    if (CTablePage* page = GetPage(view)) view->RewrapPageText(page);
  }
  view->SetModified();
}

void CLine::DrawMoveFeedback(int dx, int dy, CViewServices* view) {
  if (IsInTableCell()) return;
  CRect points = m_rect;
  points.OffsetRect(dx, dy);
  InvertDottedLine(view, m_pParent, points);
}

void CLine::DrawSizeFeedback(int handle, CPoint point, CViewServices* view) {
  InvertDottedLine(view, m_pParent, ProposedRect(m_rect, handle, EndUnderHandle(view, handle, point)));
}
