// The structural edits the user gives as commands, each one undo record:
// rows and columns inserted and deleted, merging and splitting cells,
// equal heights and widths, the keyboard size steps, the segment drags and
// the column resize of the host.

#include <algorithm>

#include "model/ViewServices.h"
#include "platform/MessageBox.h"
#include "table/TableCell.h"
#include "table/TableEditSupport.h"
#include "table/TableFrame.h"
#include "table/TableRC.h"

namespace {
constexpr int IDS_EQUAL_HEIGHTS_IRREGULAR = 41452;  // 各行等高对不规则表格无效!
constexpr int IDS_EQUAL_WIDTHS_IRREGULAR = 41453;   // 各列等宽对不规则表格无效!
// Must match the size that GrowCurRowHeight and ShrinkCurRowHeight hand to the undo record; both
// take it from here, so a change of the step keeps edit and record in line.
constexpr int kRowHeightStep = 13;
constexpr int kColWidthStep = 33;
constexpr int kMaxLineExtent = 25000;
// A single-cell segment lands on a column (row) line this close to where it
// is dragged.
constexpr int kSnapMin = 1;
constexpr int kSnapMax = 6;
// SplitCurrentCell's counts that cut along the neighbours.
constexpr int kAlongFirstSide = 0;   // left, or above
constexpr int kAlongSecondSide = -1;  // right, or below

void Repaint(CViewServices* view, CBasicObj* obj) {
  if (view != nullptr) view->InvalidateObject(obj, 0);
}
}  // namespace

// Both results are set to -1 before anything can fail, so a caller that gets false also gets no
// stale position. True needs a current cell and a row and column that were both found.
bool CTableFrame::CurrentRowCol(int& row, int& col) const {
  row = col = -1;
  if (m_pCurrentCell == nullptr) return false;
  GetCellRowCol(m_pCurrentCell, false, row, col);
  return row >= 0 && col >= 0;
}

// ---- inserting and deleting ----

void CTableFrame::InsertRowBeforeCurrent(CViewServices* view) {
  int row = 0, col = 0;
  if (!CurrentRowCol(row, col)) return;
  // Inserting before a row is inserting after the one above it: with the current cell in row 3,
  // the call is for row 2.
  InsertRowAfter(view, std::max(row - 1, 0), true);
  Invalidate(view, 0);
}

void CTableFrame::InsertRowAfterCurrent(CViewServices* view) {
  int row = 0, col = 0;
  if (!CurrentRowCol(row, col)) return;
  InsertRowAfter(view, row, true);
  Invalidate(view, 0);
}

void CTableFrame::InsertColBeforeCurrent(CViewServices* view) {
  int row = 0, col = 0;
  if (!CurrentRowCol(row, col)) return;
  InsertColAfter(view, std::max(col - 1, 0), true);
  Invalidate(view, 0);
}

void CTableFrame::InsertColAfterCurrent(CViewServices* view) {
  int row = 0, col = 0;
  if (!CurrentRowCol(row, col)) return;
  InsertColAfter(view, col, true);
  Invalidate(view, 0);
}

void CTableFrame::DeleteCurrentRow(CViewServices* view) {
  int row = 0, col = 0;
  if (!CurrentRowCol(row, col)) return;
  // The table is invalidated before the row goes, while it still has its old size, and once more
  // at the end for the new layout.
  Invalidate(view, 0);
  ClearSelection(view);
  // Taken before the removal, so the list still holds the cells about to go. The rectangles before
  // and after are both read through this one list, which keeps them paired by position for the
  // undo record.
  const std::vector<CTableCell*> cells = GetAllCells();
  std::vector<CRect> before = CellRects(cells);
  std::vector<CTableCell*> removed;
  if (RemoveRowAt(view, row, removed) == 0) return;
  // The row below has moved up into the deleted row's index, so the same index is tried first.
  // When the last row was deleted, say row 4 of 0 to 4, nothing is there and the current cell
  // comes from row 3.
  m_pCurrentCell = GetCell(row, col) != nullptr ? GetCell(row, col) : GetCell(row - 1, col);
  SelectCell(view, m_pCurrentCell, false);
  std::vector<CRect> after = CellRects(cells);
  if (CUndoManager* undo = TableUndoOf(view))
    undo->RecordDeleteRowCol(UndoMode::NewEdit, 1, AsObjects(cells), before, after, AsObjects(removed));
  // Has to come after the rectangles are read and the record is filed: until then both cells and
  // removed still point at the detached cells.
  DestroyDetachedCells();
  RefreshReferences(view);
  Invalidate(view, 0);
}

void CTableFrame::DeleteCurrentCol(CViewServices* view) {
  int row = 0, col = 0;
  if (!CurrentRowCol(row, col)) return;
  Invalidate(view, 0);
  ClearSelection(view);
  const std::vector<CTableCell*> cells = GetAllCells();
  std::vector<CRect> before = CellRects(cells);
  std::vector<CTableCell*> removed;
  if (RemoveColAt(view, col, removed) == 0) return;
  // The rows and columns are rebuilt before GetCell looks a cell up by index, since the columns
  // after the deleted one have moved down by one.
  RebuildRowsCols();
  m_pCurrentCell = GetCell(row, col) != nullptr ? GetCell(row, col) : GetCell(row, col - 1);
  SelectCell(view, m_pCurrentCell, false);
  std::vector<CRect> after = CellRects(cells);
  if (CUndoManager* undo = TableUndoOf(view))
    undo->RecordDeleteRowCol(UndoMode::NewEdit, 1, AsObjects(cells), before, after, AsObjects(removed));
  DestroyDetachedCells();
  RefreshReferences(view);
  Invalidate(view, 0);
}

// ---- merging and splitting ----

namespace {
// Whether every cell across the line ends exactly on it.
bool AllEndOn(const std::vector<CTableCell*>& cells, int line, bool vertical) {
  // An empty list passes, so a border line with no cells across it does not stop a merge. The
  // segment moves need at least one cell and test for an empty list themselves.
  return std::all_of(cells.begin(), cells.end(), [&](const CTableCell* cell) {
    return (vertical ? cell->GetRect().right : cell->GetRect().bottom) == line;
  });
}
}  // namespace

// Returns 1 when the cells were merged and 0 when the merge was refused. The area is worked out
// and checked in full before the first cell is touched.
int CTableFrame::MergeSelectedCells(CViewServices* view) {
  if (m_selection.empty()) return 0;
  CRect area = m_selection.front()->GetRect();
  for (const CTableCell* cell : m_selection) area.UnionRect(area, cell->GetRect());
  area.NormalizeRect();
  // Snapped to the grid: whole columns and rows from the first one touched.
  const int width = area.Width(), height = area.Height();
  int firstCol = 0, firstRow = 0;
  if (area.left != 0) {
    // The lookup may give a negative index, which the clamp turns into the first column. The
    // area's left then moves to where that column starts.
    firstCol = std::max(ColFromX(area.left), 0);
    area.left = GetCol(firstCol)->LineRect().left;
  }
  if (area.top != 0) {
    firstRow = std::max(RowFromY(area.top), 0);
    area.top = GetRow(firstRow)->LineRect().top;
  }
  int spanned = 0, lastRow = firstRow;
  // Whole columns are added until they cover the width the selection had before snapping. With
  // columns of 100 each and a width of 250, the third is taken whole and the area becomes 300
  // wide.
  for (int c = firstCol; c < GetColCount() && spanned < width; ++c) spanned += GetColWidth(c);
  area.right = area.left + spanned;
  spanned = 0;
  for (int r = firstRow; r < GetRowCount() && spanned < height; ++r) {
    spanned += GetRowHeight(r);
    // Remembered because the search for the cells inside runs over the rows firstRow to lastRow.
    lastRow = r;
  }
  area.bottom = area.top + spanned;
  // No cell may cross the merged area's border.
  std::vector<CTableCell*> across;
  // A cell that reaches past a border ends somewhere other than on it: with the border at 200, a
  // cell from 150 to 250 ends at 250 and the merge is refused.
  for (const int x : {area.left, area.right}) {
    across.clear();
    GetCellsAcrossVertLine(x, area.top, area.bottom - 1, across);
    if (!AllEndOn(across, x, true)) return 0;
  }
  for (const int y : {area.top, area.bottom}) {
    across.clear();
    GetCellsAcrossHorzLine(area.left, y, area.right - 1, across);
    if (!AllEndOn(across, y, false)) return 0;
  }

  // Left until the border checks have passed, so a merge refused by them keeps the user's
  // selection.
  ClearSelection(view);
  std::vector<CTableCell*> inside;
  for (int r = firstRow; r <= lastRow; ++r) {
    for (CTableCell* cell : GetRow(r)->Cells()) {
      CRect common;
      // The overlap equals the cell's own rectangle just when the cell lies wholly inside the
      // area. Cells of these rows that lie beside the area are passed over.
      if (common.IntersectRect(cell->GetRect(), area) && common == cell->GetRect()) inside.push_back(cell);
    }
  }
  if (inside.empty()) return 0;
  CTableCell* kept = inside.front();
  // Everything but the first cell, in reverse order: inside A, B, C, D gives D, C, B. With a
  // single cell inside, the list is empty.
  const std::vector<CTableCell*> removed(inside.rbegin(), inside.rend() - 1);
  DetachCells(removed);
  // Copied before ResizeCellTo stretches the kept cell over the area, because undo needs the
  // rectangle it had.
  const CRect before = kept->GetRect();
  m_pCurrentCell = kept;
  ResizeCellTo(view, *kept, area);
  SelectCell(view, kept, false);
  if (CUndoManager* undo = TableUndoOf(view))
    undo->RecordMergeCells(UndoMode::NewEdit, 1, kept, before, area, AsObjects(removed));
  DestroyDetachedCells();
  Repaint(view, kept);
  RebuildRowsCols();
  RefreshReferences(view);
  if (view != nullptr) view->SetModified();
  return 1;
}

namespace {
// Where the neighbours along one side of the cell end: each one's far edge
// but the last's, the places of the cuts that line the cell up with them.
std::vector<int> NeighbourEnds(const std::vector<CTableCell*>& neighbours, bool bottoms) {
  std::vector<int> ends;
  // Written as i + 1 < size() because size() - 1 would wrap around for an empty list. Neighbours
  // ending at 40, 70 and 100 give the cuts 40 and 70; a single neighbour gives none.
  for (size_t i = 0; i + 1 < neighbours.size(); ++i)
    ends.push_back(bottoms ? neighbours[i]->GetRect().bottom : neighbours[i]->GetRect().right);
  return ends;
}
}  // namespace

// A positive count asks for that many equal parts, so 1 means no cut in that direction; 0 and -1
// cut where the neighbours on one side end, and other values are refused. The cuts for both
// directions are collected before the first one is made, so a refusal leaves the cell whole.
void CTableFrame::SplitCurrentCell(CViewServices* view, int rows, int cols) {
  CTableCell* cell = m_pCurrentCell;
  if (cell == nullptr) return;
  const CRect old = cell->GetRect();
  const int height = old.Height(), width = old.Width();
  if (height < kMinCellHeight * rows || width < kMinCellHeight * cols) return;

  std::vector<int> cutsY, cutsX;
  if (rows > 0) {
    // The division drops the remainder, which falls to the last part: a height of 100 in 3 rows is
    // cut at 33 and 66 from the top, leaving parts of 33, 33 and 34.
    for (int k = 1; k < rows; ++k) cutsY.push_back(old.top + k * (height / rows));
  } else if (rows == kAlongFirstSide || rows == kAlongSecondSide) {
    std::vector<CTableCell*> neighbours;
    // The cells ending on the left edge are the left neighbours. On the other side the line is
    // taken one unit past the right edge, since on the edge itself the cell being split would be
    // found.
    GetCellsAcrossVertLine(rows == kAlongFirstSide ? old.left : old.right + 1, old.top, old.bottom - 1, neighbours);
    // With no neighbour on that side, as at the table's edge, the whole command is dropped, the
    // cuts in the other direction included.
    if (neighbours.empty()) return;
    cutsY = NeighbourEnds(neighbours, true);
  } else {
    return;
  }
  if (cols > 0) {
    for (int k = 1; k < cols; ++k) cutsX.push_back(old.left + k * (width / cols));
  } else if (cols == kAlongFirstSide || cols == kAlongSecondSide) {
    std::vector<CTableCell*> neighbours;
    GetCellsAcrossHorzLine(old.left, cols == kAlongFirstSide ? old.top : old.bottom + 1, old.right - 1, neighbours);
    if (neighbours.empty()) return;
    cutsX = NeighbourEnds(neighbours, false);
  } else {
    return;
  }

  std::vector<CTableCell*> newCells;
  for (const int y : cutsY) SplitCellsAtY(view, old.left, y, old.right - 1, newCells);
  // Runs over the cell's full old height, so it also cuts the pieces the horizontal cuts have just
  // made. For 2 rows and 3 columns, one cut and then two cuts through both pieces give 5 new cells
  // beside the original.
  for (const int x : cutsX) SplitCellsAtX(view, x, old.top, old.bottom - 1, newCells);
  RebuildRowsCols();
  // The cell's rectangle is by now that of the part it kept, and old is the one it had before the
  // split.
  if (CUndoManager* undo = TableUndoOf(view))
    undo->RecordSplitCells(UndoMode::NewEdit, 1, cell, cell->GetRect(), old, AsObjects(newCells));
  RefreshReferences(view);
  Invalidate(view, 0);
}

// ---- equal heights and widths ----

void CTableFrame::EqualRowHeights(CViewServices* view) {
  RebuildRowsCols();
  const std::vector<CTableCell*> cells = GetAllCells();
  std::vector<CRect> before = CellRects(cells);
  // Heights are spread column by column, so the columns are what must be regular, not the rows.
  // The test covers all of them before the first is changed, so a refusal leaves the layout as it
  // was.
  if (!std::all_of(m_cols.begin(), m_cols.end(), [](const auto& c) { return c->IsRegularCol(); })) {
    AfxMessageBox(IDS_EQUAL_HEIGHTS_IRREGULAR, MB_ICONINFORMATION | MB_TASKMODAL);
    return;
  }
  for (const auto& col : m_cols) col->SpreadHeights(view, m_rect.Height());
  RebuildRowsCols();
  std::vector<CRect> after = CellRects(cells);
  if (CUndoManager* undo = TableUndoOf(view)) undo->RecordTableLayout(UndoMode::NewEdit, 1, AsObjects(cells), before, after);
  if (view != nullptr) view->SetModified();
  Invalidate(view, 0);
}

void CTableFrame::EqualColWidths(CViewServices* view) {
  RebuildRowsCols();
  const std::vector<CTableCell*> cells = GetAllCells();
  std::vector<CRect> before = CellRects(cells);
  // The mirror of the test in EqualRowHeights: widths are spread along the rows, so the rows must
  // be regular.
  if (!std::all_of(m_rows.begin(), m_rows.end(), [](const auto& r) { return r->IsRegularRow(); })) {
    AfxMessageBox(IDS_EQUAL_WIDTHS_IRREGULAR, MB_ICONINFORMATION | MB_TASKMODAL);
    return;
  }
  for (const auto& row : m_rows) row->SpreadWidths(view, m_rect.Width());
  RebuildRowsCols();
  std::vector<CRect> after = CellRects(cells);
  if (CUndoManager* undo = TableUndoOf(view)) undo->RecordTableLayout(UndoMode::NewEdit, 1, AsObjects(cells), before, after);
  if (view != nullptr) view->SetModified();
  Invalidate(view, 0);
}

// ---- keyboard size steps ----

void CTableFrame::GrowCurRowHeight(CViewServices* view) {
  int row = 0, col = 0;
  if (!CurrentRowCol(row, col)) return;
  const int height = GetRowHeight(row) + kRowHeightStep;
  if (height > kMaxLineExtent) return;
  // The record takes the change that undoes the step, so growing by 13 is filed as -13. The limit
  // is tested first, so a refused step files nothing.
  if (CUndoManager* undo = TableUndoOf(view)) undo->RecordRowHeight(UndoMode::NewEdit, row, -kRowHeightStep);
  SetRowHeights(view, row, row, height);
  RebuildRowsCols();
  Invalidate(view, 0);
}

void CTableFrame::ShrinkCurRowHeight(CViewServices* view) {
  int row = 0, col = 0;
  if (!CurrentRowCol(row, col)) return;
  const int height = GetRowHeight(row) - kRowHeightStep;
  if (height < kMinCellHeight) return;
  if (CUndoManager* undo = TableUndoOf(view)) undo->RecordRowHeight(UndoMode::NewEdit, row, kRowHeightStep);
  // Invalidated while the row still has its larger height, so that the strip the table gives up is
  // repainted too. The growing commands do it after the change for the same reason.
  Invalidate(view, 0);
  SetRowHeights(view, row, row, height);
  RebuildRowsCols();
}

void CTableFrame::GrowCurColWidth(CViewServices* view) {
  int row = 0, col = 0;
  if (!CurrentRowCol(row, col)) return;
  const int width = GetColWidth(col) + kColWidthStep;
  // A result of exactly the limit is allowed: 24967 + 33 = 25000 passes, while a column of 24968
  // stays as it is.
  if (width > kMaxLineExtent) return;
  if (CUndoManager* undo = TableUndoOf(view)) undo->RecordColWidth(UndoMode::NewEdit, col, -kColWidthStep);
  SetColWidths(view, col, col, width);
  RebuildRowsCols();
  Invalidate(view, 0);
}

void CTableFrame::ShrinkCurColWidth(CViewServices* view) {
  int row = 0, col = 0;
  if (!CurrentRowCol(row, col)) return;
  const int width = GetColWidth(col) - kColWidthStep;
  if (width < kMinCellHeight) return;
  if (CUndoManager* undo = TableUndoOf(view)) undo->RecordColWidth(UndoMode::NewEdit, col, kColWidthStep);
  Invalidate(view, 0);
  SetColWidths(view, col, col, width);
  RebuildRowsCols();
}

// ---- segment moves ----

namespace {
// The line (other than `from`) whose distance from the target is within the
// snap range, else the target itself.
int SnapToLine(const std::vector<int>& lines, int from, int target) {
  for (const int line : lines) {
    if (line == from) continue;
    const int distance = std::abs(line - target);
    // The first line in range wins, not the nearest. With a line at 100, a target of 97 becomes
    // 100, while 93 is 7 away and stays 93.
    if (distance >= kSnapMin && distance <= kSnapMax) return line;
  }
  return target;
}

int SumOf(const std::vector<CTableCell*>& cells, bool heights) {
  int sum = 0;
  for (const CTableCell* cell : cells) sum += heights ? cell->GetRect().Height() : cell->GetRect().Width();
  return sum;
}
}  // namespace

// Moves the part of a column line between y0 and y1 by resizing the cells on both sides of it.
// Returns 1 when it moved and 0 when it was refused, in which case no cell has been changed.
int CTableFrame::MoveVertLineSegment(CViewServices* view, int x, int y0, int y1, int delta) {
  if (delta == 0) return 0;
  // The position must be exactly where a column starts. The table's right edge starts no column,
  // so it is not found here.
  const auto col = std::find_if(m_cols.begin(), m_cols.end(), [x](const auto& c) { return c->LineRect().left == x; });
  if (col == m_cols.end()) return 0;
  std::vector<CTableCell*> left, right;
  GetCellsAcrossVertLine(x, y0, y1, left);
  if (left.empty() || !AllEndOn(left, x, true)) return 0;
  for (CTableCell* cell : (*col)->Cells()) {
    // Strict comparisons leave out cells that merely touch an end of the segment.
    if (cell->GetRect().top < y1 && cell->GetRect().bottom > y0) right.push_back(cell);
  }
  // The segment must run from corner to corner.
  if (SumOf(left, true) != SumOf(right, true)) return 0;
  // As delta is not 0 here, below 1 means a move to the left, which takes width from the left
  // cells. A move to the right takes it from the right ones.
  const auto& shrinking = delta < 1 ? left : right;
  for (const CTableCell* cell : shrinking) {
    if (cell->GetRect().Width() - std::abs(delta) < kMinCellWidth) return 0;
  }
  if (left.size() == 1 && right.size() == 1) {
    std::vector<int> lines;
    for (const auto& c : m_cols) lines.push_back(c->LineRect().left);
    // The snapped position is turned back into a distance: a line at 200 dragged by 97 aims at
    // 297, snaps to a line at 300 and moves by 100.
    delta = SnapToLine(lines, x, x + delta) - x;
  }
  for (CTableCell* cell : left) {
    CRect r = cell->GetRect();
    // The right edges here and the left edges in the next loop take the same delta, so the two
    // sides still meet without gap or overlap.
    r.right += delta;
    ResizeCellTo(view, *cell, r);
  }
  for (CTableCell* cell : right) {
    CRect r = cell->GetRect();
    r.left += delta;
    ResizeCellTo(view, *cell, r);
  }
  if (view != nullptr) view->SetModified();
  return 1;
}

int CTableFrame::MoveHorzLineSegment(CViewServices* view, int x0, int y, int x1, int delta) {
  if (delta == 0) return 0;
  const auto row = std::find_if(m_rows.begin(), m_rows.end(), [y](const auto& r) { return r->LineRect().top == y; });
  if (row == m_rows.end()) return 0;
  std::vector<CTableCell*> upper, lower;
  GetCellsAcrossHorzLine(x0, y, x1, upper);
  if (upper.empty() || !AllEndOn(upper, y, false)) return 0;
  for (CTableCell* cell : (*row)->Cells()) {
    if (cell->GetRect().left < x1 && cell->GetRect().right > x0) lower.push_back(cell);
  }
  // Cells above of 100 and 100 against a single one of 250 below give 200 and 250: the segment
  // would end in the middle of a cell, and the move is refused.
  if (SumOf(upper, false) != SumOf(lower, false)) return 0;
  const auto& shrinking = delta < 1 ? upper : lower;
  for (const CTableCell* cell : shrinking) {
    if (cell->GetRect().Height() - std::abs(delta) < kMinCellHeight) return 0;
  }
  if (upper.size() == 1 && lower.size() == 1) {
    std::vector<int> lines;
    for (const auto& r : m_rows) lines.push_back(r->LineRect().top);
    delta = SnapToLine(lines, y, y + delta) - y;
  }
  for (CTableCell* cell : upper) {
    CRect r = cell->GetRect();
    r.bottom += delta;
    ResizeCellTo(view, *cell, r);
  }
  // The row itself is held rather than the iterator, since AddCellToRows in the loop may add a row
  // to m_rows and leave the iterator invalid.
  CTableRC* oldRow = row->get();
  for (CTableCell* cell : lower) {
    CRect r = cell->GetRect();
    r.top += delta;
    ResizeCellTo(view, *cell, r);
    // Rows are keyed by where their cells start. The cell's top has moved, so it leaves its old
    // row and is filed again by its new rectangle, which must therefore be set first.
    oldRow->RemoveCell(cell);
    AddCellToRows(cell);
  }
  // Every edit of the grid may be lost without a save prompt otherwise.
  if (view != nullptr) view->SetModified();
  return 1;
}

void CTableFrame::ResizeColumnAt(CViewServices* view, CBasicObj* cell, int flag, int delta) {
  auto* tableCell = dynamic_cast<CTableCell*>(cell);
  // A null cell or an object that is not a table cell comes out of the cast as null and is
  // ignored, as is a call with a flag other than 0.
  if (flag != 0 || tableCell == nullptr) return;
  int row = -1, col = -1;
  GetCellRowCol(tableCell, false, row, col);
  if (col < 0) return;
  // The line after column col is that column's right edge, hence col + 1. The record follows only
  // once the move has succeeded, with -delta as the change that undoes it.
  if (MoveColLine(view, col + 1, delta) == 0) return;
  if (CUndoManager* undo = TableUndoOf(view)) undo->RecordColWidth(UndoMode::NewEdit, col, -delta);
  RebuildRowsCols();
  Invalidate(view, 0);
}
