/*
 * Exchanges one edit with m_strText and leaves OK and Cancel to the base class; no length is
 * checked here, so the opener must cope with empty text or several characters.
 */
#include "dialogs/InputRotateCharDlg.h"

#include "platform/DataExchange.h"

SDialogTemplate CInputRotateCharDlg::Template() {
  SDialogTemplate t;
  t.name = "VEXEL_IDD_INPUT_ROTATE_CHAR_DLG";
  t.caption = "旋转字";
  t.size = CSize(186, 50);
  t.controls = {
      DlgStatic("请输入旋转字：", DlgRect(7, 10, 60, 8)),
      DlgEdit(kTextEdit, DlgRect(70, 8, 108, 13)),
      DlgDefButton(IDOK, "确定", DlgRect(70, 29, 50, 14)),
      DlgButton(IDCANCEL, "取消", DlgRect(128, 29, 50, 14)),
  };
  return t;
}

CInputRotateCharDlg::CInputRotateCharDlg(CWnd* parent) : CDialog(Template(), parent) {}

void CInputRotateCharDlg::DoDataExchange(CDataExchange& dx) { DDX_Text(dx, kTextEdit, m_strText); }
