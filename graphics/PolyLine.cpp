/*
 * Draws a list of points as lines, a polygon or a spline curve, and keeps the object's rectangle
 * in step with it. AddPoint, MoveHandleTo and UpdateBounds change the rectangle through SetBounds,
 * which repaints the area before and after; OffsetRect shifts points and rectangle together.
 * TruncatePoints leaves the rectangle alone, so a caller that keeps the object has to call
 * UpdateBounds next. Points stay in document coordinates and are mapped to pixels only while
 * drawing.
 */
#include "graphics/PolyLine.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/DrawingHelpers.h"
#include "base/Geometry.h"
#include "base/StyledLines.h"
#include "graphics/ArrowLine.h"
#include "graphics/ObjectProperties.h"
#include "graphics/ShapeSupport.h"
#include "model/VexelData.h"
#include "platform/Archive.h"
#include "platform/Region.h"

IMPLEMENT_SERIAL(CPolyLine, CFilledObj, CPolyLine::kSchema)

namespace {
constexpr int IDS_OBJECT_PROPERTIES = 41539;
constexpr int kCurveSteps = 10;
constexpr int kCurveWidth = 2;
// Curve widths without a view, in device units.
constexpr int kCurveDeviceWidth = 2;
constexpr int kHeavyCurveDeviceWidth = 2;
constexpr int kHeavierCurveDeviceWidth = 3;
// Half a handle square, in pixels, as the base handles have it.
constexpr int kHandleHalfPx = 3;
// What a point takes in the archive: two 32-bit coordinates.
constexpr size_t kPointBytes = 8;

// Relies on the dashed styles having consecutive values from kLineDash to kLineDashDotDot.
bool IsDashed(int style) { return style >= kLineDash && style <= kLineDashDotDot; }
}  // namespace

CPolyLine::CPolyLine(CVexelData*, const CRect& rect, CBasicObj* parent) : CFilledObj(rect, parent) {}

CPolyLine::~CPolyLine() { FreePoints(); }

// Count and capacity fall to 0 together with the array, so the loops over the points stop at once
// and the next AddPoint allocates anew.
void CPolyLine::FreePoints() {
  m_pPoints.reset();
  m_nCount = 0;
  m_nCapacity = 0;
}

void CPolyLine::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    CFilledObj::Serialize(ar);
    ar << uint16_t(m_nCount) << uint16_t(m_nCapacity) << uint32_t(m_nVariant);
    for (int i = 0; i < m_nCount; ++i) ar << m_pPoints[size_t(i)].x << m_pPoints[size_t(i)].y;
    StorePen(ar, m_nLineStyle, m_crLineColor, m_nLineWidth);
    WriteWrapBlock(ar);
    ar << int32_t(m_nStartArrow) << int32_t(m_nEndArrow);
    return;
  }
  // Read before the base part, whose own record may set another schema.
  const int schema = ar.GetObjectSchema();
  if (schema < kSchemaWithoutWrap || schema > kSchema)
    throw CArchiveException(CArchiveException::badSchema, "a polyline of an unknown schema");
  CFilledObj::Serialize(ar);
  uint16_t count = 0, capacity = 0;
  uint32_t variant = 0;
  ar >> count >> capacity >> variant;
  // The count comes from the file: it must fit in what is left before a byte
  // is allocated for it.
  if (size_t(count) * kPointBytes > ar.BytesRemaining())
    throw CArchiveException(CArchiveException::endOfFile, "a polyline with more points than bytes");
  FreePoints();
  // The larger of the two, so every stored point has a place: count 12 with capacity 10 gives 12
  // places, count 3 with capacity 10 gives 10. With both 0 no array is made.
  const int places = std::max<int>(count, capacity);
  if (places > 0) m_pPoints = std::make_unique<CPoint[]>(size_t(places));
  for (int i = 0; i < count; ++i) {
    int32_t x = 0, y = 0;
    ar >> x >> y;
    m_pPoints[size_t(i)] = {x, y};
  }
  m_nCount = count;
  m_nCapacity = places;
  m_nVariant = int(variant);
  LoadPen(ar, m_nLineStyle, m_crLineColor, m_nLineWidth);
  // Schema 2000 ends after the pen, 2001 adds the wrap block and 2002 the two marks. What a file
  // lacks keeps the value the object had.
  if (schema >= kSchemaWithoutMarks) ReadWrapBlock(ar);
  if (schema >= kSchema) {
    int32_t start = 0, end = 0;
    ar >> start >> end;
    m_nStartArrow = start;
    m_nEndArrow = end;
  }
}

std::unique_ptr<CBasicObj> CPolyLine::Clone() const {
  auto copy = std::make_unique<CPolyLine>(nullptr, m_rect);
  copy->CopyFrom(*this);
  return copy;
}

void CPolyLine::CopyFrom(const CBasicObj& source) {
  CFilledObj::CopyFrom(source);
  const auto* poly = DynamicDowncast<CPolyLine>(&source);
  // Another kind of object gives only its base fields. A copy onto itself has to stop here,
  // because FreePoints would destroy the points about to be read.
  if (poly == nullptr || poly == this) return;
  FreePoints();
  if (poly->m_nCapacity > 0) {
    m_pPoints = std::make_unique<CPoint[]>(size_t(poly->m_nCapacity));
    std::copy(poly->m_pPoints.get(), poly->m_pPoints.get() + poly->m_nCount, m_pPoints.get());
  }
  m_nCapacity = poly->m_nCapacity;
  m_nCount = poly->m_nCount;
  m_nVariant = poly->m_nVariant;
  m_nLineStyle = poly->m_nLineStyle;
  m_crLineColor = poly->m_crLineColor;
  m_nLineWidth = poly->m_nLineWidth;
  m_nStartArrow = poly->m_nStartArrow;
  m_nEndArrow = poly->m_nEndArrow;
}

CRect CPolyLine::GetBoundRect() const {
  CRect bound = m_rect;
  // With a mark at either end the box grows on all sides: (10, 10, 50, 30) becomes (2, 2, 58, 38).
  if (m_nStartArrow != kMarkNone || m_nEndArrow != kMarkNone) bound.InflateRect(kMarkMargin, kMarkMargin);
  bound.NormalizeRect();
  return bound;
}

CPoint CPolyLine::GetHandlePoint(CViewServices*, int handle, bool&) const {
  // Handles count from 1 and the array from 0; a handle out of range gives the point (0, 0).
  if (handle < 1 || handle > m_nCount) return {};
  return m_pPoints[size_t(handle - 1)];
}

int CPolyLine::HitTest(CViewServices* view, CPoint point, int handleFlag) {
  if (handleFlag == 0 || view == nullptr) return CFilledObj::HitTest(view, point, handleFlag);
  // The square has a fixed size on the screen, so its half is scaled to document units before the
  // comparison. Where squares overlap, the lowest handle wins.
  const int half = view->ScaleToDoc(kHandleHalfPx);
  for (int i = 0; i < m_nCount; ++i) {
    const CPoint p = m_pPoints[size_t(i)];
    if (CRect(p.x - half, p.y - half, p.x + half, p.y + half).PtInRect(point)) return i + 1;
  }
  return kNoHandle;
}

void CPolyLine::DrawTracker(CViewServices* view, CDC* dc, int state, int) {
  if (view == nullptr || (state != 1 && state != 2)) return;
  std::unique_ptr<CDC> client;
  CDC* target = dc;
  if (target == nullptr) {
    client = view->GetClientDC();
    if (!client) return;
    target = client.get();
  }
  for (int i = 0; i < m_nCount; ++i) {
    // A given DC takes plain pixel positions; the view's own client DC needs the client position,
    // which also depends on the parent.
    const CPoint p = dc != nullptr ? view->PointToPixels(m_pPoints[size_t(i)])
                                   : DocToClient(*view, m_pParent, m_pPoints[size_t(i)]);
    // Inverting makes a second call at the same place erase the square. Each side is 2 * 3 + 1 = 7
    // pixels, with the point in the middle.
    target->PatBlt(p.x - kHandleHalfPx, p.y - kHandleHalfPx, 2 * kHandleHalfPx + 1, 2 * kHandleHalfPx + 1, DSTINVERT);
  }
}

CCursorId CPolyLine::GetHandleCursor(int) const { return CCursorId::System(IDC_CROSS); }

void CPolyLine::DrawSizeFeedback(int handle, CPoint point, CViewServices* view) {
  MoveHandleTo(handle, point, view);
  Repaint(view);
}

// Guards MoveBy and MoveHandleTo: a locked object, a read-only view or no view at all leaves the
// points as they are. AddPoint and OffsetRect don't ask.
bool CPolyLine::CanChange(CViewServices* view) const {
  return m_nLock == 0 && view != nullptr && view->GetProtectMode() != kProtectReadOnly;
}

void CPolyLine::Repaint(CViewServices* view) {
  if (view != nullptr) view->InvalidateObject(this, 0);
}

void CPolyLine::MoveBy(CViewServices* view, int dx, int dy) {
  if (!CanChange(view)) return;
  // Invalidates the old place while the rectangle still describes it; the call after the move does
  // the same for the new one.
  Repaint(view);
  OffsetRect(dx, dy);
  RewrapAfterChange(*this, view);
  Repaint(view);
  view->SetModified();
}

// Equal shifts keep the rectangle the bounding box, so nothing is recomputed. Nothing is repainted
// or marked as modified here; MoveBy does that.
void CPolyLine::OffsetRect(int dx, int dy) {
  m_rect.OffsetRect(dx, dy);
  for (int i = 0; i < m_nCount; ++i) m_pPoints[size_t(i)].Offset(dx, dy);
}

bool CPolyLine::IntersectsRect(CViewServices* view, const CRect& rect) {
  if (m_nVariant == kConnectedLines && IsPointProbe(rect)) {
    const int tolerance = ClickTolerance(view);
    const CFloatPoint p{float(rect.left), float(rect.top)};
    for (int i = 1; i < m_nCount; ++i) {
      const CPoint a = m_pPoints[size_t(i - 1)], b = m_pPoints[size_t(i)];
      const float d = DistanceToSegment(p, {float(a.x), float(a.y)}, {float(b.x), float(b.y)});
      // The cast drops the fraction, so with a tolerance of 3 a distance of 3.9 still hits and 4.0
      // does not.
      if (int(d) <= tolerance) return true;
    }
    return false;
  }
  // Two points make no area: a region of them would hold nothing.
  if (m_nCount < 3) return false;
  CRect probe = rect;
  probe.NormalizeRect();
  // Most probes miss the bounds: no region needs to be made for them.
  CRect common, bounds = m_rect;
  // The right and bottom edges of a rectangle don't belong to it. With points from x = 10 to x =
  // 50 the box must reach 51, or a probe at 50 would be turned away.
  bounds.InflateRect(0, 0, 1, 1);
  if (!common.IntersectRect(probe, bounds)) return false;
  return CRgn::FromPolygon(m_pPoints.get(), m_nCount, ALTERNATE).RectInRegion(probe);
}

void CPolyLine::MoveHandleTo(int handle, CPoint point, CViewServices* view) {
  if (handle < 1 || handle > m_nCount || m_pPoints[size_t(handle - 1)] == point) return;
  if (!CanChange(view)) return;
  m_pPoints[size_t(handle - 1)] = point;
  UpdateBounds(view);
  // A point moved inside the box leaves the bounds unchanged, and then UpdateBounds repaints
  // nothing.
  Repaint(view);
  RewrapAfterChange(*this, view);
  view->SetModified();
}

void CPolyLine::Invalidate(CViewServices* view, int) {
  if (view == nullptr) return;
  // Marks and repaint margin add up: with an end mark the area reaches 8 + 100 = 108 document
  // units beyond the points. The margin argument is not used.
  CRect r = GetBoundRect();
  r.InflateRect(kRepaintMargin, kRepaintMargin);
  r.NormalizeRect();
  r = DocToClient(*view, m_pParent, r);
  view->SetHasInvalidAreas(true);
  view->InvalidateClientRect(&r, false);
}

bool CPolyLine::AddPoint(CPoint point, CViewServices* view) {
  if (m_nCount == m_nCapacity) {
    if (m_nCapacity >= kMaxPoints) return false;
    // Capacity runs 0, 10, 20 and so on; the last step is cut short, so 65530 grows to 65535 and
    // not to 65540.
    const int places = std::min(m_nCapacity + kGrowBy, kMaxPoints);
    auto grown = std::make_unique<CPoint[]>(size_t(places));
    if (m_nCount > 0) std::copy(m_pPoints.get(), m_pPoints.get() + m_nCount, grown.get());
    m_pPoints = std::move(grown);
    m_nCapacity = places;
  }
  // A repeat counts as success but changes nothing, so the caller can't assume that the point
  // count rose.
  if (m_nCount > 0 && m_pPoints[size_t(m_nCount - 1)] == point) return true;
  m_pPoints[size_t(m_nCount++)] = point;
  // The bounds of the others are known: only the new point can widen them.
  CRect bounds(point.x, point.y, point.x, point.y);
  // The first point replaces whatever rectangle was there. Later ones extend it: (0, 0, 10, 5) and
  // the point (20, 3) give (0, 0, 20, 5).
  if (m_nCount > 1)
    bounds.SetRect(std::min(m_rect.left, point.x), std::min(m_rect.top, point.y), std::max(m_rect.right, point.x),
                   std::max(m_rect.bottom, point.y));
  // SetBounds has already repainted if the box changed; a point inside the old box still needs its
  // own repaint.
  if (SetBounds(bounds, view) == 0) Repaint(view);
  if (view != nullptr) view->SetModified();
  return true;
}

int CPolyLine::UpdateBounds(CViewServices* view) {
  // Without points there is no box to compute, and the old rectangle stays.
  if (m_nCount == 0) return 0;
  return SetBounds(GetPointsBounds(m_pPoints.get(), m_nCount), view);
}

int CPolyLine::SetBounds(const CRect& bounds, CViewServices* view) {
  if (bounds == m_rect) return 0;
  // Invalidate works from m_rect, so the old area has to be reported before the assignment and the
  // new one after it.
  Repaint(view);
  m_rect = bounds;
  Repaint(view);
  return 1;
}

// The clamp means the list never grows here: asking for 5 of 3 points leaves 3, and a negative
// count leaves none. The array and its capacity are kept for later points.
void CPolyLine::TruncatePoints(int count) { m_nCount = std::clamp(count, 0, m_nCount); }

void CPolyLine::DrawCurve(CViewServices* view, CDC& dc, const CPoint* px, COLORREF color) const {
  int style = m_nLineStyle;
  int width = kCurveWidth;
  // The two heavy styles are a matter of width only: they are drawn with a solid pen.
  if (style == kLineHeavy || style == kLineHeavier) {
    const bool heavier = style == kLineHeavier;
    width = view != nullptr ? view->ScaleToPixels(GetSpecialPenWidth(style))
                            : (heavier ? kHeavierCurveDeviceWidth : kHeavyCurveDeviceWidth);
    style = kLineSolid;
  } else if (view != nullptr) {
    // GDI draws dashes only with a pen one pixel wide, so dashed styles are not scaled. Solid ones
    // never get thinner than one pixel.
    width = IsDashed(style) ? 1 : std::max(1, view->ScaleToPixels(kCurveWidth));
  } else {
    width = kCurveDeviceWidth;
  }
  const CPen oldPen = dc.SelectObject(CPen(style, width, color));
  // Keeps the gaps of a dashed pen from being filled with the background colour.
  const int oldMode = dc.SetBkMode(TRANSPARENT);
  DrawSplineCurve(dc, px, m_nCount, kCurveSteps, m_nVariant == kOpenCurve);
  dc.SetBkMode(oldMode);
  dc.SelectObject(oldPen);
}

void CPolyLine::Draw(CViewServices* view, CDC* dc) {
  if (view == nullptr || dc == nullptr || IsLeftOutOfPrint(*this, view, dc)) return;
  // The marks read the first two points: fewer draw nothing but the tracker.
  if (m_nCount >= 2) {
    FillPolygon(view, *dc, m_pPoints.get(), m_nCount);
    const COLORREF color = PrintColor(view, dc, m_crLineColor);
    std::vector<CPoint> px(m_pPoints.get(), m_pPoints.get() + m_nCount);
    for (CPoint& p : px) p = view->PointToPixels(p);
    const int n = m_nCount;
    // A polygon has no ends to mark. With just two points, n - 2 is 0 and both marks read the same
    // pair.
    if (m_nVariant != kPolygon)
      DrawEndMarks(view, *dc, px[0], px[1], px[size_t(n - 2)], px[size_t(n - 1)], m_nStartArrow, m_nEndArrow,
                   m_nLineWidth, color);
    if (m_nVariant == kConnectedLines || m_nVariant == kPolygon) {
      for (int i = 1; i < n; ++i)
        DrawStyledLine(view, *dc, px[size_t(i - 1)], px[size_t(i)], m_nLineStyle, m_nLineWidth, color);
      // The stored points don't repeat the first one, so the closing side is drawn separately.
      if (m_nVariant == kPolygon) DrawStyledLine(view, *dc, px[0], px[size_t(n - 1)], m_nLineStyle, m_nLineWidth, color);
    } else if (m_nVariant == kOpenCurve || m_nVariant == kClosedCurve) {
      DrawCurve(view, *dc, px.data(), color);
    }
  }
  CFilledObj::Draw(view, dc);
}

void CPolyLine::SetLineStyle(CViewServices* view, int style, int) {
  m_nLineStyle = style;
  // The style brings its own width and overwrites the current one; a different width has to be set
  // after the style.
  m_nLineWidth = GetSpecialPenWidth(style);
  Repaint(view);
}

void CPolyLine::SetLineColor(CViewServices* view, COLORREF color, int) {
  m_crLineColor = color;
  Repaint(view);
}

void CPolyLine::SetLineWidth(CViewServices* view, int width, int) {
  m_nLineWidth = width;
  Repaint(view);
}

void CPolyLine::AddMenuItems(CMenuData& menu) { AddPropertiesItem(menu, IDS_OBJECT_PROPERTIES); }

void CPolyLine::ShowProperties(CViewServices* view) {
  ShowObjectProperties(view, *this, m_nVariant == kPolygon ? ObjectSheetKind::kPolygon : ObjectSheetKind::kOpenPolyline);
}
