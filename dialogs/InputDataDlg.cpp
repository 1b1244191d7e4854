/*
 * Lets the user pick an ODBC source and one of its tables, previews that table in a grid, and
 * passes its rows to the import callback given to the constructor. The constructor ties the button
 * and the list's selection change to their handlers, and these leave the database work to
 * m_chooser. The table list and OK start disabled, and OK follows the outcome of choosing a
 * source.
 */
#include "dialogs/InputDataDlg.h"

#include "exchange/grid/GridDialogSite.h"
#include "platform/DataExchange.h"
#include "platform/StringTable.h"

namespace {

constexpr int kOpenDatabaseCaption = 41660;

}  // namespace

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
  // The counts include the fixed heading row and column, so the grid starts with 19 by 14 cells
  // for data.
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

// The result is applied both ways: a later attempt that yields false disables OK again.
void CInputDataDlg::OnChooseSource() { EnableDlgItem(IDOK, m_chooser.ChooseSource()); }

void CInputDataDlg::OnTableChange() { m_chooser.PreviewChosen(); }

// No rows or a COdbcException leaves the dialog open for another try. The rows are freed when the
// block ends, so the import must not keep a reference to them.
void CInputDataDlg::OnOK() {
  if (m_import) {
    std::unique_ptr<COdbcRows> rows = m_chooser.ChosenRows();
    if (rows == nullptr) return;
    try {
      m_import(*rows);
    } catch (const COdbcException& e) {
      ShowDriverError(e);
      return;
    }
  }
  EndDialog(IDOK);
}
