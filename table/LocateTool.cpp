/*
 * Turns one mouse press into a finished table: it builds the frame, puts the caret in the first
 * cell, selects the table, then gives it to the page and records the insertion.
 */
#include "table/LocateTool.h"

#include <memory>

#include "model/TablePage.h"
#include "model/ViewServices.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"

IMPLEMENT_SERIAL(CLocateTool, CDrawTool, 2000)

void CLocateTool::OnLButtonDown(CViewServices* view, UINT, CPoint point) {
  if (view == nullptr) return;
  const int rows = view->GetTableToolRows(), columns = view->GetTableToolColumns();
  CTablePage* page = view->GetCurrentPage();
  if (rows <= 0 || columns <= 0 || page == nullptr) return;
  const CRect rect(point.x, point.y, point.x + columns * kCellWidth, point.y + rows * kCellHeight);
  auto table = std::make_unique<CTableFrame>(view->GetDocData(), rect, rows, columns);
  CTableFrame* made = table.get();
  made->Activate(view);
  if (CTableCell* first = made->GetCell(0, 0)) {
    made->CellSelection().SetCurrentCell(first);
    first->Activate(view);
    made->CellSelection().SelectCell(first);
    first->SetCaretPosition(TextPos{0, 0, 0});
    first->RefreshCaret(view);
  }
  view->Select(made, false);
  // Ownership moves to the page here; `made` is only a borrowed pointer.
  page->AddObject(view, std::move(table), false);
  // The record is made from the view's selection, so the table must be selected before this.
  view->UndoManager().RecordInsertDelete(UndoMode::NewEdit, view->Selection());
  s_nKind = 0;
  view->SetCurrentTool(FindTool(kSelectTool));
}
