// The cell tip of an editing view: a text beside the pointer once it has
// rested half a second where an object asked for it.

#include "view/TopCellTip.h"

#include <algorithm>
#include <vector>

#include "platform/DC.h"
#include "platform/Gdi.h"
#include "platform/LogFont.h"
#include "platform/PaintDC.h"
#include "platform/SystemMetrics.h"
#include "platform/WinMessages.h"

namespace {
// The text's margins: the fitted rectangle grows by these on each side.
constexpr CSize kFitMargin{6, 3};
constexpr int kFixedMargin = 6;
constexpr int kTextInset = 3;
constexpr int kHoverHalfPx = 2;
constexpr int kTabSpaces = 8;

// The text cut into lines at its carriage returns and line feeds, each
// wrapped at the width (0: never) between words, or between characters
// where a word is wider, tabs expanded; two-byte characters never split.
std::vector<std::string> WrapLines(const CDC& dc, const std::string& text, int width) {
  std::vector<std::string> lines;
  std::string line;
  auto fits = [&](const std::string& s) { return width <= 0 || dc.GetTextExtent(s).cx <= width; };
  for (size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
      continue;
    }
    std::string piece = c == '\t' ? std::string(kTabSpaces - line.size() % kTabSpaces, ' ')
                                  : text.substr(i, uint8_t(c) >= 0x80 && i + 1 < text.size() ? 2 : 1);
    i += c == '\t' ? 1 : piece.size();
    if (!fits(line + piece) && !line.empty()) {
      // Back to the last space, so that words stay whole where they can.
      const size_t space = line.rfind(' ');
      std::string rest;
      if (space != std::string::npos && space > 0) {
        rest = line.substr(space + 1);
        line.erase(space);
      }
      lines.push_back(line);
      line = rest;
    }
    line += piece;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}
}  // namespace

// The tips show Chinese text, which the Song face draws.
CFont CTopCellTip::TipFont() {
  LOGFONT lf;
  lf.lfHeight = -12;
  lf.lfFaceName = "\xCB\xCE\xCC\xE5";  // 宋体
  return CFont(lf);
}

BEGIN_MESSAGE_MAP(CTopCellTip, CTipWnd)
  ON_WM_TIMER()
  ON_WM_PAINT()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CTopCellTip*& CTopCellTip::Current() {
  static CTopCellTip* shown = nullptr;
  return shown;
}

CTopCellTip::CTopCellTip() = default;

CTopCellTip::~CTopCellTip() {
  Hide();
  DestroyWindow();
}

bool CTopCellTip::CreateFor(CWnd* owner) {
  m_pOwner = owner;
  return CreateTip(CRect(0, 0, 10, 10));
}

bool CTopCellTip::IsShown() const { return Current() == this; }

void CTopCellTip::SetTipText(const std::string& text, int fit) {
  m_bFit = fit;
  if (!IsWindow() || m_pOwner == nullptr || !m_pOwner->IsWindow()) return;
  const CPoint pointer = GetCursorPos();
  const CPoint client = m_pOwner->ScreenToClient(pointer);
  if (!m_pOwner->GetClientRect().PtInRect(client) || pointer == m_ptLast) return;
  m_strText = text + "\r";
  m_ptLast = pointer;
  KillTimer(kHoverTimer);
  SetTimer(kHoverTimer, kHoverMs);
  m_bTimerPending = true;
}

void CTopCellTip::OnTimer(UINT id) {
  if (id != kHoverTimer) return;
  KillTimer(kHoverTimer);
  m_bTimerPending = false;
  if (GetCursorPos() == m_ptLast) Show();
}

void CTopCellTip::Show() {
  if (!IsWindow()) return;
  if (Current() != nullptr) Current()->Hide();
  CImageDC measure(1, 1);
  measure.SelectObject(TipFont());
  CRect rect;
  if (m_bFit) {
    CSize size;
    for (const std::string& line : WrapLines(measure, m_strText, 0)) {
      const CSize extent = measure.GetTextExtent(line);
      size.cx = std::max(size.cx, extent.cx);
      size.cy += extent.cy;
    }
    rect = CRect(m_ptLast, size);
    rect.InflateRect(kFitMargin.cx, kFitMargin.cy);
  } else {
    rect = CRect(m_ptLast, kFixedSize);
    rect.InflateRect(kFixedMargin, kFixedMargin);
  }
  rect.OffsetRect(kOffset.cx, kOffset.cy);
  MoveWindow(rect);
  ShowWindow(SW_SHOW);
  Invalidate();
  m_rcHover = CRect(m_ptLast.x - kHoverHalfPx, m_ptLast.y - kHoverHalfPx, m_ptLast.x + kHoverHalfPx,
                    m_ptLast.y + kHoverHalfPx);
  Current() = this;
  AddInputWatcher(this);
}

void CTopCellTip::Hide() {
  RemoveInputWatcher(this);
  if (Current() == this) Current() = nullptr;
  if (!IsWindow()) return;
  ShowWindow(SW_HIDE);
  KillTimer(kHoverTimer);
  m_bTimerPending = false;
}

void CTopCellTip::OnDestroy() {
  Hide();
  CTipWnd::OnDestroy();
}

// The usual point-in-rectangle rule: 2 pixels left or up stay, 2 right or
// down leave.
void CTopCellTip::OnPointerInput(CPoint screen, bool press) {
  if (press || !m_rcHover.PtInRect(screen)) Hide();
}

void CTopCellTip::OnKeyInput() { Hide(); }

void CTopCellTip::OnPaint() {
  CPaintDC dc(this);
  Draw(dc);
}

void CTopCellTip::Draw(CDC& dc) const {
  const CRect client = GetClientRect();
  dc.FillSolidRect(client, GetSysColor(COLOR_INFOBK));
  dc.SelectObject(TipFont());
  dc.SetTextColor(GetSysColor(COLOR_INFOTEXT));
  dc.SetBkMode(TRANSPARENT);
  CRect text = client;
  text.left += kTextInset;
  text.top += kTextInset;
  const std::vector<std::string> lines = WrapLines(dc, m_strText, m_bFit ? 0 : text.Width());
  int lineHeight = dc.GetTextExtent(" ").cy;
  const int height = lineHeight * int(lines.size());
  int y = text.top + (text.Height() - height) / 2;
  for (const std::string& line : lines) {
    dc.TextOut(text.left, y, line);
    y += lineHeight;
  }
}
