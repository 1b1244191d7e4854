// The table as an object on the page: its handles and border band, its
// inverted tracker, and the resize of its edge cells by the handles.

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

int ToDoc(CViewServices* view, int px) { return view != nullptr ? view->ScaleToDoc(px) : px; }

}  // namespace

int CTableFrame::HitTest(CViewServices* view, CPoint point, int) {
  if (view != nullptr && view->IsObjectSelected(this)) {
    for (int handle : {kHandleBottom, kHandleRight})
      if (GetHandleRect(view, handle).PtInRect(point)) return handle;
  }
  const int band = ToDoc(view, kBorderBandPx);
  CRect box = m_rect;
  box.NormalizeRect();
  CRect grown = box;
  grown.InflateRect(band, band);
  return grown.PtInRect(point) && !box.PtInRect(point) ? kBorderHandle : kNoHandle;
}

CPoint CTableFrame::GetHandlePoint(CViewServices* view, int handle, bool& visible) const {
  visible = true;
  const int m = ToDoc(view, kHandleGapPx);
  const CRect& r = m_rect;
  const int midX = (r.left + r.right) / 2;
  const int midY = (r.top + r.bottom) / 2;
  switch (handle) {
    case kHandleTopLeft: return {r.left - m, r.top - m};
    case kHandleLeft: return {r.left - m, midY};
    case kHandleBottomLeft: return {r.left - m, r.bottom + m};
    case kHandleBottom: return {midX, r.bottom + m};
    case kHandleBottomRight: return {r.right + m, r.bottom + m};
    case kHandleRight: return {r.right + m, midY};
    case kHandleTopRight: return {r.right + m, r.top - m};
    case kHandleTop: return {midX, r.top - m};
    default: break;
  }
  visible = false;
  return {};
}

void CTableFrame::DrawTracker(CViewServices* view, CDC* dc, int state, int small) {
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
  CRect frame = painting ? view->RectToPixels(m_rect) : RectToClient(view, m_rect);
  for (int i = 0; i < kTrackerFramePx; ++i) {
    frame.InflateRect(1, 1);
    DrawDottedRect(*dc, frame, R2_NOT, kTrackerDotStep);
  }
  const int side = small != 0 ? kSmallHandlePx : kLargeHandlePx;
  for (int handle = 1; handle <= GetHandleCount(); ++handle) {
    bool visible = false;
    const CPoint at = GetHandlePoint(view, handle, visible);
    if (!visible) continue;
    // Handle points are in the parent's space, as the table's rectangle is.
    const CPoint px = painting ? view->PointToPixels(at) : RectToClient(view, CRect(at, at)).TopLeft();
    dc->PatBlt(px.x - side / 2, px.y - side / 2, side, side, DSTINVERT);
  }
}

void CTableFrame::OnSizeChanged(CViewServices* view, const CRect& previous) {
  if (previous == CRect()) return;
  const int oldWidth = previous.Width();
  const int oldHeight = previous.Height();
  const CRect resized = m_rect;
  // The edge cells are those of the old size.
  m_rect = previous;
  std::vector<CTableCell*> right;
  std::vector<CTableCell*> bottom;
  GetCellsAcrossVertLine(oldWidth - 1, 0, oldHeight - 1, right);
  GetCellsAcrossHorzLine(0, oldHeight - 1, oldWidth - 1, bottom);
  if (right.empty()) return;
  m_rect = resized;
  int dx = m_rect.Width() - oldWidth;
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
  m_rect.right = previous.right + dx;

  int dy = m_rect.Height() - oldHeight;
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
  m_rect.bottom = previous.bottom + dy;
  CBasicObj::OnSizeChanged(view, previous);
  RebuildRowsCols();
}
