#pragma once
// The copies of the cells one edit changes, taken before each change, for
// the edit's single undo record of cell contents.

#include <memory>
#include <new>
#include <vector>

#include "model/UndoManager.h"
#include "table/TableCell.h"
#include "table/TableEditSupport.h"

class CCellContentsSnapshot {
 public:
  // What undoing the record does after the contents are back.
  enum Recompute : int { kKeepDependents = 0, kRecomputeDependents = 1 };

  // False when the cell cannot be copied: the edit stops there.
  bool Keep(CTableCell& cell) {
    try {
      std::unique_ptr<CBasicObj> copy = cell.Clone();
      if (!copy) return false;
      m_copies.push_back(std::move(copy));
      m_cells.push_back(&cell);
      return true;
    } catch (const std::bad_alloc&) {
      return false;
    }
  }
  bool IsEmpty() const { return m_cells.empty(); }
  // Files the record when a cell was kept; the copies go with it.
  void Record(CViewServices* view, Recompute recompute = kRecomputeDependents) {
    CUndoManager* undo = TableUndoOf(view);
    if (undo != nullptr && !m_cells.empty())
      undo->RecordCellContents(UndoMode::NewEdit, m_cells, std::move(m_copies), recompute);
    m_cells.clear();
    m_copies.clear();
  }

 private:
  std::vector<CBasicObj*> m_cells;
  std::vector<std::unique_ptr<CBasicObj>> m_copies;
};
