#pragma once
// The view's clipboard and object editing commands: cut, copy, paste and
// paste special of the text, of an object being edited or of the selected
// objects; delete; the picture and embedded-object inserts; the current
// cell's formula to the clipboard. Clipboard and dropped data come from any
// program: a bad object block pastes nothing and says so.

#include <memory>
#include <vector>

#include "platform/DragDrop.h"
#include "view/ViewCommandGroup.h"

class CBasicObj;

// Also the view's drop target: the view registers it with its window.
class CClipboardCommands : public CViewCommandGroup, public CDropTarget {
 public:
  using CViewCommandGroup::CViewCommandGroup;

  // Copy while Ctrl is held, else move.
  DWORD OnDragEnter(const CDataObject& data, DWORD keyState, CPoint pointPx) override;
  DWORD OnDragOver(const CDataObject& data, DWORD keyState, CPoint pointPx) override;
  void OnDragLeave() override {}
  // Objects centred on the point of the page under it, a bitmap as a
  // picture; plain text is not taken. Refused under protection.
  bool OnDrop(const CDataObject& data, DWORD effect, CPoint pointPx) override;
  // A drag of the selection out of the view while the left button is down
  // and nothing is being edited.
  void StartObjectDrag();

  void OnEditCut();
  void OnEditCopy();
  void OnEditPaste();
  // The format the user picks among those offered: objects even beside
  // text, formatted text, or only the plain text. Refused under protection.
  void OnEditPasteSpecial();
  void OnEditClear();
  void OnCopyFormula();

  // Objects or text of the data at the caret or the last press; an image as
  // a picture. True when something was added.
  bool PasteFromDataObject(const CDataObject& data);
  // The objects of a "Vexel Object" block, or none with the message shown
  // for a bad block. Empty for data without the format, or with plain text
  // unless `evenBesideText`.
  std::vector<std::unique_ptr<CBasicObj>> ReadObjects(const CDataObject& data, bool evenBesideText = false);
  // The pasted objects on the current page, moved by the offset, unlocked,
  // selected, one insert record.
  void AddPastedObjects(std::vector<std::unique_ptr<CBasicObj>> objects, CSize offset);

 private:
  bool CanCopy() const;
  bool CanPaste() const;
  void OnUpdateCopy(CCmdUI* cmdUI);
  void OnUpdatePaste(CCmdUI* cmdUI);
  void OnUpdatePasteSpecial(CCmdUI* cmdUI);
  // Objects with the union's top-left at the caret or the last press; the
  // selection tool after them. False for none.
  bool PasteObjectsAtCaret(std::vector<std::unique_ptr<CBasicObj>> objects);
  // The clipboard's text with no text tool current: a new text box at the
  // last press holding it. The flag is the text paste's.
  bool PasteTextAsFrame(int flag);
  // The one selected object sitting in text goes as its character.
  void DeleteInlineObject(CBasicObj& obj);
  // What may go: not absolutely locked, no band, not in text, its password given.
  void FilterDeletable();

  DECLARE_MESSAGE_MAP()
};
