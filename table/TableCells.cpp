/*
 * Keeps a table's cells alive and in step with the grid index, whose rows and columns hold only
 * bare pointers to them. A cell comes in through OwnCell, and its pointers are taken out of the
 * lines and the selection before it is destroyed or handed back. DetachCells moves cells to a
 * second list, from which TakeDetachedCell hands them over one by one until DestroyDetachedCells
 * frees the rest. OwnCell, TakeCells and ReleaseCells leave the index incomplete or empty, so the
 * caller has to rebuild it before looking cells up by row and column.
 */
#include "table/TableCells.h"

#include <algorithm>
#include <unordered_set>

#include "table/TableCell.h"
#include "table/TableFrame.h"
#include "table/TableRC.h"

CTableCells::CTableCells(CTableFrame& table) : m_table(table) {}

CTableCells::~CTableCells() = default;

bool CTableCells::OwnsCell(const CTableCell* cell) const {
  // Compares addresses over the whole list, so the cost grows with the table. Cells set aside in
  // m_detachedCells do not count as owned.
  return cell != nullptr && std::any_of(m_cells.begin(), m_cells.end(), [cell](const auto& c) { return c.get() == cell; });
}

void CTableCells::Reserve(size_t count) { m_cells.reserve(count); }

CTableCell* CTableCells::OwnCell(std::unique_ptr<CTableCell> cell) {
  if (!cell) return nullptr;
  // Read before the move, which leaves the parameter null.
  CTableCell* owned = cell.get();
  m_cells.push_back(std::move(cell));
  owned->SetParent(&m_table);
  owned->SetIndexTable(&m_table);
  return owned;
}

CTableCell* CTableCells::AdoptCell(std::unique_ptr<CTableCell> cell) {
  CTableCell* adopted = OwnCell(std::move(cell));
  m_table.Grid().AddCell(adopted);
  return adopted;
}

std::unique_ptr<CTableCell> CTableCells::RemoveCell(CTableCell* cell, bool destroy) {
  if (cell == nullptr) return nullptr;
  CTableGrid& grid = m_table.Grid();
  // Both start at -1, and a line is touched only for an index of 0 or more, so a cell the grid
  // cannot place skips that step.
  int row = -1, col = -1;
  grid.GetCellRowCol(cell, false, row, col);
  if (row >= 0) grid.Rows()[size_t(row)]->RemoveCell(cell);
  if (col >= 0) grid.Cols()[size_t(col)]->RemoveCell(cell);
  m_table.CellSelection().Forget(cell);
  cell->SetIndexTable(nullptr);
  const auto it = std::find_if(m_cells.begin(), m_cells.end(), [cell](const auto& c) { return c.get() == cell; });
  if (it == m_cells.end()) return nullptr;
  std::unique_ptr<CTableCell> taken = std::move(*it);
  m_cells.erase(it);
  // Null therefore means either destroyed, as the local pointer frees the cell on return, or not
  // found among the owned cells.
  if (destroy) return nullptr;
  return taken;
}

std::vector<CTableCell*> CTableCells::GetAllCells() const {
  std::vector<CTableCell*> cells;
  cells.reserve(m_cells.size());
  // The order comes from the rows, so a cell that is owned but not yet indexed, as after
  // TakeCells, is missing from the result.
  for (const auto& row : m_table.Grid().Rows()) cells.insert(cells.end(), row->Cells().begin(), row->Cells().end());
  return cells;
}

// ---- the whole index ----

void CTableCells::DetachCellsFromIndex() {
  m_table.Recalculation().ForgetRangeReaders();
  m_table.Recalculation().ForgetUnreferencedCells();
  for (const auto& cell : m_cells) cell->SetIndexTable(nullptr);
}

void CTableCells::DropLines() {
  // Runs while m_cells is still full, because it walks that list to cut each cell's link to the
  // index.
  DetachCellsFromIndex();
  m_table.CellSelection().Reset();
  m_table.Grid().Rows().clear();
  m_table.Grid().Cols().clear();
}

void CTableCells::DeleteRowsCols() {
  DropLines();
  while (!m_cells.empty()) m_cells.pop_back();  // last first
}

std::vector<std::unique_ptr<CTableCell>> CTableCells::RemoveRowsCols(bool destroy) {
  if (destroy) {
    DeleteRowsCols();
    return {};
  }
  DropLines();
  std::vector<std::unique_ptr<CTableCell>> cells = std::move(m_cells);
  // Makes the list definitely empty, whatever state the move left it in.
  m_cells.clear();
  return cells;
}

void CTableCells::ClearRowsCols(bool destroy) {
  for (const auto& row : m_table.Grid().Rows()) row->RemoveAllCells();
  for (const auto& col : m_table.Grid().Cols()) col->RemoveAllCells();
  // Without the flag the lines are empty but the cells stay owned and keep their links, which is
  // what ReleaseCells builds on.
  if (!destroy) return;
  DetachCellsFromIndex();
  m_table.CellSelection().Reset();
  m_cells.clear();
}

// ---- cells kept aside for undo ----

void CTableCells::DetachCells(const std::vector<CTableCell*>& cells) {
  // One pass over the table's cells for them all: a merge of a block in a
  // large table takes out many at once.
  CTableGrid& grid = m_table.Grid();
  // A set makes the later test per owned cell a quick lookup instead of a search through the given
  // list.
  std::unordered_set<const CTableCell*> leaving;
  for (CTableCell* cell : cells) {
    if (cell == nullptr) continue;
    leaving.insert(cell);
    // The links are trusted only while they name lines of this table.
    int row = grid.GetRowIndex(cell->GetRowLink()), col = grid.GetColIndex(cell->GetColLink());
    if (row < 0 || col < 0) grid.GetCellRowCol(cell, false, row, col);
    if (row >= 0) grid.Rows()[size_t(row)]->RemoveCell(cell);
    if (col >= 0) grid.Cols()[size_t(col)]->RemoveCell(cell);
  }
  m_table.CellSelection().Forget(leaving);
  for (auto& owned : m_cells) {
    // The move leaves a null entry in m_cells. Erasing here would disturb the loop, so the nulls
    // go in one sweep after it.
    if (leaving.count(owned.get()) != 0) m_detachedCells.push_back(std::move(owned));
  }
  std::erase_if(m_cells, [](const auto& c) { return c == nullptr; });
}

std::unique_ptr<CTableCell> CTableCells::TakeDetachedCell(const CTableCell* cell) {
  const auto it = std::find_if(m_detachedCells.begin(), m_detachedCells.end(),
                               [cell](const auto& c) { return c.get() == cell; });
  if (it == m_detachedCells.end()) return nullptr;
  std::unique_ptr<CTableCell> taken = std::move(*it);
  m_detachedCells.erase(it);
  return taken;
}

void CTableCells::DestroyDetachedCells() { m_detachedCells.clear(); }

// ---- snapshots ----

std::vector<std::unique_ptr<CTableCell>> CTableCells::ReleaseCells(const std::vector<CTableCell*>& cells) {
  // With 5 owned cells and 2 of them listed, 2 are handed back and 3 stay in their old order, but
  // the emptied lines show none of the 3 until a rebuild.
  const std::unordered_set<const CTableCell*> leaving(cells.begin(), cells.end());
  ClearRowsCols(false);
  m_table.CellSelection().Forget(leaving);
  std::vector<std::unique_ptr<CTableCell>> released;
  std::vector<std::unique_ptr<CTableCell>> kept;
  for (auto& cell : m_cells) {
    if (leaving.count(cell.get()) == 0) {
      kept.push_back(std::move(cell));
      continue;
    }
    // A released cell may outlive the lines of this table, so it must not keep pointers to them.
    cell->SetIndexTable(nullptr);
    cell->SetRowLink(nullptr);
    cell->SetColLink(nullptr);
    released.push_back(std::move(cell));
  }
  m_cells = std::move(kept);
  return released;
}

void CTableCells::TakeCells(std::vector<std::unique_ptr<CTableCell>> cells) {
  m_cells.reserve(m_cells.size() + cells.size());
  for (auto& cell : cells) OwnCell(std::move(cell));
}
