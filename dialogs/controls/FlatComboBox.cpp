/*
 * Paints the closed box of drop-down lists and gives the flat kind a border that follows the
 * mouse. The base class stores no entries: its list calls go to the owning dialog under the
 * control's id. Its painting ends with DrawBorder, a hook that does nothing in the base and that
 * the flat class uses to cover the sunken edge. Mouse events move the flat class between three
 * border states, and one file-wide pointer, released on closing and destruction, keeps a second
 * combo from turning hot meanwhile.
 */
#include "dialogs/controls/FlatComboBox.h"

#include "dialogs/controls/PickerPopup.h"
#include "platform/DC.h"
#include "platform/Dialog.h"
#include "platform/Edges.h"
#include "platform/Gdi.h"
#include "platform/SystemMetrics.h"

IMPLEMENT_DYNAMIC(CPaintedComboBox, CDialogControl)
IMPLEMENT_DIALOG_CONTROL(CFlatComboBox, CPaintedComboBox)

namespace {
constexpr int kClosedHeightDlu = 12;
// The flat combo showing the hot border, if any.
const CFlatComboBox* g_pHotCombo = nullptr;

// The top and left lines stop one pixel short, so the top-right and bottom-left corners take the
// bottom-right colour. In a 10 by 6 rectangle the top line is 9 wide and the bottom one 10.
void Frame(CDC& dc, const CRect& r, COLORREF topLeft, COLORREF bottomRight) {
  dc.FillSolidRect(r.left, r.top, r.Width() - 1, 1, topLeft);
  dc.FillSolidRect(r.left, r.top, 1, r.Height() - 1, topLeft);
  dc.FillSolidRect(r.right - 1, r.top, 1, r.Height(), bottomRight);
  dc.FillSolidRect(r.left, r.bottom - 1, r.Width(), 1, bottomRight);
}
}  // namespace

// The data goes to the index the dialog returns, not to the last one, as a sorting list may insert
// the text anywhere.
int CPaintedComboBox::AddString(const std::string& text, uint64_t data) {
  const int index = GetDialog()->AddString(GetDlgCtrlID(), text);
  GetDialog()->SetItemData(GetDlgCtrlID(), index, data);
  return index;
}

int CPaintedComboBox::GetCount() const { return GetDialog()->GetCount(GetDlgCtrlID()); }
int CPaintedComboBox::GetCurSel() const { return GetDialog()->GetCurSel(GetDlgCtrlID()); }
void CPaintedComboBox::SetCurSel(int index) { GetDialog()->SetCurSel(GetDlgCtrlID(), index); }
uint64_t CPaintedComboBox::GetItemData(int index) const { return GetDialog()->GetItemData(GetDlgCtrlID(), index); }
bool CPaintedComboBox::IsDroppedDown() const { return GetDialog()->GetDroppedState(GetDlgCtrlID()); }

// Entries added without data carry 0, so a search for 0 finds the first of those too.
int CPaintedComboBox::FindItemData(uint64_t data) const {
  for (int i = 0; i < GetCount(); ++i)
    if (GetItemData(i) == data) return i;
  return -1;
}

void CPaintedComboBox::OnCreate() {
  CRect r = GetWindowRect();
  r.bottom = r.top + GetDialog()->MapDialogRect(CRect(0, 0, 0, kClosedHeightDlu)).Height();
  MoveWindow(r);
}

void CPaintedComboBox::SelectItemData(uint64_t data) {
  // The test keeps -1 away from SetCurSel, so unknown data leaves the present selection standing.
  if (const int index = FindItemData(data); index >= 0) SetCurSel(index);
}

// With nothing selected, `code` is untouched and no message goes out. Otherwise `code` is written
// before the message is sent, so a handler that reads it sees the new choice. Data is cut to 16
// bits: 0x12345 is reported as 0x2345.
bool CPaintedComboBox::ReportChoice(uint16_t& code, UINT message) {
  if (GetCurSel() < 0) return false;
  code = uint16_t(GetItemData(GetCurSel()));
  GetDialog()->SendMessage(message, code, GetDlgCtrlID());
  return true;
}

int CPaintedComboBox::DropButtonWidth() { return GetSystemMetrics(SM_CXHTHUMB); }

void CPaintedComboBox::OnPaint(CDC& dc) {
  const bool enabled = IsWindowEnabled();
  CRect inside = GetClientRect();
  // BF_ADJUST shrinks `inside` to what the edge leaves free; the field and the button are both
  // measured from that.
  DrawEdge(dc, inside, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  CRect field(inside.left, inside.top, inside.right - DropButtonWidth(), inside.bottom);
  dc.FillSolidRect(field, GetSysColor(enabled ? COLOR_WINDOW : COLOR_BTNFACE));
  field.DeflateRect(1, 1);
  DrawBoxItem(dc, field);
  // The field has been shrunk by one pixel, so adding one to its right side finds the button's
  // left edge again.
  DrawScrollDownArrow(dc, CRect(field.right + 1, inside.top, inside.right, inside.bottom), IsDroppedDown(), !enabled);
  DrawBorder(dc);
}

void CPaintedComboBox::DrawBoxItem(CDC& dc, const CRect& field) {
  const bool focused = HasFocus() && !IsDroppedDown() && IsWindowEnabled();
  const UINT state = ODS_COMBOBOXEDIT | (focused ? ODS_SELECTED | ODS_FOCUS : 0);
  // Lists that draw their own items do so here too, told by ODS_COMBOBOXEDIT that it is the closed
  // box. The call is made even with no selection, with index -1.
  if (DrawsListItems()) {
    DrawListItemAt(dc, GetCurSel(), field, state);
    return;
  }
  const int index = GetCurSel();
  // Filled before the index test, so a focused box shows its highlight even when nothing is
  // chosen.
  if (focused) dc.FillSolidRect(field, GetSysColor(COLOR_HIGHLIGHT));
  if (index < 0) return;
  const std::string text = GetDialog()->GetLBText(GetDlgCtrlID(), index);
  dc.SelectObject(CFont(PickerMessageFont()));
  const int oldMode = dc.SetBkMode(TRANSPARENT);
  const COLORREF oldColour = dc.SetTextColor(
      GetSysColor(!IsWindowEnabled() ? COLOR_GRAYTEXT : focused ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  dc.TextOut(field.left + 2, field.top + (field.Height() - dc.GetTextExtent(text).cy) / 2, text);
  dc.SetTextColor(oldColour);
  dc.SetBkMode(oldMode);
}

void CPaintedComboBox::DrawBorder(CDC&) {}

// ---- the flat combo ----

CFlatComboBox::~CFlatComboBox() { LetGoOfHot(); }

// The object may outlive its window. Were the pointer still set, OnMouseMove would return early in
// every other flat combo and none could turn hot.
void CFlatComboBox::OnDialogClosing() { LetGoOfHot(); }

bool CFlatComboBox::IsAnyHot() { return g_pHotCombo != nullptr; }

// Clears the pointer only when it is this combo's, so one being destroyed does not take the hot
// state from another.
void CFlatComboBox::LetGoOfHot() {
  if (g_pHotCombo == this) g_pHotCombo = nullptr;
}

void CFlatComboBox::SetBorder(EBorder border) {
  if (border == m_border) return;
  m_border = border;
  Invalidate();
}

void CFlatComboBox::OnMouseMove(UINT, CPoint) {
  if (m_bDown || g_pHotCombo != nullptr) return;
  g_pHotCombo = this;
  SetBorder(EBorder::kHot);
}

void CFlatComboBox::OnMouseLeave() {
  if (g_pHotCombo == this) LetGoOfHot();
  // While the button is held the border stays as it is; OnLButtonUp flattens it later.
  if (!m_bDown) SetBorder(EBorder::kFlat);
}

void CFlatComboBox::OnLButtonDown(UINT, CPoint) {
  m_bDown = true;
  // Only a combo that was hot turns sunken. Giving up the hot state here lets the next move after
  // the release claim it again.
  if (g_pHotCombo == this) {
    LetGoOfHot();
    SetBorder(EBorder::kSunken);
  }
}

void CFlatComboBox::OnLButtonUp(UINT, CPoint) {
  m_bDown = false;
  SetBorder(EBorder::kFlat);
}

void CFlatComboBox::DrawBorder(CDC& dc) {
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
  const bool enabled = IsWindowEnabled();
  CRect r = GetClientRect();
  if (m_border == EBorder::kFlat)
    Frame(dc, r, face, face);
  else
    Frame(dc, r, shadow, light);
  r.DeflateRect(1, 1);
  // This second ring and the one before it cover the two-pixel sunken edge that OnPaint drew.
  Frame(dc, r, enabled ? face : light, enabled ? face : light);
  r.DeflateRect(1, 1);
  CRect button(r.right - DropButtonWidth(), r.top, r.right, r.bottom);
  // Two rings in the face colour wipe the drop button's own edge but leave its arrow; the switch
  // below then draws the edge for the current state.
  Frame(dc, button, face, face);
  CRect inner = button;
  inner.DeflateRect(1, 1);
  Frame(dc, inner, face, face);
  if (!enabled) return;
  switch (m_border) {
    case EBorder::kFlat: Frame(dc, button, light, light); break;
    case EBorder::kHot: Frame(dc, button, light, shadow); break;
    case EBorder::kSunken:
      button.OffsetRect(1, 1);
      Frame(dc, button, shadow, light);
      break;
  }
}
