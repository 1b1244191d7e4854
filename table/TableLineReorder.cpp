#include "table/TableLineReorder.h"

#include <algorithm>
#include <memory>
#include <numeric>
#include <optional>
#include <utility>
#include <vector>

#include "table/TableCell.h"
#include "table/TableFrame.h"
#include "table/TableGridSnapshot.h"
#include "table/TableRC.h"

void CTableLineReorder::ReorderLines(bool byRows, int first, const std::vector<size_t>& order,
                                     const std::vector<int>& shifts) {
  CTableGrid& grid = m_table.Grid();
  auto& lines = byRows ? grid.Rows() : grid.Cols();
  auto& crossing = byRows ? grid.Cols() : grid.Rows();
  const auto startOf = [byRows](const CRect& r) { return byRows ? r.top : r.left; };
  const auto endOf = [byRows](const CRect& r) { return byRows ? r.bottom : r.right; };
  const size_t count = order.size();
  // Where the sorted lines started; a cell starts where its line does.
  std::vector<int> starts(count);
  for (size_t i = 0; i < count; ++i) starts[i] = startOf(lines[size_t(first) + i]->LineRect());
  const int low = starts.front(), high = starts.back();

  std::vector<std::pair<CRect, CTableCell*>> moved;
  for (const auto& line : crossing) {
    const std::vector<CTableCell*>& cells = line->Cells();
    const auto begin = std::partition_point(cells.begin(), cells.end(),
                                            [&](const CTableCell* c) { return startOf(c->CellRect()) < low; });
    const auto end = std::partition_point(begin, cells.end(),
                                          [&](const CTableCell* c) { return startOf(c->CellRect()) <= high; });
    if (begin == end) continue;
    moved.clear();
    for (auto it = begin; it != end; ++it) {
      CTableCell* cell = *it;
      const CRect r = cell->CellRect();
      const auto from = std::lower_bound(starts.begin(), starts.end(), startOf(r));
      const int by = from != starts.end() && *from == startOf(r) ? shifts[size_t(from - starts.begin())] : 0;
      if (byRows)
        cell->SetRectDirect(r.left, r.top + by, r.right, r.bottom + by);
      else
        cell->SetRectDirect(r.left + by, r.top, r.right + by, r.bottom);
      moved.emplace_back(cell->CellRect(), cell);
    }
    std::stable_sort(moved.begin(), moved.end(),
                     [&](const auto& a, const auto& b) { return startOf(a.first) < startOf(b.first); });
    // The line's extent along itself is the union of its cells' again; across
    // it, the same cells keep the same extent.
    CRect bounds = line->LineRect();
    int lowest = startOf(moved.front().first), highest = endOf(moved.front().first);
    std::vector<CTableCell*> reordered(cells.begin(), begin);
    for (const auto& [rect, cell] : moved) {
      reordered.push_back(cell);
      lowest = std::min(lowest, startOf(rect));
      highest = std::max(highest, endOf(rect));
    }
    reordered.insert(reordered.end(), end, cells.end());
    for (auto it = cells.begin(); it != begin; ++it) {
      lowest = std::min(lowest, startOf((*it)->CellRect()));
      highest = std::max(highest, endOf((*it)->CellRect()));
    }
    for (auto it = end; it != cells.end(); ++it) {
      lowest = std::min(lowest, startOf((*it)->CellRect()));
      highest = std::max(highest, endOf((*it)->CellRect()));
    }
    (byRows ? bounds.top : bounds.left) = lowest;
    (byRows ? bounds.bottom : bounds.right) = highest;
    line->SetOrderedCells(std::move(reordered), bounds);
  }

  std::vector<std::unique_ptr<CTableRC>> taken(count);
  for (size_t k = 0; k < count; ++k) {
    taken[k] = std::move(lines[size_t(first) + order[k]]);
    const int by = shifts[order[k]];
    taken[k]->OffsetRect(byRows ? 0 : by, byRows ? by : 0);
  }
  std::move(taken.begin(), taken.end(), lines.begin() + first);

  // The table's extent is the union of its rows unless a far edge, which
  // does not count, lies inside one: then the cells tell.
  int right = 0, bottom = 0;
  for (const auto& row : grid.Rows()) {
    const CRect& r = row->LineRect();
    if (r.right >= CTableFrame::kFarEdge || r.bottom >= CTableFrame::kFarEdge) {
      m_table.RebuildRowsCols();
      return;
    }
    right = std::max(right, r.right);
    bottom = std::max(bottom, r.bottom);
  }
  m_table.m_rect.right = m_table.m_rect.left + right;
  m_table.m_rect.bottom = m_table.m_rect.top + bottom;
}

void CTableLineReorder::ReorderGridLines(bool byRows, const std::vector<int>& shifts) {
  CTableGrid& grid = m_table.Grid();
  auto& lines = byRows ? grid.Rows() : grid.Cols();
  auto& crossing = byRows ? grid.Cols() : grid.Rows();
  const size_t count = lines.size();
  // Each line's new place is where it now starts: the lines of a grid are
  // stacked without gaps, so no two start at the same place.
  std::vector<int> starts(count);
  for (size_t i = 0; i < count; ++i) {
    const CRect& r = lines[i]->LineRect();
    starts[i] = (byRows ? r.top : r.left) + shifts[i];
  }
  std::vector<size_t> order(count);
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&starts](size_t a, size_t b) { return starts[a] < starts[b]; });
  for (size_t i = 0; i < count; ++i) {
    const int by = shifts[i];
    if (by != 0) lines[i]->OffsetRect(byRows ? 0 : by, byRows ? by : 0);
  }
  // Each crossing line holds the lines' cells in their places, in the old
  // order; its extent is that of the same places.
  for (const auto& line : crossing) {
    std::vector<CTableCell*> cells(count);
    for (size_t k = 0; k < count; ++k) cells[k] = line->Cells()[order[k]];
    line->SetOrderedCells(std::move(cells), line->LineRect());
  }
  std::vector<std::unique_ptr<CTableRC>> taken(count);
  for (size_t k = 0; k < count; ++k) taken[k] = std::move(lines[order[k]]);
  lines = std::move(taken);

  // As the rebuild counts it: a cell lying beyond a far edge adds nothing
  // to the table's extent, and every cell is where a row and a column cross.
  int right = 0, bottom = 0;
  bool rowInside = false, colInside = false;
  for (const auto& row : grid.Rows()) {
    if (row->LineRect().bottom >= CTableFrame::kFarEdge) continue;
    rowInside = true;
    bottom = std::max(bottom, row->LineRect().bottom);
  }
  for (const auto& col : grid.Cols()) {
    if (col->LineRect().right >= CTableFrame::kFarEdge) continue;
    colInside = true;
    right = std::max(right, col->LineRect().right);
  }
  if (!rowInside || !colInside) right = bottom = 0;
  m_table.m_rect.right = m_table.m_rect.left + right;
  m_table.m_rect.bottom = m_table.m_rect.top + bottom;
}

std::optional<CTableGridSnapshot> CTableLineReorder::MoveGridLines(bool byRows, const std::vector<int>& shifts,
                                                                   FormulaHandling formulas) {
  std::optional<CTableGridSnapshot> grid = CTableGridSnapshot::ReadMoving(m_table, byRows, shifts, formulas);
  if (grid && std::any_of(shifts.begin(), shifts.end(), [](int by) { return by != 0; })) ReorderGridLines(byRows, shifts);
  return grid;
}
