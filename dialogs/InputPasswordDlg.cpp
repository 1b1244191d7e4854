/*
 * Asks for a password and ends with IDOK once the input equals m_strExpected, which the opener
 * must set before the user presses OK. The exchange copies the edit into m_strInput, and OnOK
 * compares the two strings byte by byte.
 */
#include "dialogs/InputPasswordDlg.h"

#include "platform/DataExchange.h"
#include "platform/StringTable.h"

namespace {
constexpr int IDS_WRONG_PASSWORD = 41668;
}

SDialogTemplate CInputPasswordDlg::Template() {
  SDialogTemplate t;
  t.name = "VEXEL_IDD_INPUT_PASSWORD_DLG";
  t.caption = "密码";
  t.size = CSize(186, 70);
  t.controls = {
      DlgStatic("&P.请输入密码:", DlgRect(7, 10, 60, 8)),
      DlgPasswordEdit(kPasswordEdit, DlgRect(70, 8, 108, 13), kMaxPasswordBytes),
      DlgStatic("注意:密码有大小写之分。", DlgRect(7, 29, 171, 8)),
      DlgDefButton(IDOK, "确定", DlgRect(70, 49, 50, 14)),
      DlgButton(IDCANCEL, "取消", DlgRect(128, 49, 50, 14)),
  };
  return t;
}

CInputPasswordDlg::CInputPasswordDlg(CWnd* parent, std::string caption)
    : CDialog(Template(), parent), m_strCaption(std::move(caption)) {}

bool CInputPasswordDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (!m_strCaption.empty()) SetWindowText(m_strCaption);
  return true;
}

void CInputPasswordDlg::DoDataExchange(CDataExchange& dx) {
  DDX_Text(dx, kPasswordEdit, m_strInput);
  // The limit of 20 counts bytes, so a double-byte character uses up two.
  DDV_MaxChars(dx, m_strInput, kMaxPasswordBytes);
}

void CInputPasswordDlg::OnOK() {
  // Refreshes m_strInput from the edit; if the exchange fails, there is nothing valid to compare
  // and the dialog stays open.
  if (!UpdateData(true)) return;
  if (m_strInput != m_strExpected) {
    // The prompt stays open: the user may try again or cancel.
    AfxMessageBox(LoadStringRes(IDS_WRONG_PASSWORD), MB_OK | MB_ICONERROR);
    return;
  }
  EndDialog(IDOK);
}
