/*
 * Keeps a scroll bar's range, page and position consistent and reports user actions to the notify
 * window. SetScrollPos and SetScrollRange go through SetScrollInfo, which clamps the values and
 * tells the backend. A user action leaves nPos alone, so the position moves only when a setter is
 * called.
 */
#include "platform/ScrollBar.h"

#include <algorithm>

#include "platform/WndBackend.h"

bool CScrollBar::Create(DWORD style, const CRect& rect, CWnd* parent, UINT id) {
  ModifyStyle(0, style & SBS_VERT);
  SetBackend(CreateScrollBarBackend(*this, parent, (style & SBS_VERT) != 0));
  return CWnd::Create(style, rect, parent, id, std::string(), 0);
}

// With a range of 0 to 99 and a page of 10 the limit is 90. It is never below nMin, as the clamp
// in Bounded requires.
int CScrollBar::GetScrollLimit() const {
  const int page = int(m_info.nPage);
  return std::max(m_info.nMin, page > 0 ? m_info.nMax - page + 1 : m_info.nMax);
}

int CScrollBar::Bounded(int pos) const { return std::clamp(pos, m_info.nMin, GetScrollLimit()); }

bool CScrollBar::SetScrollInfo(const SCROLLINFO& info, bool redraw) {
  // The range goes first because the page is cut to its size and the position to both.
  if (info.fMask & SIF_RANGE) {
    m_info.nMin = info.nMin;
    m_info.nMax = std::max(info.nMin, info.nMax);
  }
  if (info.fMask & SIF_PAGE) m_info.nPage = std::min<UINT>(info.nPage, UINT(m_info.nMax - m_info.nMin + 1));
  if (info.fMask & SIF_POS) m_info.nPos = info.nPos;
  m_info.nPos = Bounded(m_info.nPos);
  if (redraw && Backend() != nullptr) Backend()->ScrollInfoChanged();
  return true;
}

bool CScrollBar::GetScrollInfo(SCROLLINFO* info, UINT mask) const {
  if (info == nullptr) return false;
  *info = m_info;
  info->fMask = mask;
  return true;
}

int CScrollBar::SetScrollPos(int pos, bool redraw) {
  const int old = m_info.nPos;
  SCROLLINFO si;
  si.fMask = SIF_POS;
  si.nPos = pos;
  SetScrollInfo(si, redraw);
  return old;
}

void CScrollBar::SetScrollRange(int minPos, int maxPos, bool redraw) {
  SCROLLINFO si;
  si.fMask = SIF_RANGE;
  si.nMin = minPos;
  si.nMax = maxPos;
  SetScrollInfo(si, redraw);
}

void CScrollBar::GetScrollRange(int* minPos, int* maxPos) const {
  if (minPos != nullptr) *minPos = m_info.nMin;
  if (maxPos != nullptr) *maxPos = m_info.nMax;
}

void CScrollBar::OnUserAction(int code, int trackPos) {
  CWnd* notify = GetNotifyWindow();
  if (notify == nullptr) return;
  const bool thumb = code == SB_THUMBTRACK || code == SB_THUMBPOSITION;
  if (thumb) m_info.nTrackPos = Bounded(trackPos);
  // The message carries 16 bits of the position: 70000 arrives as 4464, while nTrackPos keeps the
  // whole value.
  const UINT pos = thumb ? UINT(uint16_t(m_info.nTrackPos)) : 0;
  notify->SendMessage(IsVertical() ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(UINT(code), pos),
                      reinterpret_cast<LPARAM>(this));
}
