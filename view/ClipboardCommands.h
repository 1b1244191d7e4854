#pragma once
// The view's clipboard and object editing commands: cut, copy, paste and
// paste special of the text, of an object being edited or of the selected
// objects; delete; the picture and embedded-object inserts; the current
// cell's formula to the clipboard. Clipboard and dropped data come from any
// program: a bad object block pastes nothing and says so.

#include <memory>
#include <vector>

#include "view/ViewCommandGroup.h"

class CBasicObj;
class CDataObject;

class CClipboardCommands : public CViewCommandGroup {
 public:
  using CViewCommandGroup::CViewCommandGroup;

  void OnEditCut();
  void OnEditCopy();
  void OnEditPaste();
  void OnEditClear();
  void OnCopyFormula();

  // Objects or text of the data at the caret or the last press; an image as
  // a picture. True when something was added.
  bool PasteFromDataObject(const CDataObject& data);
  // The objects of a "Vexel Object" block, or none with the message shown
  // for a bad block. Empty for data without the format or with plain text.
  std::vector<std::unique_ptr<CBasicObj>> ReadObjects(const CDataObject& data);
  // The pasted objects on the current page, moved by the offset, unlocked,
  // selected, one insert record.
  void AddPastedObjects(std::vector<std::unique_ptr<CBasicObj>> objects, CSize offset);

 private:
  bool CanCopy() const;
  bool CanPaste() const;
  void OnUpdateCopy(CCmdUI* cmdUI);
  void OnUpdatePaste(CCmdUI* cmdUI);
  // Plain text with no text tool current: a new text box at the last press holding it.
  bool PasteTextAsFrame(const CDataObject& data);
  // The one selected object sitting in text goes as its character.
  void DeleteInlineObject(CBasicObj& obj);
  // What may go: not absolutely locked, no band, not in text, its password given.
  void FilterDeletable();

  DECLARE_MESSAGE_MAP()
};
