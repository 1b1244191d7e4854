/*
 * Offers a factory method for each kind of table or text edit it covers, answering null until a
 * subclass overrides it. Objects given as plain pointers stay with their owner, while vectors
 * taken by value pass into the builder. CUndoManager::File refuses a null result, so a kind left
 * at its default puts nothing on the history. The manager is an argument because a record is
 * constructed with it and reaches the view through it.
 */
#pragma once
// Builds the undo records of the text engine and the tables. Those records
// need classes that live above the model, so the manager files them through
// this interface: the text and table builders are upper services
// (model/UpperServices.h). Each Build answers a record that has already taken
// its snapshot, or null when there is nothing to record. Without a builder
// those edits go ahead without a record.

#include <memory>
#include <vector>

#include "platform/Types.h"

class CBasicObj;
class CUndoAction;
class CUndoManager;

// Mark the methods of a subclass with override: a signature that differs slightly, say CRect for
// const CRect&, would declare a new function and leave the null default answering.
class CUndoActionBuilder {
 public:
  virtual ~CUndoActionBuilder() = default;

  // ---- tables (the table is the view's first selected object) ----
  virtual std::unique_ptr<CUndoAction> BuildRowHeight(CUndoManager&, int row, int delta) {
    (void)row, (void)delta;
    return nullptr;
  }
  // Like the row version it names no table; FindSelectedTable in model/UndoManager.h has the rule
  // for finding it, also inside a selected container.
  virtual std::unique_ptr<CUndoAction> BuildColWidth(CUndoManager&, int col, int delta) {
    (void)col, (void)delta;
    return nullptr;
  }
  // The old rectangle comes before the new one, the reverse of BuildSplitCells. Both have the same
  // type, so a swapped pair compiles.
  virtual std::unique_ptr<CUndoAction> BuildMergeCells(CUndoManager&, int merged, CBasicObj* cell, const CRect& before,
                                                       const CRect& after, const std::vector<CBasicObj*>& cells) {
    (void)merged, (void)cell, (void)before, (void)after, (void)cells;
    return nullptr;
  }
  // The direction, the joined flag and the offset are all plain ints, so the compiler does not
  // notice a wrong order.
  virtual std::unique_ptr<CUndoAction> BuildMergeLine(CUndoManager&, int horizontal, int joined, int offset,
                                                      CBasicObj* first, CBasicObj* second) {
    (void)horizontal, (void)joined, (void)offset, (void)first, (void)second;
    return nullptr;
  }
  // Takes after first and before second; do not copy the argument order of a merge.
  virtual std::unique_ptr<CUndoAction> BuildSplitCells(CUndoManager&, int split, CBasicObj* cell, const CRect& after,
                                                       const CRect& before, const std::vector<CBasicObj*>& cells) {
    (void)split, (void)cell, (void)after, (void)before, (void)cells;
    return nullptr;
  }
  // Rectangles are handed over: the builder keeps them.
  virtual std::unique_ptr<CUndoAction> BuildInsertRowCol(CUndoManager&, int inserted,
                                                         const std::vector<CBasicObj*>& cells,
                                                         std::vector<CRect> before, std::vector<CRect> after,
                                                         const std::vector<CBasicObj*>& newCells) {
    (void)inserted, (void)cells, (void)before, (void)after, (void)newCells;
    return nullptr;
  }
  // The removed cells come as plain pointers, so this call passes no ownership of them, whereas
  // the two rectangle lists arrive as the builder's own.
  virtual std::unique_ptr<CUndoAction> BuildDeleteRowCol(CUndoManager&, int deleted,
                                                         const std::vector<CBasicObj*>& cells,
                                                         std::vector<CRect> before, std::vector<CRect> after,
                                                         const std::vector<CBasicObj*>& removedCells) {
    (void)deleted, (void)cells, (void)before, (void)after, (void)removedCells;
    return nullptr;
  }
  // There is no list of added or removed cells: one cell list serves both rectangle lists.
  virtual std::unique_ptr<CUndoAction> BuildTableLayout(CUndoManager&, int changed,
                                                        const std::vector<CBasicObj*>& cells,
                                                        std::vector<CRect> before, std::vector<CRect> after) {
    (void)changed, (void)cells, (void)before, (void)after;
    return nullptr;
  }
  // Three cell lists, each followed by its rectangles: before, after, new. Only the rectangle
  // lists are passed by value.
  virtual std::unique_ptr<CUndoAction> BuildSplitLine(CUndoManager&, CBasicObj* table, CBasicObj* newTable,
                                                      CBasicObj* currentCell, const std::vector<CBasicObj*>& cellsBefore,
                                                      std::vector<CRect> rectsBefore,
                                                      const std::vector<CBasicObj*>& cellsAfter,
                                                      std::vector<CRect> rectsAfter,
                                                      const std::vector<CBasicObj*>& newCells,
                                                      std::vector<CRect> newRects) {
    (void)table, (void)newTable, (void)currentCell, (void)cellsBefore, (void)rectsBefore, (void)cellsAfter,
        (void)rectsAfter, (void)newCells, (void)newRects;
    return nullptr;
  }
  // Only the table is given, so its old format has to be read during the call, which must come
  // before the change.
  virtual std::unique_ptr<CUndoAction> BuildTableFormat(CUndoManager&, CBasicObj* table) {
    (void)table;
    return nullptr;
  }
  virtual std::unique_ptr<CUndoAction> BuildCellMove(CUndoManager&, CBasicObj* source, CBasicObj* target) {
    (void)source, (void)target;
    return nullptr;
  }
  // The cell copies are handed over.
  virtual std::unique_ptr<CUndoAction> BuildCellContents(CUndoManager&, const std::vector<CBasicObj*>& cells,
                                                         std::vector<std::unique_ptr<CBasicObj>> copies, int notify) {
    (void)cells, (void)copies, (void)notify;
    // The copies belong to the parameter, so with no record to keep them they are destroyed.
    return nullptr;
  }

  // ---- text ----
  virtual std::unique_ptr<CUndoAction> BuildTextObj(CUndoManager&, CBasicObj* textObj) {
    (void)textObj;
    return nullptr;
  }
  // No text object is passed; the manager is the only argument that can lead to one.
  virtual std::unique_ptr<CUndoAction> BuildTextDrag(CUndoManager&, int start, int end, int destination) {
    (void)start, (void)end, (void)destination;
    return nullptr;
  }
  // The runs are handed over.
  virtual std::unique_ptr<CUndoAction> BuildTextEdit(CUndoManager&, int start, int end, int insertAt,
                                                     std::vector<std::unique_ptr<CBasicObj>> runs) {
    (void)start, (void)end, (void)insertAt, (void)runs;
    return nullptr;
  }
  virtual std::unique_ptr<CUndoAction> BuildCharFormat(CUndoManager&, int first, int second) {
    (void)first, (void)second;
    return nullptr;
  }
  virtual std::unique_ptr<CUndoAction> BuildParaFormat(CUndoManager&, int first, int second) {
    (void)first, (void)second;
    return nullptr;
  }
  // The rectangle is only lent for the call, so a record has to copy it.
  virtual std::unique_ptr<CUndoAction> BuildFollowText(CUndoManager&, CBasicObj* obj, int index, const CRect& rect,
                                                       int inlineFlag, int pageIndex) {
    (void)obj, (void)index, (void)rect, (void)inlineFlag, (void)pageIndex;
    return nullptr;
  }
};
