#include "table/TableFrame.h"

#include <algorithm>
#include <unordered_set>

#include "table/TableCell.h"
#include "table/TableRC.h"

IMPLEMENT_SERIAL(CTableFrame, CFilledObj, CTableFrame::kSchema)

namespace {

constexpr int kGridBorderWidth = 2;

}  // namespace

CTableFrame::CTableFrame() = default;

CTableFrame::CTableFrame(CVexelData*, const CRect& rect) : CFilledObj(rect), m_nBorderWidth(kGridBorderWidth) {}

CTableFrame::CTableFrame(CVexelData* document, const CRect& rect, int rows, int cols) : CTableFrame(document, rect) {
  const int width = (rect.right - rect.left) / cols;
  const int height = (rect.bottom - rect.top) / rows;
  // Each cell joins its row and column as it is made, while it is still in
  // the cache: a large grid's cells would otherwise each be visited again.
  for (int r = 0; r < rows; ++r) m_grid.Rows().push_back(std::make_unique<CTableRC>(nullptr, CRect(), this));
  for (int c = 0; c < cols; ++c) m_grid.Cols().push_back(std::make_unique<CTableRC>(nullptr, CRect(), this));
  std::vector<std::vector<CTableCell*>> rowCells(static_cast<size_t>(rows)), colCells(static_cast<size_t>(cols));
  for (auto& line : rowCells) line.reserve(size_t(cols));
  m_cells.reserve(size_t(rows) * size_t(cols));
  for (int c = 0; c < cols; ++c) {
    colCells[size_t(c)].reserve(size_t(rows));
    for (int r = 0; r < rows; ++r) {
      const CRect cellRect(c * width, r * height, (c + 1) * width, (r + 1) * height);
      CTableCell* cell = OwnCell(std::make_unique<CTableCell>(document, cellRect, this));
      cell->SetRowLink(m_grid.Rows()[size_t(r)].get());
      cell->SetColLink(m_grid.Cols()[size_t(c)].get());
      rowCells[size_t(r)].push_back(cell);
      colCells[size_t(c)].push_back(cell);
    }
  }
  for (int r = 0; r < rows; ++r)
    m_grid.Rows()[size_t(r)]->SetOrderedCells(std::move(rowCells[size_t(r)]), CRect(0, r * height, cols * width, (r + 1) * height));
  for (int c = 0; c < cols; ++c)
    m_grid.Cols()[size_t(c)]->SetOrderedCells(std::move(colCells[size_t(c)]), CRect(c * width, 0, (c + 1) * width, rows * height));
}

CTableFrame::~CTableFrame() { DeleteRowsCols(); }

// ---- cells ----

CTableCell* CTableFrame::OwnCell(std::unique_ptr<CTableCell> cell) {
  if (!cell) return nullptr;
  CTableCell* owned = cell.get();
  m_cells.push_back(std::move(cell));
  owned->SetParent(this);
  owned->SetIndexTable(this);
  return owned;
}

CTableCell* CTableFrame::AdoptCell(std::unique_ptr<CTableCell> cell) {
  CTableCell* adopted = OwnCell(std::move(cell));
  m_grid.AddCell(adopted);
  return adopted;
}

bool CTableFrame::OwnsCell(const CTableCell* cell) const {
  return cell != nullptr && std::any_of(m_cells.begin(), m_cells.end(), [cell](const auto& c) { return c.get() == cell; });
}

std::unique_ptr<CTableCell> CTableFrame::RemoveCell(CTableCell* cell, bool destroy) {
  if (cell == nullptr) return nullptr;
  int row = -1, col = -1;
  GetCellRowCol(cell, false, row, col);
  if (row >= 0) m_grid.Rows()[size_t(row)]->RemoveCell(cell);
  if (col >= 0) m_grid.Cols()[size_t(col)]->RemoveCell(cell);
  m_selection.Forget(cell);
  cell->SetIndexTable(nullptr);
  const auto it = std::find_if(m_cells.begin(), m_cells.end(), [cell](const auto& c) { return c.get() == cell; });
  if (it == m_cells.end()) return nullptr;
  std::unique_ptr<CTableCell> taken = std::move(*it);
  m_cells.erase(it);
  if (destroy) return nullptr;
  return taken;
}

void CTableFrame::DetachCellsFromIndex() {
  m_recalc.ForgetRangeReaders();
  m_recalc.ForgetUnreferencedCells();
  for (const auto& cell : m_cells) cell->SetIndexTable(nullptr);
}

void CTableFrame::Recalc(CViewServices* view, CBasicObj* changedCell) {
  if (auto* cell = DynamicDowncast<CTableCell>(changedCell)) m_recalc.RecalcDependents(view, cell);
}

void CTableFrame::DeleteRowsCols() {
  DetachCellsFromIndex();
  m_selection.Reset();
  m_grid.Rows().clear();
  m_grid.Cols().clear();
  while (!m_cells.empty()) m_cells.pop_back();  // last first
}

std::vector<std::unique_ptr<CTableCell>> CTableFrame::RemoveRowsCols(bool destroy) {
  if (destroy) {
    DeleteRowsCols();
    return {};
  }
  DetachCellsFromIndex();
  m_selection.Reset();
  m_grid.Rows().clear();
  m_grid.Cols().clear();
  std::vector<std::unique_ptr<CTableCell>> cells = std::move(m_cells);
  m_cells.clear();
  return cells;
}

std::vector<CTableCell*> CTableFrame::GetAllCells() const {
  std::vector<CTableCell*> cells;
  cells.reserve(m_cells.size());
  for (const auto& row : m_grid.Rows()) cells.insert(cells.end(), row->Cells().begin(), row->Cells().end());
  return cells;
}

void CTableFrame::DetachCells(const std::vector<CTableCell*>& cells) {
  // One pass over the table's cells for them all: a merge of a block in a
  // large table takes out many at once.
  std::unordered_set<const CTableCell*> leaving;
  for (CTableCell* cell : cells) {
    if (cell == nullptr) continue;
    leaving.insert(cell);
    // The links are trusted only while they name lines of this table.
    int row = m_grid.GetRowIndex(cell->GetRowLink()), col = m_grid.GetColIndex(cell->GetColLink());
    if (row < 0 || col < 0) GetCellRowCol(cell, false, row, col);
    if (row >= 0) m_grid.Rows()[size_t(row)]->RemoveCell(cell);
    if (col >= 0) m_grid.Cols()[size_t(col)]->RemoveCell(cell);
  }
  m_selection.Forget(leaving);
  for (auto& owned : m_cells) {
    if (leaving.count(owned.get()) != 0) m_detachedCells.push_back(std::move(owned));
  }
  std::erase_if(m_cells, [](const auto& c) { return c == nullptr; });
}

std::unique_ptr<CTableCell> CTableFrame::TakeDetachedCell(const CTableCell* cell) {
  const auto it = std::find_if(m_detachedCells.begin(), m_detachedCells.end(),
                               [cell](const auto& c) { return c.get() == cell; });
  if (it == m_detachedCells.end()) return nullptr;
  std::unique_ptr<CTableCell> taken = std::move(*it);
  m_detachedCells.erase(it);
  return taken;
}

void CTableFrame::DestroyDetachedCells() { m_detachedCells.clear(); }

// ---- snapshots and the index ----

void CTableFrame::ClearRowsCols(bool destroy) {
  for (const auto& row : m_grid.Rows()) row->RemoveAllCells();
  for (const auto& col : m_grid.Cols()) col->RemoveAllCells();
  if (!destroy) return;
  DetachCellsFromIndex();
  m_selection.Reset();
  m_cells.clear();
}

std::vector<std::unique_ptr<CTableCell>> CTableFrame::ReleaseCells(const std::vector<CTableCell*>& cells) {
  const std::unordered_set<const CTableCell*> leaving(cells.begin(), cells.end());
  ClearRowsCols(false);
  m_selection.Forget(leaving);
  std::vector<std::unique_ptr<CTableCell>> released;
  std::vector<std::unique_ptr<CTableCell>> kept;
  for (auto& cell : m_cells) {
    if (leaving.count(cell.get()) == 0) {
      kept.push_back(std::move(cell));
      continue;
    }
    cell->SetIndexTable(nullptr);
    cell->SetRowLink(nullptr);
    cell->SetColLink(nullptr);
    released.push_back(std::move(cell));
  }
  m_cells = std::move(kept);
  return released;
}

void CTableFrame::TakeCells(std::vector<std::unique_ptr<CTableCell>> cells) {
  m_cells.reserve(m_cells.size() + cells.size());
  for (auto& cell : cells) OwnCell(std::move(cell));
}
