#include "table/TableGridSnapshot.h"

#include <cstdint>
#include <string>

#include "table/TableCell.h"
#include "table/TableFetchAhead.h"
#include "table/TableFrame.h"
#include "table/TableRC.h"

namespace {
// Where the lines start, then where the last one ends, strictly ascending:
// lines of no extent would fold into one on a rebuild.
bool ReadEdges(const CTableFrame& table, bool rows, std::vector<int>& edges) {
  const int count = rows ? table.GetRowCount() : table.GetColCount();
  edges.resize(size_t(count) + 1);
  for (int i = 0; i < count; ++i) {
    const CRect& r = (rows ? table.GetRow(i) : table.GetCol(i))->LineRect();
    edges[size_t(i)] = rows ? r.top : r.left;
    if (i > 0 && edges[size_t(i)] <= edges[size_t(i) - 1]) return false;
  }
  const CRect& last = (rows ? table.GetRow(count - 1) : table.GetCol(count - 1))->LineRect();
  edges[size_t(count)] = rows ? last.bottom : last.right;
  return edges[size_t(count)] > edges[size_t(count) - 1];
}
}  // namespace

struct CTableGridSnapshot::SMove {
  bool byRows = true;
  const std::vector<int>& shifts;
  FormulaHandling formulas = FormulaHandling::kKeep;
};

std::optional<CTableGridSnapshot> CTableGridSnapshot::Read(const CTableFrame& table) {
  return ReadGrid(table, nullptr);
}

std::optional<CTableGridSnapshot> CTableGridSnapshot::ReadMoving(const CTableFrame& table, bool byRows,
                                                                 const std::vector<int>& shifts,
                                                                 FormulaHandling formulas) {
  const size_t lines = size_t(byRows ? table.GetRowCount() : table.GetColCount());
  if (shifts.size() != lines) return std::nullopt;
  const SMove move{byRows, shifts, formulas};
  return ReadGrid(table, &move);
}

std::optional<CTableGridSnapshot> CTableGridSnapshot::ReadGrid(const CTableFrame& table, const SMove* move) {
  const int rows = table.GetRowCount(), cols = table.GetColCount();
  if (rows == 0 || cols == 0 || size_t(table.Cells().GetOwnedCellCount()) != size_t(rows) * size_t(cols))
    return std::nullopt;
  CTableGridSnapshot grid;
  std::vector<int>& tops = grid.m_lines.tops;
  std::vector<int>& lefts = grid.m_lines.lefts;
  if (!ReadEdges(table, true, tops) || !ReadEdges(table, false, lefts)) return std::nullopt;
  const size_t width = size_t(cols);
  std::vector<const CTableRC*> columns(width);
  for (size_t c = 0; c < width; ++c) {
    columns[c] = table.GetCol(int(c));
    if (columns[c]->LineRect() != CRect(lefts[c], tops.front(), lefts[c + 1], tops.back()) ||
        columns[c]->GetCellCount() != rows)
      return std::nullopt;
  }
  // Each row spans the grid between its edges and lists the columns' cells
  // at its place, so that from here on the cells are found in the columns'
  // lists, known ahead, rather than each behind its row.
  std::vector<const std::vector<CTableCell*>*> columnCells(width);
  for (size_t c = 0; c < width; ++c) columnCells[c] = &columns[c]->Cells();
  const auto rowAt = [&table](size_t r) { return table.GetRow(int(r)); };
  for (size_t r = 0; r < size_t(rows); ++r) {
    FetchAhead(r, size_t(rows), rowAt);
    const CTableRC* row = rowAt(r);
    if (row->LineRect() != CRect(lefts.front(), tops[r], lefts.back(), tops[r + 1]) || row->GetCellCount() != cols)
      return std::nullopt;
    const std::vector<CTableCell*>& cells = row->Cells();
    for (size_t c = 0; c < width; ++c)
      if (cells[c] != (*columnCells[c])[r]) return std::nullopt;
  }
  grid.m_rows = rows;
  grid.m_cols = cols;
  grid.m_cells.reserve(size_t(rows) * width);
  // A cell that does not stand where it belongs ends the read: the cells
  // moved so far go back.
  const auto notAGrid = [&grid]() -> std::optional<CTableGridSnapshot> {
    grid.PutBack();
    return std::nullopt;
  };
  // Every insertion into a line's list links the cell to that line, so a
  // cell the lists hold at its place is linked to its row and column: the
  // links are not read again.
  for (size_t r = 0; r < size_t(rows); ++r) {
    if (r + kReadCellsAhead < size_t(rows))
      for (size_t c = 0; c < width; ++c) CCellFetchAhead::GridFields(*(*columnCells[c])[r + kReadCellsAhead]);
    for (size_t c = 0; c < width; ++c) {
      CTableCell* cell = (*columnCells[c])[r];
      const CRect rect = cell->CellRect();
      if (rect != CRect(lefts[c], tops[r], lefts[c + 1], tops[r + 1]) || cell->GetParent() != &table)
        return notAGrid();
      const bool hasFormula = cell->HoldsFormula();
      grid.m_hasFormulas = grid.m_hasFormulas || hasFormula;
      grid.m_cells.push_back(cell);
      if (move == nullptr) continue;
      if (move->formulas == FormulaHandling::kClear && hasFormula) {
        grid.m_cleared.emplace_back(cell, cell->GetFormula());
        cell->SetFormula(std::string());
      }
      const int by = move->shifts[move->byRows ? r : c];
      if (by == 0) continue;
      if (move->byRows)
        cell->SetRectDirect(rect.left, rect.top + by, rect.right, rect.bottom + by);
      else
        cell->SetRectDirect(rect.left + by, rect.top, rect.right + by, rect.bottom);
    }
  }
  return grid;
}

void CTableGridSnapshot::PutBack() {
  for (size_t i = 0; i < m_cells.size(); ++i) {
    const CRect r = Rect(i);
    if (m_cells[i]->CellRect() != r) m_cells[i]->SetRectDirect(r.left, r.top, r.right, r.bottom);
  }
  for (auto& [cell, formula] : m_cleared) cell->SetFormula(std::move(formula));
  m_cleared.clear();
}

SGridLinesMove CTableGridSnapshot::TakeLinesMove(bool byRows, std::vector<int> shifts) {
  SGridLinesMove move = std::move(m_lines);
  move.byRows = byRows;
  move.shifts = std::move(shifts);
  return move;
}

CRect SGridLinesMove::Before(size_t cell) const {
  const size_t width = Width(), r = cell / width, c = cell % width;
  return CRect(lefts[c], tops[r], lefts[c + 1], tops[r + 1]);
}

CRect SGridLinesMove::After(size_t cell) const {
  CRect r = Before(cell);
  const int by = shifts[byRows ? cell / Width() : cell % Width()];
  r.OffsetRect(byRows ? 0 : by, byRows ? by : 0);
  return r;
}
