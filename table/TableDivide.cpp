// Dividing a table in two at the current cell's row or column: the part from
// there on becomes a new table a small gap away, and cells that span the
// dividing line leave an empty counterpart on the new side.

#include <unordered_set>

#include "model/TablePage.h"
#include "table/TableCell.h"
#include "table/TableEditSupport.h"
#include "table/TableFrame.h"
#include "table/TableRC.h"

namespace {
constexpr int kCentred = 1;
}  // namespace

CTableFrame* CTableFrame::SplitTableAtRow(CViewServices* view) { return DivideAt(view, true); }
CTableFrame* CTableFrame::SplitTableAtCol(CViewServices* view) { return DivideAt(view, false); }

CTableFrame* CTableFrame::DivideAt(CViewServices* view, bool atRow) {
  if (m_pCurrentCell == nullptr || view == nullptr || view->GetCurrentPage() == nullptr) return nullptr;
  int row = -1, col = -1;
  GetCellRowCol(m_pCurrentCell, false, row, col);
  const int index = atRow ? row : col;
  if (index <= 0) return nullptr;
  // The dividing line, in this table's coordinates.
  const int at = atRow ? m_pCurrentCell->CellRect().top : m_pCurrentCell->CellRect().left;

  Invalidate(view, 0);
  const std::vector<CTableCell*> cellsBefore = GetAllCells();
  std::vector<CRect> rectsBefore = CellRects(cellsBefore);
  CTableCell* const current = m_pCurrentCell;
  EndEdit(view);

  const CRect outer = m_rect;
  const CRect placed = atRow ? CRect(outer.left, outer.top + at + kDivideGap, outer.right, outer.bottom + kDivideGap)
                             : CRect(outer.left + at + kDivideGap, outer.top, outer.right + kDivideGap, outer.bottom);
  auto made = std::make_unique<CTableFrame>(view->GetDocData(), placed);
  CTableFrame* lower = made.get();
  lower->SetBorder(m_nBorderStyle, m_crBorder, m_nBorderWidth);
  for (int side = 0; side < kSides; ++side) lower->SetBorderVisible(side, IsBorderVisible(side));

  // Cells that reach across the line from the first part leave their far
  // part behind as an empty cell of the new table.
  const int extent = atRow ? outer.Width() : outer.Height();
  std::vector<CTableCell*> across;
  if (atRow)
    GetCellsAcrossHorzLine(0, at + 1, extent - 1, across);
  else
    GetCellsAcrossVertLine(at + 1, 0, extent - 1, across);
  const CTableRC* line = atRow ? GetRow(index) : GetCol(index);
  for (const CTableCell* cell : across) {
    if (line->ContainsCell(cell)) continue;
    const CRect& r = cell->CellRect();
    const CRect part = atRow ? CRect(r.left, 0, r.right, r.bottom - at) : CRect(0, r.top, r.right - at, r.bottom);
    CTableCell* counterpart = lower->OwnCell(std::make_unique<CTableCell>(view->GetDocData(), part, lower));
    counterpart->SetAlignment(view, kCentred);
  }
  // Those cells end at the line now.
  across.clear();
  if (atRow)
    GetCellsAcrossHorzLine(0, at - 1, extent - 1, across);
  else
    GetCellsAcrossVertLine(at - 1, 0, extent - 1, across);
  for (CTableCell* cell : across) {
    CRect r = cell->GetRect();
    (atRow ? r.bottom : r.right) = at;
    ResizeCellTo(view, *cell, r);
  }
  // Every cell from the dividing line on moves over.
  std::vector<CTableCell*> moving;
  const int count = atRow ? GetRowCount() : GetColCount();
  for (int i = index; i < count; ++i) {
    const CTableRC* from = atRow ? GetRow(i) : GetCol(i);
    moving.insert(moving.end(), from->Cells().begin(), from->Cells().end());
  }
  std::vector<std::unique_ptr<CTableCell>> moved = ReleaseCells(moving);
  for (auto& cell : moved) {
    if (atRow)
      cell->OffsetRect(0, -at);
    else
      cell->OffsetRect(-at, 0);
  }
  lower->TakeCells(std::move(moved));
  if (GetFillImage() != nullptr) lower->SetFillImage(view, GetFillImage()->Clone());

  view->GetCurrentPage()->AddObject(view, std::move(made), false);
  view->Select(lower, true);
  RebuildRowsCols();
  lower->RebuildRowsCols();
  lower->Invalidate(view, 0);
  Invalidate(view, 0);

  const std::vector<CTableCell*> cellsAfter = GetAllCells();
  std::vector<CRect> rectsAfter = CellRects(cellsAfter);
  const std::vector<CTableCell*> lowerCells = lower->GetAllCells();
  std::vector<CRect> lowerRects = CellRects(lowerCells);
  if (CUndoManager* undo = TableUndoOf(view))
    undo->RecordSplitLine(UndoMode::NewEdit, this, lower, current, AsObjects(cellsBefore), rectsBefore,
                          AsObjects(cellsAfter), rectsAfter, AsObjects(lowerCells), lowerRects);
  RefreshReferences(view);
  lower->RefreshReferences(view);
  view->SetModified();
  return lower;
}
