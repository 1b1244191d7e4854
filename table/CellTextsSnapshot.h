#pragma once
// The texts an edit writes over whole cells, for the edit's single undo
// record: the rows each write replaces are kept as they were, not copied.

#include <memory>
#include <new>
#include <string>
#include <vector>

#include "model/UndoManager.h"
#include "table/TableCell.h"
#include "table/TableEditSupport.h"
#include "table/TableUndoCellTexts.h"

class CCellTextsSnapshot {
 public:
  // Writes the cell text as ResetText does; false when there is no room to
  // keep the old text: the cell is left alone and the edit stops there.
  bool Replace(CViewServices* view, CTableCell& cell, const std::string& cells) {
    if (!HasRoom()) return false;
    // Within the capacity, so that the rows taken cannot be lost.
    m_texts.push_back(cell.ReplaceText(view, cells));
    m_cells.push_back(&cell);
    return true;
  }
  // Files the record, whose undo recomputes the dependents; the kept rows
  // go with it.
  void Record(CViewServices* view) {
    CUndoManager* undo = TableUndoOf(view);
    if (undo != nullptr && !m_cells.empty()) {
      try {
        auto record = std::make_unique<CUndoCellTextsAction>(*undo);
        if (record->Init(std::move(m_cells), std::move(m_texts), kRecomputeDependents))
          undo->File(UndoMode::NewEdit, std::move(record));
      } catch (const std::bad_alloc&) {
      }
    }
    m_cells.clear();
    m_texts.clear();
  }

 private:
  static constexpr int kRecomputeDependents = 1;

  bool HasRoom() {
    if (m_texts.size() < m_texts.capacity() && m_cells.size() < m_cells.capacity()) return true;
    try {
      m_texts.reserve(2 * m_texts.size() + 1);
      m_cells.reserve(2 * m_cells.size() + 1);
    } catch (const std::bad_alloc&) {
      return false;
    }
    return true;
  }

  std::vector<CTableCell*> m_cells;
  std::vector<CellRows> m_texts;
};
