/*
 * Leads the user from a data source to a table's rows in a grid. ChooseSource runs the source
 * dialog, opens the connection and lists the tables, then previews the first; PreviewChosen can be
 * called again when the list selection changes. Each step relies on m_tables and the list control
 * holding the same tables in the same order. Driver exceptions from connecting, selecting and
 * fetching are caught here and shown in a message box.
 */
#include "dialogs/OdbcTableChooser.h"

#include "exchange/grid/GridCtrl.h"
#include "platform/DataExchange.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"

namespace {

constexpr int kNoTablesString = 41590;
// DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS.
constexpr UINT kValueFormat = 32805;

}  // namespace

void ShowDriverError(const COdbcException& e) { AfxMessageBox(e.what(), MB_OK | MB_ICONSTOP | MB_TASKMODAL); }

SDialogTemplate CDataSourceDlg::Template() {
  SDialogTemplate t;
  t.name = kTemplateName;
  t.caption = "选择数据源";
  t.size = CSize(220, 150);
  t.fontFace = "宋体";
  t.fontPointSize = 9;
  t.controls = {
      DlgStatic("数据源:", DlgRect(7, 7, 100, 10)),
      DlgList(DlgControlKind::kListBox, kSourceList, DlgRect(7, 19, 206, 70)),
      DlgStatic("或连接字符串:", DlgRect(7, 94, 100, 10)),
      DlgEdit(kConnectionEdit, DlgRect(7, 106, 206, 14)),
      DlgDefButton(IDOK, "确定", DlgRect(105, 128, 50, 14)),
      DlgButton(IDCANCEL, "取消", DlgRect(163, 128, 50, 14)),
  };
  return t;
}

CDataSourceDlg::CDataSourceDlg() : CDialog(Template()) {}

bool CDataSourceDlg::OnInitDialog() {
  m_sources = COdbcConnection::DataSources();
  // Set before the base call so that an exchange run there sees a valid index, or -1 when there
  // are no sources.
  m_nSource = m_sources.empty() ? -1 : 0;
  CDialog::OnInitDialog();
  ResetContent(kSourceList);
  for (const SOdbcDataSource& source : m_sources) AddString(kSourceList, source.name);
  // The list was emptied and filled after the base call, so the selection has to be set again.
  SetCurSel(kSourceList, m_nSource);
  return true;
}

void CDataSourceDlg::DoDataExchange(CDataExchange& dx) {
  DDX_LBIndex(dx, kSourceList, m_nSource);
  DDX_Text(dx, kConnectionEdit, m_strConnection);
}

// Typed connection text wins over the list selection. With neither, the dialog stays open, so IDOK
// always comes with a source taken from one of them.
void CDataSourceDlg::OnOK() {
  if (!UpdateData(true)) return;
  if (!m_strConnection.empty()) {
    m_strSource = m_strConnection;
  } else if (m_nSource >= 0 && m_nSource < int(m_sources.size())) {
    m_strSource = m_sources[size_t(m_nSource)].name;
  } else {
    return;
  }
  EndDialog(IDOK);
}

COdbcTableChooser::COdbcTableChooser(CDialog& dialog, int tableList, CVexelGridCtrl& grid)
    : m_dialog(dialog), m_nTableList(tableList), m_grid(grid) {}

bool COdbcTableChooser::ChooseSource() {
  m_dialog.ResetContent(m_nTableList);
  m_tables.clear();
  // The old connection goes before the picker opens, so cancelling does not bring the former
  // source back.
  m_connection.Close();
  CDataSourceDlg picker;
  bool connected = false;
  if (picker.DoModal() == IDOK) {
    try {
      m_connection.Open(picker.m_strSource);
      // Listing the tables belongs to connecting: if it fails after a successful Open, the handler
      // closes the connection and the list stays disabled.
      m_tables = m_connection.Tables();
      connected = true;
    } catch (const COdbcException& e) {
      m_connection.Close();
      m_tables.clear();
      ShowDriverError(e);
    }
  }
  m_dialog.EnableDlgItem(m_nTableList, connected);
  if (!connected) return false;
  for (const SOdbcTable& table : m_tables) m_dialog.AddString(m_nTableList, table.Entry());
  m_dialog.SetCurSel(m_nTableList, 0);
  // A source without tables still counts as connected: the preview then reports that there is no
  // table, and the result is true.
  PreviewChosen();
  return true;
}

// The list position serves directly as index into m_tables, so the entries must keep the order in
// which they were added. No selection gives a negative position and ends in the message.
const SOdbcTable* COdbcTableChooser::ChosenTable() {
  const int chosen = m_dialog.GetCurSel(m_nTableList);
  if (chosen < 0 || chosen >= int(m_tables.size())) {
    AfxMessageBox(LoadStringRes(kNoTablesString), MB_OK | MB_ICONSTOP | MB_TASKMODAL);
    return nullptr;
  }
  return &m_tables[size_t(chosen)];
}

std::unique_ptr<COdbcRows> COdbcTableChooser::ChosenRows() {
  const SOdbcTable* table = ChosenTable();
  if (table == nullptr) return nullptr;
  try {
    return m_connection.SelectAll(*table);
  } catch (const COdbcException& e) {
    ShowDriverError(e);
    return nullptr;
  }
}

void COdbcTableChooser::PreviewChosen() {
  std::unique_ptr<COdbcRows> rows = ChosenRows();
  if (rows == nullptr) return;
  // Read whole before the grid changes, so that a driver error midway leaves
  // it as it was.
  std::vector<std::vector<std::string>> records;
  try {
    for (std::vector<std::string> values; rows->Next(values);) records.push_back(std::move(values));
  } catch (const COdbcException& e) {
    ShowDriverError(e);
    return;
  }
  // From here the grid is rebuilt: row 0 takes the column names and each record gets a row of its
  // own, so two records make three rows.
  const std::vector<std::string>& names = rows->ColumnNames();
  m_grid.DeleteAllItems();
  m_grid.SetRowCount(1);
  m_grid.SetColumnCount(int(names.size()));
  m_grid.SetFixedRowCount(1);
  m_grid.SetFixedColumnCount(0);
  m_grid.SetListMode(false);
  for (size_t i = 0; i < names.size(); ++i) m_grid.SetItemText(0, int(i), names[i]);
  for (const std::vector<std::string>& values : records) {
    const int row = m_grid.InsertRow(std::string());
    for (size_t i = 0; i < values.size(); ++i) {
      m_grid.SetItemText(row, int(i), values[i]);
      m_grid.SetItemFormat(row, int(i), kValueFormat);
    }
  }
  m_grid.Invalidate(true);
}
