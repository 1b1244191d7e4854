#pragma once
// The format commands that ask first: the text colour through the colour
// dialog, the font sheet, the paragraph dialogs and the auto instruction,
// over the text selection or the selected objects. Each change is one undo
// step, taken only on OK, so that a cancelled dialog leaves nothing.

#include "view/ViewCommandGroup.h"

class CFormatDialogs : public CViewCommandGroup {
 public:
  using CViewCommandGroup::CViewCommandGroup;

  void OnTextColor();
  void OnFontDialog();
  void OnParagraphDialog();
  void OnAutoCommand();

 private:
  void TextParagraphDialog();
  void ObjectParagraphDialog();
  void TakeFocusBack();

  DECLARE_MESSAGE_MAP()
};
