// Input that reaches a cell: check boxes and radio buttons, typing, keys,
// the clipboard, and the caret and selection slots. A cell holding embedded
// objects passes input to the selected one; a refused cell takes none.

#include <memory>

#include "model/ObjectClipboard.h"
#include "model/ObjectList.h"
#include "model/UndoManager.h"
#include "model/VexelData.h"
#include "model/ViewServices.h"
#include "platform/ArchiveException.h"
#include "platform/Profile.h"
#include "platform/VirtualKeys.h"
#include "table/TableCell.h"
#include "table/TableEditSupport.h"
#include "table/TableFrame.h"
#include "table/TableRC.h"
#include "text/RotateRow.h"
#include "text/TextFrame.h"

namespace {

// The check box's hit square around the cell's middle, in 0.1 mm.
constexpr int kHitLeft = 18;
// With the other three margins this gives a square 35 wide and 35 high, the same side as the box
// that is drawn.
constexpr int kHitTop = 17;
constexpr int kHitRight = 17;
constexpr int kHitBottom = 18;
constexpr int kDefaultMoveStep = 2;
// What a Delete key sent to an active embedded object carries.
constexpr UINT kDeleteRepeat = 1;
constexpr UINT kDeleteFlags = 339;

// The one selected embedded object while it is being edited.
CBasicObj* ActiveSelected(const CBasicObj& cell) {
  // With several objects selected the answer is null even if one of them is being edited, so
  // callers then treat the selection as whole objects.
  CBasicObj* selected = cell.ChildSelection().size() == 1 ? cell.GetSelChild() : nullptr;
  return selected != nullptr && selected->IsActive() ? selected : nullptr;
}

}  // namespace

bool CTableCell::IsInputRefused(CViewServices* view) const {
  // A lock refuses input in every mode. A formula refuses it only while a protected form is being
  // filled in, and never without a view.
  if (GetLock() != 0) return true;
  return !GetFormula().empty() && view != nullptr && view->GetProtectMode() == kProtectFormFill;
}

// ---- check boxes and radio buttons ----

CRect CTableCell::GetCheckHitRect() const {
  // The square is relative to the cell's top-left corner, so a point must be made relative before
  // it is tested. A cell of 200 by 60 gives (82, 13, 117, 48).
  const int midX = m_rect.Width() / 2;
  const int midY = m_rect.Height() / 2;
  return CRect(midX - kHitLeft, midY - kHitTop, midX + kHitRight, midY + kHitBottom);
}

void CTableCell::ToggleCheck(CViewServices* view) {
  // The group is cleared before this button is set; the other way round, the clearing could take
  // away the new check as well. A radio button outside a table is simply checked.
  if (GetKind() == kCellRadio) {
    // The pressed button always ends checked.
    if (CTableFrame* table = GetTable()) table->ClearRadioGroup(view, GetRadioGroup());
    SetCheckState(1);
  } else {
    // Any state other than 1 turns into 1, so a stray value becomes checked on the first click.
    SetCheckState(GetCheckState() == 1 ? 0 : 1);
  }
}

// ---- typing and keys ----

void CTableCell::InsertText(CViewServices* view, std::string text, UINT repeat, UINT flags) {
  if (IsInputRefused(view)) return;
  if (!HasChildren()) {
    CTextObj::InsertText(view, std::move(text), repeat, flags);
    return;
  }
  if (CBasicObj* active = ActiveSelected(*this)) {
    active->InsertText(view, std::move(text), repeat, flags);
    return;
  }
  // The cell holds objects but none takes the typing. An active cell puts the text into a new
  // object of its own; an inactive one drops it.
  if (IsActive()) InsertBesideObjects(view, text, repeat, flags);
}

void CTableCell::InsertBesideObjects(CViewServices* view, const std::string& text, UINT repeat, UINT flags) {
  // The cell takes ownership in AddChild. The raw pointer is kept because row is empty after the
  // move, while the object itself stays where it is.
  auto row = std::make_unique<CRotateRow>(view, CRect());
  CRotateRow* added = row.get();
  // The row is made active and its caret set before the text goes in, as InsertText is an editing
  // call that works at the caret.
  added->SetActive(view, 1);
  added->SetCaret(TextPos{0, 0, 0});
  added->InsertText(view, text, repeat, flags);
  added->RefreshCaret(view);
  AddChild(std::move(row));
  if (view != nullptr) view->SetModified();
  // Selecting the row lets ActiveSelected find it, so that the next characters go into this row
  // and do not start another, as long as it is active and the only one selected.
  SelectChild(view, added, 0);
  if (CUndoManager* undo = TableUndoOf(view)) undo->RecordInsertDelete(UndoMode::NewEdit, {added});
  if (view != nullptr) view->InvalidateObject(this, 0);
}

void CTableCell::OnKeyDown(CViewServices* view, UINT key, UINT repeat, UINT flags) {
  if (IsInputRefused(view)) return;
  CBasicObj* selected = GetSelChild();
  if (selected == nullptr) {
    // A cell with embedded objects but none selected ignores keys.
    if (!HasChildren()) CTextObj::OnKeyDown(view, key, repeat, flags);
    return;
  }
  // An object being edited gets every key, so here the arrows and Delete work on its content and
  // do not move or remove the object.
  if (CBasicObj* active = ActiveSelected(*this)) {
    active->OnKeyDown(view, key, repeat, flags);
    return;
  }
  int dx = 0;
  int dy = 0;
  const int step = GetSettingInt("MoveStep", kDefaultMoveStep);
  switch (key) {
    case VK_BACK:
    case VK_DELETE:
      DeleteSelectedObjects(view);
      return;
    case VK_LEFT: dx = -step; break;
    case VK_RIGHT: dx = step; break;
    case VK_UP: dy = -step; break;
    case VK_DOWN: dy = step; break;
    // Other keys leave here, before an empty move could be recorded for undo.
    default: return;
  }
  // The selection is copied, so the record and the move work on the same list whatever happens to
  // the selection meanwhile.
  const std::vector<CBasicObj*> moved = ChildSelection();
  if (CUndoManager* undo = TableUndoOf(view)) {
    const int page = GetPageIndex();
    // The offsets are recorded negated, as the shift that takes the objects back: with a step of
    // 2, VK_RIGHT gives dx = 2 and records -2. The page is the same on both sides because the
    // objects stay in this cell.
    undo->RecordMove(UndoMode::NewEdit, moved, -dx, -dy, page, page);
  }
  MoveObjects(view, moved, dx, dy);
}

void CTableCell::DeleteSelectedObjects(CViewServices* view) {
  // OnKeyDown has already asked about refusal, but a direct call must obey the same rule. An empty
  // selection leaves before anything is recorded or marked modified.
  if (IsInputRefused(view) || ChildSelection().empty()) return;
  if (CBasicObj* active = ActiveSelected(*this)) {
    active->OnKeyDown(view, VK_DELETE, kDeleteRepeat, kDeleteFlags);
    return;
  }
  // The deleted objects come back as owned pointers. The undo record takes them over; without an
  // undo manager they are destroyed when this method ends.
  std::vector<std::unique_ptr<CBasicObj>> removed = DeleteSelChildren(view);
  if (CUndoManager* undo = TableUndoOf(view)) {
    // What the record does not keep is destroyed here.
    (void)undo->RecordInsertDelete(UndoMode::NewEdit, std::move(removed));
  }
  if (view != nullptr) {
    view->SetModified();
    view->InvalidateObject(this, 0);
  }
}

// ---- the clipboard ----

void CTableCell::Copy(CViewServices* view) {
  // Copying changes nothing in the cell, so a refused cell still allows it. A cell that holds
  // objects with none selected copies nothing, not even its own text.
  if (CBasicObj* active = ActiveSelected(*this)) {
    active->Copy(view);
  } else if (!ChildSelection().empty()) {
    PutObjectsOnClipboard(std::vector<const CBasicObj*>(ChildSelection().begin(), ChildSelection().end()));
  } else if (!HasChildren()) {
    CTextObj::Copy(view);
  }
}

void CTableCell::Cut(CViewServices* view) {
  if (IsInputRefused(view)) return;
  if (CBasicObj* active = ActiveSelected(*this)) {
    active->Cut(view);
  } else if (!ChildSelection().empty()) {
    // The clipboard must be filled before the deletion, which takes the objects out of the cell
    // and its selection.
    PutObjectsOnClipboard(std::vector<const CBasicObj*>(ChildSelection().begin(), ChildSelection().end()));
    std::vector<std::unique_ptr<CBasicObj>> removed = DeleteSelChildren(view);
    if (CUndoManager* undo = TableUndoOf(view)) (void)undo->RecordInsertDelete(UndoMode::NewEdit, std::move(removed));
    if (view != nullptr) {
      view->SetModified();
      view->InvalidateObject(this, 0);
    }
  } else if (!HasChildren()) {
    CTextObj::Cut(view);
  }
}

void CTableCell::Paste(CViewServices* view, int flag) {
  if (IsInputRefused(view)) return;
  if (CBasicObj* active = ActiveSelected(*this)) {
    active->Paste(view, flag);
    return;
  }
  // The old selection goes first, so that only pasted objects are selected afterwards. It is
  // cleared even if the clipboard turns out to hold none.
  SelectChild(view, nullptr, 0);
  std::vector<std::unique_ptr<CBasicObj>> pasted;
  try {
    GetObjectsFromClipboard(view, &pasted);
  } catch (const CArchiveException&) {
    // Another program's corrupt block pastes nothing.
    pasted.clear();
  }
  if (!pasted.empty()) {
    std::vector<CBasicObj*> added;
    for (auto& obj : pasted) {
      obj->SetLock(kClearLock);
      // The raw pointer must be taken before the move into AddChild, which leaves obj empty. The
      // list then serves the selection and a single undo record for the whole paste.
      added.push_back(obj.get());
      AddChild(std::move(obj));
      SelectChild(view, added.back(), 1);
    }
    if (CUndoManager* undo = TableUndoOf(view)) undo->RecordInsertDelete(UndoMode::NewEdit, added);
    if (view != nullptr) {
      view->InvalidateObject(this, 0);
      view->SetModified();
    }
  } else if (!HasChildren()) {
    // Reached only when no objects came from the clipboard and the cell holds none, so text is
    // never pasted into the cell's own text beside objects.
    CTextObj::Paste(view, flag);
  }
}

// ---- caret and selection ----

CBasicObj* CTableCell::SelectedTextBox() const {
  // Null when nothing or more than one object is selected, and also, through the cast, when the
  // one object is not a text frame.
  if (ChildSelection().size() != 1) return nullptr;
  return dynamic_cast<CTextFrame*>(ChildSelection().front());
}

bool CTableCell::ForwardCaretSlot(CViewServices* view, void (CBasicObj::*slot)(CViewServices*)) {
  // False means that the caller must act on the cell's own text. True means the call is settled,
  // even if no text box was selected and nothing happened, so the text behind embedded objects is
  // left alone.
  if (!HasChildren()) return false;
  if (CBasicObj* box = SelectedTextBox()) (box->*slot)(view);
  return true;
}

void CTableCell::ExtendSelLeft(CViewServices* view) {
  if (!ForwardCaretSlot(view, &CBasicObj::ExtendSelLeft)) CTextObj::ExtendSelLeft(view);
}
void CTableCell::ExtendSelRight(CViewServices* view) {
  if (!ForwardCaretSlot(view, &CBasicObj::ExtendSelRight)) CTextObj::ExtendSelRight(view);
}
void CTableCell::ExtendSelUp(CViewServices* view) {
  if (!ForwardCaretSlot(view, &CBasicObj::ExtendSelUp)) CTextObj::ExtendSelUp(view);
}
void CTableCell::ExtendSelDown(CViewServices* view) {
  if (!ForwardCaretSlot(view, &CBasicObj::ExtendSelDown)) CTextObj::ExtendSelDown(view);
}
void CTableCell::ExtendSelToBegin(CViewServices* view) {
  if (!ForwardCaretSlot(view, &CBasicObj::ExtendSelToBegin)) CTextObj::ExtendSelToBegin(view);
}
void CTableCell::ExtendSelToEnd(CViewServices* view) {
  if (!ForwardCaretSlot(view, &CBasicObj::ExtendSelToEnd)) CTextObj::ExtendSelToEnd(view);
}
void CTableCell::ExtendSelToLineStart(CViewServices* view) {
  if (!ForwardCaretSlot(view, &CBasicObj::ExtendSelToLineStart)) CTextObj::ExtendSelToLineStart(view);
}
void CTableCell::ExtendSelToLineEnd(CViewServices* view) {
  if (!ForwardCaretSlot(view, &CBasicObj::ExtendSelToLineEnd)) CTextObj::ExtendSelToLineEnd(view);
}
void CTableCell::SelectAll(CViewServices* view) {
  if (!ForwardCaretSlot(view, &CBasicObj::SelectAll)) CTextObj::SelectAll(view);
}

void CTableCell::RefreshCaret(CViewServices* view) {
  // A selected object that is not a text box ends the call with the caret untouched.
  if (!ChildSelection().empty()) {
    if (auto* box = dynamic_cast<CTextObj*>(SelectedTextBox())) box->RefreshCaret(view);
    return;
  }
  // In an active cell with objects but none selected, the caret goes back to the start of the text
  // before it is refreshed.
  if (IsActive() && HasChildren()) SetCaret(TextPos{0, 0, 0});
  CTextObj::RefreshCaret(view);
}

void CTableCell::DrawSelection(CViewServices* view, int flag) {
  // When an object is selected but has no selection inside it, nothing is drawn, because the cell
  // then has children and the second branch is skipped too.
  if (CBasicObj* selected = GetSelChild(); selected != nullptr && selected->HasSelection()) {
    selected->DrawSelection(view, flag);
  } else if (!HasChildren()) {
    CTextObj::DrawSelection(view, flag);
  }
}

void CTableCell::PaintSelection(CViewServices* view, CDC& dc) {
  // The choice of target is the same as in DrawSelection and must stay so, or the two would show
  // different selections.
  if (CBasicObj* selected = GetSelChild(); selected != nullptr && selected->HasSelection()) {
    selected->PaintSelection(view, dc);
  } else if (!HasChildren()) {
    CTextObj::PaintSelection(view, dc);
  }
}

bool CTableCell::HasSelection() const {
  // The selected object's answer is final: a no from it does not fall back to the cell's own text.
  if (const CBasicObj* selected = GetSelChild()) return selected->HasSelection();
  if (HasChildren()) return false;
  return CTextObj::HasSelection();
}
