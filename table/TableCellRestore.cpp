// What an undo of cell contents puts back into a cell.

#include "table/TableCell.h"

void CTableCell::RestoreContentsFrom(CViewServices* view, const CTableCell& copy) {
  if (&copy == this) return;
  CopyCellFormat(view, copy);
  // The format restore keeps these as they are; an undo must not.
  m_record.m_strNote = copy.m_record.m_strNote;
  m_bEnterToNext = copy.m_bEnterToNext;
  m_nKind = copy.m_nKind;
  m_nCheckState = copy.m_nCheckState;
  m_nRadioGroup = copy.m_nRadioGroup;
  m_bHideZero = copy.m_bHideZero;
}
