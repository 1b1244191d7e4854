// Operations over the cell selection: number styles, the cells along the
// selection's edges and their neighbours, the lines there, snapshots of the
// grid and radio-button groups.

#include <algorithm>
#include <climits>
#include <unordered_set>

#include "base/NumberText.h"
#include "table/TableCell.h"
#include "table/TableEditSupport.h"
#include "table/TableFrame.h"
#include "table/TableRC.h"

namespace {
// Works on the selected cells of a table: number styles, border lines, radio groups and the
// handing over of cells. A cell stores just its right and bottom line, so the left and top lines
// of a cell are written to the neighbours on those sides. The line setters therefore first find
// the edge cells of the selection, then for left and top the cells beside them, and write through
// SetLine. The table's cell list owns the cells, while rows, columns, the selection and the
// current cell merely point at them, so those pointers are dropped before cells are destroyed or
// released.
constexpr int kRightLine = 0;
constexpr int kBottomLine = 1;

// Without a view the line is still stored and just the repaint is left out.
void SetLine(CViewServices* view, CTableCell* cell, int which, int style, COLORREF color) {
  cell->SetLineStyle(view, style, which);
  cell->SetLineColor(view, color, which);
  if (view != nullptr) view->InvalidateObject(cell, 0);
}

// Cells each once, in the order first met.
void AppendUnique(std::vector<CTableCell*>& to, std::unordered_set<const CTableCell*>& seen,
                  const std::vector<CTableCell*>& cells) {
  // The caller passes the same seen set to several calls, so a cell found by one step is not added
  // again by a later one.
  for (CTableCell* cell : cells)
    if (seen.insert(cell).second) to.push_back(cell);
}
}  // namespace

// ---- number styles ----

namespace {
// Applies a cell's number-style operation to every selected cell, as one undo step.
void ApplyToSelection(CViewServices* view, CTableFrame& table, void (CTableCell::*style)(CViewServices*)) {
  const CTableCell* current = table.GetCurrentCell();
  // Nothing happens while the current cell is active, so the styles are not applied in the middle
  // of its editing.
  if (current == nullptr || current->IsActive() || table.Selection().empty()) return;
  const std::vector<CTableCell*> cells = table.Selection();
  if (CUndoManager* undo = TableUndoOf(view)) {
    std::vector<std::unique_ptr<CBasicObj>> copies;
    // The clones are taken before any style is applied and in the order of cells, so that each
    // copy stands at the index of its cell.
    for (const CTableCell* cell : cells) copies.push_back(cell->Clone());
    undo->RecordCellContents(UndoMode::NewEdit, AsObjects(cells), std::move(copies), 0);
  }
  // Each of these operations checks the lock itself, so a locked cell in the selection keeps its
  // format.
  for (CTableCell* cell : cells) (cell->*style)(view);
  if (view != nullptr) view->SetModified();
}
}  // namespace

void CTableFrame::SetSelMoneyFormat(CViewServices* view) { ApplyToSelection(view, *this, &CTableCell::SetMoneyFormat); }
void CTableFrame::SetSelAmountFormat(CViewServices* view) { ApplyToSelection(view, *this, &CTableCell::SetAmountFormat); }
void CTableFrame::DecreaseSelDecimals(CViewServices* view) { ApplyToSelection(view, *this, &CTableCell::DecreaseDecimals); }
void CTableFrame::IncreaseSelDecimals(CViewServices* view) { ApplyToSelection(view, *this, &CTableCell::IncreaseDecimals); }
void CTableFrame::SetSelPercentFormat(CViewServices* view) { ApplyToSelection(view, *this, &CTableCell::SetPercentFormat); }

// ---- edges and neighbours ----

void CTableFrame::GetSelEdgeCells(int kind, std::vector<CTableCell*>& cells) const {
  // Leaves before the corners are asked for; with no selection there are no lines to size the
  // vectors by.
  if (m_selection.empty()) return;
  int r0 = 0, c0 = 0, r1 = 0, c1 = 0;
  GetSelTopLeft(r0, c0);
  GetSelBottomRight(r1, c1);
  // Left and right edges take one cell per row, top and bottom edges one per column. Below, "line"
  // is that row or column and "place" the position along it.
  const bool perRow = kind == kSelEdgeLeft || kind == kSelEdgeRight;
  const int firstLine = perRow ? r0 : c0, lastLine = perRow ? r1 : c1;
  // Each minimum starts at the far end and each maximum at the near end, so that the first
  // selected cell on a line can replace them.
  const int lowStart = perRow ? c1 : r1, highStart = perRow ? c0 : r0;
  // Per line of the selection, the smallest and largest place along it.
  std::vector<int> low(size_t(lastLine - firstLine + 1), lowStart), high(low.size(), highStart);
  // Take row 2 with columns 1 to 4 selected and row 3 with columns 2 and 3. The left edge is then
  // (2,1) and (3,2), the right edge (2,4) and (3,3), so a ragged selection keeps its outline.
  for (const CTableCell* cell : m_selection) {
    int r = -1, c = -1;
    GetCellRowCol(cell, false, r, c);
    const int line = perRow ? r : c, place = perRow ? c : r;
    // Also skips a cell that was not found, whose line is still -1 and would index before the
    // vectors.
    if (line < firstLine || line > lastLine) continue;
    low[size_t(line - firstLine)] = std::min(low[size_t(line - firstLine)], place);
    high[size_t(line - firstLine)] = std::max(high[size_t(line - firstLine)], place);
  }
  const bool lowSide = kind == kSelEdgeLeft || kind == kSelEdgeTop;
  for (int line = firstLine; line <= lastLine; ++line) {
    const int place = lowSide ? low[size_t(line - firstLine)] : high[size_t(line - firstLine)];
    if (CTableCell* cell = perRow ? GetCell(line, place) : GetCell(place, line)) cells.push_back(cell);
  }
}

void CTableFrame::GetCellsAboveCell(const CTableCell* cell, std::vector<CTableCell*>& cells) const {
  const CRect& r = cell->CellRect();
  // For a cell with left 10, top 20 and right 50 this looks along y 19 from x 10 to 49. The right
  // border belongs to the next cell, hence the minus one; a wide cell may have several cells above
  // it.
  GetCellsAcrossHorzLine(r.left, r.top - 1, r.right - 1, cells);
}

void CTableFrame::GetCellsLeftOfCell(const CTableCell* cell, std::vector<CTableCell*>& cells) const {
  const CRect& r = cell->CellRect();
  GetCellsAcrossVertLine(r.left - 1, r.top, r.bottom - 1, cells);
}

// Finds the cells whose records the line setters write for the bits set in lines, so the two must
// change together. Bits may be combined; a cell reached by several of them is returned once.
std::vector<CTableCell*> CTableFrame::GetSelLineOwners(int lines) const {
  std::vector<CTableCell*> owners;
  std::unordered_set<const CTableCell*> seen;
  std::vector<CTableCell*> edge, near;
  if (lines & kSelLinesAll) {
    for (CTableCell* cell : m_selection) {
      near.clear();
      GetCellsLeftOfCell(cell, near);
      GetCellsAboveCell(cell, near);
      near.push_back(cell);
      AppendUnique(owners, seen, near);
    }
  }
  if (lines & kSelLinesLeft) {
    edge.clear();
    GetSelEdgeCells(kSelEdgeLeft, edge);
    for (const CTableCell* cell : edge) {
      near.clear();
      GetCellsLeftOfCell(cell, near);
      AppendUnique(owners, seen, near);
    }
  }
  if (lines & kSelLinesTop) {
    edge.clear();
    GetSelEdgeCells(kSelEdgeTop, edge);
    for (const CTableCell* cell : edge) {
      near.clear();
      GetCellsAboveCell(cell, near);
      AppendUnique(owners, seen, near);
    }
  }
  // Right and bottom lines are stored in the edge cells themselves, so no neighbours are looked
  // up.
  for (const auto& [mask, kind] : {std::pair{kSelLinesRight, kSelEdgeRight}, std::pair{kSelLinesBottom, kSelEdgeBottom}}) {
    if ((lines & mask) == 0) continue;
    edge.clear();
    GetSelEdgeCells(kind, edge);
    AppendUnique(owners, seen, edge);
  }
  return owners;
}

// ---- lines ----

void CTableFrame::ClearSelLines(CViewServices* view) {
  std::vector<CTableCell*> near;
  for (CTableCell* cell : m_selection) {
    near.clear();
    GetCellsLeftOfCell(cell, near);
    // The colour is read and written back, so that just the style changes.
    for (CTableCell* left : near) SetLine(view, left, kRightLine, kLineNone, left->GetLineColor(kRightLine));
    near.clear();
    GetCellsAboveCell(cell, near);
    for (CTableCell* above : near) SetLine(view, above, kBottomLine, kLineNone, above->GetLineColor(kBottomLine));
    SetLine(view, cell, kRightLine, kLineNone, cell->GetLineColor(kRightLine));
    SetLine(view, cell, kBottomLine, kLineNone, cell->GetLineColor(kBottomLine));
  }
}

void CTableFrame::SetSelLeftLines(CViewServices* view, int style, COLORREF color) {
  std::vector<CTableCell*> edge, near;
  GetSelEdgeCells(kSelEdgeLeft, edge);
  for (const CTableCell* cell : edge) {
    near.clear();
    GetCellsLeftOfCell(cell, near);
    // The left line of a cell is the right line of each cell beside it, and a tall cell can have
    // several.
    for (CTableCell* left : near) SetLine(view, left, kRightLine, style, color);
  }
}

void CTableFrame::SetSelRightLines(CViewServices* view, int style, COLORREF color) {
  std::vector<CTableCell*> edge;
  GetSelEdgeCells(kSelEdgeRight, edge);
  for (CTableCell* cell : edge) SetLine(view, cell, kRightLine, style, color);
}

void CTableFrame::SetSelTopLines(CViewServices* view, int style, COLORREF color) {
  std::vector<CTableCell*> edge, near;
  GetSelEdgeCells(kSelEdgeTop, edge);
  for (const CTableCell* cell : edge) {
    near.clear();
    GetCellsAboveCell(cell, near);
    for (CTableCell* above : near) SetLine(view, above, kBottomLine, style, color);
  }
}

void CTableFrame::SetSelBottomLines(CViewServices* view, int style, COLORREF color) {
  std::vector<CTableCell*> edge;
  GetSelEdgeCells(kSelEdgeBottom, edge);
  for (CTableCell* cell : edge) SetLine(view, cell, kBottomLine, style, color);
}

void CTableFrame::SetSelInnerLines(CViewServices* view, int style, COLORREF color) {
  int r0 = 0, c0 = 0, r1 = 0, c1 = 0;
  GetSelTopLeft(r0, c0);
  GetSelBottomRight(r1, c1);
  for (CTableCell* cell : m_selection) {
    int r = -1, c = -1;
    GetCellRowCol(cell, false, r, c);
    // Cells in the last column get no right line and cells in the last row no bottom line, which
    // leaves the outline alone. In a 2 by 2 selection the first cell gets both, the last neither.
    if (c != c1) SetLine(view, cell, kRightLine, style, color);
    if (r != r1) SetLine(view, cell, kBottomLine, style, color);
  }
}

void CTableFrame::SetSelAllLines(CViewServices* view, int style, COLORREF color) {
  std::vector<CTableCell*> near;
  for (CTableCell* cell : m_selection) {
    near.clear();
    GetCellsLeftOfCell(cell, near);
    // A line between two selected cells is reached from both sides and written twice with the same
    // values; the neighbours matter for the outer left and top.
    for (CTableCell* left : near) SetLine(view, left, kRightLine, style, color);
    SetLine(view, cell, kRightLine, style, color);
    near.clear();
    GetCellsAboveCell(cell, near);
    for (CTableCell* above : near) SetLine(view, above, kBottomLine, style, color);
    SetLine(view, cell, kBottomLine, style, color);
  }
}

void CTableFrame::GetSelRightLine(int& style, COLORREF& color) const {
  std::vector<CTableCell*> edge;
  GetSelEdgeCells(kSelEdgeRight, edge);
  // The topmost edge cell speaks for the whole edge, even where the lines differ; an empty
  // selection gives 0 for both values.
  style = edge.empty() ? 0 : edge.front()->GetLineStyle(kRightLine);
  color = edge.empty() ? 0 : edge.front()->GetLineColor(kRightLine);
}

void CTableFrame::GetSelBottomLine(int& style, COLORREF& color) const {
  std::vector<CTableCell*> edge;
  GetSelEdgeCells(kSelEdgeBottom, edge);
  style = edge.empty() ? 0 : edge.front()->GetLineStyle(kBottomLine);
  color = edge.empty() ? 0 : edge.front()->GetLineColor(kBottomLine);
}

// ---- snapshots and the index ----

int CTableFrame::GetCellRects(std::vector<CRect>& rects) const {
  // Appends row by row without clearing rects. The result is the number of rows, not of
  // rectangles: 2 rows of 3 cells append 6 and return 2.
  for (const auto& row : m_rows)
    for (const CTableCell* cell : row->Cells()) rects.push_back(cell->GetRect());
  return GetRowCount();
}

void CTableFrame::ClearRowsCols(bool destroy) {
  // Empties the row and column lists while m_cells still owns the cells; with destroy false it
  // ends there.
  for (const auto& row : m_rows) row->RemoveAllCells();
  for (const auto& col : m_cols) col->RemoveAllCells();
  if (!destroy) return;
  // The cells must still exist while they leave the index, and the selection and current cell must
  // be dropped before m_cells frees what they point at.
  DetachCellsFromIndex();
  m_selection.clear();
  m_pCurrentCell = nullptr;
  m_cells.clear();
}

// ---- radio groups ----

int CTableFrame::SetRadioGroup() {
  // The largest key of the table plus one: a key no other group holds.
  int largest = 0;
  for (const auto& cell : m_cells) largest = std::max(largest, cell->GetRadioGroup());
  // Keys 0, 3 and 5 give 6. At INT_MAX adding one would overflow, so numbering starts again at 1.
  const int key = largest == INT_MAX ? 1 : largest + 1;
  for (CTableCell* cell : m_selection) cell->SetRadioGroup(key);
  return key;
}

bool CTableFrame::HasTitleRow() const {
  const CTableRC* row = GetRow(0);
  if (row == nullptr) return false;
  double value = 0;
  // TextToDouble returns 0 for text that is no number, so one such cell is enough: "Name", "3"
  // gives true, "1", "2" gives false. The parsed value is not used.
  return std::any_of(row->Cells().begin(), row->Cells().end(),
                     [&](const CTableCell* cell) { return TextToDouble(cell->GetTextString(), value) == 0; });
}

std::vector<std::unique_ptr<CTableCell>> CTableFrame::ReleaseCells(const std::vector<CTableCell*>& cells) {
  const std::unordered_set<const CTableCell*> leaving(cells.begin(), cells.end());
  // The cells that stay leave their rows and columns too, so the grid has to be filled again
  // afterwards.
  ClearRowsCols(false);
  std::erase_if(m_selection, [&](const CTableCell* cell) { return leaving.count(cell) != 0; });
  if (leaving.count(m_pCurrentCell) != 0) m_pCurrentCell = nullptr;
  std::vector<std::unique_ptr<CTableCell>> released;
  std::vector<std::unique_ptr<CTableCell>> kept;
  for (auto& cell : m_cells) {
    if (leaving.count(cell.get()) == 0) {
      kept.push_back(std::move(cell));
      continue;
    }
    // Takes the cell off this table's list of formulas without references. Its reference and
    // dependents lists stay linked, unlike in UnlinkDependents.
    cell->SetIndexTable(nullptr);
    cell->SetRowLink(nullptr);
    cell->SetColLink(nullptr);
    released.push_back(std::move(cell));
  }
  // Both groups keep the order of m_cells, so the released cells need not come in the order asked
  // for.
  m_cells = std::move(kept);
  return released;
}

void CTableFrame::TakeCells(std::vector<std::unique_ptr<CTableCell>> cells) {
  m_cells.reserve(m_cells.size() + cells.size());
  for (auto& cell : cells) OwnCell(std::move(cell));
}
