#pragma once
// The view's seal commands: inserting a round or a square seal, editing the
// selected round seal, and the seal password of the selected object.

#include "view/ViewCommandGroup.h"

class CSealCommands : public CViewCommandGroup {
 public:
  using CViewCommandGroup::CViewCommandGroup;

  // A new round seal at the insertion point, one undo record, then its dialog.
  void OnInsertRoundSeal();
  // A new square seal at the insertion point, formatted as a red stamp; one undo record.
  void OnInsertSquareSeal();
  // The first selected round seal in its dialog, after its edit password; one undo record.
  void OnEditSeal();
  // The first selected object's seal password in the set-password dialog.
  void OnSetSealPassword();

  DECLARE_MESSAGE_MAP()
};
