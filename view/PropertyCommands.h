#pragma once
// The selected objects' property sheets and fill colour, and the commands
// that only state what they are: the table look's state, work not done here.

#include "view/ViewCommandGroup.h"

class CPropertyCommands : public CViewCommandGroup {
 public:
  using CViewCommandGroup::CViewCommandGroup;

  // The one selected object's own sheet; a chart's selected part in the
  // text-box sheet. Refused under protection; a sheet that changes nothing
  // leaves no undo step.
  void OnObjectProperties();
  // One object: its own sheet. Several: the lock and no-print settings of
  // all in one sheet of the first's.
  void OnOpenPropertyDialog();
  void OnFillColor();

 private:
  void OnNotDone();
  void OnUpdateOneSelected(CCmdUI* cmdUI);
  void OnUpdateAnySelected(CCmdUI* cmdUI);
  void OnUpdateFillColor(CCmdUI* cmdUI);
  void OnUpdateTableAutoFormat(CCmdUI* cmdUI);
  void ShowSharedSettings();

  DECLARE_MESSAGE_MAP()
};
