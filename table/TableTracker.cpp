/*
 * Treats the table as one object on its page: it finds what the pointer hits around the rectangle,
 * places and inverts the handles and frame, and hands a resize on to the edge cells. All of it
 * works from the table's m_rect, which lies in the parent's space. Hit testing turns pixel
 * distances into document units, while drawing turns the rectangle into pixels first.
 * ResizeEdgeCells expects m_rect to hold the wanted size already and replaces it with the size the
 * cells accept.
 */
#include "table/TableTracker.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

#include "base/DrawingHelpers.h"
#include "model/ViewServices.h"
#include "platform/DC.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"

namespace {

constexpr int kHandleGapPx = 3;
constexpr int kBorderBandPx = 7;
constexpr int kTrackerFramePx = 6;
constexpr int kTrackerDotStep = 2;
constexpr int kSmallHandlePx = 5;
constexpr int kLargeHandlePx = 7;
// Edge cells keep at least this much while the table shrinks.
constexpr int kMinEdgeCell = 12;

// Without a view a pixel counts as one document unit.
int ToDoc(CViewServices* view, int px) { return view != nullptr ? view->ScaleToDoc(px) : px; }

}  // namespace

// Handles are tried before the band, so they win where the two overlap. The band is a ring outside
// the box: with a band of 7 and a left edge at 100, x from 93 to 99 hits it, and 100 is already
// inside and gives kNoHandle.
int CTableTracker::HitTest(CViewServices* view, CPoint point) const {
  if (view != nullptr && view->IsObjectSelected(&m_table)) {
    for (int handle : {CBasicObj::kHandleBottom, CBasicObj::kHandleRight})
      if (m_table.GetHandleRect(view, handle).PtInRect(point)) return handle;
  }
  const int band = ToDoc(view, kBorderBandPx);
  CRect box = m_table.m_rect;
  // PtInRect finds nothing in a rectangle whose edges are swapped.
  box.NormalizeRect();
  CRect grown = box;
  grown.InflateRect(band, band);
  return grown.PtInRect(point) && !box.PtInRect(point) ? CBasicObj::kBorderHandle : CBasicObj::kNoHandle;
}

CPoint CTableTracker::GetHandlePoint(CViewServices* view, int handle, bool& visible) const {
  visible = true;
  const int m = ToDoc(view, kHandleGapPx);
  const CRect& r = m_table.m_rect;
  const int midX = (r.left + r.right) / 2;
  const int midY = (r.top + r.bottom) / 2;
  switch (handle) {
    case CBasicObj::kHandleTopLeft: return {r.left - m, r.top - m};
    case CBasicObj::kHandleLeft: return {r.left - m, midY};
    case CBasicObj::kHandleBottomLeft: return {r.left - m, r.bottom + m};
    case CBasicObj::kHandleBottom: return {midX, r.bottom + m};
    case CBasicObj::kHandleBottomRight: return {r.right + m, r.bottom + m};
    case CBasicObj::kHandleRight: return {r.right + m, midY};
    case CBasicObj::kHandleTopRight: return {r.right + m, r.top - m};
    case CBasicObj::kHandleTop: return {midX, r.top - m};
    default: break;
  }
  // An unknown handle gives the point (0, 0), so callers must check visible before using the
  // result.
  visible = false;
  return {};
}

void CTableTracker::DrawTracker(CViewServices* view, CDC* dc, int state, int small) const {
  if (view == nullptr || (state != 1 && state != 2)) return;
  std::unique_ptr<CDC> client;
  if (dc == nullptr) {
    client = view->GetClientDC();
    if (!client) return;
    dc = client.get();
  }
  // A painting context already stands at the parent's origin; a client
  // context needs the table's place in the window.
  const bool painting = client == nullptr;
  const CRect& rect = m_table.m_rect;
  CRect frame = painting ? view->RectToPixels(rect) : m_table.RectToClient(view, rect);
  // Growing before each drawing puts the six rings 1 to 6 pixels outside the rectangle. None
  // covers another, which matters because inverting a pixel twice would restore it.
  for (int i = 0; i < kTrackerFramePx; ++i) {
    frame.InflateRect(1, 1);
    DrawDottedRect(*dc, frame, R2_NOT, kTrackerDotStep);
  }
  const int side = small != 0 ? kSmallHandlePx : kLargeHandlePx;
  for (int handle = 1; handle <= m_table.GetHandleCount(); ++handle) {
    bool visible = false;
    const CPoint at = m_table.GetHandlePoint(view, handle, visible);
    if (!visible) continue;
    // Handle points are in the parent's space, as the table's rectangle is.
    const CPoint px = painting ? view->PointToPixels(at) : m_table.RectToClient(view, CRect(at, at)).TopLeft();
    // The odd sides centre on the point: 7 / 2 is 3, so a large handle covers 3 pixels on either
    // side of it.
    dc->PatBlt(px.x - side / 2, px.y - side / 2, side, side, DSTINVERT);
  }
}

bool CTableTracker::ResizeEdgeCells(CViewServices* view, const CRect& previous) {
  if (previous == CRect()) return false;
  CRect& rect = m_table.m_rect;
  const int oldWidth = previous.Width();
  const int oldHeight = previous.Height();
  const CRect resized = rect;
  // The edge cells are those of the old size.
  rect = previous;
  std::vector<CTableCell*> right;
  std::vector<CTableCell*> bottom;
  // One unit inside the far edge, so the line runs through the last column: for a width of 300 it
  // is x = 299.
  m_table.Grid().GetCellsAcrossVertLine(oldWidth - 1, 0, oldHeight - 1, right);
  m_table.Grid().GetCellsAcrossHorzLine(0, oldHeight - 1, oldWidth - 1, bottom);
  if (right.empty()) return false;
  rect = resized;
  int dx = rect.Width() - oldWidth;
  // Shrinking stops where the narrowest cell would no longer hold the widest text plus its
  // margins. With a narrowest cell of 50 and a least width of 38, a dx of -20 becomes -12. If that
  // cell is already below the least width the limit turns positive, and the clamp to 0 keeps a
  // shrink from growing the table.
  if (dx < 0) {
    int narrowest = INT_MAX;
    int least = kMinEdgeCell;
    for (CTableCell* cell : right) {
      narrowest = std::min(narrowest, cell->CellRect().Width());
      const CRect margins = cell->GetInnerMargins();
      least = std::max(least, cell->GetMaxRowWidth() + margins.left + margins.right);
    }
    dx = std::max(dx, least - narrowest);
    if (dx > 0) dx = 0;
  }
  for (CTableCell* cell : right) {
    const CRect before = cell->GetRect();
    cell->MoveRight(dx);
    cell->OnSizeChanged(view, before);
    cell->Reflow(view, 0, false);
  }
  // The table's edge follows the accepted change, not the one asked for.
  rect.right = previous.right + dx;

  int dy = rect.Height() - oldHeight;
  // Heights are limited by kMinEdgeCell alone, without measuring text: a shortest cell of 20 turns
  // a dy of -15 into -8.
  if (dy < 0 && !bottom.empty()) {
    int shortest = INT_MAX;
    for (CTableCell* cell : bottom) shortest = std::min(shortest, cell->CellRect().Height());
    dy = std::max(dy, kMinEdgeCell - shortest);
    if (dy > 0) dy = 0;
  }
  if (bottom.empty()) dy = 0;
  for (CTableCell* cell : bottom) {
    const CRect before = cell->GetRect();
    cell->MoveBottom(dy);
    cell->OnSizeChanged(view, before);
    cell->Reflow(view, 0, false);
  }
  rect.bottom = previous.bottom + dy;
  return true;
}
