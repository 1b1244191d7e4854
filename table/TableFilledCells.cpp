// Clearing a filled-in form: what the user typed goes, what the form holds
// (locked cells and, under form-fill protection, formulas) stays.

#include "table/CellContentsSnapshot.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"
#include "table/TableRC.h"

void CTableFrame::ClearFilledCells(CViewServices* view) {
  if (m_pCurrentCell != nullptr && m_pCurrentCell->IsActive()) m_pCurrentCell->EndEdit(view);
  BeginUserAction(view);
  CCellContentsSnapshot snapshot;
  for (int r = 0; r < GetRowCount(); ++r) {
    for (CTableCell* cell : GetRow(r)->Cells()) {
      if (IsCellProtected(view, *cell)) continue;
      // A cell without its copy cannot come back: the rest of its row stays.
      if (!snapshot.Keep(*cell)) break;
      ResetEvaluationCount(view);
      cell->ClearContent(view);
      if (view != nullptr) view->InvalidateObject(cell, 0);
    }
  }
  snapshot.Record(view);
}
