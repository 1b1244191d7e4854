/*
 * Runs the second typing of a password: the opener puts the first one in m_strExpected before the
 * dialog starts, and OnOK compares the two exactly.
 */
#include "dialogs/ConfigPasswordDlg.h"

#include "platform/DataExchange.h"
#include "platform/StringTable.h"

namespace {
constexpr int IDS_PASSWORDS_DIFFER = 42004;  // 新密码与确认密码不一致。请重新输入。
}  // namespace

SDialogTemplate CConfigPasswordDlg::Template() {
  SDialogTemplate t;
  t.name = "VEXEL_IDD_CONFIG_PASSWORD_DLG";
  t.caption = "确认密码";
  t.size = CSize(186, 58);
  t.controls = {
      DlgStatic("请再输入一次密码:", DlgRect(7, 10, 72, 8)),
      DlgPasswordEdit(kPasswordEdit, DlgRect(82, 8, 96, 13), kMaxPasswordBytes),
      DlgDefButton(IDOK, "确定", DlgRect(70, 36, 50, 14)),
      DlgButton(IDCANCEL, "取消", DlgRect(128, 36, 50, 14)),
  };
  return t;
}

CConfigPasswordDlg::CConfigPasswordDlg(CWnd* parent) : CDialog(Template(), parent) {}

void CConfigPasswordDlg::DoDataExchange(CDataExchange& dx) {
  DDX_Text(dx, kPasswordEdit, m_strInput);
  DDV_MaxChars(dx, m_strInput, kMaxPasswordBytes);
}

void CConfigPasswordDlg::OnOK() {
  // Brings the typed text into m_strInput and checks its length; on failure the dialog stays open.
  if (!UpdateData(true)) return;
  if (m_strInput != m_strExpected) {
    AfxMessageBox(LoadStringRes(IDS_PASSWORDS_DIFFER), MB_OK | MB_TASKMODAL | MB_ICONINFORMATION);
    // Returning without EndDialog keeps the dialog up for another try.
    return;
  }
  EndDialog(IDOK);
}
