/*
 * Undoes and redoes whole-text edits by exchanging rows between the record and the cells, and
 * holds the selection and lookup helpers shared with the other records of cell contents. After the
 * exchange the record has the rows the cells held a moment ago, and it passes them to a new record
 * filed in the opposite mode. Rows therefore have one owner at a time, and an executed record is
 * left empty.
 */
#include "table/TableUndoCellTexts.h"

#include <algorithm>
#include <utility>

#include "model/UndoManager.h"
#include "model/ViewServices.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"
#include "text/TextEditor.h"

void SelectRestoredCells(CViewServices* view, CTableFrame& table, const std::vector<CTableCell*>& cells, int notify) {
  // Cleared first, so that only the restored cells end up selected.
  table.ClearSelection(view);
  for (CTableCell* cell : cells) {
    if (notify != 0) {
      // Each restored cell starts its dependents' chain afresh.
      table.Recalculation().ResetEvaluationCount(view);
      cell->NotifyValueChanged(view);
    }
    table.SelectCell(view, cell, false);
  }
  table.Activate(view);
  // Runs after the loop, since the first selected cell is known only once all are selected.
  table.CellSelection().SetCurrentCell(table.GetFirstSelCell());
}

bool AnyCellAmong(const std::vector<CTableCell*>& cells, const UndoObjectSet& objects) {
  // An empty cell list gives false.
  return std::any_of(cells.begin(), cells.end(), [&](const CTableCell* c) { return objects.count(c) != 0; });
}

bool CUndoCellTextsAction::Init(std::vector<CTableCell*> cells, std::vector<CellRows> texts, int notify) {
  // Stricter than the record of whole cells: lists of unequal length are refused outright, not cut
  // to the shorter.
  if (cells.empty() || cells.size() != texts.size()) return false;
  if (std::find(cells.begin(), cells.end(), nullptr) != cells.end()) return false;
  if (!InitForTable(dynamic_cast<CTableFrame*>(cells.back()->GetParent()))) return false;
  m_cells = std::move(cells);
  m_texts = std::move(texts);
  m_bNotify = notify;
  return true;
}

bool CUndoCellTextsAction::RefersToAny(const UndoObjectSet& objects) const {
  return CTableUndoAction::RefersToAny(objects) || AnyCellAmong(m_cells, objects);
}

bool CUndoCellTextsAction::Execute(CUndoManager& manager) {
  if (!RestoreTableContext(false)) return false;
  m_pTable->Recalculation().BeginUserAction(m_pView);
  for (size_t i = 0; i < m_cells.size(); ++i) {
    // The slot gives its rows to the cell and receives the cell's former rows, so m_texts[i] still
    // belongs to m_cells[i].
    m_texts[i] = CTextEditor(*m_cells[i]).SwapRows(std::move(m_texts[i]));
    m_pView->InvalidateObject(m_cells[i], 0);
  }
  // The rows swapped out are the opposite record's: nothing is copied.
  CViewServices* view = m_pView;
  CTableFrame* table = m_pTable;
  // A real copy, because m_cells is moved into the opposite record before the closing selection
  // needs the list.
  const std::vector<CTableCell*> cells = m_cells;
  auto opposite = std::make_unique<CUndoCellTextsAction>(manager);
  if (opposite->Init(std::move(m_cells), std::move(m_texts), m_bNotify))
    manager.File(OppositeMode(), std::move(opposite));
  SelectRestoredCells(view, *table, cells, m_bNotify);
  m_objects.clear();
  return true;
}
