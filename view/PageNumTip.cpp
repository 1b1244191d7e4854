// The page-number tip of an editing view: "第%d页" beside the vertical
// scroll bar while the scroll box is dragged.

#include "view/PageNumTip.h"

#include "platform/DC.h"
#include "platform/Gdi.h"
#include "platform/ImageDC.h"
#include "platform/PaintDC.h"
#include "platform/StringTable.h"
#include "platform/SystemMetrics.h"
#include "platform/WinMessages.h"
#include "view/TopCellTip.h"

namespace {
constexpr int IDS_PAGE_NUMBER = 41524;  // 第%d页
constexpr int kRightGapPx = 40;
constexpr int kAbovePointerPx = 10;
// Added to the text size as a total, so centred text has 5 pixels on the left and right and 3
// above and below.
constexpr CSize kPadding{10, 6};
}  // namespace

BEGIN_MESSAGE_MAP(CPageNumTip, CTipWnd)
  ON_WM_PAINT()
END_MESSAGE_MAP()

CPageNumTip::~CPageNumTip() { DestroyWindow(); }

void CPageNumTip::ShowPage(int page) {
  if (!m_view.IsWindow()) return;
  // The rectangle is only a start; MoveWindow sets the real one before the tip is shown.
  if (!IsWindow() && !CreateTip(CRect(300, 200, 320, 220))) return;
  // Taken once per drag, so the tip keeps its height while the page number changes.
  if (m_nY < 0) m_nY = GetCursorPos().y;
  m_strText = FormatString(IDS_PAGE_NUMBER, {page});
  // Gives the tip's font something to be measured on before the window has its size.
  CImageDC measure(1, 1);
  measure.SelectObject(CTopCellTip::TipFont());
  const CSize text = measure.GetTextExtent(m_strText);
  const int right = m_view.ClientToScreen(CPoint(m_view.GetClientRect().right, 0)).x;
  // With the view's right edge at 1000, text of 50 by 16 and a height of 300, the tip starts at
  // (910, 290) and measures 60 by 22.
  MoveWindow(CRect(CPoint(right - text.cx - kRightGapPx, m_nY - kAbovePointerPx),
                   CSize(text.cx + kPadding.cx, text.cy + kPadding.cy)));
  ShowWindow(SW_SHOW);
  Invalidate();
  // Paints at once, since paint messages otherwise wait behind the input of the drag.
  UpdateWindow();
}

void CPageNumTip::Hide() {
  // Makes the next ShowPage read the pointer's height afresh.
  m_nY = -1;
  if (IsWindow()) ShowWindow(SW_HIDE);
}

void CPageNumTip::OnPaint() {
  CPaintDC dc(this);
  Draw(dc);
}

void CPageNumTip::Draw(CDC& dc) const {
  const CRect client = GetClientRect();
  dc.FillSolidRect(client, kBackground);
  dc.SelectObject(CTopCellTip::TipFont());
  dc.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
  dc.SetBkMode(TRANSPARENT);
  const CSize text = dc.GetTextExtent(m_strText);
  dc.TextOut(client.Width() / 2 - text.cx / 2, (client.bottom - text.cy - client.top) / 2, m_strText);
}
