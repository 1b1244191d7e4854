// Dragging selected text out of the edited cell into another cell: moved,
// or copied with Ctrl, into a cell that takes plain text.

#include <memory>
#include <vector>

#include "model/UndoManager.h"
#include "model/ViewServices.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"
#include "table/TableMouse.h"
#include "text/TextRow.h"

namespace {
constexpr UINT kMouseControl = 0x0008;
}  // namespace

// Refuses the current cell, where the drag started, as well as a cell with a number format, a
// formula, a lock or a selected child. Null is refused too, so a CellFromPoint result can be
// passed in as it is.
bool CTableMouse::TakesDroppedText(const CTableCell* cell) const {
  return cell != nullptr && cell != m_table.GetCurrentCell() && cell->GetNumberFormat() == nullptr &&
         cell->GetFormula().empty() && cell->GetLock() == 0 && cell->ChildSelection().empty();
}

// The result only tells whether a pending drag has left the edited cell. It is true over a
// refusing cell or outside the cells as well, but then no cell is sent the move.
bool CTableMouse::TrackTextDrag(CViewServices* view, UINT flags, CPoint local) {
  CTableCell* current = m_table.GetCurrentCell();
  if (current == nullptr || !current->IsActive() || !current->IsDragPending() || current->CellRect().PtInRect(local))
    return false;
  CTableCell* target = m_table.CellFromPoint(view, local.x, local.y);
  if (TakesDroppedText(target)) target->OnMouseMove(view, flags, local);
  return true;
}

// The caller makes sure there is a current cell, since the source is used at once.
void CTableMouse::ReleaseInEditedCell(CViewServices* view, UINT flags, CPoint local) {
  CTableCell* source = m_table.GetCurrentCell();
  const bool dragging = source->IsDragPending() != 0 && source->HasNonEmptySelection();
  std::vector<std::unique_ptr<CTextRow>> runs;
  // The drag state and the runs are taken before OnLButtonUp, so neither depends on what that call
  // does to the source.
  if (dragging) {
    TextPos start, end;
    source->GetSelection(start, end, true);
    source->CopyRangeRuns(view, start, end, runs);
  }
  source->OnLButtonUp(view, flags, local);
  if (!dragging || runs.empty() || source->CellRect().PtInRect(local) || view == nullptr) return;
  CTableCell* target = m_table.CellFromPoint(view, local.x, local.y);
  if (!TakesDroppedText(target)) return;
  const CRect& r = target->CellRect();
  TextPos at = target->PointToPos(view, flags, local.x - r.left, local.y - r.top);
  if (at.IsNone()) at = TextPos{0, 0, 0};
  // Each record is made before the text it covers changes. A copy alters only the target, while a
  // move also deletes in the source and needs both cells in one record.
  if ((flags & kMouseControl) != 0) {
    view->UndoManager().RecordTextObj(UndoMode::NewEdit, target);
  } else {
    view->UndoManager().RecordCellMove(UndoMode::NewEdit, source, target);
    source->DeleteSelectedText(view);
    source->Reflow(view, 0, false);
    view->InvalidateObject(source, 0);
  }
  source->EndEdit(view);
  // Kept as an index because the insertion and reflow can shift row positions. With first 5 and 3
  // objects inserted, the anchor goes to index 5 and the caret to 8.
  const int first = target->PosToIndex(at);
  const int inserted = target->InsertObjectsAt(view, at, runs);
  target->SetActive(view, 1);
  target->Reflow(view, 0, false);
  target->ArrangeRows(view, true, 0);
  // The dropped text stays selected, the caret after it.
  target->SetAnchor(target->IndexToPos(first));
  target->SetCaret(target->IndexToPos(first + inserted));
  m_table.ClearSelection(view);
  m_table.CellSelection().SetCurrentCell(target);
  view->InvalidateObject(target, 0);
  m_table.SelectCell(view, target, false);
}
