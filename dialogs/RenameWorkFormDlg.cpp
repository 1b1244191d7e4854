/*
 * Builds the small rename dialog in code and exchanges its single name field, applying the same
 * byte limit in the edit control and again in the data exchange.
 */
#include "dialogs/RenameWorkFormDlg.h"

#include "platform/DataExchange.h"

SDialogTemplate CRenameWorkFormDlg::Template() {
  SDialogTemplate t;
  t.name = "VEXEL_IDD_RNAMEWFORM";
  t.caption = "重命名";
  t.size = CSize(186, 50);
  t.controls = {
      DlgStatic("名称:", DlgRect(7, 10, 24, 8)),
      DlgEdit(kNameEdit, DlgRect(34, 8, 144, 13), kMaxNameBytes),
      DlgDefButton(IDOK, "确定", DlgRect(70, 29, 50, 14)),
      DlgButton(IDCANCEL, "取消", DlgRect(128, 29, 50, 14)),
  };
  return t;
}

CRenameWorkFormDlg::CRenameWorkFormDlg(CWnd* parent) : CDialog(Template(), parent) {}

void CRenameWorkFormDlg::DoDataExchange(CDataExchange& dx) {
  DDX_Text(dx, kNameEdit, m_strName);
  // Runs after the transfer so that it checks the new text; the limit counts bytes, so Chinese
  // characters use up more than one each.
  DDV_MaxChars(dx, m_strName, kMaxNameBytes);
}
