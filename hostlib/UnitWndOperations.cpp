// The unit's operations on documents and on the active view's editing state
// that a host program holding the unit calls directly. The states are the
// view's own tests, so that they agree with what its menus offer.

#include <string>

#include "dialogs/DrawToolCommands.h"
#include "hostlib/UnitWnd.h"
#include "model/VexelData.h"
#include "model/WorkForm.h"
#include "platform/CmdTarget.h"
#include "platform/VirtualKeys.h"
#include "platform/WinMessages.h"
#include "text/TextTool.h"
#include "view/FrameMessages.h"
#include "view/OFrame.h"
#include "view/TableView.h"
#include "view/ViewCommandIds.h"

namespace {

// The cast yields null both when the view has no text tool and when its tool is of another type,
// so callers test the result before using it.
CTextTool* TextToolOf(const CTableView& view) { return dynamic_cast<CTextTool*>(view.GetTextTool()); }

}  // namespace

// ---- documents ----

bool CUnitWnd::NewDocumentWithText(const std::string& text) {
  CTableView* view = GetActiveView();
  if (view == nullptr) return false;
  // Both lists are emptied before the frame is asked for a new document, so the undo history is
  // gone even when NewDocument returns 0 and the call fails.
  view->UndoManager().ClearUndo();
  view->UndoManager().ClearRedo();
  if (m_pFrame->NewDocument() == 0) return false;
  // Starting the document destroyed the views of the other sheets: the one
  // asked before may be gone.
  view = GetActiveView();
  // By now the new document is already in place: a failure here returns false but does not bring
  // the former document back.
  if (view == nullptr || view->InsertTextAtCaret(text) == 0) return false;
  // With this mark set, SaveToFtp uploads a copy in the component's own format instead of saving
  // to the document's path. It is set last, so only a document that took the text carries it.
  GetDocData()->m_bOpenedElsewhere = 1;
  return true;
}

void CUnitWnd::ShowDocInfo() {
  if (CVexelData* document = GetDocData()) document->ShowDocInfo();
}

std::string CUnitWnd::GetDocText() const {
  CTableView* view = GetActiveView();
  const CTextTool* tool = view != nullptr ? TextToolOf(*view) : nullptr;
  if (tool == nullptr) return {};
  std::string text = tool->GetDocText(view);
  // Line feeds are dropped and carriage returns stay: "a\r\nb" comes back as "a\rb", and a bare
  // "a\nb" as "ab".
  std::erase(text, '\n');
  return text;
}

std::string CUnitWnd::GetSelText() const {
  CTableView* view = GetActiveView();
  if (view == nullptr) return {};
  // A selected object takes precedence, even in text mode; the text tool is asked only when no
  // object is selected.
  if (const CBasicObj* first = view->GetFirstSelected()) return first->GetSelText();
  const CTextTool* tool = view->IsTextMode() ? TextToolOf(*view) : nullptr;
  return tool != nullptr ? tool->GetSelectedText(view) : std::string();
}

int CUnitWnd::GetWorkFormIndex(const std::string& name) const {
  const CVexelData* document = GetDocData();
  // Without a document the answer is -1, which cannot be mistaken for a position; the revision
  // counts below fall back to 0 instead.
  return document != nullptr ? document->FindWorkFormIndex(name) : -1;
}

int CUnitWnd::CountRevisions() const {
  const CVexelData* document = GetDocData();
  return document != nullptr ? document->CountRevisions() : 0;
}

int CUnitWnd::CountRevisionsIn(const std::string& sheetName) const {
  const CVexelData* document = GetDocData();
  return document != nullptr ? document->CountRevisionsIn(sheetName) : 0;
}

// ---- the editing state ----

bool CUnitWnd::IsViewCommandEnabled(UINT id) const {
  CTableView* view = GetActiveView();
  if (view == nullptr) return false;
  CCmdUI state(id);
  // The view's own update handler sets the state, afresh on each call. As in MFC, the true
  // argument disables a command that has no handler.
  state.DoUpdate(view, true);
  return state.m_bEnabled;
}

bool CUnitWnd::CanUndo() const {
  CTableView* view = GetActiveView();
  return view != nullptr && view->UndoManager().CanUndo();
}

bool CUnitWnd::CanRedo() const {
  CTableView* view = GetActiveView();
  return view != nullptr && view->UndoManager().CanRedo();
}

bool CUnitWnd::CanCopy() const { return IsViewCommandEnabled(ID_EDIT_COPY); }

bool CUnitWnd::CanDelete() const { return IsViewCommandEnabled(ID_EDIT_CLEAR); }

bool CUnitWnd::CanPaste() const { return IsViewCommandEnabled(ID_EDIT_PASTE); }

bool CUnitWnd::CanPastePage() const {
  const CTableView* view = GetActiveView();
  return view != nullptr && view->CanPastePage();
}

bool CUnitWnd::CanPasteWorkForm() const { return m_pFrame && m_pFrame->CanPasteWorkForm(); }

int CUnitWnd::GetSelCount() const {
  const CTableView* view = GetActiveView();
  return view != nullptr ? int(view->Selection().size()) : 0;
}

bool CUnitWnd::IsTextModeOrSingle() const {
  const CTableView* view = GetActiveView();
  // In text mode the number of selected objects does not matter: three selected objects give true
  // there and false outside it.
  return view != nullptr && (view->IsTextMode() || view->Selection().size() == 1);
}

bool CUnitWnd::HasSelection() const {
  CTableView* view = GetActiveView();
  if (view == nullptr) return false;
  // In text mode the text tool alone decides. Otherwise the first selected object must be active
  // and hold a selection inside itself, so GetSelCount can return 1 while this returns false.
  if (view->IsTextMode()) {
    const CTextTool* tool = TextToolOf(*view);
    return tool != nullptr && tool->HasSelection(view);
  }
  const CBasicObj* first = view->GetFirstSelected();
  return first != nullptr && first->IsActive() != 0 && first->HasSelection();
}

bool CUnitWnd::IsTableSelected() const {
  const CTableView* view = GetActiveView();
  return view != nullptr && view->IsTableSelected();
}

void CUnitWnd::SetObjectMode(bool on) {
  if (CTableView* view = GetActiveView()) view->SetObjectMode(on ? 1 : 0);
}

bool CUnitWnd::IsObjectMode() const {
  const CTableView* view = GetActiveView();
  return view != nullptr && view->IsObjectMode();
}

void CUnitWnd::ClearUndoHistory() {
  CTableView* view = GetActiveView();
  if (view == nullptr) return;
  view->UndoManager().ClearUndo();
  view->UndoManager().ClearRedo();
}

void CUnitWnd::PressEnter() {
  // Only the key-down is sent, with a repeat count of 1; sent directly, it bypasses the message
  // loop, so no WM_CHAR is generated from it.
  if (CTableView* view = GetActiveView()) view->SendMessage(WM_KEYDOWN, VK_RETURN, 1);
}

void CUnitWnd::InsertChar(uint8_t lead, uint8_t trail) {
  // The two bytes travel apart, lead as the first parameter and trail as the second: for B8 B4 the
  // view receives 0xB8, then 0xB4. Their order must be kept.
  if (CTableView* view = GetActiveView()) view->SendMessage(CTableView::kMessageInsertChar, lead, trail);
}

void CUnitWnd::ToggleOverwrite() {
  // Posted, not sent: the call returns before the view handles the command, so the mode may not
  // have changed yet.
  if (CTableView* view = GetActiveView()) view->PostMessage(WM_COMMAND, ID_TOGGLE_OVERWRITE);
}

void CUnitWnd::CopyCurPage() { SendViewCommand(ID_COPY_PAGE); }

void CUnitWnd::PastePage() { SendViewCommand(ID_PASTE_PAGE); }

void CUnitWnd::PasteWorkFormBefore() {
  // The command goes to the frame, yet it is withheld when there is no active view, a condition
  // CanPasteWorkForm does not test itself.
  if (m_pFrame && GetActiveView() != nullptr) m_pFrame->SendMessage(WM_COMMAND, ID_PASTE_WORKFORM_BEFORE);
}

void CUnitWnd::LockSelected() { SendViewCommand(ID_LOCK_OBJECTS); }

void CUnitWnd::SelectPolyLineTool() {
  // The leading :: is needed: inside the class the bare name finds this method, which takes no
  // view, and hides the free function.
  if (CTableView* view = GetActiveView()) ::SelectPolyLineTool(view);
}

bool CUnitWnd::MakeObjectFollowText() {
  CTableView* view = GetActiveView();
  return view != nullptr && view->MakeObjectFollowText();
}

void CUnitWnd::SetFieldNameDlg() { SendViewCommand(ID_SET_FIELD_NAME); }

void CUnitWnd::RefreshFields() {
  // The sheet is reached through the active view, so a sheet found here means there is a view to
  // pass along.
  if (CWorkForm* sheet = GetActiveWorkForm()) sheet->RefreshFields(GetActiveView());
}
