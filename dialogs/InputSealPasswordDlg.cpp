/*
 * Shows a seal's number beside a password edit and ends with IDOK once the input equals
 * m_strExpected. The opener sets m_strExpected and m_nNumber before the dialog starts, since the
 * number is put on screen once, during initialisation.
 */
#include "dialogs/InputSealPasswordDlg.h"

#include <string>

#include "platform/DataExchange.h"
#include "platform/StringTable.h"

namespace {
constexpr int IDS_WRONG_PASSWORD = 41668;
}

SDialogTemplate CInputSealPasswordDlg::Template() {
  SDialogTemplate t;
  t.name = "VEXEL_IDD_INPUT_SEAL_PASSWORD_DLG";
  t.caption = "印章密码";
  t.size = CSize(186, 92);
  SDlgControl number = DlgEdit(kNumberEdit, DlgRect(80, 46, 98, 13));
  number.disabled = true;  // read-only: the number is shown, not typed
  t.controls = {
      DlgStatic("&P.请输入密码：", DlgRect(7, 10, 60, 8)),
      DlgPasswordEdit(kPasswordEdit, DlgRect(70, 8, 108, 13), kMaxPasswordBytes),
      DlgStatic("注意：密码有大小写之分。", DlgRect(7, 29, 171, 8)),
      DlgStatic("本印章防伪标识为：", DlgRect(7, 48, 72, 8)),
      number,
      DlgDefButton(IDOK, "确定", DlgRect(70, 71, 50, 14)),
      DlgButton(IDCANCEL, "取消", DlgRect(128, 71, 50, 14)),
  };
  return t;
}

CInputSealPasswordDlg::CInputSealPasswordDlg(CWnd* parent) : CDialog(Template(), parent) {}

bool CInputSealPasswordDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // The number is written directly and has no entry in DoDataExchange, so UpdateData in OnOK
  // cannot read it back into m_nNumber.
  SetDlgItemText(kNumberEdit, std::to_string(m_nNumber));
  return true;
}

void CInputSealPasswordDlg::DoDataExchange(CDataExchange& dx) {
  DDX_Text(dx, kPasswordEdit, m_strInput);
  DDV_MaxChars(dx, m_strInput, kMaxPasswordBytes);
}

void CInputSealPasswordDlg::OnOK() {
  // The comparison needs the current text, so the exchange runs first; a failed exchange keeps the
  // prompt open.
  if (!UpdateData(true)) return;
  if (m_strInput != m_strExpected) {
    // The prompt stays open: the user may try again or cancel.
    AfxMessageBox(LoadStringRes(IDS_WRONG_PASSWORD), MB_OK | MB_ICONERROR);
    return;
  }
  EndDialog(IDOK);
}
