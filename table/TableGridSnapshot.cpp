#include "table/TableGridSnapshot.h"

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

std::optional<CTableGridSnapshot> CTableGridSnapshot::Read(const CTableFrame& table) {
  const int rows = table.GetRowCount(), cols = table.GetColCount();
  if (rows == 0 || cols == 0 || size_t(table.GetOwnedCellCount()) != size_t(rows) * size_t(cols)) return std::nullopt;
  std::vector<int> tops, lefts;
  if (!ReadEdges(table, true, tops) || !ReadEdges(table, false, lefts)) return std::nullopt;
  const size_t width = size_t(cols);
  std::vector<const CTableRC*> columns(width);
  for (size_t c = 0; c < width; ++c) {
    columns[c] = table.GetCol(int(c));
    if (columns[c]->LineRect() != CRect(lefts[c], tops.front(), lefts[c + 1], tops.back()) ||
        columns[c]->GetCellCount() != rows)
      return std::nullopt;
  }
  CTableGridSnapshot grid;
  grid.m_rows = rows;
  grid.m_cols = cols;
  grid.m_cells.reserve(size_t(rows) * width);
  grid.m_rects.reserve(size_t(rows) * width);
  const auto rowAt = [&table](size_t r) { return table.GetRow(int(r)); };
  for (size_t r = 0; r < size_t(rows); ++r) {
    FetchAhead(r, size_t(rows), rowAt, [](const CTableRC& line, size_t) {
      for (const CTableCell* cell : line.Cells()) {
        __builtin_prefetch(cell);
        __builtin_prefetch(&cell->CellRect());
        __builtin_prefetch(&cell->GetFormula());
        __builtin_prefetch(cell->LinksAddress());
      }
    });
    const CTableRC* row = table.GetRow(int(r));
    if (row->LineRect() != CRect(lefts.front(), tops[r], lefts.back(), tops[r + 1]) || row->GetCellCount() != cols)
      return std::nullopt;
    const std::vector<CTableCell*>& cells = row->Cells();
    for (size_t c = 0; c < width; ++c) {
      CTableCell* cell = cells[c];
      const CRect& rect = cell->CellRect();
      if (rect != CRect(lefts[c], tops[r], lefts[c + 1], tops[r + 1]) || columns[c]->Cells()[r] != cell ||
          cell->GetRowLink() != row || cell->GetColLink() != columns[c] || cell->GetParent() != &table)
        return std::nullopt;
      grid.m_hasFormulas = grid.m_hasFormulas || !cell->GetFormula().empty();
      grid.m_cells.push_back(cell);
      grid.m_rects.push_back(rect);
    }
  }
  return grid;
}

std::vector<CRect> CTableGridSnapshot::Moved(bool byRows, const std::vector<int>& shifts) const {
  std::vector<CRect> rects = m_rects;
  const size_t width = size_t(m_cols);
  for (size_t i = 0; i < rects.size(); ++i) {
    const int by = shifts[byRows ? i / width : i % width];
    rects[i].OffsetRect(byRows ? 0 : by, byRows ? by : 0);
  }
  return rects;
}
