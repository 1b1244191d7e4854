/*
 * Reads and changes the border lines around and between a table's selected cells. For one side of
 * the selection, GetSelEdgeCells picks the selected cells along it; for the left or top side a
 * grid look-up then goes on to the neighbours that hold the line. Every change goes through
 * SetLine, which sets style and colour together and asks for a redraw. Nothing is kept between
 * calls: each one reads the table's current selection and grid again. The look-ups add to the
 * caller's list, so a list reused in a loop is cleared first.
 */
#include "table/TableSelectionLines.h"

#include <unordered_set>
#include <utility>

#include "model/ViewServices.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"

namespace {
constexpr int kRightLine = 0;
constexpr int kBottomLine = 1;

// Without a view the line is still set and only the redraw is skipped.
void SetLine(CViewServices* view, CTableCell* cell, int which, int style, COLORREF color) {
  cell->SetLineStyle(view, style, which);
  cell->SetLineColor(view, color, which);
  if (view != nullptr) view->InvalidateObject(cell, 0);
}

// Cells each once, in the order first met.
void AppendUnique(std::vector<CTableCell*>& to, std::unordered_set<const CTableCell*>& seen,
                  const std::vector<CTableCell*>& cells) {
  // The insert both tests and marks the cell, so one already added by an earlier call with the
  // same set is skipped too.
  for (CTableCell* cell : cells)
    if (seen.insert(cell).second) to.push_back(cell);
}
}  // namespace

// ---- edges and neighbours ----

void CTableSelectionLines::GetSelEdgeCells(int kind, std::vector<CTableCell*>& cells) const {
  if (m_table.CellSelection().Cells().empty()) return;
  int r0 = 0, c0 = 0, r1 = 0, c1 = 0;
  m_table.GetSelTopLeft(r0, c0);
  m_table.GetSelBottomRight(r1, c1);
  // Left and right sides are worked out row by row, top and bottom column by column; from here on
  // "line" is that row or column and "place" the position along it.
  const bool perRow = kind == CTableSelectionLines::kSelEdgeLeft || kind == CTableSelectionLines::kSelEdgeRight;
  const int firstLine = perRow ? r0 : c0, lastLine = perRow ? r1 : c1;
  // Each search starts from the opposite end of the selection, so that a selected cell can only
  // move it towards the wanted side. For the left side of columns 1..3, low starts at 3, and
  // selected cells at columns 2 and 3 of a row bring it down to 2.
  const int lowStart = perRow ? c1 : r1, highStart = perRow ? c0 : r0;
  // Per line of the selection, the smallest and largest place along it.
  std::vector<int> low(size_t(lastLine - firstLine + 1), lowStart), high(low.size(), highStart);
  for (const CTableCell* cell : m_table.CellSelection().Cells()) {
    int r = -1, c = -1;
    m_table.GetCellRowCol(cell, false, r, c);
    const int line = perRow ? r : c, place = perRow ? c : r;
    // Keeps the index into low and high within bounds; a line of -1 would otherwise turn into a
    // huge size_t.
    if (line < firstLine || line > lastLine) continue;
    low[size_t(line - firstLine)] = std::min(low[size_t(line - firstLine)], place);
    high[size_t(line - firstLine)] = std::max(high[size_t(line - firstLine)], place);
  }
  const bool lowSide = kind == CTableSelectionLines::kSelEdgeLeft || kind == CTableSelectionLines::kSelEdgeTop;
  for (int line = firstLine; line <= lastLine; ++line) {
    const int place = lowSide ? low[size_t(line - firstLine)] : high[size_t(line - firstLine)];
    // GetCell takes row then column, so the two swap when the lines are columns.
    if (CTableCell* cell = perRow ? m_table.GetCell(line, place) : m_table.GetCell(place, line)) cells.push_back(cell);
  }
}

void CTableSelectionLines::GetCellsAboveCell(const CTableCell* cell, std::vector<CTableCell*>& cells) const {
  const CRect& r = cell->CellRect();
  // Probes one unit above the cell and stops one short of its right edge, which already belongs to
  // the next cell. A cell with left 100, right 200 and top 50 is probed at y = 49 from x = 100 to
  // 199.
  m_table.Grid().GetCellsAcrossHorzLine(r.left, r.top - 1, r.right - 1, cells);
}

void CTableSelectionLines::GetCellsLeftOfCell(const CTableCell* cell, std::vector<CTableCell*>& cells) const {
  const CRect& r = cell->CellRect();
  m_table.Grid().GetCellsAcrossVertLine(r.left - 1, r.top, r.bottom - 1, cells);
}

std::vector<CTableCell*> CTableSelectionLines::GetSelLineOwners(int lines) const {
  std::vector<CTableCell*> owners;
  // Shared by all the blocks below, so a corner cell on both the right and the bottom edge is
  // listed once, even when several mask bits are set.
  std::unordered_set<const CTableCell*> seen;
  std::vector<CTableCell*> edge, near;
  if (lines & CTableSelectionLines::kSelLinesAll) {
    for (CTableCell* cell : m_table.CellSelection().Cells()) {
      near.clear();
      GetCellsLeftOfCell(cell, near);
      // Adds to the left neighbours already in near, so there must be no clear between the two
      // calls.
      GetCellsAboveCell(cell, near);
      near.push_back(cell);
      AppendUnique(owners, seen, near);
    }
  }
  if (lines & CTableSelectionLines::kSelLinesLeft) {
    edge.clear();
    GetSelEdgeCells(CTableSelectionLines::kSelEdgeLeft, edge);
    for (const CTableCell* cell : edge) {
      near.clear();
      GetCellsLeftOfCell(cell, near);
      AppendUnique(owners, seen, near);
    }
  }
  if (lines & CTableSelectionLines::kSelLinesTop) {
    edge.clear();
    GetSelEdgeCells(CTableSelectionLines::kSelEdgeTop, edge);
    for (const CTableCell* cell : edge) {
      near.clear();
      GetCellsAboveCell(cell, near);
      AppendUnique(owners, seen, near);
    }
  }
  for (const auto& [mask, kind] : {std::pair{CTableSelectionLines::kSelLinesRight, CTableSelectionLines::kSelEdgeRight},
                                   std::pair{CTableSelectionLines::kSelLinesBottom, CTableSelectionLines::kSelEdgeBottom}}) {
    if ((lines & mask) == 0) continue;
    edge.clear();
    GetSelEdgeCells(kind, edge);
    // Right and bottom edge cells hold these lines themselves, so no neighbour look-up is needed.
    AppendUnique(owners, seen, edge);
  }
  return owners;
}

// ---- lines ----

void CTableSelectionLines::ClearSelLines(CViewServices* view) {
  std::vector<CTableCell*> near;
  for (CTableCell* cell : m_table.CellSelection().Cells()) {
    near.clear();
    GetCellsLeftOfCell(cell, near);
    // The present colour is written back, so only the style is lost.
    for (CTableCell* left : near) SetLine(view, left, kRightLine, kLineNone, left->GetLineColor(kRightLine));
    near.clear();
    GetCellsAboveCell(cell, near);
    for (CTableCell* above : near) SetLine(view, above, kBottomLine, kLineNone, above->GetLineColor(kBottomLine));
    SetLine(view, cell, kRightLine, kLineNone, cell->GetLineColor(kRightLine));
    SetLine(view, cell, kBottomLine, kLineNone, cell->GetLineColor(kBottomLine));
  }
}

void CTableSelectionLines::SetSelLeftLines(CViewServices* view, int style, COLORREF color) {
  std::vector<CTableCell*> edge, near;
  GetSelEdgeCells(CTableSelectionLines::kSelEdgeLeft, edge);
  for (const CTableCell* cell : edge) {
    near.clear();
    GetCellsLeftOfCell(cell, near);
    // A style belongs to a cell's whole right line, so a neighbour taller than the edge cell
    // changes along its full height.
    for (CTableCell* left : near) SetLine(view, left, kRightLine, style, color);
  }
}

void CTableSelectionLines::SetSelRightLines(CViewServices* view, int style, COLORREF color) {
  std::vector<CTableCell*> edge;
  GetSelEdgeCells(CTableSelectionLines::kSelEdgeRight, edge);
  for (CTableCell* cell : edge) SetLine(view, cell, kRightLine, style, color);
}

void CTableSelectionLines::SetSelTopLines(CViewServices* view, int style, COLORREF color) {
  std::vector<CTableCell*> edge, near;
  GetSelEdgeCells(CTableSelectionLines::kSelEdgeTop, edge);
  for (const CTableCell* cell : edge) {
    near.clear();
    GetCellsAboveCell(cell, near);
    for (CTableCell* above : near) SetLine(view, above, kBottomLine, style, color);
  }
}

void CTableSelectionLines::SetSelBottomLines(CViewServices* view, int style, COLORREF color) {
  std::vector<CTableCell*> edge;
  GetSelEdgeCells(CTableSelectionLines::kSelEdgeBottom, edge);
  for (CTableCell* cell : edge) SetLine(view, cell, kBottomLine, style, color);
}

void CTableSelectionLines::SetSelInnerLines(CViewServices* view, int style, COLORREF color) {
  int r0 = 0, c0 = 0, r1 = 0, c1 = 0;
  m_table.GetSelTopLeft(r0, c0);
  m_table.GetSelBottomRight(r1, c1);
  for (CTableCell* cell : m_table.CellSelection().Cells()) {
    int r = -1, c = -1;
    m_table.GetCellRowCol(cell, false, r, c);
    // The last column's right lines and the last row's bottom lines are outline and stay as they
    // are. With rows 0..1 and columns 1..3 selected, cell (0, 3) gets only its bottom line and
    // cell (1, 3) none.
    if (c != c1) SetLine(view, cell, kRightLine, style, color);
    if (r != r1) SetLine(view, cell, kBottomLine, style, color);
  }
}

void CTableSelectionLines::SetSelAllLines(CViewServices* view, int style, COLORREF color) {
  std::vector<CTableCell*> near;
  for (CTableCell* cell : m_table.CellSelection().Cells()) {
    near.clear();
    GetCellsLeftOfCell(cell, near);
    // A line between two selected cells is set twice, once from each side, with the same values.
    for (CTableCell* left : near) SetLine(view, left, kRightLine, style, color);
    SetLine(view, cell, kRightLine, style, color);
    near.clear();
    GetCellsAboveCell(cell, near);
    for (CTableCell* above : near) SetLine(view, above, kBottomLine, style, color);
    SetLine(view, cell, kBottomLine, style, color);
  }
}

void CTableSelectionLines::GetSelRightLine(int& style, COLORREF& color) const {
  std::vector<CTableCell*> edge;
  GetSelEdgeCells(CTableSelectionLines::kSelEdgeRight, edge);
  // The edge list runs from the top row down, so its front is the uppermost edge cell; differing
  // lines further down are not reported.
  style = edge.empty() ? 0 : edge.front()->GetLineStyle(kRightLine);
  color = edge.empty() ? 0 : edge.front()->GetLineColor(kRightLine);
}

void CTableSelectionLines::GetSelBottomLine(int& style, COLORREF& color) const {
  std::vector<CTableCell*> edge;
  GetSelEdgeCells(CTableSelectionLines::kSelEdgeBottom, edge);
  // Here the list runs by column, so the front cell comes from the leftmost one.
  style = edge.empty() ? 0 : edge.front()->GetLineStyle(kBottomLine);
  color = edge.empty() ? 0 : edge.front()->GetLineColor(kBottomLine);
}
