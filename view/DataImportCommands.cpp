#include "view/DataImportCommands.h"

#include <algorithm>

#include "base/CellText.h"
#include "dialogs/InputDataDlg.h"
#include "model/UndoManager.h"
#include "model/VexelData.h"
#include "platform/MessageBox.h"
#include "platform/Odbc.h"
#include "platform/StringTable.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"
#include "view/TableCommands.h"
#include "view/TableView.h"
#include "view/ViewCommandIds.h"

namespace {
constexpr int kNewTableRowHeight = 80;
constexpr int kNewTableColWidth = 200;
constexpr int IDS_NO_MORE_COLUMNS = 42160;
constexpr int IDS_NO_MORE_ROWS = 42161;

// Each cell written would repaint its own rectangle, which costs more than
// writing it; the view is repainted once when the records are in, unless the
// host holds repaints off itself.
class CRepaintsHeld {
 public:
  explicit CRepaintsHeld(CViewServices& view) : m_view(view), m_bWereOn(view.IsInvalidationEnabled()) {
    m_view.SetInvalidationEnabled(false);
  }
  ~CRepaintsHeld() {
    if (m_bWereOn) m_view.SetInvalidationEnabled(true);
  }
  CRepaintsHeld(const CRepaintsHeld&) = delete;
  CRepaintsHeld& operator=(const CRepaintsHeld&) = delete;

 private:
  CViewServices& m_view;
  bool m_bWereOn;
};

struct SImportOutcome {
  bool columnsFit = true;
  int imported = 0;
  int leftOut = 0;
};

SImportOutcome WriteRecords(CTableView& view, const std::vector<std::string>& names,
                            const std::vector<std::vector<std::string>>& records) {
  SImportOutcome outcome;
  const int columns = int(names.size());
  int startRow = 0, startCol = 0;
  // A selected table gains a row per record; a new one has 2 rows at first
  // and gains them too, but is made at that size at once, since a row
  // inserted into a table costs the whole table.
  int firstRows = 2;
  auto* table = dynamic_cast<CTableFrame*>(view.GetFirstSelected());
  if (table != nullptr) {
    view.UndoManager().ClearUndo();
    view.UndoManager().ClearRedo();
    if (const CTableCell* current = table->CellSelection().GetEditedCurrentCell()) {
      table->GetCellRowCol(current, false, startRow, startCol);
    }
    firstRows = table->GetRowCount();
  } else {
    const int rowsThatFit = (CTableFrame::kFarEdge - 1) / kNewTableRowHeight;
    const int newRows = int(std::min<size_t>(records.size() + 2, size_t(rowsThatFit)));
    const int newCols = columns <= CTableCommands::kMaxInsertCols ? std::max(columns, 2) : 2;
    table = view.InsertTable(newRows, newCols, kNewTableRowHeight, kNewTableColWidth);
  }
  if (table == nullptr) return outcome;
  while (table->GetColCount() < startCol + columns) {
    if (table->InsertColAfter(&view, table->GetColCount() - 1, false) == 0) break;
  }
  if (table->GetColCount() < startCol + columns) {
    outcome.columnsFit = false;
    return outcome;
  }
  for (int j = 0; j < columns; ++j) {
    CTableCell* cell = table->GetCell(startRow, startCol + j);
    if (cell == nullptr) return outcome;
    cell->SetText(&view, names[size_t(j)]);
  }
  // Records that find no row once the table can grow no more are counted
  // and named, never dropped without a word.
  for (size_t i = 0; i < records.size(); ++i) {
    const int k = int(i) + 1;
    if (outcome.leftOut == 0 && table->GetRowCount() < firstRows + k) {
      table->InsertRowAfter(&view, table->GetRowCount() - 1, false);
    }
    if (outcome.leftOut > 0 || table->GetCell(startRow + k, startCol) == nullptr) {
      ++outcome.leftOut;
      continue;
    }
    for (int j = 0; j < columns && j < int(records[i].size()); ++j) {
      if (CTableCell* cell = table->GetCell(startRow + k, startCol + j)) {
        cell->SetText(&view, RemoveControlChars(records[i][size_t(j)]));
      }
    }
    ++outcome.imported;
  }
  view.SetModified();
  return outcome;
}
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
  // Read whole before anything changes, so that a driver error midway leaves
  // the document as it was.
  std::vector<std::vector<std::string>> records;
  for (std::vector<std::string> values; rows.Next(values);) records.push_back(std::move(values));
  SImportOutcome outcome;
  {
    CRepaintsHeld held(view);
    outcome = WriteRecords(view, rows.ColumnNames(), records);
  }
  if (!outcome.columnsFit) {
    AfxMessageBox(LoadStringRes(IDS_NO_MORE_COLUMNS), MB_OK | MB_ICONSTOP | MB_TASKMODAL);
  } else if (outcome.leftOut > 0) {
    AfxMessageBox(FormatString(IDS_NO_MORE_ROWS, {outcome.imported, outcome.leftOut}), MB_OK | MB_ICONSTOP | MB_TASKMODAL);
  }
}
