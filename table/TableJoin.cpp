// Joining two tables one below the other: the lower table's cells become the
// upper table's rows after its own, and the lower table leaves the page.

#include "model/TablePage.h"
#include "table/TableCell.h"
#include "table/TableEditSupport.h"
#include "table/TableFrame.h"
#include "table/TableUndoTableActions.h"

void CTableFrame::JoinTableBelow(CViewServices* view, CTableFrame* lower) {
  if (view == nullptr || lower == nullptr || lower == this) return;
  CTablePage* page = view->GetCurrentPage();
  if (page == nullptr || !page->HoldsObject(lower)) return;
  RebuildRowsCols();
  lower->RebuildRowsCols();
  EndEdit(view);
  lower->EndEdit(view);
  CUndoManager* undo = TableUndoOf(view);
  std::unique_ptr<CUndoMergeLineAction> action;
  if (undo != nullptr) {
    action = std::make_unique<CUndoMergeLineAction>(*undo);
    if (!action->Init(1, m_rect.Height(), this, lower)) action.reset();
  }
  // The narrower table takes the other's width first, its cells stretched.
  if (m_rect.Width() != lower->GetRect().Width()) {
    CTableFrame* narrower = m_rect.Width() < lower->GetRect().Width() ? this : lower;
    const int width = narrower == this ? lower->GetRect().Width() : m_rect.Width();
    const CRect old = narrower->GetRect();
    const std::vector<CRect> cellsBefore = CellRects(narrower->GetAllCells());
    narrower->SetRectDirect(old.left, old.top, old.left + width, old.bottom);
    narrower->OnSizeChanged(view, old);
    narrower->RebuildRowsCols();
    if (action) action->SetWidening(narrower, old, cellsBefore);
  }
  Invalidate(view, 0);
  const int offset = m_rect.Height();
  std::vector<std::unique_ptr<CTableCell>> cells = lower->ReleaseCells(lower->GetAllCells());
  for (auto& cell : cells) cell->OffsetRect(0, offset);
  TakeCells(std::move(cells));
  RebuildRowsCols();
  std::unique_ptr<CBasicObj> removed = page->RemoveObject(view, lower, false);
  view->Select(this, false);
  if (action) {
    action->TakeSecond(std::move(removed));
    undo->File(UndoMode::NewEdit, std::move(action));
  }
  RefreshReferences(view);
  Invalidate(view, 0);
  view->SetModified();
}
