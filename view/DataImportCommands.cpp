#include "view/DataImportCommands.h"

#include "base/CellText.h"
#include "dialogs/InputDataDlg.h"
#include "model/UndoManager.h"
#include "model/VexelData.h"
#include "platform/Odbc.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"
#include "view/TableView.h"
#include "view/ViewCommandIds.h"

namespace {
constexpr int kNewTableRowHeight = 80;
constexpr int kNewTableColWidth = 200;
}  // namespace

BEGIN_MESSAGE_MAP(CDataImportCommands, CViewCommandGroup)
  ON_COMMAND(ID_DATA_IMPORT, &CDataImportCommands::OnDataImport)
  ON_UPDATE_COMMAND_UI(ID_DATA_IMPORT, &CDataImportCommands::OnUpdateDataImport)
END_MESSAGE_MAP()

void CDataImportCommands::OnDataImport() {
  // Refused before the dialog, so that no source is picked for nothing.
  if (m_view.GetProtectMode() == kProtectReadOnly) return;
  CTableView& view = m_view;
  CInputDataDlg dialog([&view](COdbcRows& rows) { ImportRecordsetIntoTable(view, rows); }, false);
  dialog.DoModal();
}

void CDataImportCommands::OnUpdateDataImport(CCmdUI* cmdUI) { cmdUI->Enable(true); }

void ImportRecordsetIntoTable(CTableView& view, COdbcRows& rows) {
  if (view.GetProtectMode() == kProtectReadOnly) return;
  int startRow = 0, startCol = 0;
  auto* table = dynamic_cast<CTableFrame*>(view.GetFirstSelected());
  if (table != nullptr) {
    view.UndoManager().ClearUndo();
    view.UndoManager().ClearRedo();
    if (const CTableCell* current = table->GetEditedTableCurrentCell()) {
      table->GetCellRowCol(current, false, startRow, startCol);
    }
  } else {
    table = view.InsertTable(2, 2, kNewTableRowHeight, kNewTableColWidth);
  }
  if (table == nullptr) return;
  const std::vector<std::string>& names = rows.ColumnNames();
  const int columns = int(names.size());
  while (table->GetColCount() < startCol + columns) table->InsertColAfter(&view, table->GetColCount() - 1, false);
  for (int j = 0; j < columns; ++j) {
    CTableCell* cell = table->GetCell(startRow, startCol + j);
    if (cell == nullptr) return;
    cell->SetText(&view, names[size_t(j)]);
  }
  std::vector<std::string> values;
  for (int k = 1; rows.Next(values); ++k) {
    table->InsertRowAfter(&view, table->GetRowCount() - 1, false);
    for (int j = 0; j < columns && j < int(values.size()); ++j) {
      if (CTableCell* cell = table->GetCell(startRow + k, startCol + j)) {
        cell->SetText(&view, RemoveControlChars(values[size_t(j)]));
      }
    }
  }
  view.SetModified();
  view.InvalidateClientRect(nullptr, true);
}
