/*
 * Offers the names in m_names in a combo box and carries its text to and from m_strFieldName, so
 * the opener fills both before showing the dialog.
 */
#include "dialogs/SetFieldNameDlg.h"

#include "platform/DataExchange.h"

SDialogTemplate CSetFieldNameDlg::Template() {
  SDialogTemplate t;
  t.name = kTemplateName;
  t.caption = "设置别名";
  t.size = CSize(200, 60);
  t.controls = {
      DlgStatic("别名:", DlgRect(8, 12, 24, 8)),
      DlgList(DlgControlKind::kComboBox, kAliasCombo, DlgRect(34, 10, 158, 80)),
      DlgDefButton(IDOK, "确定", DlgRect(40, 38, 50, 14)),
      DlgButton(IDCANCEL, "取消", DlgRect(110, 38, 50, 14)),
  };
  return t;
}

CSetFieldNameDlg::CSetFieldNameDlg(CWnd* parent) : CDialog(Template(), parent) {}

bool CSetFieldNameDlg::OnInitDialog() {
  // As in MFC, the base call loads the controls through DoDataExchange, so the names are listed
  // first.
  for (const std::string& name : m_names) AddString(kAliasCombo, name);
  return CDialog::OnInitDialog();
}

void CSetFieldNameDlg::DoDataExchange(CDataExchange& dx) { DDX_CBString(dx, kAliasCombo, m_strFieldName); }
