#include "table/TableGrid.h"

#include <algorithm>

#include "table/TableCell.h"
#include "table/TableFrame.h"
#include "table/TableRC.h"

namespace {

int TopOf(const CTableCell& cell) { return cell.CellRect().top; }
int LeftOf(const CTableCell& cell) { return cell.CellRect().left; }

// The first line whose start (top or left) is not below the value.
template <class Lines>
auto FirstLineFrom(const Lines& lines, int value, bool rows) {
  const auto startOf = [rows](const auto& line) { return rows ? line->LineRect().top : line->LineRect().left; };
  // Cells mostly come in order: then the line is the last or a new one.
  if (lines.empty() || startOf(lines.back()) < value) return lines.end();
  if (startOf(lines.back()) == value) return lines.end() - 1;
  return std::lower_bound(lines.begin(), lines.end(), value,
                          [&startOf](const auto& line, int v) { return startOf(line) < v; });
}

}  // namespace

// ---- counts and indexed access ----

CTableRC* CTableGrid::GetRow(int index) const {
  return index >= 0 && index < GetRowCount() ? m_rows[size_t(index)].get() : nullptr;
}

CTableRC* CTableGrid::GetCol(int index) const {
  return index >= 0 && index < GetColCount() ? m_cols[size_t(index)].get() : nullptr;
}

CTableRC* CTableGrid::GetLastRow() const { return m_rows.empty() ? nullptr : m_rows.back().get(); }
CTableRC* CTableGrid::GetLastCol() const { return m_cols.empty() ? nullptr : m_cols.back().get(); }

int CTableGrid::GetRowIndex(const CTableRC* row) const {
  if (row == nullptr) return -1;
  const auto it = std::find_if(m_rows.begin(), m_rows.end(), [row](const auto& r) { return r.get() == row; });
  return it == m_rows.end() ? -1 : int(it - m_rows.begin());
}

int CTableGrid::GetColIndex(const CTableRC* column) const {
  if (column == nullptr) return -1;
  const auto it = std::find_if(m_cols.begin(), m_cols.end(), [column](const auto& c) { return c.get() == column; });
  return it == m_cols.end() ? -1 : int(it - m_cols.begin());
}

CTableCell* CTableGrid::NeighbourCell(const CTableCell* cell, int rowStep, int colStep) const {
  int row = -1, col = -1;
  GetCellRowCol(cell, false, row, col);
  return row < 0 ? nullptr : GetCell(row + rowStep, col + colStep);
}

int CTableGrid::GetCellRects(std::vector<CRect>& rects) const {
  for (const auto& row : m_rows)
    for (const CTableCell* cell : row->Cells()) rects.push_back(cell->GetRect());
  return GetRowCount();
}

CTableCell* CTableGrid::GetCell(int row, int col) const {
  const CTableRC* r = GetRow(row);
  const CTableRC* c = GetCol(col);
  if (r == nullptr || c == nullptr) return nullptr;
  return GetCellOf(*r, col, *c);
}

CTableCell* CTableGrid::GetCellOf(const CTableRC& row, int col, const CTableRC& column) const {
  // A cell in both lines has the row's top and the column's left; the row's
  // cells are sorted by left.
  const CTableRC* c = &column;
  const int left = c->LineRect().left;
  const auto& cells = row.Cells();
  // In a row without merged cells the cell sits at the column's index.
  if (size_t(col) < cells.size() && LeftOf(*cells[size_t(col)]) == left && cells[size_t(col)]->GetColLink() == c)
    return cells[size_t(col)];
  auto it = std::lower_bound(cells.begin(), cells.end(), left,
                             [](const CTableCell* cell, int v) { return LeftOf(*cell) < v; });
  for (; it != cells.end() && LeftOf(**it) == left; ++it) {
    if ((*it)->GetColLink() == c || c->ContainsCell(*it)) return *it;
  }
  return nullptr;
}

void CTableGrid::GetCellRowCol(const CTableCell* cell, bool fast, int& row, int& col) const {
  row = col = -1;
  if (cell == nullptr) return;
  if (fast) {
    row = GetRowIndex(cell->GetRowLink());
    col = GetColIndex(cell->GetColLink());
    return;
  }
  // The line at the cell's top (left), found by halving, holds it while the
  // index is up to date; else the walk answers.
  const int guessRow = m_rows.empty() ? -1 : m_rowStarts.LastAtOrBefore(m_rows, cell->CellRect().top);
  if (guessRow >= 0 && m_rows[size_t(guessRow)]->ContainsCell(cell)) row = guessRow;
  const int guessCol = m_cols.empty() ? -1 : m_colStarts.LastAtOrBefore(m_cols, cell->CellRect().left);
  // A column is long: with the row's answer the index is up to date, and
  // the column starting at the cell's left is its own.
  if (guessCol >= 0 &&
      (row >= 0 ? m_cols[size_t(guessCol)]->LineRect().left == cell->CellRect().left
                : m_cols[size_t(guessCol)]->ContainsCell(cell)))
    col = guessCol;
  for (int i = 0; i < GetRowCount() && row < 0; ++i)
    if (m_rows[size_t(i)]->ContainsCell(cell)) row = i;
  for (int i = 0; i < GetColCount() && col < 0; ++i)
    if (m_cols[size_t(i)]->ContainsCell(cell)) col = i;
}

int CTableGrid::GetRowHeight(int index) const {
  const CTableRC* row = GetRow(index);
  if (row == nullptr) return 0;
  if (const CTableRC* next = GetRow(index + 1)) return next->GetRect().top - row->GetRect().top;
  return row->GetRect().Height();
}

int CTableGrid::GetColWidth(int index) const {
  const CTableRC* col = GetCol(index);
  if (col == nullptr) return 0;
  if (const CTableRC* next = GetCol(index + 1)) return next->GetRect().left - col->GetRect().left;
  return col->GetRect().Width();
}

int CTableGrid::GetRowsHeight(int first, int last) const {
  int sum = 0;
  for (int i = first; i <= last; ++i) sum += GetRowHeight(i);
  return sum;
}

int CTableGrid::GetColsWidth(int first, int last) const {
  int sum = 0;
  for (int i = first; i <= last; ++i) sum += GetColWidth(i);
  return sum;
}


// ---- coordinates ----

int CTableGrid::RowFromY(int y) const {
  if (y < 0 || y > m_table.m_rect.Height() || m_rows.empty()) return -1;
  return m_rowStarts.LastAtOrBefore(m_rows, y);
}

int CTableGrid::ColFromX(int x) const {
  if (x < 0 || x > m_table.m_rect.Width() || m_cols.empty()) return -1;
  return m_colStarts.LastAtOrBefore(m_cols, x);
}

CTableCell* CTableGrid::CellFromPoint(int x, int y) const {
  if (x < 0 || y < 0) return nullptr;
  const CPoint point(x, y);
  const int nearestRow = m_rowStarts.LastAtOrBefore(m_rows, y);
  // Outside merged cells the row's cell at the column's index holds the
  // point; cells do not overlap, so a cell holding it is the answer, found
  // with one cell visited instead of a search through the row's cells.
  if (nearestRow >= 0) {
    const auto& cells = m_rows[size_t(nearestRow)]->Cells();
    const int col = m_colStarts.LastAtOrBefore(m_cols, x);
    if (col >= 0 && size_t(col) < cells.size() && cells[size_t(col)]->CellRect().PtInRect(point))
      return cells[size_t(col)];
  }
  // Only rows starting at or above the point can hold it; a merged cell
  // anchored higher up is found by going up from the nearest row.
  for (int i = nearestRow; i >= 0; --i) {
    const auto& cells = m_rows[size_t(i)]->Cells();
    auto it = std::upper_bound(cells.begin(), cells.end(), x,
                               [](int v, const CTableCell* cell) { return v < LeftOf(*cell); });
    if (it == cells.begin()) continue;
    CTableCell* cell = *(it - 1);
    if (cell->CellRect().PtInRect(point)) return cell;
  }
  return nullptr;
}

int CTableGrid::GetCellsAcrossVertLine(int x, int y0, int y1, std::vector<CTableCell*>& cells) const {
  y0 = std::max(y0, 0);
  y1 = std::min(y1, m_table.m_rect.Height() - 1);
  int first = RowFromY(y0), last = RowFromY(y1);
  if (first < 0 || last < 0) return 0;
  if (first > last) std::swap(first, last);
  for (int i = first; i <= last; ++i) {
    for (CTableCell* cell : m_rows[size_t(i)]->Cells()) {
      const CRect r = cell->GetRect();
      if (r.left < x && x <= r.right) {
        cells.push_back(cell);
        break;
      }
    }
  }
  return int(cells.size());
}

int CTableGrid::GetCellsAcrossHorzLine(int x0, int y, int x1, std::vector<CTableCell*>& cells) const {
  x1 = std::min(x1, m_table.m_rect.Width() - 1);
  x0 = std::max(x0, 0);
  const int first = ColFromX(x0), last = ColFromX(x1);
  if (first < 0 || last < 0) return 0;
  for (int i = first; i <= last; ++i) {
    for (CTableCell* cell : m_cols[size_t(i)]->Cells()) {
      const CRect r = cell->GetRect();
      if (r.top < y && y <= r.bottom) {
        cells.push_back(cell);
        break;
      }
    }
  }
  return int(cells.size());
}

void CTableGrid::GetVertLineSpan(int x, int y0, int y1, CPoint& first, CPoint& second) const {
  first.x = second.x = x;
  std::vector<CTableCell*> cells;
  if (GetCellsAcrossVertLine(x, y0, y1, cells) == 0) return;
  first.y = cells.front()->GetRect().top;
  second.y = cells.back()->GetRect().bottom;
}

void CTableGrid::GetHorzLineSpan(int x0, int y, int x1, CPoint& first, CPoint& second) const {
  first = second = CPoint(x0, y);
  std::vector<CTableCell*> cells;
  if (GetCellsAcrossHorzLine(x0, y, x1, cells) == 0) return;
  first.x = cells.front()->GetRect().left;
  second.x = cells.back()->GetRect().right;
}

// ---- index ----

void CTableGrid::AddCell(CTableCell* cell) {
  if (cell == nullptr) return;
  AddCellToRows(cell);
  AddCellToCols(cell);
}

CTableRC* CTableGrid::AddCellToRows(CTableCell* cell) { return AddCellToLine(cell, true); }
CTableRC* CTableGrid::AddCellToCols(CTableCell* cell) { return AddCellToLine(cell, false); }

CTableRC* CTableGrid::AddCellToLine(CTableCell* cell, bool toRows) {
  if (cell == nullptr) return nullptr;
  auto& lines = toRows ? m_rows : m_cols;
  const int start = toRows ? TopOf(*cell) : LeftOf(*cell);
  const auto it = FirstLineFrom(lines, start, toRows);
  if (it != lines.end() && (toRows ? (*it)->LineRect().top : (*it)->LineRect().left) == start) {
    CTableRC* line = it->get();
    line->InsertSorted(cell, toRows ? &LeftOf : &TopOf);
    if (toRows) {
      cell->SetRowLink(line);
    } else {
      cell->SetColLink(line);
    }
    return nullptr;
  }
  const CRect lineRect = toRows ? CRect(0, start, 0, 0) : CRect(start, 0, 0, 0);
  auto line = std::make_unique<CTableRC>(nullptr, lineRect, &m_table);
  line->AddCell(cell);
  CTableRC* created = line.get();
  if (toRows) {
    cell->SetRowLink(created);
  } else {
    cell->SetColLink(created);
  }
  InsertLineAt(lines, int(it - lines.begin()), std::move(line));
  return created;
}

void CTableGrid::InsertLineAt(std::vector<std::unique_ptr<CTableRC>>& lines, int index,
                              std::unique_ptr<CTableRC> line) {
  if (!line) return;
  line->SetParent(&m_table);
  lines.insert(lines.begin() + std::clamp(index, 0, int(lines.size())), std::move(line));
}

void CTableGrid::InsertRowAt(int index, std::unique_ptr<CTableRC> row) { InsertLineAt(m_rows, index, std::move(row)); }

void CTableGrid::InsertColAt(int index, std::unique_ptr<CTableRC> column) {
  InsertLineAt(m_cols, index, std::move(column));
}

void CTableGrid::AppendRow(std::unique_ptr<CTableRC> row) { InsertLineAt(m_rows, GetRowCount(), std::move(row)); }

void CTableGrid::DeleteCol(CTableRC* column) {
  const int index = GetColIndex(column);
  if (index >= 0) m_cols.erase(m_cols.begin() + index);
}

void CTableGrid::BuildColsFromRows() {
  for (const auto& row : m_rows) {
    for (CTableCell* cell : row->Cells()) {
      cell->SetParent(&m_table);
      AddCellToCols(cell);
    }
  }
}

void CTableGrid::BuildRowsFromCols() {
  // A column lists its cells from the top down, so the row of each next cell
  // lies at or after the row of the one before: walking on from there spares
  // a search of all rows for every cell of a large table.
  for (const auto& col : m_cols) {
    size_t at = 0;
    for (CTableCell* cell : col->Cells()) {
      const int top = TopOf(*cell);
      while (at < m_rows.size() && m_rows[at]->LineRect().top < top) ++at;
      if (at < m_rows.size() && m_rows[at]->LineRect().top == top) {
        m_rows[at]->InsertSorted(cell, &LeftOf);
        cell->SetRowLink(m_rows[at].get());
      } else {
        AddCellToRows(cell);
      }
    }
  }
}
