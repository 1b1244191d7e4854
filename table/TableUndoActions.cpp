/*
 * Undoes and redoes table edits: line sizes, merges, splits, inserted or deleted lines, and cell
 * layouts. Init ties an action to the selected table and keeps its cells and rectangles; Execute
 * selects that table again, applies one side of the edit, records the opposite action and closes
 * with the index rebuilt. Where a state is kept, 1 and 0 name the two sides, and each Execute
 * records the other. Cells out of the table belong to the action that can bring them back, so
 * Execute detaches them before recording and afterwards destroys those no record took.
 */
#include "table/TableUndoActions.h"

#include <algorithm>

#include "model/TablePage.h"
#include "model/UndoManager.h"
#include "model/ViewServices.h"
#include "table/TableCell.h"
#include "table/TableEditSupport.h"
#include "table/TableFrame.h"

namespace {
// Null pointers and objects that are not cells are dropped, so the result can be shorter than the
// input or empty.
std::vector<CTableCell*> AsCells(const std::vector<CBasicObj*>& objects) {
  std::vector<CTableCell*> cells;
  cells.reserve(objects.size());
  for (CBasicObj* obj : objects) {
    if (auto* cell = dynamic_cast<CTableCell*>(obj)) cells.push_back(cell);
  }
  return cells;
}

bool AnyIn(const std::vector<CTableCell*>& cells, const UndoObjectSet& objects) {
  return std::any_of(cells.begin(), cells.end(), [&](const CTableCell* c) { return objects.count(c) != 0; });
}
}  // namespace

// ---- the common part ----

bool CTableUndoAction::RefersToAny(const UndoObjectSet& objects) const {
  return (m_pTable != nullptr && objects.count(m_pTable) != 0) || CUndoAction::RefersToAny(objects);
}

bool CTableUndoAction::InitForTable(CTableFrame* table) {
  if (table == nullptr) return false;
  m_pTable = table;
  m_pContainer = table;
  AddObject(table);
  // A nested table takes its page from its outermost ancestor.
  m_nPageIndex = TopMostAncestor(table)->GetPageIndex();
  m_pCurrent = table->CellSelection().GetEditedCurrentCell();
  return true;
}

bool CTableUndoAction::InitFromSelection() {
  return InitForTable(dynamic_cast<CTableFrame*>(FindSelectedTable(m_pView)));
}

// Must run before an Execute records anything, because the new action's Init looks for the
// selected table. A table in text, one directly on a page and one in a container are each selected
// in their own way. On false the callers stop before changing the table.
bool CTableUndoAction::RestoreTableContext(bool restoreCurrent) {
  if (m_pView == nullptr || m_pTable == nullptr) return false;
  m_pView->Select(nullptr, false);
  if (IsInText(m_pTable)) {
    m_pView->Select(m_pTable, false);
  } else if (m_pTable->GetParent() == nullptr) {
    if (CTablePage* page = PageAt(m_nPageIndex)) m_pView->SetCurrentPage(page, 1);
    m_pView->Select(m_pTable, false);
    m_pView->InvalidateObject(m_pTable, 0);
  } else {
    // Selected in its container, where the recorders find it again.
    ActivateContainerChain(m_pTable);
    m_pTable->GetParent()->SelectChild(m_pView, m_pTable, 0);
  }
  m_pTable->ClearSelection(m_pView);
  if (restoreCurrent) m_pTable->SetCurrentCell(m_pView, m_pCurrent);
  return true;
}

// Pass true when the index was already rebuilt after the last change to the cells.
void CTableUndoAction::CloseGeometry(bool rebuilt) {
  if (!rebuilt) m_pTable->RebuildRowsCols();
  m_pView->InvalidateObject(m_pTable, 0);
  m_pView->EnsureVisible(nullptr);
  m_objects.clear();
}

// The geometry is closed first, so references are refreshed against the rebuilt grid.
void CTableUndoAction::CloseStructure(bool rebuilt) {
  CloseGeometry(rebuilt);
  m_pTable->Recalculation().BeginUserAction(m_pView);
  m_pTable->Recalculation().RefreshReferences(m_pView);
}

// Hands ownership back to the table and empties the list, so the action no longer owns these
// cells.
void CTableUndoAction::ReturnCells(std::vector<std::unique_ptr<CTableCell>>& owned) {
  // The rebuild that follows indexes them.
  for (auto& cell : owned) m_pTable->Cells().OwnCell(std::move(cell));
  owned.clear();
}

void CTableUndoAction::DetachCells(const std::vector<CTableCell*>& cells) {
  m_pTable->Cells().DetachCells(cells);
}

// Call this only after recording: a detached cell that no action has taken by then is destroyed.
void CTableUndoAction::DropUntakenCells() { m_pTable->Cells().DestroyDetachedCells(); }

// A cell that is not among the detached ones is skipped, so the result may be shorter than the
// list.
std::vector<std::unique_ptr<CTableCell>> CTableUndoAction::TakeDetached(const std::vector<CTableCell*>& cells) {
  std::vector<std::unique_ptr<CTableCell>> taken;
  for (const CTableCell* cell : cells) {
    if (auto owned = m_pTable->Cells().TakeDetachedCell(cell)) taken.push_back(std::move(owned));
  }
  return taken;
}

// ---- row height and column width ----

bool CUndoLineSizeAction::Init(CTableStructureEditor::Axis axis, int line, int delta) {
  m_axis = axis;
  m_nLine = line;
  m_nDelta = delta;
  return InitFromSelection();
}

bool CUndoLineSizeAction::Execute(CUndoManager& manager) {
  if (!RestoreTableContext(true)) return false;
  const bool rows = m_axis == CTableStructureEditor::Axis::kRows;
  // The opposite carries the negated delta: undoing with 5 takes a height of 40 to 45 and records
  // -5, which leads back to 40.
  if (rows)
    manager.RecordRowHeight(OppositeMode(), m_nLine, -m_nDelta);
  else
    manager.RecordColWidth(OppositeMode(), m_nLine, -m_nDelta);
  m_pView->InvalidateObject(m_pTable, 0);
  m_pTable->RebuildRowsCols();
  // Read after the rebuild, so the delta is added to the line's present size and not to an
  // outdated index entry.
  const int size = rows ? m_pTable->GetRowHeight(m_nLine) : m_pTable->GetColWidth(m_nLine);
  m_pTable->Structure().SetLineSizes(m_pView, m_axis, m_nLine, m_nLine, size + m_nDelta);
  CloseGeometry();
  return true;
}

// ---- merge and split ----

bool CUndoCellSpanAction::Init(int state, CBasicObj* cell, const CRect& first, const CRect& second,
                               const std::vector<CBasicObj*>& cells) {
  m_pCell = dynamic_cast<CTableCell*>(cell);
  if (m_pCell == nullptr || !InitFromSelection()) return false;
  // Replaces the current cell that InitFromSelection noted, so the cell that was merged or split
  // becomes current again.
  m_pCurrent = m_pCell;
  m_nState = state;
  m_first = first;
  m_second = second;
  m_cells = AsCells(cells);
  if (m_cells.empty()) return false;
  // Ownership moves here only for the side of the edit on which the cells are out of the table; on
  // the other side the table keeps them.
  if (CellsOutOfTable()) m_owned = TakeDetached(m_cells);
  return true;
}

bool CUndoCellSpanAction::RefersToAny(const UndoObjectSet& objects) const {
  return CTableUndoAction::RefersToAny(objects) || objects.count(m_pCell) != 0 || AnyIn(m_cells, objects);
}

// State 1 takes a merge back: the absorbed cells return and the surviving cell goes to m_first.
// State 0 merges again, with the cells out and the survivor at m_second.
bool CUndoMergeCellsAction::Execute(CUndoManager& manager) {
  if (!RestoreTableContext(true)) return false;
  const std::vector<CBasicObj*> cells(m_cells.begin(), m_cells.end());
  if (m_nState == 1) {
    manager.RecordMergeCells(OppositeMode(), 0, m_pCell, m_first, m_second, cells);
    ReturnCells(m_owned);
    ResizeCellTo(m_pView, *m_pCell, m_first);
    // The selection by rectangle needs an index that knows the returned cells, so the rebuild
    // comes early and CloseStructure is told not to repeat it.
    m_pTable->RebuildRowsCols();
    m_pTable->SelectCellsInRect(m_pView, m_second);
    CloseStructure(true);
    return true;
  }
  DetachCells(m_cells);
  ResizeCellTo(m_pView, *m_pCell, m_second);
  // Recorded after the cells are detached, since the new action takes them from the detached ones,
  // and before DropUntakenCells would destroy them.
  manager.RecordMergeCells(OppositeMode(), 1, m_pCell, m_first, m_second, cells);
  DropUntakenCells();
  CloseStructure();
  return true;
}

// The mirror of a merge: state 1 takes the split-off cells out and state 0 puts them back. As
// there, m_first is the cell's rectangle while the others are in the table and m_second while they
// are out.
bool CUndoSplitCellsAction::Execute(CUndoManager& manager) {
  if (!RestoreTableContext(true)) return false;
  const std::vector<CBasicObj*> cells(m_cells.begin(), m_cells.end());
  if (m_nState == 1) {
    DetachCells(m_cells);
    ResizeCellTo(m_pView, *m_pCell, m_second);
    manager.RecordSplitCells(OppositeMode(), 0, m_pCell, m_first, m_second, cells);
    DropUntakenCells();
  } else {
    manager.RecordSplitCells(OppositeMode(), 1, m_pCell, m_first, m_second, cells);
    ReturnCells(m_owned);
    ResizeCellTo(m_pView, *m_pCell, m_first);
  }
  CloseStructure();
  return true;
}

// ---- cell rectangles before and after ----

bool CTableGeometryAction::InitGeometry(int state, const std::vector<CBasicObj*>& cells, std::vector<CRect> before,
                                        std::vector<CRect> after) {
  if (!InitFromSelection()) return false;
  m_nState = state;
  m_cells = AsCells(cells);
  m_before = std::move(before);
  m_after = std::move(after);
  // A cell without both rectangles has nothing to go back to.
  const size_t count = std::min({m_cells.size(), m_before.size(), m_after.size()});
  m_cells.resize(count);
  m_before.resize(count);
  m_after.resize(count);
  return true;
}

// Covers the resized cells as well as the table, since ApplyRects goes through their pointers.
bool CTableGeometryAction::RefersToAny(const UndoObjectSet& objects) const {
  return CTableUndoAction::RefersToAny(objects) || AnyIn(m_cells, objects);
}

void CTableGeometryAction::ApplyRects(bool before) {
  const std::vector<CRect>& rects = before ? m_before : m_after;
  for (size_t i = 0; i < m_cells.size(); ++i) ResizeCellTo(m_pView, *m_cells[i], rects[i]);
}

bool CUndoRowColAction::Init(int state, const std::vector<CBasicObj*>& cells, std::vector<CRect> before,
                             std::vector<CRect> after, const std::vector<CBasicObj*>& extraCells) {
  if (!InitGeometry(state, cells, std::move(before), std::move(after))) return false;
  m_extra = AsCells(extraCells);
  // The extra cells are the inserted or deleted ones. The action owns them only while they are out
  // of the table.
  if (ExtraCellsOutOfTable()) m_owned = TakeDetached(m_extra);
  return true;
}

bool CUndoRowColAction::RefersToAny(const UndoObjectSet& objects) const {
  return CTableGeometryAction::RefersToAny(objects) || AnyIn(m_extra, objects);
}

// extraIn puts the extra cells into the table or takes them out; before chooses which rectangles
// the other cells get. The index is stale afterwards until the caller closes the structure.
void CUndoRowColAction::Apply(bool extraIn, bool before) {
  if (extraIn) {
    ReturnCells(m_owned);
  } else {
    DetachCells(m_extra);
  }
  ApplyRects(before);
}

namespace {
// Page text depends on the table's size only when it wraps around the table or the table sits in a
// text run; otherwise nothing is rewrapped.
void RewrapAroundTable(CViewServices* view, const CTableFrame& table) {
  if (table.GetWrapType() != kWrapNone || table.IsInTextRun()) view->RewrapPageText(view->GetCurrentPage());
}
}  // namespace

bool CUndoInsertRowColAction::Execute(CUndoManager& manager) {
  if (!RestoreTableContext(true)) return false;
  m_pView->InvalidateObject(m_pTable, 0);
  const bool inserted = m_nState == 1;
  // The two arguments are opposites for an insertion: state 1 removes the inserted cells and
  // restores the old rectangles, state 0 returns the cells and applies the new ones.
  Apply(!inserted, inserted);
  std::vector<CRect> before = m_before, after = m_after;
  // Comes after Apply, so cells just detached can pass to the new action. 1 - m_nState flips the
  // side, so undo and redo alternate.
  manager.RecordInsertRowCol(OppositeMode(), 1 - m_nState, std::vector<CBasicObj*>(m_cells.begin(), m_cells.end()),
                             before, after, std::vector<CBasicObj*>(m_extra.begin(), m_extra.end()));
  DropUntakenCells();
  CloseStructure();
  RewrapAroundTable(m_pView, *m_pTable);
  return true;
}

bool CUndoDeleteRowColAction::Execute(CUndoManager& manager) {
  // Unlike the other actions, this one does not make m_pCurrent current again.
  if (!RestoreTableContext(false)) return false;
  m_pView->InvalidateObject(m_pTable, 0);
  const bool deleted = m_nState == 1;
  // For a deletion the cells and the old rectangles go together: state 1 brings back both, state 0
  // removes the cells again and applies the rectangles from after the deletion.
  Apply(deleted, deleted);
  std::vector<CRect> before = m_before, after = m_after;
  manager.RecordDeleteRowCol(OppositeMode(), 1 - m_nState, std::vector<CBasicObj*>(m_cells.begin(), m_cells.end()),
                             before, after, std::vector<CBasicObj*>(m_extra.begin(), m_extra.end()));
  DropUntakenCells();
  CloseStructure();
  RewrapAroundTable(m_pView, *m_pTable);
  return true;
}

bool CUndoTableLayoutAction::Init(int state, const std::vector<CBasicObj*>& cells, std::vector<CRect> before,
                                  std::vector<CRect> after) {
  return InitGeometry(state, cells, std::move(before), std::move(after));
}

bool CUndoTableLayoutAction::Execute(CUndoManager& manager) {
  if (!RestoreTableContext(true)) return false;
  // No cell enters or leaves the table here, so there is nothing to detach or hand over: state 1
  // applies the old rectangles, state 0 the new ones.
  ApplyRects(m_nState == 1);
  std::vector<CRect> before = m_before, after = m_after;
  manager.RecordTableLayout(OppositeMode(), 1 - m_nState, std::vector<CBasicObj*>(m_cells.begin(), m_cells.end()),
                            before, after);
  // The layout of a segment move takes its rows and columns away again.
  CloseStructure();
  // A layout may change the table's size, as the size dialogs' does.
  RewrapAroundTable(m_pView, *m_pTable);
  return true;
}
