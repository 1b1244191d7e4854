#pragma once
// The undo records of the table's grid: row heights and column widths,
// merged and split cells, rows and columns inserted and deleted, and cell
// rectangles laid out anew. Each holds the live table and cells; cells out
// of the table are owned by exactly one record (or by the table itself), so
// the same cell objects go out and come back and references to them stay
// valid.

#include <memory>
#include <vector>

#include "model/UndoAction.h"
#include "platform/Types.h"
#include "table/TableStructureEditor.h"

class CTableCell;
class CTableFrame;

// What every grid record shares: the table (its container and only
// object), the current cell when the record was made, and the context and
// closing steps.
class CTableUndoAction : public CUndoAction {
 public:
  using CUndoAction::CUndoAction;
  CTableFrame* GetTable() const { return m_pTable; }
  bool RefersToAny(const UndoObjectSet& objects) const override;

 protected:
  // The table is the one selected in the view (see FindSelectedTable);
  // false when there is none.
  bool InitFromSelection();
  bool InitForTable(CTableFrame* table);
  // The table selected again (in its container when it has one), its cell
  // selection cleared and, unless told not to, its old current cell current.
  bool RestoreTableContext(bool restoreCurrent);
  // Rebuilt (unless it just was), repainted, the selection in view, the
  // object list emptied.
  void CloseGeometry(bool rebuilt = false);
  // Closes an edit that changed which cell stands at which place: the
  // formulas recompute from the cells now named.
  void CloseStructure(bool rebuilt = false);
  // Takes the cells back into the table from the record.
  void ReturnCells(std::vector<std::unique_ptr<CTableCell>>& owned);
  // Takes the cells out of the table, detached for the opposite record.
  void DetachCells(const std::vector<CTableCell*>& cells);
  // The opposite record has taken what it owns; nothing else holds the rest.
  void DropUntakenCells();
  // The record's share of the cells the table holds detached.
  std::vector<std::unique_ptr<CTableCell>> TakeDetached(const std::vector<CTableCell*>& cells);

  CTableFrame* m_pTable = nullptr;
  CTableCell* m_pCurrent = nullptr;
};

// A row's height or a column's width changed by a size step or a drag.
class CUndoLineSizeAction final : public CTableUndoAction {
 public:
  using CTableUndoAction::CTableUndoAction;
  bool Init(CTableStructureEditor::Axis axis, int line, int delta);
  bool Execute(CUndoManager& manager) override;

 private:
  CTableStructureEditor::Axis m_axis = CTableStructureEditor::Axis::kRows;
  int m_nLine = 0;
  int m_nDelta = 0;
};

// A merge (state 1: merged, the other cells out of the table) or a split
// (state 1: split, the new cells in the table); the other cells are owned
// here while they are out of the table.
class CUndoCellSpanAction : public CTableUndoAction {
 public:
  using CTableUndoAction::CTableUndoAction;
  bool Init(int state, CBasicObj* cell, const CRect& first, const CRect& second, const std::vector<CBasicObj*>& cells);
  bool RefersToAny(const UndoObjectSet& objects) const override;

 protected:
  // Whether the other cells are out of the table in this state.
  virtual bool CellsOutOfTable() const = 0;
  // Puts the cells back and gives the spanning cell `rect`, or the reverse.
  void Apply(bool cellsIn, const CRect& rect);

  int m_nState = 1;
  CTableCell* m_pCell = nullptr;
  CRect m_first;
  CRect m_second;
  std::vector<CTableCell*> m_cells;
  std::vector<std::unique_ptr<CTableCell>> m_owned;
};

class CUndoMergeCellsAction final : public CUndoCellSpanAction {
 public:
  using CUndoCellSpanAction::CUndoCellSpanAction;
  // first: the rectangle before the merge, second: after.
  bool Execute(CUndoManager& manager) override;

 protected:
  bool CellsOutOfTable() const override { return m_nState == 1; }
};

class CUndoSplitCellsAction final : public CUndoCellSpanAction {
 public:
  using CUndoCellSpanAction::CUndoCellSpanAction;
  // first: the rectangle after the split, second: before.
  bool Execute(CUndoManager& manager) override;

 protected:
  bool CellsOutOfTable() const override { return m_nState == 0; }
};

// Cells and their rectangles before and after an edit of the grid.
class CTableGeometryAction : public CTableUndoAction {
 public:
  using CTableUndoAction::CTableUndoAction;
  bool RefersToAny(const UndoObjectSet& objects) const override;

 protected:
  bool InitGeometry(int state, const std::vector<CBasicObj*>& cells, std::vector<CRect> before,
                    std::vector<CRect> after);
  // Every cell given its rectangle of one side, laid out for it.
  void ApplyRects(bool before);

  int m_nState = 1;
  std::vector<CTableCell*> m_cells;
  std::vector<CRect> m_before;
  std::vector<CRect> m_after;
};

// Rows or columns inserted (state 1) or deleted (state 1 of the delete
// record); the extra cells are owned here while they are out of the table.
class CUndoRowColAction : public CTableGeometryAction {
 public:
  using CTableGeometryAction::CTableGeometryAction;
  bool Init(int state, const std::vector<CBasicObj*>& cells, std::vector<CRect> before, std::vector<CRect> after,
            const std::vector<CBasicObj*>& extraCells);
  bool RefersToAny(const UndoObjectSet& objects) const override;

 protected:
  virtual bool ExtraCellsOutOfTable() const = 0;
  // Puts the extra cells in or takes them out, applies a side's rectangles;
  // the index is left to the closing rebuild.
  void Apply(bool extraIn, bool before);

  std::vector<CTableCell*> m_extra;
  std::vector<std::unique_ptr<CTableCell>> m_owned;
};

class CUndoInsertRowColAction final : public CUndoRowColAction {
 public:
  using CUndoRowColAction::CUndoRowColAction;
  bool Execute(CUndoManager& manager) override;

 protected:
  bool ExtraCellsOutOfTable() const override { return m_nState == 0; }
};

class CUndoDeleteRowColAction final : public CUndoRowColAction {
 public:
  using CUndoRowColAction::CUndoRowColAction;
  bool Execute(CUndoManager& manager) override;

 protected:
  bool ExtraCellsOutOfTable() const override { return m_nState == 1; }
};

class CUndoTableLayoutAction final : public CTableGeometryAction {
 public:
  using CTableGeometryAction::CTableGeometryAction;
  bool Init(int state, const std::vector<CBasicObj*>& cells, std::vector<CRect> before, std::vector<CRect> after);
  bool Execute(CUndoManager& manager) override;
};
