// The primitives that change the table's grid: line moves, cuts along a
// line, rows and columns inserted and removed. They leave the index rebuild
// to their callers unless said otherwise.

#include <algorithm>

#include "model/TablePage.h"
#include "model/ViewServices.h"
#include "table/TableCell.h"
#include "table/TableEditSupport.h"
#include "table/TableFrame.h"
#include "table/TableRC.h"

namespace {
// Lets the page's body text flow around the table again when it depends on
// the table's size.
void RewrapAround(CViewServices* view, CTableFrame& table) {
  if (view == nullptr) return;
  if (table.GetWrapType() == kWrapNone && !table.IsInTextRun()) return;
  view->RewrapPageText(view->GetCurrentPage());
}

// The rows and columns of resized cells take their new extent: the last
// line's size is its own rectangle's, and the next move of the table's outer
// edge starts from it.
void RecalcLinesOf(const std::vector<CTableCell*>& cells) {
  for (const CTableCell* cell : cells) {
    if (CTableRC* row = cell->GetRowLink()) row->RecalcRect();
    if (CTableRC* col = cell->GetColLink()) col->RecalcRect();
  }
}
}  // namespace

int CTableFrame::MoveRowLine(CViewServices* view, int row, int delta) {
  if (delta == 0 || m_rows.empty()) return 0;
  const bool topLine = GetRow(row) != nullptr;
  const int line = topLine ? GetRow(row)->LineRect().top : GetLastRow()->LineRect().bottom;
  std::vector<CTableCell*> across;
  GetCellsAcrossHorzLine(0, line, m_rect.Width() - 1, across);
  // The table's top line never moves.
  if (topLine && across.empty() && line == 0) return 0;
  for (const CTableCell* cell : across) {
    const CRect r = cell->GetRect();
    if (topLine ? line + delta - r.top < kMinCellHeight : r.Height() + delta < kMinCellHeight) return 0;
  }
  for (CTableCell* cell : across) {
    CRect r = cell->GetRect();
    r.bottom += delta;
    ResizeCellTo(view, *cell, r);
  }
  RecalcLinesOf(across);
  if (topLine) {
    for (int i = row; i < GetRowCount(); ++i) m_rows[size_t(i)]->OffsetCellsY(delta);
  }
  m_rect.bottom += delta;
  RewrapAround(view, *this);
  if (view != nullptr) view->SetModified();
  return delta;
}

int CTableFrame::MoveColLine(CViewServices* view, int col, int delta) {
  if (delta == 0 || m_cols.empty()) return 0;
  const bool leftLine = GetCol(col) != nullptr;
  const int line = leftLine ? GetCol(col)->LineRect().left : GetLastCol()->LineRect().right;
  std::vector<CTableCell*> across;
  GetCellsAcrossVertLine(line, 0, m_rect.Height() - 1, across);
  if (leftLine && across.empty() && line == 0) return 0;
  for (const CTableCell* cell : across) {
    if (cell->GetRect().Width() + delta < kMinCellWidth) return 0;
  }
  for (CTableCell* cell : across) {
    CRect r = cell->GetRect();
    r.right += delta;
    ResizeCellTo(view, *cell, r);
  }
  RecalcLinesOf(across);
  if (leftLine) {
    for (int i = col; i < GetColCount(); ++i) m_cols[size_t(i)]->OffsetCellsX(delta);
  }
  m_rect.right += delta;
  RewrapAround(view, *this);
  if (view != nullptr) view->SetModified();
  return delta;
}

int CTableFrame::SetRowHeights(CViewServices* view, int first, int last, int height) {
  int total = 0;
  for (int r = first; r <= last && r < GetRowCount(); ++r) total += MoveRowLine(view, r + 1, height - GetRowHeight(r));
  return total;
}

int CTableFrame::SetColWidths(CViewServices* view, int first, int last, int width) {
  int total = 0;
  for (int c = first; c <= last && c < GetColCount(); ++c) total += MoveColLine(view, c + 1, width - GetColWidth(c));
  return total;
}

namespace {
// A new cell below or right of a cut one, with its font size and the
// table's cell alignment.
std::unique_ptr<CTableCell> CutOffCell(CTableFrame& table, const CTableCell& from, const CRect& rect,
                                       CViewServices* view) {
  auto cell = std::make_unique<CTableCell>(nullptr, rect, &table);
  cell->SetFontSize(view, from.GetFontSize());
  RowAttrib para = cell->GetDefaultParaFormat();
  para.m_nAlignment = CTableFrame::kDefaultCellAlignment;
  cell->SetDefaultParaFormat(para);
  return cell;
}
}  // namespace

int CTableFrame::SplitCellsAtY(CViewServices* view, int x0, int y, int x1, std::vector<CTableCell*>& newCells) {
  if (y == 0 || y == m_rect.Height() || x0 == x1) return 0;
  if (x0 > x1) std::swap(x0, x1);
  std::vector<CTableCell*> across;
  GetCellsAcrossHorzLine(x0, y, x1, across);
  bool newRow = false;
  for (CTableCell* cell : across) {
    const CRect r = cell->GetRect();
    if (r.bottom - y < kMinCellHeight || y - r.top < kMinCellHeight) continue;
    ResizeCellTo(view, *cell, CRect(r.left, r.top, r.right, y));
    CTableCell* made = OwnCell(CutOffCell(*this, *cell, CRect(r.left, y, r.right, r.bottom), view));
    newRow = AddCellToRows(made) != nullptr || newRow;
    AddCellToCols(made);
    newCells.push_back(made);
    if (view != nullptr) view->InvalidateObject(made, 0);
  }
  if (view != nullptr && !across.empty()) view->SetModified();
  return newRow ? 1 : 0;
}

int CTableFrame::SplitCellsAtX(CViewServices* view, int x, int y0, int y1, std::vector<CTableCell*>& newCells) {
  if (x == 0 || x == m_rect.Width() || y0 == y1) return 0;
  if (y0 > y1) std::swap(y0, y1);
  std::vector<CTableCell*> across;
  GetCellsAcrossVertLine(x, y0, y1, across);
  bool newCol = false;
  for (CTableCell* cell : across) {
    const CRect r = cell->GetRect();
    if (r.right - x < kMinCellWidth || x - r.left < kMinCellWidth) continue;
    ResizeCellTo(view, *cell, CRect(r.left, r.top, x, r.bottom));
    if (view != nullptr) view->InvalidateObject(cell, 0);
    CTableCell* made = OwnCell(CutOffCell(*this, *cell, CRect(x, r.top, r.right, r.bottom), view));
    AddCellToRows(made);
    newCol = AddCellToCols(made) != nullptr || newCol;
    newCells.push_back(made);
    if (view != nullptr) view->InvalidateObject(made, 0);
  }
  if (view != nullptr && !across.empty()) view->SetModified();
  return newCol ? 1 : 0;
}

int CTableFrame::InsertRowAfter(CViewServices* view, int row, bool recordUndo) {
  if (GetRow(row) == nullptr) return 0;
  const std::vector<CTableCell*> cells = recordUndo ? GetAllCells() : std::vector<CTableCell*>();
  std::vector<CRect> before = CellRects(cells);
  // Every cell across the row's bottom line grows by the row's height and
  // everything below moves down by it; the row's own cells are then cut in two.
  const int delta = MoveRowLine(view, row + 1, GetRowHeight(row));
  std::vector<CTableCell*> newCells;
  const std::vector<CTableCell*> rowCells = GetRow(row)->Cells();
  for (CTableCell* cell : rowCells) {
    const CRect r = cell->GetRect();
    SplitCellsAtY(view, r.left, r.top + delta, r.right - 1, newCells);
  }
  RebuildRowsCols();
  if (recordUndo) {
    std::vector<CRect> after = CellRects(cells);
    if (CUndoManager* undo = TableUndoOf(view))
      undo->RecordInsertRowCol(UndoMode::NewEdit, 1, AsObjects(cells), before, after, AsObjects(newCells));
  }
  RefreshReferences(view);
  return delta;
}

int CTableFrame::InsertColAfter(CViewServices* view, int col, bool recordUndo) {
  if (GetCol(col) == nullptr) return 0;
  const std::vector<CTableCell*> cells = recordUndo ? GetAllCells() : std::vector<CTableCell*>();
  std::vector<CRect> before = CellRects(cells);
  const int width = GetColWidth(col);
  MoveColLine(view, col + 1, width);
  std::vector<CTableCell*> newCells;
  const std::vector<CTableCell*> colCells = GetCol(col)->Cells();
  for (CTableCell* cell : colCells) {
    const CRect r = cell->GetRect();
    SplitCellsAtX(view, r.left + width, r.top, r.bottom - 1, newCells);
  }
  RebuildRowsCols();
  if (recordUndo) {
    std::vector<CRect> after = CellRects(cells);
    if (CUndoManager* undo = TableUndoOf(view))
      undo->RecordInsertRowCol(UndoMode::NewEdit, 1, AsObjects(cells), before, after, AsObjects(newCells));
  }
  RefreshReferences(view);
  return width;
}

int CTableFrame::RemoveRowAt(CViewServices* view, int row, std::vector<CTableCell*>& removed) {
  if (GetRowCount() <= 1 || GetRow(row) == nullptr) return 0;
  const int height = GetRowHeight(row);
  const int top = GetRow(row)->LineRect().top;
  // Cells ending on the row's top line grow over it, so that the line move
  // below takes them back to where they were.
  std::vector<CTableCell*> across;
  GetCellsAcrossHorzLine(0, top, m_rect.Width() - 1, across);
  for (CTableCell* cell : across) {
    if (cell->GetRect().bottom != top) continue;
    cell->MoveBottom(height);
    if (cell->GetRowLink() != nullptr) cell->GetRowLink()->RecalcRect();
  }
  const std::vector<CTableCell*> rowCells = GetRow(row)->Cells();
  for (CTableCell* cell : rowCells) {
    if (cell->GetRect().Height() > height) {
      // A merged cell starting here loses its top part and joins the next row.
      CRect r = cell->GetRect();
      r.top += height;
      ResizeCellTo(view, *cell, r);
      AddCellToRows(cell);
    } else {
      removed.push_back(cell);
    }
  }
  DetachCells(removed);
  m_rows.erase(m_rows.begin() + row);
  MoveRowLine(view, row, -height);
  RebuildRowsCols();
  return -height;
}

int CTableFrame::RemoveColAt(CViewServices* view, int col, std::vector<CTableCell*>& removed) {
  // The only column goes no more than the only row does: the table would be
  // left without cells.
  if (GetColCount() <= 1 || GetCol(col) == nullptr) return 0;
  const int width = GetColWidth(col);
  const int left = GetCol(col)->LineRect().left;
  std::vector<CTableCell*> across;
  GetCellsAcrossVertLine(left, 0, m_rect.Height() - 1, across);
  for (CTableCell* cell : across) {
    if (cell->GetRect().right != left) continue;
    cell->MoveRight(width);
    if (cell->GetColLink() != nullptr) cell->GetColLink()->RecalcRect();
  }
  const std::vector<CTableCell*> colCells = GetCol(col)->Cells();
  for (CTableCell* cell : colCells) {
    if (cell->GetRect().Width() > width) {
      CRect r = cell->GetRect();
      r.left += width;
      ResizeCellTo(view, *cell, r);
      AddCellToCols(cell);
    } else {
      removed.push_back(cell);
    }
  }
  DetachCells(removed);
  DeleteCol(GetCol(col));
  MoveColLine(view, col, -width);
  return -width;
}
