/*
 * Draws and stores a straight line that can carry an arrow head, square or circle at either end.
 * The base class handles the line itself; this code adds two mark codes, which are stored and
 * copied with it and which widen its bounds and repainted area. Draw turns the rectangle's corners
 * into pixel end points and hands them to DrawEndMarks, which takes the first two and last two
 * points separately so that polylines can use it too.
 */
#include "graphics/ArrowLine.h"

#include <cmath>

#include "base/DrawingHelpers.h"
#include "graphics/ObjectProperties.h"
#include "graphics/ShapeSupport.h"
#include "platform/Archive.h"

IMPLEMENT_SERIAL(CArrowLine, CLine, CArrowLine::kSchema)

namespace {
// How far a zero-length line's direction point lies to the right.
constexpr int kNoLengthDirectionPx = 10;
// The tracker's reach beyond the invalidated marks, in pixels.
constexpr int kTrackerLeftPx = 4;
constexpr int kTrackerTopPx = 5;
constexpr int kTrackerRightPx = 5;
constexpr int kTrackerBottomPx = 4;

bool IsArrowHead(int mark) { return mark >= kMarkArrowLong && mark <= kMarkArrowNarrow; }

// The direction from `from` back along the line to `to`, for a vertical line
// exactly a quarter turn.
double DirectionTo(CPoint from, CPoint to) {
  if (from.x == to.x) return to.y > from.y ? M_PI / 2 : -M_PI / 2;
  return std::atan2(double(to.y - from.y), double(to.x - from.x));
}

// Codes 1 to 3 are heads and need a direction. Codes 4 to 9 become cap kinds 1 to 6 by subtracting
// 3, so a large circle, 9, is passed on as 6. Any other code draws nothing, including odd values
// read from a record.
void DrawMark(CViewServices* view, CDC& dc, CPoint at, CPoint along, int mark, int width, COLORREF color) {
  if (IsArrowHead(mark))
    DrawArrowHead(view, dc, at, DirectionTo(at, along), mark, true, color, width);
  else if (mark > kMarkArrowNarrow && mark <= kMarkCircleLarge)
    DrawLineCap(view, dc, at, mark - kMarkArrowNarrow, color, width, true);
}
}  // namespace

void DrawEndMarks(CViewServices* view, CDC& dc, CPoint first, CPoint second, CPoint beforeLast, CPoint last,
                  int startMark, int endMark, int width, COLORREF color) {
  // Only the heads need a direction; caps stay centred on the real ends.
  if (first == second) {
    // On a two-point line at (50,50) the second point becomes (60,50). An end head moves there
    // too, so that it has the first point to take its direction from.
    second.x += kNoLengthDirectionPx;
    if (beforeLast == first && IsArrowHead(endMark)) last = second;
  }
  DrawMark(view, dc, first, second, startMark, width, color);
  DrawMark(view, dc, last, beforeLast, endMark, width, color);
}

CArrowLine::CArrowLine(CVexelData* document, const CRect& rect, CBasicObj* parent) : CLine(document, rect, parent) {}

void CArrowLine::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    SerializeV2000(ar);
    ar << int32_t(m_nStartArrow) << int32_t(m_nEndArrow);
    WriteWrapBlock(ar);
    return;
  }
  const int schema = ar.GetObjectSchema();
  // Both layouts hold the line data and the marks; kSchema adds the wrap block after them, in the
  // order storing writes it.
  if (schema != kOldSchema && schema != kSchema)
    throw CArchiveException(CArchiveException::badSchema, "an arrow line of an unknown schema");
  SerializeV2000(ar);
  int32_t start = 0, end = 0;
  ar >> start >> end;
  m_nStartArrow = start;
  m_nEndArrow = end;
  if (schema == kSchema) ReadWrapBlock(ar);
}

std::unique_ptr<CBasicObj> CArrowLine::Clone() const {
  auto copy = std::make_unique<CArrowLine>(nullptr, m_rect);
  copy->CopyFrom(*this);
  return copy;
}

void CArrowLine::CopyFrom(const CBasicObj& source) {
  CLine::CopyFrom(source);
  const auto* arrow = DynamicDowncast<CArrowLine>(&source);
  if (arrow == nullptr || arrow == this) return;
  m_nStartArrow = arrow->m_nStartArrow;
  m_nEndArrow = arrow->m_nEndArrow;
}

CRect CArrowLine::GetBoundRect() const {
  if (m_nStartArrow == kMarkNone && m_nEndArrow == kMarkNone) return CLine::GetBoundRect();
  // A copy is normalised because m_rect's corners are the line's two ends: normalising it in place
  // would turn a rising line into a falling one.
  CRect bound = m_rect;
  bound.NormalizeRect();
  bound.InflateRect(kMarkMargin, kMarkMargin);
  return bound;
}

void CArrowLine::Invalidate(CViewServices* view, int margin) {
  if (view == nullptr) return;
  CRect r = GetBoundRect();
  r.NormalizeRect();
  // These are still document units, while the tracker's reach is added after DocToClient, in
  // pixels. A marked line of width 2 grows by 8 + 16 = 24 on every side.
  r.InflateRect(8 * m_nLineWidth, 8 * m_nLineWidth);
  r = DocToClient(*view, m_pParent, r);
  const bool selected = view->IsObjectSelected(this) || (m_pParent != nullptr && m_pParent->IsChildSelected(this));
  if (margin != 0 || (view->IsInitialised() && selected))
    r.InflateRect(kTrackerLeftPx, kTrackerTopPx, kTrackerRightPx, kTrackerBottomPx);
  view->SetHasInvalidAreas(true);
  view->InvalidateClientRect(&r, false);
}

void CArrowLine::ShowProperties(CViewServices* view) { ShowObjectProperties(view, *this, ObjectSheetKind::kArrowLine); }

void CArrowLine::Draw(CViewServices* view, CDC* dc) {
  if (view == nullptr || dc == nullptr || IsLeftOutOfPrint(*this, view, dc)) return;
  const CRect px = view->RectToPixels(m_rect);
  DrawEndMarks(view, *dc, px.TopLeft(), px.BottomRight(), px.TopLeft(), px.BottomRight(), m_nStartArrow, m_nEndArrow,
               m_nLineWidth, m_crLineColor);
  // The line comes last and so paints over the marks.
  CLine::Draw(view, dc);
}
