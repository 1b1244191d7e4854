#pragma once
// The rotated-character command: asks for the character and places it where
// the user last pressed or at the caret, one undo step.

#include "view/ViewCommandGroup.h"

class CRotateCharCommand : public CViewCommandGroup {
 public:
  using CViewCommandGroup::CViewCommandGroup;

  void OnInsertRotateChar();

 private:
  DECLARE_MESSAGE_MAP()
};
