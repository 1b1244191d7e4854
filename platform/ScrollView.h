#pragma once
// The part of the class library's scroll view that the editing view builds
// on: a view that draws through OnDraw after OnPrepareDC, runs OnInitialUpdate
// on WM_INITIALUPDATE, and scrolls with the scroll bar controls its parent
// owns (ids 0xEA00 horizontal and 0xEA10 vertical), which notify the view.
// Scroll positions are pixels (MM_TEXT).

#include "platform/ScrollBar.h"
#include "platform/Wnd.h"

class CScrollView : public CWnd {
 public:
  // The scrollable size; page and line steps default to a tenth of the
  // total and of the page. Bars that are not needed are disabled at 0.
  void SetScrollSizes(int mapMode, CSize total, CSize page = CSize(), CSize line = CSize());
  CSize GetTotalSize() const { return m_total; }
  CPoint GetScrollPosition() const;
  void ScrollToPosition(CPoint pt);

  int GetScrollPos(int bar) const;
  int SetScrollPos(int bar, int pos, bool redraw = true);
  void GetScrollRange(int bar, int* minPos, int* maxPos) const;
  int GetScrollLimit(int bar) const;
  bool GetScrollInfo(int bar, SCROLLINFO* info, UINT mask = SIF_ALL) const;
  bool SetScrollInfo(int bar, const SCROLLINFO& info, bool redraw = true);
  // The parent's bar of that id; null when the parent has none.
  CScrollBar* GetScrollBarCtrl(int bar) const override;

  virtual void OnInitialUpdate() {}
  virtual void OnDraw(CDC* dc) = 0;
  // Logical coordinates are the scrolled content's: the viewport origin
  // follows the scroll position.
  virtual void OnPrepareDC(CDC* dc);
  // A scroll code as the base class handles it: line and page steps, thumb positions.
  virtual bool OnScroll(UINT scrollCode, UINT pos, bool doScroll = true);
  // Moves the content by the size, limited to the range; true when it moved.
  virtual bool OnScrollBy(CSize size, bool doScroll = true);

 protected:
  void OnPaint();
  void OnSize(UINT type, int cx, int cy);
  void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
  void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
  LRESULT OnInitialUpdateMessage(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void UpdateBars();
  CSize m_total;
  CSize m_page;
  CSize m_line;
  bool m_bSizesSet = false;
};
