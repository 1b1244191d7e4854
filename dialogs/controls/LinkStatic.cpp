/*
 * Lets a static text act as a link, with text and target standing in for each other when one is
 * missing. Setters called before the control has a dialog only store their value, and OnCreate
 * applies it; later ones also repaint, or refit the control where its size may change. A press and
 * a release inside the control lead to OpenTarget, which marks the link visited only if the
 * desktop accepted the address.
 */
#include "dialogs/controls/LinkStatic.h"

#include "dialogs/controls/PickerPopup.h"
#include "platform/DC.h"
#include "platform/DesktopOpener.h"
#include "platform/Dialog.h"
#include "platform/Gb2312.h"
#include "platform/ImageDC.h"
#include "platform/LogFont.h"
#include "platform/MessageBox.h"
#include "platform/SystemMetrics.h"

IMPLEMENT_DIALOG_CONTROL(CLinkStatic, CDialogControl)

namespace {
constexpr std::string_view kMailto = "mailto:";

// The prefix is matched without regard to case, and something must follow it: a bare "mailto:" is
// refused.
bool IsMailAddress(std::string_view targetGb) {
  return targetGb.size() > kMailto.size() && EqualsNoCase(targetGb.substr(0, kMailto.size()), kMailto);
}
}  // namespace

void CLinkStatic::OnCreate() {
  // Read before anything is filled in, so both tests below see the text the control came with. If
  // text and target are both empty, both stay so.
  const std::string text = GetWindowText();
  if (m_strUrl.empty()) m_strUrl = text;
  if (text.empty() && !m_strUrl.empty()) GetDialog()->SetDlgItemText(GetDlgCtrlID(), m_strUrl);
  if (m_strCursor.empty()) m_strCursor = kHandCursor;
  AdjustToText();
}

void CLinkStatic::SetURL(const std::string& targetGb) {
  m_strUrl = targetGb;
  // Not created yet: OnCreate will fill in the text and fit the size.
  if (GetDialog() == nullptr) return;
  if (GetWindowText().empty()) GetDialog()->SetDlgItemText(GetDlgCtrlID(), m_strUrl);
  AdjustToText();
}

void CLinkStatic::SetColours(COLORREF link, COLORREF visited, COLORREF hover) {
  m_crLink = link;
  m_crVisited = visited;
  m_crHover = hover;
  if (GetDialog() != nullptr) Invalidate();
}

COLORREF CLinkStatic::GetHoverColour() const {
  // Looked up at the time of the call, so a change of the system colour shows at the next paint.
  return m_crHover == kSystemHighlight ? GetSysColor(COLOR_HIGHLIGHT) : m_crHover;
}

void CLinkStatic::SetVisited(bool visited) {
  m_bVisited = visited;
  if (GetDialog() != nullptr) Invalidate();
}

void CLinkStatic::SetUnderline(bool underline) {
  m_bUnderline = underline;
  // The underline adds a pixel to the height, so a repaint alone would not do.
  if (GetDialog() != nullptr) AdjustToText();
}

void CLinkStatic::SetAutoSize(bool autoSize) {
  m_bAutoSize = autoSize;
  // Switching it off keeps the present size, as AdjustToText then just repaints.
  if (GetDialog() != nullptr) AdjustToText();
}

LOGFONT CLinkStatic::Font() const {
  LOGFONT font = PickerMessageFont();
  font.lfUnderline = m_bUnderline ? 1 : 0;
  return font;
}

void CLinkStatic::AdjustToText() {
  if (m_bAutoSize) {
    CImageDC dc(1, 1);
    dc.SelectObject(CFont(Font()));
    const CSize size = dc.GetTextExtent(GetWindowText());
    // The underline may sit a pixel below the text's cell.
    const int underline = m_bUnderline ? 1 : 0;
    const CRect& at = GetWindowRect();
    // An underlined text of 80 by 12 at (10, 20) gives the rectangle 10, 20, 90, 33.
    MoveWindow(CRect(at.left, at.top, at.left + size.cx, at.top + size.cy + underline));
  }
  Invalidate();
}

void CLinkStatic::OnPaint(CDC& dc) {
  const CFont oldFont = dc.SelectObject(CFont(Font()));
  const int oldMode = dc.SetBkMode(TRANSPARENT);
  // Hovering wins over visited, and visited over the plain link colour.
  const COLORREF oldColour = dc.SetTextColor(m_bHovering ? GetHoverColour() : m_bVisited ? m_crVisited : m_crLink);
  dc.TextOut(0, 0, GetWindowText());
  dc.SetTextColor(oldColour);
  dc.SetBkMode(oldMode);
  dc.SelectObject(oldFont);
}

// Hovering follows the mouse's entering and leaving, so the link holds no
// capture that a dialog's other controls would miss.
void CLinkStatic::OnMouseMove(UINT, CPoint) {
  // Further moves inside the control change nothing, so they cause no repaint.
  if (m_bHovering) return;
  m_bHovering = true;
  Invalidate();
}

void CLinkStatic::OnMouseLeave() {
  // Leaving forgets the press: a button released after the mouse has come back is no click.
  m_bPressed = false;
  if (!m_bHovering) return;
  m_bHovering = false;
  Invalidate();
}

void CLinkStatic::OnLButtonDown(UINT, CPoint) { m_bPressed = true; }

void CLinkStatic::OnLButtonUp(UINT, CPoint point) {
  const bool clicked = m_bPressed && GetClientRect().PtInRect(point);
  // Cleared before OpenTarget, which may put up a message box, so no press is left pending while
  // that runs.
  m_bPressed = false;
  if (clicked) OpenTarget();
}

bool CLinkStatic::OpenTarget() {
  bool opened = false;
  std::string reason;
  if (IsWebAddress(m_strUrl)) {
    opened = OpenWebAddress(m_strUrl);
  } else if (IsMailAddress(m_strUrl)) {
    // The opener gets the address without its prefix.
    opened = OpenMailAddress(m_strUrl.substr(kMailto.size()));
  } else {
    reason = "只能打开以 http://、https:// 或 mailto: 开头的地址。";
  }
  if (opened) {
    SetVisited(true);
    return true;
  }
  // A reason still empty here means that the kind of address was accepted but the desktop did not
  // open it.
  if (reason.empty()) reason = "系统没有打开这个地址的程序。";
  MessageBeep(MB_ICONWARNING);
  // Both parts are UTF-8 up to this point and are converted together, once.
  AfxMessageBox(Utf8ToGb2312("无法打开超级链接:\n\n" + reason), MB_ICONWARNING | MB_TASKMODAL);
  return false;
}
