/*
 * Undoes and redoes text changes by applying a record's stored state to the document. Execute also
 * hands the manager a record in the opposite mode, so one method serves both directions. The body
 * text records keep linear indexes and turn them into chain positions just before use, because
 * edits shift rows and runs. The edit and drag records pass on the opposite after the change, when
 * the new range is known; the other two do so before it, while the old state still stands.
 */
#include "text/TextUndoActions.h"

#include <algorithm>

#include "model/TablePage.h"
#include "model/UndoManager.h"
#include "model/ValueHolder.h"
#include "model/ViewServices.h"
#include "model/WorkForm.h"
#include "text/Sentence.h"
#include "text/TextObj.h"
#include "text/TextTool.h"
#include "text/BodyTextUndoFrame.h"

namespace {
// Index units that one embedded object takes up in the text: an object at index 8 covers [8, 10).
constexpr int kObjectCellBytes = 2;

}  // namespace

CTextTool* TextToolOfView(CViewServices* view) {
  return view != nullptr ? dynamic_cast<CTextTool*>(view->GetTextTool()) : nullptr;
}

// ---- CUndoTextEditAction ----

bool CUndoTextEditAction::Init(int start, int end, int insertAt, std::vector<std::unique_ptr<CBasicObj>> runs) {
  m_nStart = start;
  m_nEnd = end;
  m_nInsertAt = insertAt;
  for (auto& run : runs) {
    // Null entries are dropped, so a list holding nothing else counts as empty in the test below.
    if (run != nullptr) m_runs.push_back(std::move(run));
  }
  return !(start == end && m_runs.empty());
}

// Deletes [start, end), then inserts the held runs at insertAt, which counts in the text after the
// deletion. With start 10, end 14, insertAt 10 and runs of length 6, the runs end up in [10, 16);
// the opposite record gets that range, the 4 units removed, and 10 as the place to put them back.
bool CUndoTextEditAction::Execute(CUndoManager& manager) {
  CTextTool* tool = TextToolOfView(m_pView);
  if (tool == nullptr || m_pView->GetCurrentWorkForm() == nullptr) return false;
  CBodyTextFrame frame(m_pView, tool, CBodyTextFrame::Finish::kFull);
  // Kept because the insertion below overwrites m_nStart, while the removed text must go back
  // where it was taken.
  const int oldStart = m_nStart;
  TextRows removed;
  int lowest = -1;
  int lowestRow = 0;
  if (m_nStart != m_nEnd) {
    const ChainPos from = tool->LinearIndexToPos(m_pView, m_nStart);
    const ChainPos to = tool->LinearIndexToPos(m_pView, m_nEnd);
    tool->DeleteTextRange(m_pView, from, to, &removed);
    m_nEnd = m_nStart;
    // The two positions can lie in different chain objects; the smaller id, with its row, is the
    // earliest place changed.
    lowest = std::min(from.id, to.id);
    lowestRow = from.id <= to.id ? from.pos.row : to.pos.row;
  }
  if (!m_runs.empty()) {
    const ChainPos at = tool->LinearIndexToPos(m_pView, m_nInsertAt);
    TextRows rows = ObjectsToRows(m_runs);
    m_nStart = m_nInsertAt;
    m_nEnd = m_nStart + tool->InsertRowsAt(m_pView, at, rows);
    if (lowest < 0 || at.id < lowest) {
      lowest = at.id;
      lowestRow = at.pos.row;
    } else if (at.id == lowest) {
      lowestRow = std::min(lowestRow, at.pos.row);
    }
  }
  ReflowAndInvalidate(m_pView, lowest, lowestRow);
  manager.RecordTextEdit(OppositeMode(), m_nStart, m_nEnd, oldStart, RowsToObjects(removed));
  SelectOrPlace(m_pView, *tool, m_nStart, m_nEnd);
  return true;
}

// ---- CUndoTextDragAction ----

bool CUndoTextDragAction::Init(int start, int end, int destination) {
  m_nStart = start;
  m_nEnd = end;
  m_nDestination = destination;
  return true;
}

bool CUndoTextDragAction::Execute(CUndoManager& manager) {
  CTextTool* tool = TextToolOfView(m_pView);
  if (tool == nullptr || m_pView->GetCurrentWorkForm() == nullptr) return false;
  CBodyTextFrame frame(m_pView, tool, CBodyTextFrame::Finish::kNoFormat);
  // A destination inside the range or at either end of it leaves the text in place; the opposite
  // record then gets the same values.
  if (m_nDestination < m_nStart || m_nDestination > m_nEnd) {
    TextRows rows;
    const ChainPos from = tool->LinearIndexToPos(m_pView, m_nStart);
    tool->DeleteIndexRange(m_pView, m_nStart, m_nEnd, &rows);
    const int length = m_nEnd - m_nStart;
    const int oldStart = m_nStart;
    const int oldEnd = m_nEnd;
    int lowest = from.id;
    int lowestRow = from.pos.row;
    if (m_nDestination < m_nStart) {
      const ChainPos at = tool->LinearIndexToPos(m_pView, m_nDestination);
      m_nStart = m_nDestination;
      m_nEnd = m_nStart + tool->InsertRowsAt(m_pView, at, rows);
      // The way back is counted with the text in its new place. Text moved from [16, 20) to 10 now
      // fills [10, 14); its old end 20, less the length 4, leads back to 16.
      m_nDestination = oldEnd;
      lowest = at.id;
      lowestRow = at.pos.row;
    } else {
      // The deletion has shifted what follows the range down by its length: text from [10, 14)
      // bound for 20 goes in at 16, fills [16, 20), and records 10 as its way back.
      const ChainPos at = tool->LinearIndexToPos(m_pView, m_nDestination - length);
      m_nStart = m_nDestination - length;
      m_nEnd = m_nStart + tool->InsertRowsAt(m_pView, at, rows);
      m_nDestination = oldStart;
    }
    ReflowAndInvalidate(m_pView, lowest, lowestRow);
    tool->SetCaretIndex(m_pView, m_nEnd);
    tool->SetExtentIndex(m_pView, m_nEnd);
    tool->SetAnchorIndex(m_pView, m_nStart);
  }
  manager.RecordTextDrag(OppositeMode(), m_nStart, m_nEnd, m_nDestination);
  return true;
}

// ---- CUndoFollowTextAction ----

bool CUndoFollowTextAction::Init(CBasicObj* obj, int index, const CRect& rect, int inlineFlag, int pageIndex) {
  if (obj == nullptr) return false;
  m_pObj = obj;
  m_nIndex = index;
  m_rect = rect;
  m_nInline = inlineFlag;
  m_nPageIndex = pageIndex;
  AddObject(obj);
  return true;
}

bool CUndoFollowTextAction::RestoreContext() {
  m_pView->Select(nullptr, false);
  return MakePageCurrent(m_nPageIndex);
}

bool CUndoFollowTextAction::Execute(CUndoManager& manager) {
  CTextTool* tool = TextToolOfView(m_pView);
  if (tool == nullptr || m_pView->GetCurrentWorkForm() == nullptr) return false;
  // Inline 1 means the object follows the text now and is to be taken out, so the opposite record
  // carries the flipped flag.
  manager.RecordFollowText(OppositeMode(), m_pObj, m_nIndex, m_rect, m_nInline != 0 ? 0 : 1, m_nPageIndex);
  if (!RestoreContext()) return false;
  m_pView->InvalidateObject(m_pObj, 0);
  const bool done = m_nInline != 0 ? MakeFloat() : MakeFollow();
  if (!done) return false;
  m_pView->InvalidateObject(m_pObj, 0);
  m_pView->EnsureVisible(nullptr);
  return true;
}

bool CUndoFollowTextAction::MakeFloat() {
  CTextTool& tool = *TextToolOfView(m_pView);
  CTablePage* page = m_pView->GetCurrentPage();
  if (page == nullptr) return false;
  // The cell at the index must be the object's own: a record whose index
  // drifted changes nothing, so that it never takes out text it did not put in.
  ChainPos cell = tool.LinearIndexToPos(m_pView, m_nIndex);
  tool.NormalizePos(m_pView, cell, true);
  CTextObj* column = CTextTool::ColumnOf(m_pView, cell.id);
  CTextRow* row = column != nullptr ? column->GetRow(cell.pos.row) : nullptr;
  CSentence* carrier = row != nullptr ? row->GetSentence(cell.pos.run) : nullptr;
  if (carrier == nullptr || cell.pos.offset != 0 || carrier->GetInlineObject() != m_pObj ||
      carrier->GetSenLength() != kObjectCellBytes)
    return false;
  // The object leaves its run before the cell is deleted. Ownership passes through obj to the
  // page, so m_pObj stays valid; deleting first would take the object along with the run.
  std::unique_ptr<CBasicObj> obj = carrier->TakeInlineObject();
  const ChainPos at = tool.LinearIndexToPos(m_pView, m_nIndex);
  tool.DeleteIndexRange(m_pView, m_nIndex, m_nIndex + kObjectCellBytes, nullptr);
  page->AddObject(m_pView, std::move(obj), true);
  const CRect bound = m_pObj->GetBoundRect();
  // MoveBy takes a distance: bounds at (0, 0), where MakeFollow puts them, and a stored corner of
  // (120, 80) give a move of 120 and 80.
  m_pObj->MoveBy(m_pView, m_rect.left - bound.left, m_rect.top - bound.top);
  ReflowAndInvalidate(m_pView, at.id, at.pos.row);
  tool.SetCaretIndex(m_pView, m_nIndex);
  tool.CancelSelection(m_pView, false);
  m_pView->Select(m_pObj, false);
  if (CWindowServices* window = m_pView->GetWindow()) window->HideCaret();
  return true;
}

bool CUndoFollowTextAction::MakeFollow() {
  CTextTool& tool = *TextToolOfView(m_pView);
  const ChainPos at = tool.LinearIndexToPos(m_pView, m_nIndex);
  CTextObj* column = CTextTool::ColumnOf(m_pView, at.id);
  CTablePage* page = m_pObj->GetPage();
  if (column == nullptr || page == nullptr) return false;
  std::unique_ptr<CBasicObj> obj = page->RemoveObject(m_pView, m_pObj, false);
  if (!obj) return false;
  if (column->EmbedObjectAt(m_pView, obj, at.pos.row, at.pos.run, at.pos.offset) == 0) {
    // When embedding fails and obj still owns the object, it goes back to the page instead of
    // being destroyed with the local pointer.
    if (obj) page->AddObject(m_pView, std::move(obj), true);
    return false;
  }
  tool.SetCaretIndex(m_pView, m_nIndex + kObjectCellBytes);
  tool.CancelSelection(m_pView, false);
  const CRect bound = m_pObj->GetBoundRect();
  m_pObj->MoveBy(m_pView, -bound.left, -bound.top);
  tool.UpdateCaret(m_pView);
  return true;
}

// ---- CUndoTextObjAction ----

bool CUndoTextObjAction::Init(CBasicObj* textObj) {
  auto* text = dynamic_cast<CTextObj*>(textObj);
  if (text == nullptr || text->GetChainId() != -1) return false;
  m_pText = text;
  AddObject(text);
  m_nActive = text->IsActive();
  if (m_nActive != 0) {
    m_anchor = text->GetAnchor();
    m_caret = text->GetCaret();
  }
  TakeContextFrom(text);
  m_pClone = text->Clone();
  return m_pClone != nullptr;
}

// A text without a container, or one lying in the body text, becomes the sole selection by writing
// the view's selection list directly. A text inside a container is reached through its ancestors,
// and the outermost of these is selected instead.
bool CUndoTextObjAction::RestoreContext() {
  if (m_pView == nullptr) return false;
  std::vector<CBasicObj*>* list = nullptr;
  if (m_pContainer == nullptr || IsInText(m_pText)) {
    if (m_pContainer != nullptr) {
      m_pView->SetCurrentPage(TopMostAncestor(m_pText)->GetPage(), 1);
    } else {
      MakePageCurrent(m_nPageIndex);
    }
    const auto& selection = m_pView->Selection();
    if (!(selection.size() == 1 && selection.front() == m_pText)) m_pView->Select(nullptr, false);
    list = &m_pView->Selection();
  } else {
    CBasicObj* top = m_pContainer;
    // Each ancestor is told which child leads down to the text; top ends as the outermost object,
    // whose page becomes current.
    while (top->GetParent() != nullptr) {
      top->GetParent()->SetActiveCell(m_pView, top);
      top = top->GetParent();
    }
    m_pContainer->SetActiveCell(m_pView, m_pText);
    const auto& selection = m_pView->Selection();
    if (!(selection.size() == 1 && selection.front() == top)) {
      m_pView->Select(top, false);
      m_pView->InvalidateObject(top, 0);
    }
    m_pView->SetCurrentPage(top->GetPage(), 1);
    m_pContainer->SelectChild(m_pView, m_pText, 0);
    return true;
  }
  list->clear();
  list->push_back(m_pText);
  return true;
}

bool CUndoTextObjAction::Execute(CUndoManager& manager) {
  if (m_pView == nullptr || m_pText == nullptr || m_pClone == nullptr) return false;
  // Recorded before the context and the text change, since the opposite record clones the object
  // as it finds it.
  manager.RecordTextObj(OppositeMode(), m_pText);
  if (!RestoreContext()) return false;
  m_pView->InvalidateObject(m_pText, 0);
  if (m_pText->HasSelection()) m_pText->ClearSelectionMarks(m_pView, false);
  // The contents are copied into the same object instead of replacing it, so pointers to it held
  // elsewhere stay valid.
  m_pText->CopyFrom(*m_pClone);
  if (m_nActive != 0) {
    if (CBasicObj* parent = m_pText->GetParent()) parent->SetActiveCell(m_pView, m_pText);
    if (!m_pText->IsActive()) m_pText->Activate(m_pView);
    m_pText->SetAnchor(m_anchor);
    m_pText->SetCaretPosition(m_caret);
    m_pText->RefreshCaret(m_pView);
  } else {
    m_pText->ClearSelectionMarks(m_pView, false);
    m_pText->SetActive(m_pView, 0);
    if (CWindowServices* window = m_pView->GetWindow()) window->HideCaret();
  }
  // A cell's value others compute from came back with its text.
  if (auto* holder = dynamic_cast<IValueHolder*>(m_pText)) holder->OnValueRestored(m_pView);
  m_pView->InvalidateObject(m_pText, 0);
  m_pView->EnsureVisible(nullptr);
  return true;
}
