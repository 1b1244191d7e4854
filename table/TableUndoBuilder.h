/*
 * Declares the table side of the undo manager's builder interface, so that the manager can ask for
 * table records without including the table classes. Callers pass generic objects and rectangles;
 * the concrete record casts them to cells and may refuse, so a returned pointer has to be tested
 * before use. Vectors taken by value are meant to be moved in, as the record keeps them. The
 * install function must run before anyone reaches the builder through the services.
 */
#pragma once
// The table library's builder of the undo manager's table records, and the
// composition step that installs it.

#include "model/UndoAction.h"
#include "model/UndoActionBuilder.h"

struct SUpperServices;

// Has no data members, so one instance can serve several managers; the manager a record belongs to
// is passed with each call.
class CTableUndoBuilder final : public CUndoActionBuilder {
 public:
  std::unique_ptr<CUndoAction> BuildRowHeight(CUndoManager& manager, int row, int delta) override;
  std::unique_ptr<CUndoAction> BuildColWidth(CUndoManager& manager, int col, int delta) override;
  // `before` and `after` are the spanning cell's rectangles around the merge, and `cells` the
  // other cells it swallows.
  std::unique_ptr<CUndoAction> BuildMergeCells(CUndoManager& manager, int merged, CBasicObj* cell, const CRect& before,
                                               const CRect& after, const std::vector<CBasicObj*>& cells) override;
  // Takes `after` ahead of `before`, unlike the merge; here `cells` are the ones the split
  // created.
  std::unique_ptr<CUndoAction> BuildSplitCells(CUndoManager& manager, int split, CBasicObj* cell, const CRect& after,
                                               const CRect& before, const std::vector<CBasicObj*>& cells) override;
  // `before` and `after` give the rectangles of `cells` on the two sides of the edit, while
  // `newCells` lists the cells that exist only after it.
  std::unique_ptr<CUndoAction> BuildInsertRowCol(CUndoManager& manager, int inserted,
                                                 const std::vector<CBasicObj*>& cells, std::vector<CRect> before,
                                                 std::vector<CRect> after,
                                                 const std::vector<CBasicObj*>& newCells) override;
  // The removed cells come separately from `cells` because the record must own them for as long as
  // they are out of the table.
  std::unique_ptr<CUndoAction> BuildDeleteRowCol(CUndoManager& manager, int deleted,
                                                 const std::vector<CBasicObj*>& cells, std::vector<CRect> before,
                                                 std::vector<CRect> after,
                                                 const std::vector<CBasicObj*>& removedCells) override;
  // For edits that move or resize cells without adding or removing one, so there is no list of
  // extra cells.
  std::unique_ptr<CUndoAction> BuildTableLayout(CUndoManager& manager, int changed,
                                                const std::vector<CBasicObj*>& cells, std::vector<CRect> before,
                                                std::vector<CRect> after) override;
  // Call it before the contents change: the record copies both cells as they stand at that moment.
  std::unique_ptr<CUndoAction> BuildCellMove(CUndoManager& manager, CBasicObj* source, CBasicObj* target) override;
  // `copies` pairs with `cells` by position and is taken over. A nonzero `notify` makes dependent
  // formulas recompute once the contents are restored.
  std::unique_ptr<CUndoAction> BuildCellContents(CUndoManager& manager, const std::vector<CBasicObj*>& cells,
                                                 std::vector<std::unique_ptr<CBasicObj>> copies, int notify) override;

 public:
  // A join files its own record, which takes the joined table over.
  std::unique_ptr<CUndoAction> BuildSplitLine(CUndoManager& manager, CBasicObj* table, CBasicObj* newTable,
                                              CBasicObj* currentCell, const std::vector<CBasicObj*>& cellsBefore,
                                              std::vector<CRect> rectsBefore, const std::vector<CBasicObj*>& cellsAfter,
                                              std::vector<CRect> rectsAfter, const std::vector<CBasicObj*>& newCells,
                                              std::vector<CRect> newRects) override;
  std::unique_ptr<CUndoAction> BuildTableFormat(CUndoManager& manager, CBasicObj* table) override;
};

// Fills the tables' slot of the upper services; the composition step
// installs the set.
void InstallTableEngine(SUpperServices& services);
