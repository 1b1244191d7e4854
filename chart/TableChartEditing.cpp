// The chart's parts on the clipboard, moved by the arrow keys, and the
// selection and caret commands handed to the part being edited.

#include <vector>

#include "chart/TableChart.h"
#include "model/ObjectClipboard.h"
#include "model/ObjectList.h"
#include "model/UndoManager.h"
#include "model/ViewServices.h"
#include "platform/ArchiveException.h"
#include "platform/Profile.h"

namespace {

// The four values are the Windows virtual-key codes of the arrow keys, so a key message's code can
// be compared directly.
constexpr UINT kKeyLeft = 37;
constexpr UINT kKeyUp = 38;
constexpr UINT kKeyRight = 39;
constexpr UINT kKeyDown = 40;
// The step used when the MoveStep setting gives none.
constexpr int kDefaultMoveStep = 2;

// Through the view, which asks the use password of a sealed part first.
bool CopyParts(CViewServices* view, const std::vector<CBasicObj*>& parts) {
  // The result tells whether the parts reached the clipboard; Cut depends on it before it deletes.
  if (view != nullptr) return view->CopyObjectsToClipboard(parts);
  return PutObjectsOnClipboard(std::vector<const CBasicObj*>(parts.begin(), parts.end()));
}

}  // namespace

// Tells a part that is being edited from one that is merely selected. Cut and Copy go into an
// active part and otherwise treat the selected parts as whole objects.
CBasicObj* CTableChart::ActivePart() const {
  CBasicObj* part = GetSelChild();
  return part != nullptr && part->IsActive() ? part : nullptr;
}

void CTableChart::MoveSelectedParts(CViewServices* view, UINT key) {
  const int step = GetSettingInt("MoveStep", kDefaultMoveStep);
  int dx = 0;
  int dy = 0;
  switch (key) {
    case kKeyLeft: dx = -step; break;
    case kKeyRight: dx = step; break;
    case kKeyUp: dy = -step; break;
    case kKeyDown: dy = step; break;
    // Any other key leaves before something is recorded or moved.
    default: return;
  }
  if (ChildSelection().empty()) return;
  // A copy of the selection, so that the record and the move work on the same parts even if the
  // selection changes meanwhile.
  const std::vector<CBasicObj*> moved = ChildSelection();
  // The record holds the way back: with a step of 2, the left key moves by (-2, 0) and records (2,
  // 0).
  if (view != nullptr) view->UndoManager().RecordMove(UndoMode::NewEdit, moved, -dx, -dy, 0, 0);
  MoveObjects(view, moved, dx, dy);
}

// ---- the clipboard ----

void CTableChart::Cut(CViewServices* view) {
  if (CBasicObj* part = ActivePart()) {
    part->Cut(view);
    return;
  }
  if (ChildSelection().empty()) return;
  // Parts that did not reach the clipboard are not deleted either.
  if (!CopyParts(view, ChildSelection())) return;
  // The removed parts are now owned here. With a view they pass on to the undo record; without one
  // they are destroyed when the method returns.
  std::vector<std::unique_ptr<CBasicObj>> removed = DeleteSelChildren(view);
  if (view != nullptr) {
    (void)view->UndoManager().RecordInsertDelete(UndoMode::NewEdit, std::move(removed));
    view->SetModified();
  }
  Repaint(view);
}

void CTableChart::Copy(CViewServices* view) {
  if (CBasicObj* part = ActivePart()) {
    part->Copy(view);
    return;
  }
  // The result can be ignored here, as nothing is deleted after a copy.
  if (!ChildSelection().empty()) CopyParts(view, ChildSelection());
}

void CTableChart::Paste(CViewServices* view, int flag) {
  if (CBasicObj* part = GetSelChild()) {
    // A part that is selected but not being edited takes no paste, and the chart adds nothing
    // either: new parts come in only when GetSelChild gives none.
    if (part->IsActive()) part->Paste(view, flag);
    return;
  }
  std::vector<std::unique_ptr<CBasicObj>> pasted;
  try {
    GetObjectsFromClipboard(view, &pasted);
  } catch (const CArchiveException&) {
    // Another program's unreadable block pastes nothing and changes nothing.
    return;
  }
  if (pasted.empty()) return;
  for (auto& obj : pasted) {
    // The plain pointer is taken first because obj is empty once AddChild has taken it over, and
    // SelectChild still needs the part.
    CBasicObj* added = obj.get();
    AddChild(std::move(obj));
    SelectChild(view, added, 1);
  }
  if (view != nullptr) {
    // The record takes its parts from the selection, so it has to follow the loop that selects the
    // pasted ones.
    view->UndoManager().RecordInsertDelete(UndoMode::NewEdit, ChildSelection());
    view->SetModified();
  }
  Repaint(view);
}

// ---- the part being edited ----

void CTableChart::DrawSelection(CViewServices* view, int flag) {
  // Being selected is enough for drawing, whereas the commands below need an active part.
  if (CBasicObj* part = GetSelChild()) part->DrawSelection(view, flag);
}

void CTableChart::PaintSelection(CViewServices* view, CDC& dc) {
  if (CBasicObj* part = GetSelChild()) part->PaintSelection(view, dc);
}

// Calls the given command on the active part and drops it when there is none. The pointer type
// fits commands that take just the view; StepFontSize has a second argument and so makes the same
// test itself.
void CTableChart::ForwardToActive(CViewServices* view, void (CBasicObj::*command)(CViewServices*)) {
  if (CBasicObj* part = ActivePart()) (part->*command)(view);
}

void CTableChart::ExtendSelLeft(CViewServices* view) { ForwardToActive(view, &CBasicObj::ExtendSelLeft); }
void CTableChart::ExtendSelRight(CViewServices* view) { ForwardToActive(view, &CBasicObj::ExtendSelRight); }
void CTableChart::ExtendSelUp(CViewServices* view) { ForwardToActive(view, &CBasicObj::ExtendSelUp); }
void CTableChart::ExtendSelDown(CViewServices* view) { ForwardToActive(view, &CBasicObj::ExtendSelDown); }
void CTableChart::ExtendSelToBegin(CViewServices* view) { ForwardToActive(view, &CBasicObj::ExtendSelToBegin); }
void CTableChart::ExtendSelToEnd(CViewServices* view) { ForwardToActive(view, &CBasicObj::ExtendSelToEnd); }
void CTableChart::ExtendSelToLineStart(CViewServices* view) { ForwardToActive(view, &CBasicObj::ExtendSelToLineStart); }
void CTableChart::ExtendSelToLineEnd(CViewServices* view) { ForwardToActive(view, &CBasicObj::ExtendSelToLineEnd); }
void CTableChart::SelectAll(CViewServices* view) { ForwardToActive(view, &CBasicObj::SelectAll); }
void CTableChart::MoveToBegin(CViewServices* view) { ForwardToActive(view, &CBasicObj::MoveToBegin); }
void CTableChart::MoveToEnd(CViewServices* view) { ForwardToActive(view, &CBasicObj::MoveToEnd); }

void CTableChart::StepFontSize(CViewServices* view, int grow) {
  if (CBasicObj* part = ActivePart()) part->StepFontSize(view, grow);
}
