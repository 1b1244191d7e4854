// Scrolling: the scroll bars' codes, the wheel, and keeping an object or the
// caret in view. Vertical positions count divisor pixels each, so that the
// range stays below 0x7FFF while the pixel offset stays exact.

#include <algorithm>
#include <cstdlib>

#include "model/BasicObj.h"
#include "model/TablePage.h"
#include "model/WorkForm.h"
#include "view/TableView.h"

namespace {
// Left free above and below the grid's last page at the end of the range.
constexpr int kEndMarginPx = 6;
// Kept visible around an object scrolled into view.
constexpr int kEnsureMarginPx = 5;
// Between the caret and the client edge after scrolling to it.
constexpr int kCaretMarginPx = 3;
// The uncovered strip is repainted this much wider.
constexpr int kStripSlackPx = 3;

int Sign(int v) { return v < 0 ? -1 : 1; }
}  // namespace

void CTableView::OnVScroll(UINT code, UINT pos, CScrollBar* bar) {
  (void)bar;
  const int ch = m_clientSize.cy;
  int minPos = 0, maxPos = 0;
  GetScrollRange(SB_VERT, &minPos, &maxPos);
  const int end = GetScrollLimit(SB_VERT);
  const int current = GetScrollPos(SB_VERT);
  int step = 0;
  bool thumb = false;
  int target = current;
  switch (code) {
    case SB_LINEUP:
      if (current <= minPos) return;
      step = -(ch / 10);
      break;
    case SB_LINEDOWN:
      if (current >= end) return;
      step = ch / 10;
      break;
    case SB_PAGEUP:
      if (current <= minPos) return;
      step = -(ch - kEndMarginPx);
      break;
    case SB_PAGEDOWN:
      if (current >= end) return;
      step = ch - kEndMarginPx;
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      thumb = true;
      target = int(pos);
      break;
    default: return;
  }
  // A line or page step moves the thumb at least one unit, and the content
  // by whole units, so that the thumb follows the content.
  if (!thumb) target = current + Sign(step) * std::max(std::abs(step) / m_nDivisor, 1);
  target = std::clamp(target, minPos, std::max(minPos, end));
  const int oldOffset = m_layoutOffset.y;
  m_layoutOffset.y -= (target - current) * m_nDivisor;
  SetScrollPos(SB_VERT, target);
  if (target == 0) m_layoutOffset.y = 0;
  else if (target == end && ch + kEndMarginPx < m_layoutSize.cy) m_layoutOffset.y = ch - m_layoutSize.cy - kEndMarginPx;
  const int dy = m_layoutOffset.y - oldOffset;
  PlaceVisiblePages();
  if (!IsWindow() || dy == 0) return;
  if (std::abs(dy) > ch) {
    SetHasInvalidAreas(true);
    InvalidateRect(nullptr, true);
    return;
  }
  ScrollWindow(0, dy);
  const CRect strip = dy > 0 ? CRect(0, 0, m_clientSize.cx, dy + kStripSlackPx)
                             : CRect(0, ch + dy - kStripSlackPx, m_clientSize.cx, ch);
  InvalidateRect(&strip, true);
}

void CTableView::OnHScroll(UINT code, UINT pos, CScrollBar* bar) {
  (void)bar;
  // Steps follow the client height, as they always have.
  const int ch = m_clientSize.cy;
  int minPos = 0, maxPos = 0;
  GetScrollRange(SB_HORZ, &minPos, &maxPos);
  const int current = GetScrollPos(SB_HORZ);
  int target = current;
  switch (code) {
    case SB_LINELEFT: target = current - ch / 10; break;
    case SB_LINERIGHT: target = current + ch / 10; break;
    case SB_PAGELEFT: target = current - (ch - kEndMarginPx); break;
    case SB_PAGERIGHT: target = current + (ch - kEndMarginPx); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: target = int(pos); break;
    default: return;
  }
  target = std::clamp(target, minPos, std::max(minPos, GetScrollLimit(SB_HORZ)));
  const int change = target - current;
  if (change == 0) return;
  SetScrollPos(SB_HORZ, target);
  m_layoutOffset.x = std::min(0, m_layoutOffset.x - change);
  PlaceVisiblePages();
  if (!IsWindow()) return;
  if (std::abs(change) > m_clientSize.cx) {
    SetHasInvalidAreas(true);
    InvalidateRect(nullptr, true);
    return;
  }
  ScrollWindow(-change, 0);
  const CRect strip = change < 0 ? CRect(0, 0, -change, ch) : CRect(m_clientSize.cx - change, 0, m_clientSize.cx, ch);
  InvalidateRect(&strip, true);
}

bool CTableView::OnMouseWheel(UINT flags, short delta, CPoint p) {
  (void)flags;
  (void)p;
  CScrollBar* bar = GetScrollBarCtrl(SB_VERT);
  if (bar == nullptr || !bar->IsWindowEnabled()) return true;
  const int steps = m_wheel.Add(delta);
  for (int i = 0; i < std::abs(steps); ++i) SendMessage(WM_VSCROLL, steps > 0 ? SB_LINEUP : SB_LINEDOWN);
  return true;
}

void CTableView::EnsureVisible(CBasicObj* obj) {
  if (m_pWorkForm == nullptr || !IsWindow()) return;
  if (m_layoutSize.cx <= m_clientSize.cx && m_layoutSize.cy <= m_clientSize.cy) return;
  if (m_pPage != nullptr && !IsPageVisible(m_pPage)) {
    LayoutPages(false);
    PlaceVisiblePages();
    UpdateScrollSizes();
  }
  if (obj == nullptr) obj = GetFirstSelected();
  CRect target;
  // With the text tool the caret is the target: its column may be a page tall.
  const bool caretTarget = obj == nullptr && IsTextMode() && GetCaretSize().cy > 0;
  if (obj != nullptr) target = obj->GetViewRect(this);
  else if (caretTarget) target = CRect(GetCaretPos(), GetCaretSize());
  else if (m_pPage != nullptr) target = LayoutToClientRect(CRect(GetPageOrigin(m_pPage), m_pageSize));
  else return;
  target.InflateRect(0, kEnsureMarginPx);
  if (target.Width() < 1) target.right = target.left + 1;
  if (target.Height() < 1) target.bottom = target.top + 1;
  const CRect client(0, 0, m_clientSize.cx, m_clientSize.cy);
  if (target.left >= 0 && target.top >= 0 && target.right <= client.right && target.bottom <= client.bottom) return;

  int dy = 0;
  if (caretTarget) {
    if (target.top < kCaretMarginPx) dy = target.top - kCaretMarginPx;
    else if (target.bottom > client.bottom - kCaretMarginPx) dy = target.bottom - (client.bottom - kCaretMarginPx);
  } else if (target.top < 0 || target.bottom > client.bottom) {
    // Centred, unless it cannot fit: then its top, where reading starts, not
    // its middle with neither edge in view.
    dy = target.Height() > client.Height() ? target.top : target.CenterPoint().y - client.Height() / 2;
  }
  if (dy != 0) OnVScroll(SB_THUMBPOSITION, UINT(GetScrollPos(SB_VERT) + dy / m_nDivisor), nullptr);
  if (m_layoutSize.cx > m_clientSize.cx && (target.left < 0 || target.right > client.right)) {
    const int dx =
        target.Width() > client.Width() ? target.left - kEnsureMarginPx : target.CenterPoint().x - client.Width() / 2;
    OnHScroll(SB_THUMBPOSITION, UINT(std::max(0, GetScrollPos(SB_HORZ) + dx)), nullptr);
  }
}
