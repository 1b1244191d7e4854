#pragma once
// The tip that shows the whole text of a grid cell whose text is cut off,
// laid exactly over the cell. It never takes the pointer: a click on it
// lands on the cell below, and the grid hides it as the mouse leaves the
// cell.

#include <string>

#include "platform/TipWnd.h"

class CGridTitleTip : public CTipWnd {
 public:
  // Makes the hidden tip for `parent`; false when the window cannot be made.
  bool Create(CWnd* parent);
  // Shows `text` over `cellRect` (the parent's client coordinates) when it
  // does not fit there; `xOffset` is the text's inset in the cell.
  void Show(const CRect& cellRect, const std::string& text, int xOffset = 0);
  void Hide();
  bool IsShown() const { return IsWindow() && IsWindowVisible(); }
  // The cell's area around the text, in the tip's client coordinates.
  const CRect& GetTitleRect() const { return m_rectTitle; }
  const std::string& GetText() const { return m_text; }

 protected:
  void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  CWnd* m_pParent = nullptr;
  CRect m_rectTitle;
  std::string m_text;
};
