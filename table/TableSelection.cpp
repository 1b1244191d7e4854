/*
 * Holds the selected cells as a list in the order of selecting, next to a separate pointer to the
 * current cell, which may be set while the list is empty. The overloads that take a view end edits
 * or repaint, while their twins without one change the state alone. Single cells pass through
 * ClearSelection, SelectCell and AppendToSelection; rows, columns and the whole table pass through
 * SelectAndInvert, which skips cells already in the list. The pointers are not owned here, so
 * cells about to leave the table have to go through Forget or Reset first.
 */
#include "table/TableSelection.h"

#include <algorithm>
#include <climits>

#include "model/ViewServices.h"
#include "table/TableCell.h"
#include "table/TableEditSupport.h"
#include "table/TableFrame.h"
#include "table/TableRC.h"

CTableCell* CTableSelection::GetSelCell(int index) const {
  return index >= 0 && index < int(m_cells.size()) ? m_cells[size_t(index)] : nullptr;
}

CTableCell* CTableSelection::GetEditedCurrentCell() const { return m_table.IsActive() ? m_pCurrentCell : nullptr; }

void CTableSelection::SelectCell(CTableCell* cell) {
  if (cell != nullptr && std::find(m_cells.begin(), m_cells.end(), cell) == m_cells.end()) m_cells.push_back(cell);
}

void CTableSelection::Forget(const CTableCell* cell) {
  std::erase(m_cells, cell);
  if (m_pCurrentCell == cell) m_pCurrentCell = nullptr;
}

// Takes many cells out in one pass over the list with a set lookup for each, where the single-cell
// form would walk the list once per cell.
void CTableSelection::Forget(const std::unordered_set<const CTableCell*>& cells) {
  std::erase_if(m_cells, [&](const CTableCell* cell) { return cells.count(cell) != 0; });
  if (cells.count(m_pCurrentCell) != 0) m_pCurrentCell = nullptr;
}

void CTableSelection::Reset() {
  m_cells.clear();
  m_pCurrentCell = nullptr;
}

bool CTableSelection::CurrentRowCol(int& row, int& col) const {
  row = col = -1;
  if (m_pCurrentCell == nullptr) return false;
  m_table.GetCellRowCol(m_pCurrentCell, false, row, col);
  return row >= 0 && col >= 0;
}

// ---- selecting ----

void CTableSelection::SelectCell(CViewServices* view, CTableCell* cell, bool clear) {
  if (cell == nullptr) return;
  if (clear) ClearSelection(view);
  if (!IsCellSelected(cell)) AppendToSelection(view, cell);
}

void CTableSelection::AppendToSelection(CViewServices* view, CTableCell* cell) {
  // Nothing is checked here: a cell listed twice would make the size 2, so DrawSelection would
  // treat that single cell as a block and invert it twice.
  m_cells.push_back(cell);
  if (view != nullptr) view->InvalidateObject(cell, 0);
}

bool CTableSelection::IsCellSelected(const CTableCell* cell) const {
  return cell != nullptr && std::find(m_cells.begin(), m_cells.end(), cell) != m_cells.end();
}

void CTableSelection::ClearSelection(CViewServices* view) {
  // Ending an edit may touch the selection, so the list is taken first.
  const std::vector<CTableCell*> selected = std::move(m_cells);
  // A moved-from vector is valid but its content is unspecified; clearing it guarantees an empty
  // list before EndEdit runs.
  m_cells.clear();
  for (CTableCell* cell : selected) cell->EndEdit(view);
}

int CTableSelection::DeselectCell(CViewServices* view, CTableCell* cell) {
  const auto it = std::find(m_cells.begin(), m_cells.end(), cell);
  if (cell == nullptr || it == m_cells.end()) return 0;
  cell->EndEdit(view);
  m_cells.erase(std::find(m_cells.begin(), m_cells.end(), cell));
  return 1;
}

void CTableSelection::SetCurrentCell(CViewServices* view, CTableCell* cell) {
  // Leaving early keeps the typing in a sole selected current cell going, since ClearSelection
  // would call EndEdit on it. With an inactive table GetEditedCurrentCell gives null, so the call
  // goes on and activates the table.
  if (m_cells.size() == 1 && cell != nullptr && GetEditedCurrentCell() == cell) return;
  ClearSelection(view);
  m_pCurrentCell = cell;
  if (cell == nullptr) return;
  if (!m_table.IsActive()) m_table.Activate(view);
  SelectCell(view, cell, false);
}

void CTableSelection::MoveCurrentTo(CViewServices* view, CTableCell* cell) {
  if (cell == nullptr) return;
  // The old current cell is repainted before the pointer moves on, as it need not be in the list
  // that ClearSelection walks.
  if (view != nullptr && m_pCurrentCell != nullptr) view->InvalidateObject(m_pCurrentCell, 0);
  m_pCurrentCell = cell;
  // Clearing ends the editing of every selected cell, the old current one too.
  ClearSelection(view);
  SelectCell(view, cell, false);
}

void CTableSelection::SelectAndInvert(CViewServices* view, const std::vector<CTableCell*>& cells) {
  // Looked up in a set, so that selecting every cell of a large table stays
  // linear.
  std::unordered_set<const CTableCell*> selected(m_cells.begin(), m_cells.end());
  for (CTableCell* cell : cells) {
    // The insert fails both for cells selected before and for repeats within the list: with A
    // selected and A, B, B passed in, B alone is appended and inverted, once.
    if (!selected.insert(cell).second) continue;
    AppendToSelection(view, cell);
    InvertCell(view, *cell);
  }
}

int CTableSelection::SelectAllCells(CViewServices* view) {
  // Typing ends first, as the selection becomes a block of cells. The list is not cleared: cells
  // already in it keep their place and the others follow. The result is the table's row count, not
  // the number of cells.
  if (m_pCurrentCell != nullptr && m_pCurrentCell->IsActive()) m_pCurrentCell->EndEdit(view);
  SelectAndInvert(view, m_table.GetAllCells());
  return m_table.GetRowCount();
}

void CTableSelection::SelectRow(CViewServices* view, int row, bool clear) {
  const CTableRC* line = m_table.GetRow(row);
  // Tested before the clearing, so a row that does not exist leaves the present selection as it
  // was.
  if (line == nullptr) return;
  if (clear) ClearSelection(view);
  SelectAndInvert(view, line->Cells());
}

void CTableSelection::SelectCol(CViewServices* view, int col, bool clear) {
  const CTableRC* line = m_table.GetCol(col);
  if (line == nullptr) return;
  if (clear) ClearSelection(view);
  SelectAndInvert(view, line->Cells());
}

void CTableSelection::SelectAll(CViewServices* view) {
  CTableCell* current = GetEditedCurrentCell();
  if (current == nullptr) return;
  if (current->IsActive()) {
    current->SelectAll(view);
    return;
  }
  SelectAllCells(view);
}

void CTableSelection::MakeOnlyCurrent(CViewServices* view, CTableCell* cell) {
  ClearSelection(view);
  m_pCurrentCell = cell;
  SelectCell(view, m_pCurrentCell, false);
  if (view != nullptr) view->EnsureVisible(m_pCurrentCell);
}

void CTableSelection::MoveToBegin(CViewServices* view) { MakeOnlyCurrent(view, m_table.GetCell(0, 0)); }

void CTableSelection::MoveToEnd(CViewServices* view) {
  const CTableRC* last = m_table.GetLastRow();
  MakeOnlyCurrent(view, last != nullptr ? last->GetLastCell() : nullptr);
}

// ---- the selection's extent ----

void CTableSelection::GetSelTopLeft(int& row, int& col) const {
  row = col = 0;
  if (m_cells.empty()) return;
  // Starts above any real index so that the first cell sets both values. Row and column are
  // reduced apart: cells at (2, 5) and (4, 1) give (2, 1), a place that need not be selected
  // itself.
  row = col = INT_MAX;
  for (const CTableCell* cell : m_cells) {
    int r = -1, c = -1;
    m_table.GetCellRowCol(cell, false, r, c);
    row = std::min(row, r);
    col = std::min(col, c);
  }
}

void CTableSelection::GetSelBottomRight(int& row, int& col) const {
  // Zero serves both as the answer for an empty selection and as the starting maximum; a cell
  // whose place stays at -1 cannot lower it.
  row = col = 0;
  for (const CTableCell* cell : m_cells) {
    int r = -1, c = -1;
    m_table.GetCellRowCol(cell, false, r, c);
    row = std::max(row, r);
    col = std::max(col, c);
  }
}

bool CTableSelection::IsSelInOneRow() const {
  if (m_cells.empty()) return false;
  // Comparing neighbours in the list is enough, as equal tops carry over from one pair to the
  // next. A single cell skips the loop and counts as one row.
  for (size_t i = 1; i < m_cells.size(); ++i)
    if (m_cells[i]->GetRect().top != m_cells[i - 1]->GetRect().top) return false;
  return true;
}

bool CTableSelection::IsSelInOneCol() const {
  if (m_cells.empty()) return false;
  for (size_t i = 1; i < m_cells.size(); ++i)
    if (m_cells[i]->GetRect().left != m_cells[i - 1]->GetRect().left) return false;
  return true;
}

bool CTableSelection::HasSelection() const {
  const CTableCell* current = GetEditedCurrentCell();
  return (current != nullptr && current->HasSelection()) || m_cells.size() > 1;
}

// ---- highlighting ----

void CTableSelection::DrawSelection(CViewServices* view, int flag) {
  if (m_cells.size() == 1 && m_pCurrentCell != nullptr) {
    m_pCurrentCell->DrawSelection(view, flag);
    return;
  }
  // One cell selected without a current cell (a one-cell row or column) is
  // inverted like a block, so that it shows at all.
  for (CTableCell* cell : m_cells) InvertCell(view, *cell);
}

void CTableSelection::PaintSelection(CViewServices* view, CDC& dc) {
  // Splits the cases as DrawSelection does, so that painting and highlighting agree on whether the
  // current cell draws its own selection or the cells are inverted whole.
  if (m_cells.size() == 1 && m_pCurrentCell != nullptr) {
    m_pCurrentCell->PaintSelection(view, dc);
    return;
  }
  for (CTableCell* cell : m_cells) cell->InvertRect(view, cell->GetRect(), &dc);
}
