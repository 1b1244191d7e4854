#pragma once
// The undo record of cell texts replaced whole: it holds the very rows the
// edit took out of the cells and swaps them with the cells' rows, so that
// neither the edit nor its undo and redo copy a cell.

#include <memory>
#include <vector>

#include "table/TableUndoActions.h"
#include "text/TextRow.h"

class CViewServices;

using CellRows = std::vector<std::unique_ptr<CTextRow>>;

class CUndoCellTextsAction final : public CTableUndoAction {
 public:
  using CTableUndoAction::CTableUndoAction;
  // Pairs cells and the rows taken out of them, in order; the rows are
  // taken over. `notify` makes the dependents recompute after each swap.
  bool Init(std::vector<CTableCell*> cells, std::vector<CellRows> texts, int notify);
  bool Execute(CUndoManager& manager) override;
  bool RefersToAny(const UndoObjectSet& objects) const override;

 private:
  std::vector<CTableCell*> m_cells;
  std::vector<CellRows> m_texts;
  int m_bNotify = 0;
};

// Whether one of the cells is among the objects.
bool AnyCellAmong(const std::vector<CTableCell*>& cells, const UndoObjectSet& objects);

// The closing of an undo of cell contents: the cells, told to their
// dependents when `notify` is set, become the table's selection, the first
// of them current.
void SelectRestoredCells(CViewServices* view, CTableFrame& table, const std::vector<CTableCell*>& cells, int notify);
