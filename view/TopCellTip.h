#pragma once
// The cell tip of an editing view: a text beside the pointer once it has
// rested half a second where an object asked for it. At most one tip in the
// library shows at a time; it goes when the pointer leaves the spot, at a
// press (which still reaches the view) or a key, and with its view.

#include <string>

#include "platform/InputWatch.h"
#include "platform/TipWnd.h"

class CDC;
class CFont;

class CTopCellTip : public CTipWnd, private IInputWatcher {
 public:
  static constexpr UINT kHoverTimer = 50;
  static constexpr UINT kHoverMs = 500;
  // Where the tip stands from the pointer, in pixels.
  static constexpr CSize kOffset{20, 5};
  // A tip that does not fit its text: this size, grown by the margins.
  static constexpr CSize kFixedSize{120, 160};

  CTopCellTip();
  ~CTopCellTip() override;

  // Made hidden, for the owner (the view) whose client area the pointer
  // must be over.
  bool CreateFor(CWnd* owner);
  // A hover request: fit 1 sizes the tip to the text, 0 gives the fixed
  // size with the text wrapped. A new spot starts the timer again.
  void SetTipText(const std::string& text, int fit);
  void Hide();

  bool IsShown() const;
  const std::string& GetText() const { return m_strText; }
  // The spot the pointer may move within while the tip shows (screen).
  const CRect& GetHoverRect() const { return m_rcHover; }
  // The tip's face into a DC of its client size.
  void Draw(CDC& dc) const;
  // The font of the view's tips.
  static CFont TipFont();

 protected:
  void OnTimer(UINT id);
  void OnPaint();
  void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  void Show();
  void OnPointerInput(CPoint screen, bool press) override;
  void OnKeyInput() override;
  static CTopCellTip*& Current();

  CWnd* m_pOwner = nullptr;
  std::string m_strText;
  CPoint m_ptLast{-1, -1};
  int m_bFit = 1;
  CRect m_rcHover;
  bool m_bTimerPending = false;
};
