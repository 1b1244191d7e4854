// What an undo of cell contents puts back into a cell.

#include "table/TableCell.h"

void CTableCell::RestoreContentsFrom(CViewServices* view, const CTableCell& copy) {
  if (&copy == this) return;
  CopyCellFormat(view, copy);
  // The format restore keeps these as they are; an undo must not.
  m_record.m_strNote = copy.m_record.m_strNote;
  SetEnterToNext(copy.GetEnterToNext());
  SetKind(copy.GetKind());
  SetCheckState(copy.GetCheckState());
  SetRadioGroup(copy.GetRadioGroup());
  SetHideZero(copy.GetHideZero());
}
