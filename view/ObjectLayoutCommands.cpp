/*
 * Turns menu commands into edits of the objects the view has selected; the class adds no fields of
 * its own, so the view, its current page and its undo manager carry the state between calls. An
 * edit checks protection and the selection before it touches an object. In grouping, ungrouping
 * and lifting out of the text, objects change owner as unique_ptr, while raw pointers to them
 * serve for selecting and recording. Lock and wrap records are filed before the change, those of
 * grouping, ungrouping and lifting out after it. The update handlers read the same selection to
 * enable and check the menu items.
 */
#include "view/ObjectLayoutCommands.h"

#include "graphics/GroupObj.h"
#include "model/BasicObj.h"
#include "model/DrawTool.h"
#include "model/TablePage.h"
#include "model/UndoManager.h"
#include "model/WorkForm.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"
#include "text/BodyTextUndoFrame.h"
#include "text/Sentence.h"
#include "text/TextObj.h"
#include "text/TextRow.h"
#include "text/TextTool.h"
#include "view/TableView.h"
#include "view/ViewCommandIds.h"

namespace {
constexpr int kLocked = 1;
constexpr int kAbsoluteLock = 2;
// Given to SetLock when an object enters or leaves the text; the lock commands here pass 0, 1 or 2
// instead.
constexpr int kClearLock = -2;
// The index positions an embedded object takes up in the text. Cancelling the follow mode checks
// the run against this length and deletes exactly this many positions.
constexpr int kObjectCellBytes = 2;
constexpr int IDS_SEAL_PASSWORD = 41688;    // 印章密码
constexpr int IDS_ABSOLUTE_LOCK = 41602;    // 注意：绝对锁定后的对象不能再解锁!

// The cast is unchecked, so the view's text tool has to be a CTextTool. A null tool comes through
// as null, and the callers test for it.
CTextTool* TextToolOf(CTableView& view) { return static_cast<CTextTool*>(view.GetTextTool()); }

// The one object selected, reached down from the view's selection (which
// holds the top-level object) through an edited table's current cell and a
// container's only selected child; null unless it is a group.
CGroupObj* SelectedGroup(const CTableView& view) {
  if (view.Selection().size() != 1) return nullptr;
  CBasicObj* obj = view.GetFirstSelected();
  for (;;) {
    CBasicObj* inner = nullptr;
    // A table is followed through its edited cell alone: without one the walk ends at the table,
    // even if the table has a selected child.
    if (const auto* table = dynamic_cast<const CTableFrame*>(obj)) inner = table->CellSelection().GetEditedCurrentCell();
    else if (obj->ChildSelection().size() == 1) inner = obj->GetSelChild();
    if (inner == nullptr) break;
    obj = inner;
  }
  // The innermost object decides. A group with one selected child that is no group gives null,
  // though the group encloses it; with two selected children the walk stops at the group and
  // returns it.
  return dynamic_cast<CGroupObj*>(obj);
}
}  // namespace

// The two range entries send every id from ID_WRAP_NONE to ID_WRAP_RIGHT to one handler, which
// works out the wrap type from the id. Those ids must therefore stay consecutive and in the order
// of the wrap types.
BEGIN_MESSAGE_MAP(CObjectLayoutCommands, CViewCommandGroup)
  ON_COMMAND(ID_GROUP, &CObjectLayoutCommands::OnGroup)
  ON_COMMAND(ID_UNGROUP, &CObjectLayoutCommands::OnUngroup)
  ON_COMMAND(ID_LOCK_OBJECTS, &CObjectLayoutCommands::OnLockObjects)
  ON_COMMAND(ID_LOCK_ABSOLUTE, &CObjectLayoutCommands::OnLockAbsolute)
  ON_COMMAND(ID_ABOVE_TEXT, &CObjectLayoutCommands::OnAboveText)
  ON_COMMAND(ID_BELOW_TEXT, &CObjectLayoutCommands::OnBelowText)
  ON_COMMAND(ID_FOLLOW_TEXT, &CObjectLayoutCommands::OnFollowText)
  ON_COMMAND(ID_CANCEL_FOLLOW_TEXT, &CObjectLayoutCommands::OnCancelFollowText)
  ON_COMMAND_RANGE(ID_WRAP_NONE, ID_WRAP_RIGHT, &CObjectLayoutCommands::OnWrapMode)
  ON_COMMAND(ID_TOGGLE_OBJECT_MODE, &CObjectLayoutCommands::OnToggleObjectMode)
  ON_UPDATE_COMMAND_UI(ID_GROUP, &CObjectLayoutCommands::OnUpdateAnySelected)
  ON_UPDATE_COMMAND_UI(ID_UNGROUP, &CObjectLayoutCommands::OnUpdateUngroup)
  ON_UPDATE_COMMAND_UI(ID_LOCK_OBJECTS, &CObjectLayoutCommands::OnUpdateLock)
  ON_UPDATE_COMMAND_UI(ID_LOCK_ABSOLUTE, &CObjectLayoutCommands::OnUpdateLockAbsolute)
  ON_UPDATE_COMMAND_UI(ID_ABOVE_TEXT, &CObjectLayoutCommands::OnUpdateAboveText)
  ON_UPDATE_COMMAND_UI(ID_BELOW_TEXT, &CObjectLayoutCommands::OnUpdateBelowText)
  ON_UPDATE_COMMAND_UI(ID_FOLLOW_TEXT, &CObjectLayoutCommands::OnUpdateFollowText)
  ON_UPDATE_COMMAND_UI(ID_CANCEL_FOLLOW_TEXT, &CObjectLayoutCommands::OnUpdateCancelFollowText)
  ON_UPDATE_COMMAND_UI_RANGE(ID_WRAP_NONE, ID_WRAP_RIGHT, &CObjectLayoutCommands::OnUpdateWrapMode)
  ON_UPDATE_COMMAND_UI(ID_TOGGLE_OBJECT_MODE, &CObjectLayoutCommands::OnUpdateObjectMode)
END_MESSAGE_MAP()

// ---- groups ----

void CObjectLayoutCommands::OnGroup() {
  CTablePage* page = m_view.GetCurrentPage();
  if (m_view.GetProtectMode() != 0 || page == nullptr) return;
  // Each object with a password is asked once; one refused stays out.
  const std::vector<CBasicObj*> asked = m_view.Selection();
  std::vector<CBasicObj*> members;
  // Walks the copy, because Deselect changes the view's own selection during the loop. An object
  // the page does not hold is dropped without a password question, as the first test already
  // fails.
  for (CBasicObj* obj : asked) {
    if (page->HoldsObject(obj) && m_view.AskUsePassword(*obj, IDS_SEAL_PASSWORD)) {
      members.push_back(obj);
    } else {
      m_view.InvalidateObject(obj, 0);
      m_view.Deselect(obj);
    }
  }
  // One remaining object is enough to make a group.
  if (members.empty()) return;
  std::vector<std::unique_ptr<CBasicObj>> taken;
  for (CBasicObj* obj : members) {
    // Marked for redrawing while the object still stands on the page; after the removal it belongs
    // to the list of taken objects.
    m_view.InvalidateObject(obj, 0);
    if (std::unique_ptr<CBasicObj> out = page->RemoveObject(&m_view, obj, false)) taken.push_back(std::move(out));
  }
  auto made = std::make_unique<CGroupObj>(m_view.GetDocData(), CRect());
  // The raw pointer is kept because the page takes over the group below, and the record and the
  // selection still need it.
  CGroupObj* group = made.get();
  group->AddObjects(&m_view, std::move(taken));
  page->AddObject(&m_view, std::move(made), false);
  m_view.UndoManager().RecordGroup(UndoMode::NewEdit, group, members);
  m_view.Select(group, false);
  m_view.InvalidateObject(group, 0);
  m_view.TellFrameOfEdits();
}

void CObjectLayoutCommands::OnUngroup() {
  CGroupObj* group = SelectedGroup(m_view);
  CTablePage* page = m_view.GetCurrentPage();
  if (m_view.GetProtectMode() != 0 || group == nullptr || page == nullptr) return;
  // Null when the group stands directly on the page; otherwise the group is nested, and its
  // members go to this container instead of the page.
  CBasicObj* container = group->GetParent();
  if (container == nullptr && !page->HoldsObject(group)) return;
  // The selection lets go of the group before it is taken apart, and is built up again from the
  // members in the loop.
  if (container != nullptr) container->SelectChild(&m_view, nullptr, 0);
  else m_view.Select(nullptr, false);
  m_view.InvalidateObject(group, 0);
  // The children lie relative to the group; they go back where they show.
  const CPoint origin = group->ChildOrigin();
  std::vector<CBasicObj*> members;
  // Takes the first child each time, so the members are handed on in the order they had in the
  // group. A child that cannot be removed ends the loop, which would otherwise never finish.
  while (group->GetChildCount() > 0) {
    std::unique_ptr<CBasicObj> child = group->RemoveChild(&m_view, group->GetChild(0), 0);
    if (!child) break;
    const CRect r = child->GetRect();
    // With the origin at (100, 50), a child at (10, 10, 30, 20) goes to (110, 60, 130, 70).
    child->SetRectDirect(r.left + origin.x, r.top + origin.y, r.right + origin.x, r.bottom + origin.y);
    CBasicObj* raw = child.get();
    members.push_back(raw);
    if (container != nullptr) {
      container->AddChild(std::move(child), 0);
      container->SelectChild(&m_view, raw, 1);
    } else {
      page->AddObject(&m_view, std::move(child), false);
      m_view.Select(raw, true);
    }
  }
  // The group leaves last, when its children already have their new owner, so removing it does not
  // take them along.
  std::unique_ptr<CBasicObj> dissolved = container != nullptr ? container->RemoveChild(&m_view, group, 0)
                                                              : page->RemoveObject(&m_view, group, false);
  // The record becomes the owner of the dissolved group, while the members stay with the page or
  // container and are passed as plain pointers.
  if (dissolved) m_view.UndoManager().RecordGroup(UndoMode::NewEdit, std::move(dissolved), members);
  m_view.SetModified();
  m_view.TellFrameOfEdits();
}

// ---- locks ----

void CObjectLayoutCommands::OnLockObjects() {
  const CBasicObj* first = m_view.GetFirstSelected();
  // The first object decides for the whole selection. If it is unlocked and the second is locked,
  // both are set to 1; if the first has any lock, 0 is set on them all.
  if (first != nullptr) LockSelection(first->GetLock() == 0 ? kLocked : 0);
}

void CObjectLayoutCommands::LockSelection(int value) {
  if (m_view.GetProtectMode() != 0 || m_view.Selection().empty()) return;
  // Filed before the loop, while the objects still carry their old locks.
  m_view.UndoManager().RecordLock(UndoMode::NewEdit, m_view.Selection());
  // An absolute lock stays whatever value is set.
  for (CBasicObj* obj : m_view.Selection()) obj->SetLock(value);
  m_view.SetModified();
}

void CObjectLayoutCommands::OnLockAbsolute() {
  if (m_view.GetProtectMode() != 0 || m_view.Selection().empty()) return;
  // The text warns that an absolute lock cannot be taken off again, so anything but OK leaves the
  // locks as they are.
  if (AfxMessageBox(LoadStringRes(IDS_ABSOLUTE_LOCK), MB_OKCANCEL | MB_TASKMODAL) != IDOK) return;
  for (CBasicObj* obj : m_view.Selection()) obj->SetLock(kAbsoluteLock);
  m_view.SetModified();
}

// ---- above and below the text ----

CBasicObj* CObjectLayoutCommands::SingleUnprotected() const {
  // Shared by the above/below commands and their update handlers, so that the menu is enabled
  // under the same condition under which the command acts.
  return m_view.Selection().size() == 1 && m_view.GetProtectMode() == 0 ? m_view.GetFirstSelected() : nullptr;
}

void CObjectLayoutCommands::SetAboveText(bool above) {
  CBasicObj* obj = SingleUnprotected();
  if (obj == nullptr) return;
  if (above) obj->SetAboveText();
  else obj->SetBelowText();
  m_view.InvalidateObject(obj, 0);
  m_view.SetModified();
}

// ---- following the text ----

bool CObjectLayoutCommands::MakeObjectFollowText() {
  CBasicObj* obj = m_view.GetFirstSelected();
  CTextTool* tool = TextToolOf(m_view);
  // An object with a parent is refused: it already lies in the text or belongs to another
  // container.
  if (m_view.GetProtectMode() != 0 || obj == nullptr || tool == nullptr || obj->GetParent() != nullptr) return false;
  // Fetched while the object still stands on the page, since that page must be redrawn after the
  // object has gone into the text.
  CTablePage* page = obj->GetPage();
  m_view.Select(nullptr, false);
  m_view.SetCurrentTool(tool);
  // Embedding records the step; the object then lies relative to its run.
  const bool follows = tool->InsertInlineObject(&m_view, obj, false) != 0;
  if (follows) {
    obj->SetLock(kClearLock);
    const CRect bound = obj->GetBoundRect();
    // Brings the top left corner of the bounding box to (0, 0): a box starting at (120, 80) is
    // moved by (-120, -80).
    obj->MoveBy(&m_view, -bound.left, -bound.top);
    tool->UpdateCaret(&m_view);
  }
  // Reached after a refused insertion too; by then the selection is already empty and the text
  // tool current.
  if (page != nullptr) page->Invalidate(&m_view, 0);
  m_view.TellFrameOfEdits();
  return follows;
}

void CObjectLayoutCommands::OnCancelFollowText() {
  CBasicObj* obj = m_view.GetFirstSelected();
  // Climbs from the object to its run, its row and the text object that owns the row. A wrong or
  // missing parent at any step leaves the rest null, which the one test below catches.
  auto* run = obj != nullptr ? dynamic_cast<CSentence*>(obj->GetParent()) : nullptr;
  auto* row = run != nullptr ? dynamic_cast<CTextRow*>(run->GetParent()) : nullptr;
  CTextObj* text = row != nullptr ? row->GetOwner() : nullptr;
  CTextTool* tool = TextToolOf(m_view);
  CTablePage* page = m_view.GetCurrentPage();
  CWorkForm* sheet = m_view.GetCurrentWorkForm();
  // The run must hold this very object and be exactly one object long, because the whole range is
  // deleted below.
  if (m_view.GetProtectMode() != 0 || text == nullptr || tool == nullptr || page == nullptr || sheet == nullptr ||
      run->GetInlineObject() != obj || run->GetSenLength() != kObjectCellBytes)
    return;
  // Run, row and text positions are each relative to the next one out, so their sum is the place
  // on the page: (30, 0), (0, 200) and (100, 50) give (130, 250). Worked out now, as the run is
  // about to be deleted.
  const CPoint at(run->GetLeft() + row->GetLeft() + text->GetLeft(), run->GetTop() + row->GetTop() + text->GetTop());
  const int rowIndex = text->FindRowIndex(row);
  // Needs the run still in its row, so it comes before the deletion. The undo record uses the same
  // index later.
  const int index = tool->GetLinearIndex(&m_view, ChainPos{text->GetChainId(), {rowIndex, row->FindSentenceIndex(run), 0}});
  m_view.Select(nullptr, false);
  // The object is taken out of its run before the range is deleted, so it outlives the run, and
  // the pointer to it stays valid for the steps below.
  std::unique_ptr<CBasicObj> taken = run->TakeInlineObject();
  tool->DeleteIndexRange(&m_view, index, index + kObjectCellBytes, nullptr);
  taken->SetLock(kClearLock);
  page->AddObject(&m_view, std::move(taken), true);
  const CRect bound = obj->GetBoundRect();
  // Puts the bounding box where the object showed in the text: for a target of (130, 250) and a
  // box starting at (4, 6) the move is (126, 244). The record below reads the rectangle, so the
  // move must come first.
  obj->MoveBy(&m_view, at.x - bound.left, at.y - bound.top);
  ReflowAndInvalidate(&m_view, text->GetChainId(), rowIndex);
  m_view.Select(obj, false);
  // Floating now: undoing puts it back at its character.
  m_view.UndoManager().RecordFollowText(UndoMode::NewEdit, obj, index, obj->GetRect(), 0, sheet->GetPageIndex(page));
  m_view.TellFrameOfEdits();
}

// ---- wrapping ----

void CObjectLayoutCommands::OnWrapMode(UINT id) {
  CBasicObj* obj = m_view.GetFirstSelected();
  CTablePage* page = m_view.GetCurrentPage();
  // Only a free object wraps the page's text.
  if (m_view.GetProtectMode() != 0 || obj == nullptr || obj->GetParent() != nullptr || page == nullptr) return;
  // Filed while the object still has its old wrap type.
  m_view.UndoManager().RecordWrapMode(UndoMode::NewEdit, obj);
  // The distance from the first id is the wrap type: ID_WRAP_NONE gives 0, the id after it 1.
  obj->SetWrapType(int(id - ID_WRAP_NONE));
  // Follows the new type, since the text has to flow by it.
  page->RewrapText(&m_view);
  m_view.SetModified();
}

// ---- the object mode ----

void CObjectLayoutCommands::SetObjectMode(int mode) {
  if (mode == 1) {
    // The shared tool kind and the view's current tool are set together so that they agree.
    CDrawTool::s_nKind = CDrawTool::kSelectTool;
    m_view.SetCurrentTool(CDrawTool::FindTool(CDrawTool::kSelectTool));
  } else {
    // From the selection tool: no text edit to leave.
    m_view.SetCurrentTool(m_view.GetTextTool());
    m_view.Select(nullptr, false);
  }
  // The qualified name calls the base version directly and passes over any override in the view.
  m_view.CViewServices::SetObjectMode(mode == 1);
}

void CObjectLayoutCommands::OnToggleObjectMode() { SetObjectMode(m_view.IsObjectMode() ? 0 : 1); }

// ---- update handlers ----

void CObjectLayoutCommands::OnUpdateAnySelected(CCmdUI* cmdUI) { cmdUI->Enable(!m_view.Selection().empty()); }

void CObjectLayoutCommands::OnUpdateUngroup(CCmdUI* cmdUI) {
  cmdUI->Enable(SelectedGroup(m_view) != nullptr);
}

void CObjectLayoutCommands::OnUpdateLock(CCmdUI* cmdUI) {
  const CBasicObj* first = m_view.GetFirstSelected();
  cmdUI->Enable(first != nullptr);
  // The first object stands for the selection. An absolute lock does not check this item; it has
  // its own.
  cmdUI->SetCheck(first != nullptr && first->GetLock() == kLocked ? 1 : 0);
}

void CObjectLayoutCommands::OnUpdateLockAbsolute(CCmdUI* cmdUI) {
  const CBasicObj* first = m_view.GetFirstSelected();
  cmdUI->Enable(first != nullptr);
  cmdUI->SetCheck(first != nullptr && first->GetLock() == kAbsoluteLock ? 1 : 0);
}

void CObjectLayoutCommands::OnUpdateAboveText(CCmdUI* cmdUI) {
  const CBasicObj* obj = SingleUnprotected();
  cmdUI->Enable(obj != nullptr);
  cmdUI->SetCheck(obj != nullptr && obj->IsAboveText() != 0 ? 1 : 0);
}

void CObjectLayoutCommands::OnUpdateBelowText(CCmdUI* cmdUI) {
  const CBasicObj* obj = SingleUnprotected();
  cmdUI->Enable(obj != nullptr);
  // The opposite of the test for above, so with one unprotected object selected exactly one of the
  // two items is checked.
  cmdUI->SetCheck(obj != nullptr && obj->IsAboveText() == 0 ? 1 : 0);
}

void CObjectLayoutCommands::OnUpdateFollowText(CCmdUI* cmdUI) {
  // The size test comes first and guards the unchecked use of the first object.
  cmdUI->Enable(m_view.Selection().size() == 1 && m_view.GetFirstSelected()->GetParent() == nullptr);
}

void CObjectLayoutCommands::OnUpdateCancelFollowText(CCmdUI* cmdUI) {
  const CBasicObj* first = m_view.GetFirstSelected();
  // A cast of a null parent gives null, so an object standing directly on the page disables the
  // item. The command itself also checks the row, the text and the run's length.
  cmdUI->Enable(first != nullptr && dynamic_cast<const CSentence*>(first->GetParent()) != nullptr);
}

void CObjectLayoutCommands::OnUpdateWrapMode(CCmdUI* cmdUI) {
  const CBasicObj* first = m_view.GetFirstSelected();
  cmdUI->Enable(true);
  // Does the id arithmetic of OnWrapMode in reverse, so one item of the range at most is checked.
  // The items stay enabled without a selection; the command then returns without a change.
  cmdUI->SetCheck(first != nullptr && first->GetWrapType() == int(cmdUI->m_nID - ID_WRAP_NONE) ? 1 : 0);
}

void CObjectLayoutCommands::OnUpdateObjectMode(CCmdUI* cmdUI) { cmdUI->SetCheck(m_view.IsObjectMode() ? 1 : 0); }
