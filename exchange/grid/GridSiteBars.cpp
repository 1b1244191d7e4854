/*
 * Computes, paints and operates scroll bars that lie just outside the grid's cell area. Layout
 * derives the rectangles afresh from the grid's current scroll data, and painting, hit testing and
 * dragging all go through it, so what is drawn and what is clicked agree. A press on an arrow or
 * on the track becomes a scroll message, while a press on the thumb starts a drag that sets
 * positions directly. The only state kept is the press, the dragged bar and the grab offset, which
 * last from OnPress to OnRelease.
 */
#include "exchange/grid/GridSiteBars.h"

#include <algorithm>

#include "exchange/grid/GridCtrl.h"
#include "platform/DC.h"
#include "platform/Edges.h"
#include "platform/SystemMetrics.h"

namespace {

constexpr int kMinThumbPx = 8;

// The highest position the bar can reach: a maximum of 999 with a page of 200 gives 800. It is 0
// when everything fits on one page.
int Limit(const SCROLLINFO& info) {
  return info.nMax > 0 ? std::max(0, info.nMax - int(info.nPage) + 1) : 0;
}

}  // namespace

CGridSiteBars::SLayout CGridSiteBars::Layout(const CVexelGridCtrl& grid, int bar) {
  SLayout layout;
  if (!grid.IsScrollBarShown(bar)) return layout;
  const CRect cells = grid.GetGridClientRect();
  const bool vertical = bar == SB_VERT;
  layout.bar = vertical ? CRect(cells.right, 0, cells.right + kScrollBarSizePx, cells.bottom)
                        : CRect(0, cells.bottom, cells.right, cells.bottom + kScrollBarSizePx);
  const int length = vertical ? layout.bar.Height() : layout.bar.Width();
  // On a very short bar the two arrows share the length, so they never overlap: a length of 20
  // allows at most 10 each.
  const int arrow = std::min(kScrollBarSizePx, length / 2);
  if (vertical) {
    layout.lineUp = CRect(layout.bar.left, layout.bar.top, layout.bar.right, layout.bar.top + arrow);
    layout.lineDown = CRect(layout.bar.left, layout.bar.bottom - arrow, layout.bar.right, layout.bar.bottom);
  } else {
    layout.lineUp = CRect(layout.bar.left, layout.bar.top, layout.bar.left + arrow, layout.bar.bottom);
    layout.lineDown = CRect(layout.bar.right - arrow, layout.bar.top, layout.bar.right, layout.bar.bottom);
  }
  SCROLLINFO info;
  grid.GetScrollInfo(bar, &info);
  const int track = length - 2 * arrow;
  const int range = info.nMax - info.nMin + 1;
  // Too short a track gets no thumb. The test also keeps the clamp's lower bound below its upper
  // one and the divisor above zero.
  if (track <= kMinThumbPx || range <= 0) return layout;
  // The thumb takes the page's share of the track. With a track of 200, a range of 1000 and a page
  // of 200 it is 40 long; at position 400 of 800 it is offset by (200 - 40) * 400 / 800 = 80. The
  // products are formed in 64 bits because long ranges would overflow an int.
  const int thumb = std::clamp(int(int64_t(track) * int(info.nPage) / range), kMinThumbPx, track);
  const int limit = Limit(info);
  const int offset = limit > 0 ? int(int64_t(track - thumb) * info.nPos / limit) : 0;
  const int start = (vertical ? layout.lineUp.bottom : layout.lineUp.right) + offset;
  layout.thumb = vertical ? CRect(layout.bar.left, start, layout.bar.right, start + thumb)
                          : CRect(start, layout.bar.top, start + thumb, layout.bar.bottom);
  return layout;
}

void CGridSiteBars::Paint(CDC& dc, const CVexelGridCtrl& grid) const {
  for (int bar : {SB_HORZ, SB_VERT}) {
    const SLayout layout = Layout(grid, bar);
    if (layout.bar.IsRectEmpty()) continue;
    dc.FillSolidRect(layout.bar, GetSysColor(COLOR_SCROLLBAR));
    for (CRect part : {layout.lineUp, layout.lineDown, layout.thumb}) {
      if (part.IsRectEmpty()) continue;
      // BF_ADJUST shrinks `part` to the inside of the edge, so the fill that follows leaves the
      // edge visible. `part` has to be a copy for this.
      DrawEdge(dc, part, EDGE_RAISED, BF_RECT | BF_ADJUST);
      dc.FillSolidRect(part, GetSysColor(COLOR_BTNFACE));
    }
  }
  // The corner where both bars meet.
  if (grid.IsScrollBarShown(SB_HORZ) && grid.IsScrollBarShown(SB_VERT)) {
    const CRect cells = grid.GetGridClientRect();
    dc.FillSolidRect(CRect(cells.right, cells.bottom, cells.right + kScrollBarSizePx, cells.bottom + kScrollBarSizePx),
                     GetSysColor(COLOR_BTNFACE));
  }
}

// The reverse of Layout's thumb offset: with 160 pixels free and a limit of 800, a thumb start 80
// pixels into the track gives 400. Points beyond the track are clamped to its ends.
int CGridSiteBars::PositionAt(const CVexelGridCtrl& grid, int bar, CPoint point, int grabOffset) {
  const SLayout layout = Layout(grid, bar);
  SCROLLINFO info;
  grid.GetScrollInfo(bar, &info);
  const bool vertical = bar == SB_VERT;
  const int trackStart = vertical ? layout.lineUp.bottom : layout.lineUp.right;
  const int trackEnd = vertical ? layout.lineDown.top : layout.lineDown.left;
  const int thumb = vertical ? layout.thumb.Height() : layout.thumb.Width();
  const int free = trackEnd - trackStart - thumb;
  if (free <= 0) return 0;
  const int at = (vertical ? point.y : point.x) - grabOffset - trackStart;
  return int(int64_t(std::clamp(at, 0, free)) * Limit(info) / free);
}

bool CGridSiteBars::OnPress(CVexelGridCtrl& grid, CPoint point) {
  for (int bar : {SB_HORZ, SB_VERT}) {
    const SLayout layout = Layout(grid, bar);
    if (!layout.bar.PtInRect(point)) continue;
    m_bPressed = true;
    const UINT message = bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL;
    // SB_LINEUP is 0, so -1 has to mark a press that sends no message.
    int code = -1;
    if (layout.lineUp.PtInRect(point)) {
      code = SB_LINEUP;
    } else if (layout.lineDown.PtInRect(point)) {
      code = SB_LINEDOWN;
    } else if (layout.thumb.PtInRect(point)) {
      m_nDragBar = bar;
      // Remembers where on the thumb the press landed, so the thumb does not jump to the pointer.
      // Grabbed 10 pixels below its top, it starts at 120 when the pointer is at 130.
      m_nGrabOffset = bar == SB_VERT ? point.y - layout.thumb.top : point.x - layout.thumb.left;
    } else {
      const bool before = bar == SB_VERT ? point.y < layout.thumb.top : point.x < layout.thumb.left;
      code = before ? SB_PAGEUP : SB_PAGEDOWN;
    }
    if (code >= 0) grid.SendMessage(message, MAKEWPARAM(UINT(code), 0));
    return true;
  }
  return false;
}

bool CGridSiteBars::OnDrag(CVexelGridCtrl& grid, CPoint point) {
  if (m_nDragBar < 0) return false;
  // Positions beyond 16 bits do not fit the scroll message.
  grid.ScrollTo(m_nDragBar, PositionAt(grid, m_nDragBar, point, m_nGrabOffset));
  return true;
}

bool CGridSiteBars::OnRelease(CVexelGridCtrl& grid, CPoint point) {
  if (!m_bPressed) return false;
  m_bPressed = false;
  // The release point counts as the last move, so the position has to be set before m_nDragBar is
  // cleared.
  if (m_nDragBar >= 0) grid.ScrollTo(m_nDragBar, PositionAt(grid, m_nDragBar, point, m_nGrabOffset));
  m_nDragBar = -1;
  return true;
}
