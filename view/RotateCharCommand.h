#pragma once
// The rotated-character command: asks for the character and places it where
// the user last pressed or at the caret, one undo step.

#include "view/ViewCommandGroup.h"

class CRotateCharCommand : public CViewCommandGroup {
 public:
  using CViewCommandGroup::CViewCommandGroup;

  void OnInsertRotateChar();

 private:
  // The caret's point with the text tool (0, 0 without a caret object), else
  // the drawing tools' last press.
  CPoint InsertPoint() const;

  DECLARE_MESSAGE_MAP()
};
