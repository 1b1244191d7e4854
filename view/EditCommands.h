#pragma once
// The view's editing commands: the text tool's selection and caret commands
// that keys become, the table keys of a table being edited, and undo and redo.

#include "view/ViewCommandGroup.h"

class CTextTool;

class CEditCommands : public CViewCommandGroup {
 public:
  using CViewCommandGroup::CViewCommandGroup;

  // The text tool's selection and caret commands; nothing outside text mode.
  void OnTextCommand(UINT id);
  // Shift+Tab, Alt+Home, End, PageUp, PageDown for the table being edited.
  void OnTableKey(UINT id);
  void OnEditUndo();
  void OnEditRedo();
  void OnUpdateEditUndo(CCmdUI* cmdUI);
  void OnUpdateEditRedo(CCmdUI* cmdUI);

 private:
  CTextTool* TextTool() const;
  // The same keys for the first selected object while it is being edited.
  void OnObjectCommand(UINT id);

  DECLARE_MESSAGE_MAP()
};
