// The shapes' handles, resizing, hit tests and drag feedback.
#include <algorithm>

#include "graphics/DrawRect.h"
#include "graphics/LineHandles.h"
#include "graphics/ShapeSupport.h"
#include "platform/Region.h"

namespace {
// The band around the diagonal that a click may hit, in 0.1 mm.
constexpr int kDiagonalBand = 3;
constexpr int kPercent = 100;

// The handle's place, cursor, drag and feedback all ask this one test, so handle 9 goes to the
// base class for every other shape in all four.
bool HasCornerHandle(int shape) { return shape == CDrawRect::kRoundRect || shape == CDrawRect::kCross; }
bool IsSquared(int shape) {
  return shape == CDrawRect::kCross || shape == CDrawRect::kFivePointStar || shape == CDrawRect::kFourPointStar;
}

// Works on a copy. m_rect itself must keep its corner order, because for a diagonal that order is
// the direction of the line.
CRect Normalized(CRect r) {
  r.NormalizeRect();
  return r;
}

CRgn DiagonalBand(const CRect& r) {
  // A flat axis swaps its signs, so the band keeps a width along it.
  const int sx = r.left == r.right ? -1 : 1;
  const int sy = r.top == r.bottom ? -1 : 1;
  const int bx = kDiagonalBand * sx, by = kDiagonalBand * sy;
  const CPoint band[4] = {{r.left - bx, r.top - by}, {r.left + bx, r.top + by}, {r.right + bx, r.bottom + by},
                          {r.right - bx, r.bottom - by}};
  return CRgn::FromPolygon(band, 4, ALTERNATE);
}
}  // namespace

CPoint CDrawRect::GetHandlePoint(CViewServices* view, int handle, bool& visible) const {
  if (handle == kCornerHandle && HasCornerHandle(m_nShape)) {
    const CRect r = Normalized(m_rect);
    visible = true;
    // The rounded rectangle's corner size is the full width of the corner ellipse, so the handle
    // sits half of it inside. With the right edge at 1000 and a size of 50 it stands at 975; a
    // cross with an inset of 50 has it at 950.
    if (m_nShape == kRoundRect) return {r.right - m_nCornerWidth / 2, r.bottom - m_nCornerHeight / 2};
    return {r.right - m_nCornerWidth, r.bottom - m_nCornerHeight};
  }
  // On a diagonal this handle marks the end of the line at the rectangle's second corner;
  // GetHandleCursor gives it the matching cursor.
  if (handle == kHandleTop && m_nShape == kDiagonal) {
    visible = true;
    return m_rect.BottomRight();
  }
  return CFilledObj::GetHandlePoint(view, handle, visible);
}

CCursorId CDrawRect::GetHandleCursor(int handle) const {
  if (handle == kCornerHandle && HasCornerHandle(m_nShape)) return CCursorId::System(IDC_SIZEALL);
  if (handle == kHandleTop && m_nShape == kDiagonal) return CFilledObj::GetHandleCursor(kHandleBottomRight);
  return CFilledObj::GetHandleCursor(handle);
}

void CDrawRect::MoveCornerTo(CPoint point, CViewServices* view) {
  if (m_nLock != 0) return;
  const CRect r = Normalized(m_rect);
  // The inset stays between 1 and about half the side. At zero width the centre equals r.right and
  // lies past r.right - 1; std::min lowers the bound then, as std::clamp requires low not to
  // exceed high.
  const int x = std::clamp(point.x, std::min((r.left + r.right) / 2, r.right - 1), r.right - 1);
  const int y = std::clamp(point.y, std::min((r.top + r.bottom) / 2, r.bottom - 1), r.bottom - 1);
  // Reverses GetHandlePoint so that the handle stays under the mouse: with the right edge at 100
  // and the point at 90, a rounded rectangle gets a corner width of 20 and a cross an inset of 10.
  const int factor = m_nShape == kRoundRect ? 2 : 1;
  m_nCornerWidth = factor * (r.right - x);
  m_nCornerHeight = factor * (r.bottom - y);
  if (view != nullptr) view->SetModified();
  Repaint(view);
}

void CDrawRect::MoveHandleTo(int handle, CPoint point, CViewServices* view) {
  if (handle == kCornerHandle && HasCornerHandle(m_nShape)) {
    MoveCornerTo(point, view);
    return;
  }
  const CRect before = m_rect;
  CFilledObj::MoveHandleTo(handle, point, view);
  // Only these two corner handles force a square, and only if the base class really changed the
  // rectangle. The correction moves the right or bottom edge: 100 by 60 becomes 100 by 100 with
  // the same top-left corner.
  if (m_rect == before || !IsSquared(m_nShape) || (handle != kHandleTopLeft && handle != kHandleBottomRight)) return;
  // Stars and crosses stay square, with their larger side.
  if (m_rect.bottom - m_rect.top < m_rect.right - m_rect.left)
    m_rect.bottom = m_rect.top + (m_rect.right - m_rect.left);
  else
    m_rect.right = m_rect.left + (m_rect.bottom - m_rect.top);
  // The rectangle has changed again since the base class handled the drag, so the repaint and the
  // text wrap have to follow the final size.
  Repaint(view);
  RewrapAfterChange(*this, view);
}

void CDrawRect::OnSizeChanged(CViewServices* view, const CRect& previous) {
  CFilledObj::OnSizeChanged(view, previous);
  if (m_nShape != kCross) return;
  const CRect old = Normalized(previous);
  const int oldWidth = old.Width(), oldHeight = old.Height();
  // A flat old rectangle gives no ratio to scale by, so the insets stay as they are.
  if (oldWidth == 0 || oldHeight == 0) return;
  const int width = m_rect.Width(), height = m_rect.Height();
  // Whole percentages: a width going from 200 to 300 gives 150, and an inset of 50 becomes 300 -
  // 150 * 150 / 100 = 75.
  const int sx = MulDiv(width, kPercent, oldWidth), sy = MulDiv(height, kPercent, oldHeight);
  if (sx <= 0 || sy <= 0) return;
  // The insets scale with the arms they cut.
  m_nCornerWidth = width - (oldWidth - m_nCornerWidth) * sx / kPercent;
  m_nCornerHeight = height - (oldHeight - m_nCornerHeight) * sy / kPercent;
}

bool CDrawRect::IntersectsRect(CViewServices*, const CRect& rect) {
  const CRect probe = Normalized(rect);
  const CRect own = Normalized(m_rect);
  CRect common;
  // Zero-width or zero-height shapes still meet what touches them.
  CRect ownOpen = own;
  if (ownOpen.left == ownOpen.right) ++ownOpen.right;
  if (ownOpen.top == ownOpen.bottom) ++ownOpen.bottom;
  // The box test comes first and settles most misses without building a region.
  if (!common.IntersectRect(probe, ownOpen)) return false;
  switch (m_nShape) {
    case kRoundRect: return CRgn::FromRoundRect(own, m_nCornerWidth, m_nCornerHeight).RectInRegion(probe);
    case kEllipse: return CRgn::FromEllipse(own).RectInRegion(probe);
    // Takes m_rect as it stands, since the normalised copy would lose which way the line slopes.
    case kDiagonal: return DiagonalBand(m_rect).RectInRegion(probe);
    // For the remaining shapes the whole rectangle counts as a hit, also the empty corners around
    // a star. An unknown shape code is never hit.
    default: return m_nShape >= kRectOutline && m_nShape <= kPyramid;
  }
}

// The rectangle's two corners are the ends of the line and are not normalised, so the preview
// keeps the slope while dragging.
void CDrawRect::DrawDiagonalFeedback(CViewServices* view, const CRect& rect) {
  if (view == nullptr) return;
  DrawXorDotted(view, [&](CDC& dc) {
    const CPoint from = DocToClient(*view, m_pParent, rect.TopLeft());
    const CPoint to = DocToClient(*view, m_pParent, rect.BottomRight());
    dc.MoveTo(from);
    dc.LineTo(to);
  });
}

void CDrawRect::DrawMoveFeedback(int dx, int dy, CViewServices* view) {
  if (m_nShape != kDiagonal) {
    CFilledObj::DrawMoveFeedback(dx, dy, view);
    return;
  }
  CRect moved = m_rect;
  moved.OffsetRect(dx, dy);
  DrawDiagonalFeedback(view, moved);
}

void CDrawRect::DrawSizeFeedback(int handle, CPoint point, CViewServices* view) {
  if (handle == kCornerHandle && HasCornerHandle(m_nShape)) {
    // This handle has no separate preview: each call changes the real corner and marks the
    // document modified.
    MoveCornerTo(point, view);
    return;
  }
  if (m_nShape == kDiagonal)
    DrawDiagonalFeedback(view, MovedLinePoints(m_rect, handle, point));
  else
    CFilledObj::DrawSizeFeedback(handle, point, view);
}
