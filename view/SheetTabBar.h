#pragma once
// The sheet tabs at the bottom left of the frame: one tab per work sheet, the
// current one in white joined to the page above, a small scroll bar that
// shifts the tabs, clicks that switch sheets, the sheet menu on a right click
// and a splitter at the right end that sets the bar's width. It holds the
// index of the current sheet, which the frame keeps in step.

#include <string>
#include <vector>

#include "platform/LogFont.h"
#include "platform/ScrollBar.h"
#include "platform/Wnd.h"

class COFrame;
class CVexelData;

class CSheetTabBar : public CWnd {
 public:
  // Tab spacing: the next name starts this much after the end of the last.
  static constexpr int kTabAdvancePx = 14;
  static constexpr int kFirstTabXPx = 6;
  static constexpr int kSplitterWidthPx = 5;
  static constexpr int kScrollStepPx = 16;
  static constexpr int kSplitterStepPx = 6;

  // Creates the bar as a visible child of the frame, left aligned at its bottom.
  bool Create(COFrame* frame, CVexelData* document, COLORREF color);
  void SetDocData(CVexelData* document) { m_pDocument = document; }

  int GetCurrentIndex() const { return m_nCurrent; }
  void SetCurrentIndex(int index) { m_nCurrent = index; }

  // One tab in tab-area coordinates: its name starts at x and is w wide.
  struct STab {
    int x;
    int w;
    std::string label;  // the name, with "*" for a sheet with a password
    // The tab's outline: (x - 10, 0), (x - 4, h), (x + w + 4, h), (x + w + 10, 0).
    CPoint outline[4];
    // Where the label is centred.
    CRect textRect;
  };
  // The one geometry that drawing and hit testing share.
  std::vector<STab> LayoutTabs() const;
  // The sheet under a bar client point, -1 when none.
  int TabFromPoint(int x, int y) const;
  std::string GetTabName(int index) const;
  CRect GetSplitterRect() const;
  CRect GetTabsClipRect() const { return m_rcTabArea; }
  int GetOffset() const { return m_nOffset; }
  int GetTabsWidth() const { return m_nTabsWidth; }
  int GetTabsEnd() const { return m_nTabsEnd; }
  bool IsDraggingSplitter() const { return m_bDragging; }
  CScrollBar& ScrollBar() { return m_wndScroll; }

 protected:
  int OnCreate();
  void OnSize(UINT type, int cx, int cy);
  bool OnEraseBkgnd(CDC* dc);
  void OnPaint();
  void OnLButtonDown(UINT flags, CPoint point);
  void OnRButtonDown(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  bool OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
  void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
  DECLARE_MESSAGE_MAP()

 private:
  void DrawTabs(CDC& dc);
  void DrawSplitter(CDC& dc);
  CMenuData BuildMenu() const;
  void PlaceChildren();

  COFrame* m_pFrame = nullptr;
  CVexelData* m_pDocument = nullptr;
  CScrollBar m_wndScroll;
  CFont m_font;
  COLORREF m_crBackground = 0;
  int m_nTabsEnd = 0;
  int m_nCurrent = 0;
  CRect m_rcTabArea;
  int m_nOffset = 0;
  int m_nTabsWidth = 0;
  bool m_bDragging = false;
  CPoint m_ptLastDrag;
};
