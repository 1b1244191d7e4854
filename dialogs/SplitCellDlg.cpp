/*
 * Asks for a number of rows and of columns and checks each against a limit while saving. The
 * opener sets the limits and the side flags before the dialog opens, because OnInitDialog decides
 * from them what is enabled. m_nMaxCols has to be set in any case, since its default of 0 admits
 * no positive count.
 */
#include "dialogs/SplitCellDlg.h"

#include "platform/DataExchange.h"

SDialogTemplate CSplitCellDlg::Template() {
  SDialogTemplate t;
  t.name = kTemplateName;
  t.caption = "分解表元";
  t.size = CSize(160, 80);
  t.controls = {
      DlgStatic("行数:", DlgRect(10, 12, 30, 8)),
      DlgEdit(kRowsEdit, DlgRect(44, 10, 40, 13)),
      DlgStatic("列数:", DlgRect(10, 32, 30, 8)),
      DlgEdit(kColsEdit, DlgRect(44, 30, 40, 13)),
      DlgRadioButton(kRowsRadio, "&R.行数", DlgRect(90, 10, 40, 10), true),
      DlgRadioButton(kColsRadio, "&C.列数", DlgRect(90, 30, 40, 10), true),
      DlgRadioButton(kAlongLeft, "&A.参考左边分解", DlgRect(10, 50, 60, 10), true),
      DlgRadioButton(kAlongRight, "&B.参考右边分解", DlgRect(10, 60, 60, 10)),
      DlgRadioButton(kAlongTop, "&D.参考上边分解", DlgRect(80, 50, 60, 10), true),
      DlgRadioButton(kAlongBottom, "&E.参考下边分解", DlgRect(80, 60, 60, 10)),
      DlgDefButton(IDOK, "确定", DlgRect(110, 10, 45, 14)),
      DlgButton(IDCANCEL, "取消", DlgRect(110, 30, 45, 14)),
  };
  return t;
}

CSplitCellDlg::CSplitCellDlg(CWnd* parent) : CDialog(Template(), parent) {}

bool CSplitCellDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // The choices along a side stay hidden: only the counts are offered.
  for (const int id : {kRowsRadio, kColsRadio, kAlongLeft, kAlongRight, kAlongTop, kAlongBottom}) ShowDlgItem(id, false);
  CheckDlgButton(kRowsRadio, 1);
  CheckDlgButton(kColsRadio, 1);
  // The flags still set the state of these buttons although they are hidden.
  EnableDlgItem(kAlongLeft, m_bLeft != 0);
  EnableDlgItem(kAlongRight, m_bRight != 0);
  EnableDlgItem(kAlongTop, m_bTop != 0);
  EnableDlgItem(kAlongBottom, m_bBottom != 0);
  if (m_nMaxRows == 1 && m_nMaxCols == 1) {
    // Too small a cell: nothing can be confirmed.
    for (const int id : {int(IDOK), kRowsEdit, kColsEdit}) EnableDlgItem(id, false);
    return true;
  }
  // The edit is filled after the base call, which as in MFC loads the member's value; in the other
  // order the default 2 would replace this 1.
  if (m_nMaxRows == 1) {
    SetDlgItemInt(kRowsEdit, 1);
    m_nMaxRows = 2;
  }
  if (m_nMaxCols == 1) {
    SetDlgItemInt(kColsEdit, 1);
    m_nMaxCols = 2;
  }
  return true;
}

void CSplitCellDlg::DoDataExchange(CDataExchange& dx) {
  DDX_Text(dx, kRowsEdit, m_nRows);
  // A positive count is compared with the limit only while saving: with a limit of 30, 30 passes
  // and 31 is refused.
  if (dx.IsSaving() && m_nRows > 0) DDV_MinMaxInt(dx, m_nRows, 1, m_nMaxRows);
  DDX_Text(dx, kColsEdit, m_nCols);
  if (dx.IsSaving() && m_nCols > 0) DDV_MinMaxInt(dx, m_nCols, 1, m_nMaxCols);
}
