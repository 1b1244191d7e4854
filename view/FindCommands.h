#pragma once
// The view's find and replace commands: each opens its modeless dialog, one
// of each a view, or brings the open one forward for the selected object.

#include "dialogs/FindDlg.h"
#include "platform/ModelessDialogSlot.h"
#include "view/ViewCommandGroup.h"

class CFindCommands : public CViewCommandGroup {
 public:
  using CViewCommandGroup::CViewCommandGroup;

  void OnFind();
  void OnReplace();
  // The open dialogs, null when none.
  CFindDlg* GetFindDlg() { return m_find.Get(); }
  CReplaceDlg* GetReplaceDlg() { return m_replace.Get(); }

 private:
  template <class Dialog>
  void Open(CModelessDialogSlot<Dialog>& slot);

  CModelessDialogSlot<CFindDlg> m_find;
  CModelessDialogSlot<CReplaceDlg> m_replace;

  DECLARE_MESSAGE_MAP()
};
