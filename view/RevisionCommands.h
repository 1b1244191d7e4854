#pragma once
// The view's revision commands: revision marking on and off, and the
// modeless review dialog, of which the view keeps at most one.

#include "dialogs/CheckEmendDlg.h"
#include "view/ViewCommandGroup.h"

class CRevisionCommands : public CViewCommandGroup {
 public:
  using CViewCommandGroup::CViewCommandGroup;

  // Revision marking of the document on or off; the item is checked while on.
  void OnTrackRevisions();
  void OnUpdateTrackRevisions(CCmdUI* cmdUi);
  // Opens the review dialog unless the view has one open.
  void OnCheckEmends();
  // The open review dialog, null when none.
  CCheckEmendDlg* GetCheckEmendDlg() { return m_checkEmendDlg.Get(); }

 private:
  CCheckEmendDlgSlot m_checkEmendDlg;

  DECLARE_MESSAGE_MAP()
};
