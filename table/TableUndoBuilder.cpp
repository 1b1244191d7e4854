/*
 * Turns each edit of a table into an undo record, handed back as the base type so the undo manager
 * need not know the table classes. The Build methods here only choose the record class and the
 * order of its arguments; the shared template creates the record and runs its Init, which checks
 * the cells and takes the snapshot. A null result means that Init refused and there is nothing to
 * file. The builder holds no state, so a single object is put into the services and answers for
 * all views.
 */
#include "table/TableUndoBuilder.h"

#include <utility>

#include "model/UpperServices.h"
#include "table/TableCell.h"
#include "table/TableUndoActions.h"
#include "table/TableUndoCellActions.h"

namespace {
// A record that has taken its snapshot, or null when there is nothing to record.
template <class Action, class... Args>
std::unique_ptr<CUndoAction> Built(CUndoManager& manager, Args&&... args) {
  // The manager goes to the constructor and the remaining arguments to Init, because a constructor
  // could not report a refusal.
  auto action = std::make_unique<Action>(manager);
  // On refusal the half-filled record is destroyed here, along with whatever Init had already
  // taken over, such as cell copies. Forwarding keeps rvalue arguments movable, so rectangle
  // vectors and copies pass through without being duplicated.
  if (!action->Init(std::forward<Args>(args)...)) return nullptr;
  return action;
}
}  // namespace

std::unique_ptr<CUndoAction> CTableUndoBuilder::BuildRowHeight(CUndoManager& manager, int row, int delta) {
  // Rows and columns share one record class; the axis tells it whether the line number means a row
  // or a column.
  return Built<CUndoLineSizeAction>(manager, CTableStructureEditor::Axis::kRows, row, delta);
}

std::unique_ptr<CUndoAction> CTableUndoBuilder::BuildColWidth(CUndoManager& manager, int col, int delta) {
  return Built<CUndoLineSizeAction>(manager, CTableStructureEditor::Axis::kCols, col, delta);
}

std::unique_ptr<CUndoAction> CTableUndoBuilder::BuildMergeCells(CUndoManager& manager, int merged, CBasicObj* cell,
                                                                const CRect& before, const CRect& after,
                                                                const std::vector<CBasicObj*>& cells) {
  // With `merged` 1 the record counts the other cells as out of the table, with 0 as still in it.
  return Built<CUndoMergeCellsAction>(manager, merged, cell, before, after, cells);
}

std::unique_ptr<CUndoAction> CTableUndoBuilder::BuildSplitCells(CUndoManager& manager, int split, CBasicObj* cell,
                                                                const CRect& after, const CRect& before,
                                                                const std::vector<CBasicObj*>& cells) {
  // The rectangle after the split goes first here, the reverse of the merge. Both have the same
  // type, so the compiler would not notice them swapped.
  return Built<CUndoSplitCellsAction>(manager, split, cell, after, before, cells);
}

std::unique_ptr<CUndoAction> CTableUndoBuilder::BuildInsertRowCol(CUndoManager& manager, int inserted,
                                                                  const std::vector<CBasicObj*>& cells,
                                                                  std::vector<CRect> before, std::vector<CRect> after,
                                                                  const std::vector<CBasicObj*>& newCells) {
  // With `inserted` 0 the new cells count as out of the table, the state in which the record owns
  // them; with 1 they stand in the grid.
  return Built<CUndoInsertRowColAction>(manager, inserted, cells, std::move(before), std::move(after), newCells);
}

std::unique_ptr<CUndoAction> CTableUndoBuilder::BuildDeleteRowCol(CUndoManager& manager, int deleted,
                                                                  const std::vector<CBasicObj*>& cells,
                                                                  std::vector<CRect> before, std::vector<CRect> after,
                                                                  const std::vector<CBasicObj*>& removedCells) {
  // The state reads the opposite way from an insertion: with `deleted` 1 the removed cells are out
  // of the table.
  return Built<CUndoDeleteRowColAction>(manager, deleted, cells, std::move(before), std::move(after), removedCells);
}

std::unique_ptr<CUndoAction> CTableUndoBuilder::BuildTableLayout(CUndoManager& manager, int changed,
                                                                 const std::vector<CBasicObj*>& cells,
                                                                 std::vector<CRect> before, std::vector<CRect> after) {
  return Built<CUndoTableLayoutAction>(manager, changed, cells, std::move(before), std::move(after));
}

std::unique_ptr<CUndoAction> CTableUndoBuilder::BuildCellMove(CUndoManager& manager, CBasicObj* source,
                                                              CBasicObj* target) {
  // Null when either object is not a table cell, since Init casts both before it copies their
  // contents.
  return Built<CUndoCellMoveAction>(manager, source, target);
}

std::unique_ptr<CUndoAction> CTableUndoBuilder::BuildCellContents(CUndoManager& manager,
                                                                  const std::vector<CBasicObj*>& cells,
                                                                  std::vector<std::unique_ptr<CBasicObj>> copies,
                                                                  int notify) {
  return Built<CUndoCellContentsAction>(manager, cells, std::move(copies), notify);
}

void InstallTableEngine(SUpperServices& services) {
  // Stateless, so one serves every view of the process.
  static CTableUndoBuilder builder;
  // The services keep a plain pointer, which stays good because the static builder lives until the
  // process ends. Calling this again stores the same address.
  services.engines.tableUndo = &builder;
}
