/*
 * Holds the shape as a centre and a radius and derives the enclosing square from them. The edge
 * setters shift a copy of that square and hand it to SetRect, which turns it back into centre and
 * radius; SetCircle stores both and calls UpdateRect. Code that changes the centre or radius
 * directly must call UpdateRect itself, as OffsetRect does. Interactive edits repaint before and
 * after the change, while the feedback methods draw an inverted outline and leave the stored
 * geometry alone.
 */
#include "graphics/CentredShape.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "base/Geometry.h"
#include "graphics/ShapeSupport.h"
#include "model/VexelData.h"
#include "platform/Archive.h"
#include "platform/StringTable.h"

namespace {
constexpr int IDS_CIRCLE_STATUS = 41580;

// Saturates instead of wrapping, so callers widen to 64 bits before they add: centre 2147483647
// plus radius 10 stays 2147483647.
int Clamped(int64_t value) {
  return int(std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace

CCentredShape::CCentredShape(CPoint centre, int radius, CBasicObj* parent) : CFilledObj(CRect(), parent) {
  SetCircle(centre, radius);
}

void CCentredShape::UpdateRect() {
  const int64_t r = m_nRadius;
  m_rect = {Clamped(m_ptCentre.x - r), Clamped(m_ptCentre.y - r), Clamped(m_ptCentre.x + r),
            Clamped(m_ptCentre.y + r)};
}

void CCentredShape::SetCircle(CPoint centre, int radius) {
  m_ptCentre = centre;
  m_nRadius = radius;
  UpdateRect();
}

// The height only places the centre: (0, 0, 100, 40) gives centre (50, 20) and radius 50, so the
// square becomes (0, -30, 100, 70). Integer halving drops the odd unit of a width: 5 gives radius
// 2.
void CCentredShape::SetRect(int left, int top, int right, int bottom) {
  CRect r(left, top, right, bottom);
  r.NormalizeRect();
  SetCircle({Clamped((int64_t(r.left) + r.right) / 2), Clamped((int64_t(r.top) + r.bottom) / 2)},
            Clamped((int64_t(r.right) - r.left) / 2));
}

// Moves the whole square rather than one edge. Its width is twice the radius, so SetRect finds the
// same radius again unless an edge was clamped.
void CCentredShape::SetLeft(int value) {
  CRect r = m_rect;
  r.OffsetRect(value - r.left, 0);
  SetRect(r);
}

void CCentredShape::SetTop(int value) {
  CRect r = m_rect;
  r.OffsetRect(0, value - r.top);
  SetRect(r);
}

void CCentredShape::SetRight(int value) {
  CRect r = m_rect;
  r.OffsetRect(value - r.right, 0);
  SetRect(r);
}

void CCentredShape::SetBottom(int value) {
  CRect r = m_rect;
  r.OffsetRect(0, value - r.bottom);
  SetRect(r);
}

void CCentredShape::OffsetRect(int dx, int dy) {
  m_ptCentre = {Clamped(int64_t(m_ptCentre.x) + dx), Clamped(int64_t(m_ptCentre.y) + dy)};
  UpdateRect();
}

void CCentredShape::MoveBy(CViewServices* view, int dx, int dy) {
  if (m_nLock != 0 || view == nullptr || view->GetProtectMode() == kProtectReadOnly) return;
  // Invalidates the old position, which is lost once the centre changes; the second call covers
  // the new one.
  Repaint(view);
  OffsetRect(dx, dy);
  Repaint(view);
  RewrapAfterChange(*this, view);
  view->SetModified();
}

CPoint CCentredShape::GetHandlePoint(CViewServices*, int handle, bool& visible) const {
  visible = true;
  const CPoint c = m_ptCentre;
  switch (handle) {
    case kHandleLeft: return {m_rect.left, c.y};
    case kHandleBottom: return {c.x, m_rect.bottom};
    case kHandleRight: return {m_rect.right, c.y};
    case kHandleTop: return {c.x, m_rect.top};
    case kMoveHandle: return c;
    default: visible = false; return {};
  }
}

// Where handle squares overlap on a small shape, the first one tested wins. Upwards the centre
// handle comes last, downwards first.
int CCentredShape::HitTest(CViewServices* view, CPoint point, int handleFlag) {
  if (handleFlag == 0) return kNoHandle;
  for (int i = 0; i < kMoveHandle; ++i) {
    const int handle = TestsHandlesDownwards() ? kMoveHandle - i : i + 1;
    const CRect square = GetHandleRect(view, handle);
    if (!square.IsRectEmpty() && square.PtInRect(point)) return handle;
  }
  return kNoHandle;
}

// Only the distance from the centre counts for a size handle, not the direction: centre (100, 100)
// and point (130, 140) give radius 50.
void CCentredShape::MoveHandleTo(int handle, CPoint point, CViewServices* view) {
  if (m_nLock != 0) return;
  Repaint(view);
  if (handle == kMoveHandle)
    SetCircle(point, m_nRadius);
  else
    SetCircle(m_ptCentre, std::max(1, PointDistance(m_ptCentre.x, m_ptCentre.y, point.x, point.y)));
  RewrapAfterChange(*this, view);
  Repaint(view);
  if (view != nullptr) view->SetModified();
}

void CCentredShape::DrawMoveFeedback(int dx, int dy, CViewServices* view) {
  if (view == nullptr) return;
  DrawInverted(view, [&](CDC& dc) {
    const CPoint centre(m_ptCentre.x + dx, m_ptCentre.y + dy);
    DrawOutline(dc, DocToClient(*view, m_pParent, centre), view->ScaleToPixels(m_nRadius));
  });
}

void CCentredShape::DrawSizeFeedback(int handle, CPoint point, CViewServices* view) {
  if (view == nullptr) return;
  OnSizeFeedback(handle, point);
  const int radius = PointDistance(m_ptCentre.x, m_ptCentre.y, point.x, point.y);
  DrawInverted(view, [&](CDC& dc) {
    DrawOutline(dc, DocToClient(*view, m_pParent, m_ptCentre), view->ScaleToPixels(radius));
  });
}

void CCentredShape::CopyFrom(const CBasicObj& source) {
  CFilledObj::CopyFrom(source);
  const auto* shape = dynamic_cast<const CCentredShape*>(&source);
  if (shape == nullptr || shape == this) return;
  m_nLineStyle = shape->m_nLineStyle;
  m_crLineColor = shape->m_crLineColor;
  m_nLineWidth = shape->m_nLineWidth;
  // Comes after the base copy so that the rectangle is derived again from the copied centre and
  // radius.
  SetCircle(shape->m_ptCentre, shape->m_nRadius);
}

// Stored units are tenths of a millimetre: 125 shows as 12.5.
std::string CCentredShape::GetStatusText() const {
  return FormatString(IDS_CIRCLE_STATUS, {m_ptCentre.x * 0.1, m_ptCentre.y * 0.1, m_nRadius * 0.1});
}

void CCentredShape::Repaint(CViewServices* view) {
  if (view != nullptr) view->InvalidateObject(this, 0);
}

void CCentredShape::SetLineStyle(CViewServices* view, int style, int) {
  m_nLineStyle = style;
  Repaint(view);
}

void CCentredShape::SetLineColor(CViewServices* view, COLORREF color, int) {
  m_crLineColor = color;
  Repaint(view);
}

void CCentredShape::SetLineWidth(CViewServices* view, int width, int) {
  m_nLineWidth = width;
  Repaint(view);
}

// The leading :: reaches the free function, which the member of the same name would otherwise
// hide.
void CCentredShape::StorePen(CArchive& ar) const { ::StorePen(ar, m_nLineStyle, m_crLineColor, m_nLineWidth); }

void CCentredShape::LoadPen(CArchive& ar) { ::LoadPen(ar, m_nLineStyle, m_crLineColor, m_nLineWidth); }
