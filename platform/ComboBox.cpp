/*
 * Holds the items and the selection itself and tells the back end, once there is one, after each
 * change.
 */
#include "platform/ComboBox.h"

#include "platform/WndBackend.h"

bool CComboBox::Create(DWORD style, const CRect& rect, CWnd* parent, UINT id) {
  ModifyStyle(0, style & CBS_DROPDOWNLIST);
  // CBS_DROPDOWNLIST (3) includes the bit of CBS_DROPDOWN (2), so the masked value is compared
  // whole; testing for 2 alone would make a list-only combo editable.
  SetBackend(CreateComboBoxBackend(*this, parent, (style & CBS_DROPDOWNLIST) == CBS_DROPDOWN));
  return CWnd::Create(style, rect, parent, id, std::string(), 0);
}

int CComboBox::AddString(const std::string& gbText) {
  m_items.push_back(gbText);
  Changed();
  return GetCount() - 1;
}

void CComboBox::ResetContent() {
  m_items.clear();
  m_nCurSel = CB_ERR;
  SetWindowText(std::string());
  Changed();
}

std::string CComboBox::GetLBText(int index) const {
  return index >= 0 && index < GetCount() ? m_items[size_t(index)] : std::string();
}

int CComboBox::SetCurSel(int index) {
  m_nCurSel = index >= 0 && index < GetCount() ? index : CB_ERR;
  // For CB_ERR the item text is empty, so deselecting clears the edit.
  SetWindowText(GetLBText(m_nCurSel));
  Changed();
  return m_nCurSel;
}

void CComboBox::OnUserSelect(int index) {
  if (SetCurSel(index) == CB_ERR) return;
  if (CWnd* notify = GetNotifyWindow())
    notify->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), CBN_SELCHANGE), LPARAM(this));
}

void CComboBox::Changed() {
  if (Backend() != nullptr) Backend()->ListContentChanged();
}
