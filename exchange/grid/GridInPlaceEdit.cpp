/*
 * Runs a one-line text editor as a child window with its own caret, selection, scrolling and
 * painting. Keys and clicks change the byte string m_text and the offsets m_nCaret and m_nAnchor,
 * and CaretChanged then adjusts the scroll and asks for a repaint. Ending goes through the focus:
 * EndEdit stores the key and gives the focus to the grid, and OnKillFocus posts WM_CLOSE and sends
 * the result. That message destroys the window and PostNcDestroy deletes the object, so it has to
 * be created with new.
 */
#include "exchange/grid/GridInPlaceEdit.h"

#include <algorithm>

#include "exchange/grid/GridCtrl.h"
#include "exchange/grid/GridDialogSite.h"
#include "platform/WndBackend.h"
#include "platform/PaintDC.h"
#include "platform/SystemMetrics.h"
#include "platform/VirtualKeys.h"

namespace {

// Room kept after the text, so that the caret shows.
constexpr int kGrowSlackPx = 5;

// Trail bytes can fall in this range too, so the answer counts only for a byte known to start a
// character.
bool IsLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

// The answer to WM_GETFONT is read as a CFont pointer, not as a GDI handle; null gives a default
// LOGFONT.
LOGFONT FontOf(CWnd* grid) {
  const auto* font = reinterpret_cast<const CFont*>(grid->SendMessage(WM_GETFONT));
  return font != nullptr ? font->GetLogFont() : LOGFONT();
}

}  // namespace

BEGIN_MESSAGE_MAP(CGridInPlaceEdit, CWnd)
  ON_WM_PAINT()
  ON_WM_KEYDOWN()
  ON_WM_KEYUP()
  ON_WM_CHAR()
  ON_WM_SYSCHAR()
  ON_WM_KILLFOCUS()
  ON_WM_LBUTTONDOWN()
  ON_WM_GETDLGCODE()
  ON_MESSAGE(WM_CLOSE, &CGridInPlaceEdit::OnCloseMessage)
END_MESSAGE_MAP()

CGridInPlaceEdit::CGridInPlaceEdit(CWnd* parent, const CRect& rect, DWORD style, UINT id, int row, int col,
                                   const std::string& initialText, UINT firstKey)
    : m_pGrid(parent),
      m_nRow(row),
      m_nCol(col),
      m_initialText(initialText),
      m_text(initialText),
      m_bExitOnArrows(firstKey != VK_LBUTTON),
      m_align(style & (ES_CENTER | ES_RIGHT)) {
  if (auto* grid = dynamic_cast<CVexelGridCtrl*>(parent); grid != nullptr && grid->GetSite() != nullptr)
    SetBackend(grid->GetSite()->MakeBackend(true));
  Create(style | WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, rect, parent, id, initialText, 0);
  SetBackgroundColor(GetSysColor(COLOR_WINDOW));
  SetFocus();
  const int end = int(m_text.size());
  switch (firstKey) {
    case VK_LBUTTON:
    case VK_RETURN: m_nCaret = m_nAnchor = end; break;
    case VK_BACK:
      m_nCaret = m_nAnchor = end;
      SendMessage(WM_CHAR, VK_BACK, 0);
      break;
    case VK_SPACE:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
      // Anchor at the start and caret at the end select the whole text.
      m_nAnchor = 0;
      m_nCaret = end;
      break;
    default:
      m_nAnchor = 0;
      m_nCaret = end;
      // The text is selected first, so OnChar replaces it: "abc" opened with 'x' becomes "x". A
      // control code below 0x20 is dropped there and leaves the text selected.
      SendMessage(WM_CHAR, firstKey, 0);
      break;
  }
  CaretChanged();
}

// The dynamic_cast reads the object behind m_pGrid, so the grid has to outlive its edit.
CGridInPlaceEdit::~CGridInPlaceEdit() {
  if (auto* grid = dynamic_cast<CVexelGridCtrl*>(m_pGrid); grid != nullptr) grid->InPlaceEditGone(this);
}

int CGridInPlaceEdit::PrevChar(int at) const {
  // Walk from the start: a trail byte may look like a lead byte.
  int pos = 0;
  // For the bytes 'A', 0xB0, 0xA1 and at = 3, pos runs 0, 1, 3 and prev ends at 1, so the two-byte
  // character is stepped over whole. With at = 0 the result is 0.
  int prev = 0;
  while (pos < at) {
    prev = pos;
    pos = NextChar(pos);
  }
  return prev;
}

// `at` must be the start of a character. A lead byte with nothing after it counts as one byte, so
// the result stays within the text.
int CGridInPlaceEdit::NextChar(int at) const {
  const int n = int(m_text.size());
  if (at >= n) return n;
  return std::min(n, at + (IsLeadByte(static_cast<unsigned char>(m_text[size_t(at)])) && at + 1 < n ? 2 : 1));
}

// Measures on a one-pixel image, so it also works outside painting, and with the grid's font,
// which OnPaint draws with.
int CGridInPlaceEdit::TextWidth(const std::string& text) const {
  CImageDC measure(1, 1);
  measure.SelectObject(CFont(FontOf(m_pGrid)));
  return measure.GetTextExtent(text).cx;
}

// Empty `bytes` delete the selection; an empty selection makes this an insertion at the caret. It
// neither scrolls nor repaints, so callers go on to CaretChanged.
void CGridInPlaceEdit::ReplaceSelection(const std::string& bytes) {
  const int start = GetSelStart();
  m_text.replace(size_t(start), size_t(GetSelEnd() - start), bytes);
  m_nCaret = m_nAnchor = start + int(bytes.size());
}

void CGridInPlaceEdit::GrowToText() {
  if (!IsWindow()) return;
  const CRect rect = GetWindowRectInParent();
  const int needed = TextWidth(m_text) + kGrowSlackPx;
  if (needed <= rect.Width()) return;
  const int gridRight = m_pGrid->GetClientRect().right;
  // An edit from 100 to 160 with text 80 wide needs 85 and would reach 185; a grid ending at 170
  // stops it there.
  const int right = std::min(rect.left + needed, gridRight);
  if (right > rect.right) MoveWindow(CRect(rect.left, rect.top, right, rect.bottom));
}

void CGridInPlaceEdit::CaretChanged() {
  if (!IsWindow()) return;
  const CRect client = GetClientRect();
  const int caretX = TextWidth(m_text.substr(0, size_t(m_nCaret)));
  const int inner = std::max(1, int(client.Width()) - 2);
  // Scrolls just far enough: with inner 98 and the caret at 120 the scroll becomes 22, and a caret
  // moved back to 10 then makes it 10.
  if (caretX - m_nScrollX > inner) m_nScrollX = caretX - inner;
  if (caretX < m_nScrollX) m_nScrollX = caretX;
  Invalidate();
}

void CGridInPlaceEdit::OnPaint() {
  CPaintDC dc(this);
  const CRect client = GetClientRect();
  dc.FillSolidRect(client, GetSysColor(COLOR_WINDOW));
  const CBrush frame(GetSysColor(COLOR_WINDOWFRAME));
  dc.FrameRect(client, frame);
  dc.SelectObject(CFont(FontOf(m_pGrid)));
  TEXTMETRIC tm;
  dc.GetTextMetrics(&tm);
  const int width = TextWidth(m_text);
  int x = 2 - m_nScrollX;
  // Alignment applies only while the text fits. Text 30 wide in a client width of 100 starts at 68
  // when right-aligned and at 35 when centred; longer text keeps the scrolled left origin.
  if (width + 4 < client.Width()) {
    if (m_align & ES_RIGHT) x = client.Width() - 2 - width;
    else if (m_align & ES_CENTER) x = (client.Width() - width) / 2;
  }
  const int y = (client.Height() - tm.tmHeight) / 2;
  CRect inner = client;
  inner.DeflateRect(1, 1);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
  dc.ExtTextOut(x, y, ETO_CLIPPED, &inner, m_text);
  if (GetSelStart() != GetSelEnd()) {
    const int x0 = x + TextWidth(m_text.substr(0, size_t(GetSelStart())));
    const int x1 = x + TextWidth(m_text.substr(0, size_t(GetSelEnd())));
    CRect sel(x0, y, x1, y + tm.tmHeight);
    sel.IntersectRect(sel, inner);
    dc.FillSolidRect(sel, GetSysColor(COLOR_HIGHLIGHT));
    dc.SetTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
    // The selected part is drawn a second time over the highlight, clipped to it, so the text
    // beside it keeps its colour.
    dc.ExtTextOut(x0, y, ETO_CLIPPED, &sel, m_text.substr(size_t(GetSelStart()), size_t(GetSelEnd() - GetSelStart())));
  } else {
    const int cx = x + TextWidth(m_text.substr(0, size_t(m_nCaret)));
    dc.FillSolidRect(CRect(cx, y, cx + 1, y + tm.tmHeight), GetSysColor(COLOR_WINDOWTEXT));
  }
}

void CGridInPlaceEdit::EndEdit(UINT key) {
  // The key is stored before the focus moves, because OnKillFocus copies it into the report.
  m_nLastChar = key;
  if (m_pGrid != nullptr && m_pGrid->IsWindow()) m_pGrid->SetFocus();
}

void CGridInPlaceEdit::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  (void)repeat;
  (void)flags;
  const bool control = GetKeyState(VK_CONTROL) < 0;
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  const bool arrow = key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN || key == VK_PRIOR ||
                     key == VK_NEXT;
  // Home and End are not among these keys, so they move the caret even when arrows end the edit.
  if (arrow && (m_bExitOnArrows || control)) {
    EndEdit(key);
    return;
  }
  auto moveTo = [&](int pos) {
    m_nCaret = pos;
    // With Shift the anchor stays, and the selection stretches from it to the new caret.
    if (!shift) m_nAnchor = pos;
    CaretChanged();
  };
  switch (key) {
    case VK_ESCAPE:
      // The starting text is put back before the edit ends, so the usual report carries it.
      m_text = m_initialText;
      m_nCaret = m_nAnchor = int(m_text.size());
      EndEdit(key);
      return;
    case VK_LEFT: moveTo(PrevChar(m_nCaret)); return;
    case VK_RIGHT: moveTo(NextChar(m_nCaret)); return;
    case VK_HOME: moveTo(0); return;
    case VK_END: moveTo(int(m_text.size())); return;
    case VK_DELETE:
      // Without a selection, the next character is made one. At the end of the text NextChar
      // returns the caret itself and nothing is removed.
      if (GetSelStart() == GetSelEnd()) m_nAnchor = NextChar(m_nCaret);
      ReplaceSelection(std::string());
      CaretChanged();
      return;
    default: break;
  }
}

void CGridInPlaceEdit::OnKeyUp(UINT key, UINT repeat, UINT flags) {
  (void)repeat;
  (void)flags;
  // Tab and Return act on release; OnKeyDown passes over them and OnChar drops their codes, both
  // below 0x20.
  if (key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE) EndEdit(key);
}

void CGridInPlaceEdit::OnChar(UINT ch, UINT repeat, UINT flags) {
  (void)repeat;
  (void)flags;
  if (ch == VK_BACK) {
    if (GetSelStart() == GetSelEnd()) m_nAnchor = PrevChar(m_nCaret);
    ReplaceSelection(std::string());
  } else if (ch >= 0x20 && ch <= 0xFF && ch != 0x7F) {
    // One byte goes in per message, so a two-byte character takes two calls.
    ReplaceSelection(std::string(1, char(ch)));
  } else {
    return;
  }
  GrowToText();
  CaretChanged();
}

void CGridInPlaceEdit::OnSysChar(UINT ch, UINT repeat, UINT flags) {
  // Alt with a key while editing would reach the dialog's menu keys.
  (void)ch;
  (void)repeat;
  (void)flags;
}

void CGridInPlaceEdit::OnLButtonDown(UINT flags, CPoint point) {
  (void)flags;
  // The caret goes to the character boundary nearest the click.
  int best = 0;
  int bestDistance = std::abs(point.x - (2 - m_nScrollX));
  for (int pos = NextChar(0); pos <= int(m_text.size());) {
    const int distance = std::abs(point.x - (2 - m_nScrollX + TextWidth(m_text.substr(0, size_t(pos)))));
    if (distance < bestDistance) {
      best = pos;
      bestDistance = distance;
    }
    // NextChar stays at the text size once there, so without this break the loop would not end.
    if (pos == int(m_text.size())) break;
    pos = NextChar(pos);
  }
  m_nCaret = m_nAnchor = best;
  CaretChanged();
}

// Claims the arrows, characters and Tab, which a dialog would otherwise use for moving between its
// controls.
UINT CGridInPlaceEdit::OnGetDlgCode() { return DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTTAB; }

void CGridInPlaceEdit::OnKillFocus(CWnd* next) {
  CWnd::OnKillFocus(next);
  if (m_bEnding) return;
  // Set before anything is sent, so a further loss of focus while closing does not report again.
  m_bEnding = true;
  GV_DISPINFO info;
  info.hdr.hwndFrom = this;
  info.hdr.idFrom = GetDlgCtrlID();
  info.hdr.code = GVN_ENDLABELEDIT;
  info.item.mask = GVIF_TEXT | GVIF_PARAM;
  info.item.row = m_nRow;
  info.item.col = m_nCol;
  info.item.text = m_text;
  info.item.lParam = LPARAM(m_nLastChar);
  // The grid may be on its way out with its dialog: close first, report after.
  PostMessage(WM_CLOSE);
  // Sent rather than posted, because `info` lives on this stack frame.
  if (m_pGrid != nullptr && m_pGrid->IsWindow())
    m_pGrid->SendMessage(WM_NOTIFY, GetDlgCtrlID(), reinterpret_cast<LPARAM>(&info));
}

LRESULT CGridInPlaceEdit::OnCloseMessage(WPARAM, LPARAM) {
  DestroyWindow();
  return 0;
}

void CGridInPlaceEdit::PostNcDestroy() { delete this; }
