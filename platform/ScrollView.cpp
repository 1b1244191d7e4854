/*
 * Scrolls a view's content with two bars that its parent owns; the scroll position lives in the
 * bars, not in the view. SetScrollSizes stores the sizes and UpdateBars turns them into bar
 * ranges, again on each WM_SIZE. A bar's message goes through OnHScroll or OnVScroll to OnScroll,
 * which works out a target, and on to OnScrollBy, which limits it, calls ScrollWindow and sets the
 * bars. Painting reads the same position in OnPrepareDC before OnDraw runs.
 */
#include "platform/ScrollView.h"

#include <algorithm>

#include "platform/PaintDC.h"

BEGIN_MESSAGE_MAP(CScrollView, CWnd)
  ON_WM_PAINT()
  ON_WM_SIZE()
  ON_WM_HSCROLL()
  ON_WM_VSCROLL()
  ON_MESSAGE(WM_INITIALUPDATE, &CScrollView::OnInitialUpdateMessage)
END_MESSAGE_MAP()

CScrollBar* CScrollView::GetScrollBarCtrl(int bar) const {
  if (GetParent() == nullptr) return nullptr;
  CWnd* w = GetParent()->GetDlgItem(bar == SB_HORZ ? AFX_IDW_HSCROLL_FIRST : AFX_IDW_VSCROLL_FIRST);
  // Null when the parent has no such child or the child is of another class; the callers then take
  // position and limit as 0.
  auto* sb = dynamic_cast<CScrollBar*>(w);
  // The bar's messages come to the view, as to a pane of a splitter.
  if (sb != nullptr) sb->SetNotifyWindow(const_cast<CScrollView*>(this));
  return sb;
}

void CScrollView::SetScrollSizes(int mapMode, CSize total, CSize page, CSize line) {
  (void)mapMode;  // MM_TEXT only: a unit is a pixel
  m_total = CSize(std::max(0, total.cx), std::max(0, total.cy));
  // One positive component is enough for the given page to be taken whole. Otherwise a total of
  // 1000 by 500 gives a page of 100 by 50, and by the same rule a line of 10 by 5. OnScroll
  // replaces a component left at 0.
  m_page = page.cx > 0 || page.cy > 0 ? page : CSize(m_total.cx / 10, m_total.cy / 10);
  m_line = line.cx > 0 || line.cy > 0 ? line : CSize(m_page.cx / 10, m_page.cy / 10);
  m_bSizesSet = true;
  UpdateBars();
}

void CScrollView::UpdateBars() {
  const CRect client = GetClientRect();
  const int clientSize[2] = {client.Width(), client.Height()};
  const int totalSize[2] = {m_total.cx, m_total.cy};
  for (int bar = SB_HORZ; bar <= SB_VERT; ++bar) {
    CScrollBar* sb = GetScrollBarCtrl(bar);
    if (sb == nullptr) continue;
    SCROLLINFO si;
    si.fMask = SIF_ALL;
    const bool needed = totalSize[bar] > clientSize[bar];
    si.nMin = 0;
    // The range includes its maximum, hence the 1 less: a total of 1000 in a client of 300 gives
    // max 999 and page 300, so the limit is 999 - 300 + 1 = 700, where the content's end meets the
    // client's edge.
    si.nMax = needed ? totalSize[bar] - 1 : 0;
    si.nPage = needed ? UINT(clientSize[bar]) : 0;
    si.nPos = needed ? sb->GetScrollPos() : 0;
    sb->SetScrollInfo(si);
    sb->EnableWindow(needed);
  }
}

CPoint CScrollView::GetScrollPosition() const { return CPoint(GetScrollPos(SB_HORZ), GetScrollPos(SB_VERT)); }

void CScrollView::ScrollToPosition(CPoint pt) {
  // Read before the bars change: afterwards the distance for ScrollWindow would come out as 0.
  const CPoint old = GetScrollPosition();
  pt.x = std::clamp(pt.x, 0, GetScrollLimit(SB_HORZ));
  pt.y = std::clamp(pt.y, 0, GetScrollLimit(SB_VERT));
  SetScrollPos(SB_HORZ, pt.x);
  SetScrollPos(SB_VERT, pt.y);
  ScrollWindow(old.x - pt.x, old.y - pt.y);
}

int CScrollView::GetScrollPos(int bar) const {
  const CScrollBar* sb = GetScrollBarCtrl(bar);
  return sb != nullptr ? sb->GetScrollPos() : 0;
}

int CScrollView::SetScrollPos(int bar, int pos, bool redraw) {
  CScrollBar* sb = GetScrollBarCtrl(bar);
  return sb != nullptr ? sb->SetScrollPos(pos, redraw) : 0;
}

void CScrollView::GetScrollRange(int bar, int* minPos, int* maxPos) const {
  const CScrollBar* sb = GetScrollBarCtrl(bar);
  if (sb != nullptr) {
    sb->GetScrollRange(minPos, maxPos);
    return;
  }
  if (minPos != nullptr) *minPos = 0;
  if (maxPos != nullptr) *maxPos = 0;
}

int CScrollView::GetScrollLimit(int bar) const {
  const CScrollBar* sb = GetScrollBarCtrl(bar);
  return sb != nullptr ? sb->GetScrollLimit() : 0;
}

bool CScrollView::GetScrollInfo(int bar, SCROLLINFO* info, UINT mask) const {
  const CScrollBar* sb = GetScrollBarCtrl(bar);
  return sb != nullptr && sb->GetScrollInfo(info, mask);
}

bool CScrollView::SetScrollInfo(int bar, const SCROLLINFO& info, bool redraw) {
  CScrollBar* sb = GetScrollBarCtrl(bar);
  return sb != nullptr && sb->SetScrollInfo(info, redraw);
}

void CScrollView::OnPrepareDC(CDC* dc) {
  if (!m_bSizesSet) return;
  const CPoint pos = GetScrollPosition();
  // At position 130, logical y 130 lands on the client's top row.
  dc->SetViewportOrg(-pos.x, -pos.y);
}

void CScrollView::OnPaint() {
  CPaintDC dc(this);
  OnPrepareDC(&dc);
  OnDraw(&dc);
}

void CScrollView::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  if (m_bSizesSet) UpdateBars();
}

void CScrollView::OnHScroll(UINT code, UINT pos, CScrollBar* bar) {
  (void)bar;
  // SB_LINEDOWN (1) becomes 0xff01 here and 0x01ff in OnVScroll. The 0xff half matches no case in
  // OnScroll, so that axis stays where it is.
  OnScroll((code & 0xff) | 0xff00, pos);
}

void CScrollView::OnVScroll(UINT code, UINT pos, CScrollBar* bar) {
  (void)bar;
  OnScroll(0xff | ((code & 0xff) << 8), pos);
}

// The code's low byte is the horizontal one, the high byte the vertical one,
// 0xff for none, as the class library packs them.
bool CScrollView::OnScroll(UINT scrollCode, UINT pos, bool doScroll) {
  const CPoint now = GetScrollPosition();
  const CRect client = GetClientRect();
  const int page[2] = {m_page.cx > 0 ? m_page.cx : client.Width(), m_page.cy > 0 ? m_page.cy : client.Height()};
  const int line[2] = {std::max(1, m_line.cx), std::max(1, m_line.cy)};
  const int current[2] = {now.x, now.y};
  int target[2] = {now.x, now.y};
  for (int bar = SB_HORZ; bar <= SB_VERT; ++bar) {
    const UINT code = bar == SB_HORZ ? (scrollCode & 0xff) : ((scrollCode >> 8) & 0xff);
    int& t = target[bar];
    switch (int(code)) {
      case SB_TOP: t = 0; break;
      case SB_BOTTOM: t = GetScrollLimit(bar); break;
      case SB_LINEUP: t = current[bar] - line[bar]; break;
      case SB_LINEDOWN: t = current[bar] + line[bar]; break;
      case SB_PAGEUP: t = current[bar] - page[bar]; break;
      case SB_PAGEDOWN: t = current[bar] + page[bar]; break;
      case SB_THUMBTRACK:
      case SB_THUMBPOSITION: {
        SCROLLINFO si;
        // The message's pos serves only when there is no bar or it gives no information.
        t = GetScrollInfo(bar, &si, SIF_TRACKPOS) ? si.nTrackPos : int(pos);
        break;
      }
      default: break;
    }
  }
  // Targets may lie outside the range here, such as -10 after a line up at 0; OnScrollBy limits
  // them.
  return OnScrollBy(CSize(target[0] - current[0], target[1] - current[1]), doScroll);
}

bool CScrollView::OnScrollBy(CSize size, bool doScroll) {
  const CPoint old = GetScrollPosition();
  const CPoint next(std::clamp(old.x + size.cx, 0, GetScrollLimit(SB_HORZ)),
                    std::clamp(old.y + size.cy, 0, GetScrollLimit(SB_VERT)));
  // At either end of the range nothing is left to move. With doScroll false, the result only tells
  // whether a move would happen.
  if (next == old) return false;
  if (doScroll) {
    ScrollWindow(old.x - next.x, old.y - next.y);
    SetScrollPos(SB_HORZ, next.x);
    SetScrollPos(SB_VERT, next.y);
  }
  return true;
}

LRESULT CScrollView::OnInitialUpdateMessage(WPARAM, LPARAM) {
  OnInitialUpdate();
  return 0;
}
