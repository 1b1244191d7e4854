#pragma once
// A scroll bar control. The user's actions become WM_HSCROLL / WM_VSCROLL
// with their SB_* code to the notify window (the parent unless set), lParam
// this bar; the thumb never moves by itself: it shows only what the owner sets
// with SetScrollPos or SetScrollInfo (while the user drags it, it follows the
// mouse until released, and then goes back to the owner's position). The
// highest position is max - page + 1 (max with no page).

#include "platform/Wnd.h"

class CScrollBar : public CWnd {
 public:
  // style SBS_HORZ or SBS_VERT, with the window styles.
  bool Create(DWORD style, const CRect& rect, CWnd* parent, UINT id);

  bool IsVertical() const { return (GetStyle() & SBS_VERT) != 0; }
  bool SetScrollInfo(const SCROLLINFO& info, bool redraw = true);
  bool GetScrollInfo(SCROLLINFO* info, UINT mask = SIF_ALL) const;
  int SetScrollPos(int pos, bool redraw = true);
  int GetScrollPos() const { return m_info.nPos; }
  void SetScrollRange(int minPos, int maxPos, bool redraw = true);
  void GetScrollRange(int* minPos, int* maxPos) const;
  // The highest position the thumb can take.
  int GetScrollLimit() const;

  void SetNotifyWindow(CWnd* wnd) { m_pNotify = wnd; }
  CWnd* GetNotifyWindow() const { return m_pNotify != nullptr ? m_pNotify : GetParent(); }

  // From the back end: the user's action, with the thumb's track position.
  void OnUserAction(int code, int trackPos);

 private:
  // Position limited to the range.
  int Bounded(int pos) const;
  SCROLLINFO m_info;
  CWnd* m_pNotify = nullptr;
};
