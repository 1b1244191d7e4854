// A table's part in find and replace.

#include "model/ViewServices.h"
#include "table/TableCell.h"
#include "table/TableFind.h"
#include "table/TableFrame.h"

void CTableFind::StartFind(CViewServices* view) {
  if (m_table.IsActive() && m_table.GetCurrentCell() != nullptr) return;
  m_table.Activate(view);
  CTableCell* first = m_table.GetCell(0, 0);
  if (first == nullptr) return;
  m_table.SetCurrentCell(view, first);
  m_table.SelectCell(view, first, true);
}

bool CTableFind::FindNext(CViewServices* view, const std::string& text, bool matchCase) {
  StartFind(view);
  CTableCell* current = m_table.GetCurrentCell();
  if (current == nullptr) return false;
  // The current cell is tried first, so a further match inside it is reported before the walk
  // moves on.
  if (current->FindText(view, text, matchCase) != 0) return true;
  int startRow = 0;
  int startCol = 0;
  if (!m_table.CellSelection().CurrentRowCol(startRow, startCol)) return false;
  for (int row = startRow; row < m_table.GetRowCount(); ++row) {
    // Only the starting row begins past the current cell: from (1, 2) in a 3 by 4 grid the walk
    // visits (1, 3), then (2, 0) to (2, 3).
    for (int col = row == startRow ? startCol + 1 : 0; col < m_table.GetColCount(); ++col) {
      CTableCell* cell = m_table.GetCell(row, col);
      if (cell == nullptr) continue;
      // Made current before it is searched, so that on a match ReplaceSelection works on this
      // cell; without a match, the last cell visited stays current.
      m_table.SetCurrentCell(view, cell);
      m_table.SelectCell(view, cell, true);
      if (cell->FindText(view, text, matchCase) != 0) return true;
    }
  }
  return false;
}

int CTableFind::ReplaceSelection(CViewServices* view, const std::string& text) {
  StartFind(view);
  if (view != nullptr) view->SetCurrentPage(m_table.GetOwnerPage(), 1);
  if (CTableCell* current = m_table.GetCurrentCell()) current->ReplaceSelection(view, text);
  return 1;
}
