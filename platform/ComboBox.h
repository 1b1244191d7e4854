#pragma once
// A combo box control, as a tool bar holds one: a list of items, the chosen
// one, and for an editable combo the text of its edit (the window text). A
// choice by the user selects the item, takes its text and tells the notify
// window (the parent unless set) WM_COMMAND (id, CBN_SELCHANGE) with lParam
// this control; code that selects (SetCurSel) tells nobody, as the system's
// combo box does.

#include <string>
#include <vector>

#include "platform/Dialog.h"
#include "platform/Wnd.h"

inline constexpr DWORD CBS_DROPDOWN = 0x0002;      // editable
inline constexpr DWORD CBS_DROPDOWNLIST = 0x0003;  // a list only
inline constexpr int CB_ERR = -1;

class CComboBox : public CWnd {
 public:
  // style CBS_DROPDOWN or CBS_DROPDOWNLIST, with the window styles.
  bool Create(DWORD style, const CRect& rect, CWnd* parent, UINT id);
  bool IsEditable() const { return (GetStyle() & CBS_DROPDOWNLIST) == CBS_DROPDOWN; }

  // Items are GB2312 text. AddString answers the new item's index.
  int AddString(const std::string& gbText);
  void ResetContent();
  int GetCount() const { return int(m_items.size()); }
  // The item's text; empty for an index out of range.
  std::string GetLBText(int index) const;
  // CB_ERR when none is chosen.
  int GetCurSel() const { return m_nCurSel; }
  // Selects the item (CB_ERR or an index out of range: none) and shows its
  // text in the edit; answers CB_ERR when nothing is selected then.
  int SetCurSel(int index);

  void SetNotifyWindow(CWnd* wnd) { m_pNotify = wnd; }
  CWnd* GetNotifyWindow() const { return m_pNotify != nullptr ? m_pNotify : GetParent(); }

  // From the back end: the user chose the item.
  void OnUserSelect(int index);

 private:
  void Changed();
  std::vector<std::string> m_items;
  int m_nCurSel = CB_ERR;
  CWnd* m_pNotify = nullptr;
};
