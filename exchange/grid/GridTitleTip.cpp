/*
 * Shows a cell's full text in a small window when the cell is too narrow for it. Create must come
 * first; Show then measures the text in the parent's font, places the window and makes it visible,
 * and OnPaint draws the stored text in that same font. While the tip is visible, further calls to
 * Show do nothing until Hide.
 */
#include "exchange/grid/GridTitleTip.h"

#include "exchange/grid/GridCtrl.h"
#include "exchange/grid/GridDialogSite.h"
#include "platform/PaintDC.h"
#include "platform/SystemMetrics.h"

BEGIN_MESSAGE_MAP(CGridTitleTip, CTipWnd)
  ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

LOGFONT ParentFont(CWnd* parent) {
  const auto* font = reinterpret_cast<const CFont*>(parent->SendMessage(WM_GETFONT));
  return font != nullptr ? font->GetLogFont() : LOGFONT();
}

// The application has a window with the keyboard focus (a dialog's grid
// counts when its control has it).
bool AppHasFocus(CWnd* parent) {
  if (CWnd::GetFocus() != nullptr) return true;
  const auto* grid = dynamic_cast<CVexelGridCtrl*>(parent);
  return grid != nullptr && grid->GetSite() != nullptr && grid->GetSite()->HasFocus();
}

}  // namespace

bool CGridTitleTip::Create(CWnd* parent) {
  m_pParent = parent;
  if (!CreateTip(CRect(0, 0, 0, 0))) return false;
  SetBackgroundColor(GetSysColor(COLOR_INFOBK));
  return true;
}

void CGridTitleTip::Show(const CRect& cellRect, const std::string& text, int xOffset) {
  if (!IsWindow() || m_pParent == nullptr || IsShown() || !AppHasFocus(m_pParent)) return;
  // The tip starts xOffset into the cell, so the cell's left edge is negative here: a width of 80
  // and an offset of 4 give -5 to 76.
  m_rectTitle = CRect(-(xOffset + 1), -1, cellRect.Width() - xOffset, cellRect.Height() + 1);
  const std::string padded = " " + text + " ";
  CImageDC measure(1, 1);
  measure.SelectObject(CFont(ParentFont(m_pParent)));
  const int width = measure.GetTextExtent(padded).cx;
  // Fits when the cell is at least the text plus three offsets wide: with a width of 80 and an
  // offset of 4, a padded text of 68 needs no tip and one of 69 does.
  if (cellRect.right - xOffset >= cellRect.left + width + 2 * xOffset) return;
  m_text = padded;
  const CPoint screen = m_pParent->ClientToScreen(CPoint(cellRect.left + xOffset, cellRect.top));
  MoveWindow(CRect(screen.x, screen.y, screen.x + width + xOffset, screen.y + cellRect.Height()));
  ShowWindow(SW_SHOW);
  Invalidate();
}

void CGridTitleTip::Hide() {
  if (!IsWindow()) return;
  ShowWindow(SW_HIDE);
}

void CGridTitleTip::OnPaint() {
  CPaintDC dc(this);
  if (m_pParent == nullptr) return;
  dc.SelectObject(CFont(ParentFont(m_pParent)));
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(GetSysColor(COLOR_INFOTEXT));
  dc.TextOut(0, 0, m_text);
}
