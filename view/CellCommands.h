#pragma once
// The view's commands on the cells of the selected table: fill series,
// locking, notes, row heights and column widths, erasing lines, clearing
// filled cells, aliases, and the formula dialog.

#include <string>

#include "dialogs/FormulaDlg.h"
#include "view/ViewCommandGroup.h"

class CLengthDlg;
class CTableCell;
class CTableFrame;

class CCellCommands : public CViewCommandGroup {
 public:
  using CViewCommandGroup::CViewCommandGroup;

  // The formula dialog for the selected table's current cell, replacing an
  // open one.
  void OnFormulaInput();
  // Lets the open formula dialog go; it asks for this when it finishes.
  void CloseFormulaDlg() { m_formulaDlg.Close(); }
  CFormulaDlg* GetFormulaDlg() const { return m_formulaDlg.Get(); }

 private:
  // The one selected object when it is a table, else null.
  CTableFrame* GetSingleSelectedTable() const;
  void OnFillAuto();
  void OnFillRepeat();
  void OnFillArithmetic();
  void OnFillGeometric();
  void OnFillShowLists();
  void OnUpdateFill(CCmdUI* cmdUi);
  void OnLockCells();
  void OnUpdateLockCells(CCmdUI* cmdUi);
  void OnUpdateNeverEnabled(CCmdUI* cmdUi);
  void OnInsertCellNote();
  void OnEditCellNote();
  void OnDeleteCellNote();
  void OnUpdateInsertCellNote(CCmdUI* cmdUi);
  void OnUpdateCellNote(CCmdUI* cmdUi);
  void OnRowHeight();
  void OnColWidth();
  void OnUpdateTableActive(CCmdUI* cmdUi);
  void OnEraseLines();
  void OnUpdateEraseLines(CCmdUI* cmdUi);
  void OnClearFilledCells();
  void OnSetFieldName();
  void OnUpdateFormulaInput(CCmdUI* cmdUi);

  // The selected table with one selected cell and a current cell, outside a
  // read-only document; null otherwise.
  CTableFrame* NoteTable() const;
  // The note dialog filled with the text; the cell takes what OK gives, as
  // one undo step. The document is marked modified after OK, and also after
  // Cancel when asked.
  void EditCellNote(CTableFrame& table, const std::string& initial, bool markCancelled);
  void SetCellNote(CTableCell& cell, const std::string& note);
  // The size dialog for the selection's rows (or columns), then the size
  // for each of them with its undo record.
  void SetLineSizes(CLengthDlg& dialog, bool rows);

  CFormulaDlgSlot m_formulaDlg;

  DECLARE_MESSAGE_MAP()
};
