#include "dialogs/InputDataDlg.h"

#include "exchange/grid/GridDialogSite.h"
#include "platform/DataExchange.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"

namespace {

constexpr int kNoTablesString = 41590;
constexpr int kOpenDatabaseCaption = 41660;
// DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS.
constexpr UINT kValueFormat = 32805;

}  // namespace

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
  m_nSource = m_sources.empty() ? -1 : 0;
  CDialog::OnInitDialog();
  ResetContent(kSourceList);
  for (const SOdbcDataSource& source : m_sources) AddString(kSourceList, source.name);
  SetCurSel(kSourceList, m_nSource);
  return true;
}

void CDataSourceDlg::DoDataExchange(CDataExchange& dx) {
  DDX_LBIndex(dx, kSourceList, m_nSource);
  DDX_Text(dx, kConnectionEdit, m_strConnection);
}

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

SDialogTemplate CInputDataDlg::Template() {
  SDialogTemplate t;
  t.name = kTemplateName;
  t.caption = "灌入数据";
  t.size = CSize(340, 199);
  t.fontFace = "宋体";
  t.fontPointSize = 9;
  t.controls = {
      DlgStatic("步骤1:", DlgRect(7, 9, 26, 10)),
      DlgButton(kChooseSource, "&S.选择数据源", DlgRect(35, 6, 70, 14)),
      DlgStatic("步骤2:", DlgRect(113, 9, 26, 10)),
      DlgStatic("选择数据表:", DlgRect(141, 9, 44, 10)),
      DlgList(DlgControlKind::kDropList, kTableList, DlgRect(187, 6, 80, 100)),
      DlgStatic("步骤3:", DlgRect(7, 180, 26, 10)),
      DlgButton(IDOK, "确定", DlgRect(35, 177, 50, 14)),
      DlgDefButton(IDCANCEL, "取消", DlgRect(283, 177, 50, 14)),
      DlgCustom(kGrid, kGridWindowClass, "", DlgRect(7, 26, 326, 145)),
  };
  return t;
}

CInputDataDlg::CInputDataDlg(ImportRows import, bool titleFlag)
    : CDialog(Template()), m_import(std::move(import)), m_bTitleFlag(titleFlag) {
  MapCommand(kChooseSource, &CInputDataDlg::OnChooseSource);
  MapCommand(kTableList, &CInputDataDlg::OnTableChange, CBN_SELCHANGE);
}

bool CInputDataDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (m_bTitleFlag) SetWindowText(LoadStringRes(kOpenDatabaseCaption));
  EnableDlgItem(kTableList, false);
  EnableDlgItem(IDOK, false);
  m_grid.SetEditable(false);
  m_grid.EnableDragAndDrop(true);
  m_grid.SetTextBkColour(RGB(255, 255, 255));
  m_grid.SetRowCount(kPreviewRows);
  m_grid.SetColumnCount(kPreviewColumns);
  m_grid.SetFixedRowCount(1);
  m_grid.SetFixedColumnCount(1);
  m_grid.EnableTitleTips(true);
  m_grid.SetListMode(false);
  return true;
}

void CInputDataDlg::DoDataExchange(CDataExchange& dx) {
  CDialog::DoDataExchange(dx);
  DDX_VexelGridCtrl(dx, kGrid, m_grid);
}

void CInputDataDlg::ShowDriverError(const COdbcException& e) {
  AfxMessageBox(e.what(), MB_OK | MB_ICONSTOP | MB_TASKMODAL);
}

void CInputDataDlg::OnChooseSource() {
  ResetContent(kTableList);
  m_tables.clear();
  m_connection.Close();
  // A cancelled or failed connect leaves the list and OK off, without a word.
  CDataSourceDlg picker;
  bool connected = false;
  if (picker.DoModal() == IDOK) {
    try {
      m_connection.Open(picker.m_strSource);
      m_tables = m_connection.Tables();
      connected = true;
    } catch (const COdbcException&) {
      m_connection.Close();
      m_tables.clear();
    }
  }
  EnableDlgItem(kTableList, connected);
  EnableDlgItem(IDOK, connected);
  if (!connected) return;
  for (const SOdbcTable& table : m_tables) AddString(kTableList, table.Entry());
  SetCurSel(kTableList, 0);
  OnTableChange();
}

const SOdbcTable* CInputDataDlg::SelectedTable() {
  const int selected = GetCurSel(kTableList);
  if (selected < 0 || selected >= int(m_tables.size())) {
    AfxMessageBox(LoadStringRes(kNoTablesString), MB_OK | MB_ICONSTOP | MB_TASKMODAL);
    return nullptr;
  }
  return &m_tables[size_t(selected)];
}

void CInputDataDlg::OnTableChange() {
  if (const SOdbcTable* table = SelectedTable()) Preview(*table);
}

void CInputDataDlg::Preview(const SOdbcTable& table) {
  try {
    std::unique_ptr<COdbcRows> rows = m_connection.SelectAll(table);
    m_grid.DeleteAllItems();
    m_grid.SetRowCount(1);
    m_grid.SetColumnCount(int(rows->ColumnNames().size()));
    m_grid.SetFixedRowCount(1);
    m_grid.SetFixedColumnCount(0);
    m_grid.SetListMode(false);
    for (size_t i = 0; i < rows->ColumnNames().size(); ++i) m_grid.SetItemText(0, int(i), rows->ColumnNames()[i]);
    std::vector<std::string> values;
    while (rows->Next(values)) {
      const int row = m_grid.InsertRow(std::string());
      for (size_t i = 0; i < values.size(); ++i) {
        m_grid.SetItemText(row, int(i), values[i]);
        m_grid.SetItemFormat(row, int(i), kValueFormat);
      }
    }
  } catch (const COdbcException& e) {
    ShowDriverError(e);
  }
  m_grid.Invalidate(true);
}

void CInputDataDlg::OnOK() {
  if (m_import) {
    const SOdbcTable* table = SelectedTable();
    if (table == nullptr) return;
    try {
      std::unique_ptr<COdbcRows> rows = m_connection.SelectAll(*table);
      m_import(*rows);
    } catch (const COdbcException& e) {
      ShowDriverError(e);
      return;
    }
  }
  EndDialog(IDOK);
}
