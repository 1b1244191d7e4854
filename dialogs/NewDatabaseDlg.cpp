/*
 * Edits a database table as text in a grid whose row 0 holds the field names and whose later rows
 * hold the records. OnInitDialog reads the file at m_strDatabasePath into the grid, the buttons
 * add and delete columns and rows there, and OnOK turns the grid back into a table and writes it
 * to the same path. Until then edits stay in the grid, so cancelling writes nothing. A separate
 * chooser handles importing from another data source.
 */
#include "dialogs/NewDatabaseDlg.h"

#include "dialogs/DatabaseDialogs.h"
#include "exchange/grid/GridDialogSite.h"
#include "platform/DataExchange.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"

namespace {
constexpr int IDS_FIELD_EXISTS = 41676;  // 字段名称已存在！
}  // namespace

SDialogTemplate CNewDatabaseDlg::Template() {
  SDialogTemplate t;
  t.name = "VEXEL_IDD_NEW_DATABASE";
  t.caption = "建立新数据库";
  t.size = CSize(461, 269);
  SDlgControl import = DlgButton(kImport, "&E.导入其它数据库", DlgRect(404, 108, 50, 24));
  import.multiLine = true;
  // Nothing to choose until a data source is open.
  SDlgControl tables = DlgList(DlgControlKind::kDropList, kTableCombo, DlgRect(404, 148, 50, 80));
  tables.disabled = true;
  t.controls = {
      DlgCustom(kGrid, kGridWindowClass, "", DlgRect(7, 7, 390, 255)),
      DlgDefButton(IDOK, "确定", DlgRect(404, 7, 50, 14)),
      DlgButton(IDCANCEL, "取消", DlgRect(404, 24, 50, 14)),
      DlgButton(kAddColumn, "&A.增加列", DlgRect(404, 44, 50, 14)),
      DlgButton(kAddRow, "&B.增加行", DlgRect(404, 60, 50, 14)),
      DlgButton(kDeleteColumn, "&C.删除列", DlgRect(404, 76, 50, 14)),
      DlgButton(kDeleteRow, "&D.删除行", DlgRect(404, 92, 50, 14)),
      import,
      DlgStatic("&F.选择数据表:", DlgRect(404, 138, 50, 8)),
      tables,
  };
  return t;
}

CNewDatabaseDlg::CNewDatabaseDlg(CWnd* parent) : CDialog(Template(), parent) {
  MapCommand(kAddColumn, &CNewDatabaseDlg::OnAddColumn);
  MapCommand(kAddRow, &CNewDatabaseDlg::OnAddRow);
  MapCommand(kDeleteColumn, &CNewDatabaseDlg::OnDeleteColumn);
  MapCommand(kDeleteRow, &CNewDatabaseDlg::OnDeleteRow);
  MapCommand(kImport, &CNewDatabaseDlg::OnImport);
  MapCommand(kTableCombo, &CNewDatabaseDlg::OnTableChange, CBN_SELCHANGE);
}

void CNewDatabaseDlg::DoDataExchange(CDataExchange& dx) { DDX_VexelGridCtrl(dx, kGrid, m_grid); }

bool CNewDatabaseDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_grid.AutoSize();
  m_grid.SetFixedRowCount(1);
  SDataTableText table;
  // An empty string means success. After a failure the message is shown and the dialog still
  // opens, with no table loaded.
  if (const std::string failure = ReadForEditing(m_strDatabasePath, table); !failure.empty()) {
    AfxMessageBox(failure, MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
    return true;
  }
  ShowTable(table);
  return true;
}

// Three records of two fields give a grid of 4 rows and 2 columns, record 0 landing in row 1. Each
// record must have at least as many values as there are fields, because the index is not checked.
// A table without fields leaves the grid untouched.
void CNewDatabaseDlg::ShowTable(const SDataTableText& table) {
  if (table.fields.empty()) return;
  m_grid.SetRowCount(int(table.records.size()) + 1);
  m_grid.SetColumnCount(int(table.fields.size()));
  for (int col = 0; col < int(table.fields.size()); ++col) {
    m_grid.SetItemText(0, col, table.fields[size_t(col)]);
    for (int row = 1; row <= int(table.records.size()); ++row) {
      m_grid.SetItemText(row, col, table.records[size_t(row - 1)][size_t(col)]);
      m_grid.SetItemFormat(row, col, kCellFormat);
    }
  }
  m_grid.AutoSize();
}

// A grid with no rows has no heading row to read, so the list is empty.
std::vector<std::string> CNewDatabaseDlg::Headings() const {
  std::vector<std::string> headings;
  if (m_grid.GetRowCount() == 0) return headings;
  for (int col = 0; col < m_grid.GetColumnCount(); ++col) headings.push_back(m_grid.GetItemText(0, col));
  return headings;
}

// The reverse of ShowTable: row 0 becomes the fields and row 1 onwards the records. Each record
// gets one value per column, which keeps it as long as the field list.
SDataTableText CNewDatabaseDlg::GridTable() const {
  SDataTableText table;
  if (m_grid.GetRowCount() == 0) return table;
  table.fields = Headings();
  for (int row = 1; row < m_grid.GetRowCount(); ++row) {
    std::vector<std::string> record;
    for (int col = 0; col < m_grid.GetColumnCount(); ++col) record.push_back(m_grid.GetItemText(row, col));
    table.records.push_back(std::move(record));
  }
  return table;
}

// The name is checked against the current headings before the grid changes, so a cancelled prompt
// or a duplicate leaves it as it was.
void CNewDatabaseDlg::OnAddColumn() {
  CFieldNameDlg names;
  if (names.DoModal() != IDOK) return;
  // The file keeps no two fields whose names differ only in letter case.
  if (HasFieldNamed(Headings(), names.m_strName)) {
    AfxMessageBox(LoadStringRes(IDS_FIELD_EXISTS), MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
    return;
  }
  const CCellID focus = m_grid.GetFocusCell();
  // With a valid focus cell the column goes in at its position; otherwise the grid's default
  // position is used.
  if (m_grid.IsValid(focus.row, focus.col)) {
    m_grid.InsertColumn(names.m_strName, kCellFormat, focus.col);
  } else if (m_grid.GetColumnCount() > 0) {
    m_grid.InsertColumn(names.m_strName, kCellFormat);
  } else {
    // A grid without columns has nothing to insert beside, so it is built anew: the heading row,
    // one blank record and a single column carrying the name.
    m_grid.SetRowCount(2);
    m_grid.SetColumnCount(1);
    m_grid.SetItemText(0, 0, names.m_strName);
  }
  m_grid.Invalidate(true);
}

// Follows the same three cases as OnAddColumn. In a grid without columns it creates one column
// whose heading is left unset.
void CNewDatabaseDlg::OnAddRow() {
  const CCellID focus = m_grid.GetFocusCell();
  if (m_grid.IsValid(focus.row, focus.col)) {
    m_grid.InsertRow("", focus.row);
  } else if (m_grid.GetColumnCount() > 0) {
    m_grid.InsertRow("");
  } else {
    m_grid.SetRowCount(2);
    m_grid.SetColumnCount(1);
  }
  m_grid.Invalidate(true);
}

// Without a valid focus cell there is no column to pick, so nothing happens.
void CNewDatabaseDlg::OnDeleteColumn() {
  const CCellID focus = m_grid.GetFocusCell();
  if (!m_grid.IsValid(focus.row, focus.col)) return;
  m_grid.DeleteColumn(focus.col);
  m_grid.Invalidate(true);
}

void CNewDatabaseDlg::OnDeleteRow() {
  const CCellID focus = m_grid.GetFocusCell();
  if (!m_grid.IsValid(focus.row, focus.col)) return;
  m_grid.DeleteRow(focus.row);
  m_grid.Invalidate(true);
}

// The result is not needed here: OK writes the grid whether or not a source was opened.
void CNewDatabaseDlg::OnImport() { m_chooser.ChooseSource(); }

void CNewDatabaseDlg::OnTableChange() { m_chooser.PreviewChosen(); }

// The whole grid is handed over, not just the changes. If writing fails, the message is shown and
// the dialog stays open, so the edits are kept for another try.
void CNewDatabaseDlg::OnOK() {
  if (const std::string failure = WriteFromEditing(m_strDatabasePath, GridTable()); !failure.empty()) {
    AfxMessageBox(failure, MB_OK | MB_ICONSTOP | MB_TASKMODAL);
    return;
  }
  EndDialog(IDOK);
}
