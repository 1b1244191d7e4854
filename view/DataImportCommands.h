#pragma once
// "灌入数据(&I)...": a table of an ODBC data source poured into the selected
// table of the view, or into a new one, through the import dialog.

#include "view/ViewCommandGroup.h"

class COdbcRows;
class CTableView;

class CDataImportCommands : public CViewCommandGroup {
 public:
  using CViewCommandGroup::CViewCommandGroup;

  void OnDataImport();
  void OnUpdateDataImport(CCmdUI* cmdUI);

 private:
  DECLARE_MESSAGE_MAP()
};

// The rows into the view's selected table from its current cell while it is
// edited (else from its first cell), or into a new table of 2 × 2 cells: a
// row of column names, then one row per record, the table widened and grown
// as needed, control characters but TAB and CR taken out of the values. The
// edit cannot be undone: undo and redo are cleared first. A document that
// allows no edits is left as it is. A table grows only so far: when the
// columns do not fit nothing is written, and records beyond its last row are
// left out; either way the user is told.
void ImportRecordsetIntoTable(CTableView& view, COdbcRows& rows);
