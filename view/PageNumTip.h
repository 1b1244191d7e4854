#pragma once
// The page-number tip of an editing view: "第%d页" beside the vertical
// scroll bar while the scroll box is dragged, at the height where the drag
// began.

#include <string>

#include "platform/TipWnd.h"

class CDC;

class CPageNumTip : public CTipWnd {
 public:
  static constexpr COLORREF kBackground = RGB(255, 255, 200);

  // For the view whose client area the tip stands at.
  explicit CPageNumTip(CWnd& view) : m_view(view) {}
  ~CPageNumTip() override;

  void ShowPage(int page);
  // The next ShowPage takes the pointer's height again.
  void Hide();

  const std::string& GetText() const { return m_strText; }
  void Draw(CDC& dc) const;

 protected:
  void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  CWnd& m_view;
  std::string m_strText;
  // The screen height the tip keeps while shown; -1 when hidden.
  int m_nY = -1;
};
