// Joining two tables into one: the other table's cells join this table's,
// below it (its rows after this table's) or on its right (its columns after
// this table's), and the other table leaves the page.

#include "model/TablePage.h"
#include "table/TableCell.h"
#include "table/TableEditSupport.h"
#include "table/TableFrame.h"
#include "table/TableUndoTableActions.h"

bool CTableFrame::JoinTable(CViewServices* view, CTableFrame* other, JoinSide side) {
  if (view == nullptr || other == nullptr || other == this) return false;
  CTablePage* page = view->GetCurrentPage();
  if (page == nullptr || !page->HoldsObject(other)) return false;
  const bool below = side == JoinSide::kBelow;
  RebuildRowsCols();
  other->RebuildRowsCols();
  EndEdit(view);
  other->EndEdit(view);
  CUndoManager* undo = TableUndoOf(view);
  std::unique_ptr<CUndoMergeLineAction> action;
  const int offset = below ? m_rect.Height() : m_rect.Width();
  if (undo != nullptr) {
    action = std::make_unique<CUndoMergeLineAction>(*undo);
    if (!action->Init(below ? 1 : 0, offset, this, other)) action.reset();
  }
  // The narrower (joined below) or shorter (joined right) table takes the
  // other's size first, its cells stretched.
  auto extent = [below](const CRect& r) { return below ? r.Width() : r.Height(); };
  if (extent(m_rect) != extent(other->GetRect())) {
    CTableFrame* smaller = extent(m_rect) < extent(other->GetRect()) ? this : other;
    const int size = std::max(extent(m_rect), extent(other->GetRect()));
    const CRect old = smaller->GetRect();
    const std::vector<CRect> cellsBefore = CellRects(smaller->GetAllCells());
    if (below) smaller->SetRectDirect(old.left, old.top, old.left + size, old.bottom);
    else smaller->SetRectDirect(old.left, old.top, old.right, old.top + size);
    smaller->OnSizeChanged(view, old);
    smaller->RebuildRowsCols();
    if (action) action->SetWidening(smaller, old, cellsBefore);
  }
  Invalidate(view, 0);
  std::vector<std::unique_ptr<CTableCell>> cells = other->ReleaseCells(other->GetAllCells());
  for (auto& cell : cells) cell->OffsetRect(below ? 0 : offset, below ? offset : 0);
  TakeCells(std::move(cells));
  RebuildRowsCols();
  std::unique_ptr<CBasicObj> removed = page->RemoveObject(view, other, false);
  view->Select(this, false);
  if (action) {
    action->TakeSecond(std::move(removed));
    undo->File(UndoMode::NewEdit, std::move(action));
  }
  RefreshReferences(view);
  Invalidate(view, 0);
  view->SetModified();
  return true;
}
