/*
 * Takes a new password and ends with IDOK only once it is non-empty, confirmed in a second dialog
 * and accepted by the scrambling check. Clearing also ends with IDOK, so the opener has to look at
 * m_bClear before it uses m_strPassword. Each OK attempt overwrites m_strPassword, which is why
 * OnInitDialog keeps a copy for OnCancel to put back.
 */
#include "dialogs/SetFilePasswordDlg.h"

#include "dialogs/ConfigPasswordDlg.h"
#include "model/FilePassword.h"
#include "platform/DataExchange.h"
#include "platform/StringTable.h"

namespace {
constexpr int IDS_EMPTY_PASSWORD = 42001;   // 密码不能为空！
constexpr int IDS_SCRAMBLE_FAILED = 42002;  // 加密失败!
}  // namespace

SDialogTemplate CSetFilePasswordDlg::Template() {
  SDialogTemplate t;
  t.name = "VEXEL_IDD_SET_FILE_PASSWORD_DLG";
  t.caption = "密码设置";
  t.size = CSize(186, 58);
  t.controls = {
      DlgStatic("&P.密码:", DlgRect(7, 10, 32, 8)),
      DlgPasswordEdit(kPasswordEdit, DlgRect(42, 8, 136, 13), kMaxPasswordBytes),
      DlgButton(kClearButton, "清除密码", DlgRect(7, 36, 50, 14)),
      DlgDefButton(IDOK, "确定", DlgRect(70, 36, 50, 14)),
      DlgButton(IDCANCEL, "取消", DlgRect(128, 36, 50, 14)),
  };
  return t;
}

CSetFilePasswordDlg::CSetFilePasswordDlg(CWnd* parent, std::string caption)
    : CDialog(Template(), parent), m_strCaption(std::move(caption)) {
  MapCommand(kClearButton, &CSetFilePasswordDlg::OnClearPassword);
}

bool CSetFilePasswordDlg::OnInitDialog() {
  m_strOpenerPassword = m_strPassword;
  m_bClear = false;
  CDialog::OnInitDialog();
  if (!m_strCaption.empty()) SetWindowText(m_strCaption);
  return true;
}

void CSetFilePasswordDlg::DoDataExchange(CDataExchange& dx) {
  DDX_Text(dx, kPasswordEdit, m_strPassword);
  DDV_MaxChars(dx, m_strPassword, kMaxPasswordBytes);
}

void CSetFilePasswordDlg::OnOK() {
  // This already stores the typed text in m_strPassword, even when one of the checks below then
  // refuses it.
  if (!UpdateData(true)) return;
  if (m_strPassword.empty()) {
    AfxMessageBox(LoadStringRes(IDS_EMPTY_PASSWORD), MB_OK | MB_ICONERROR);
    return;
  }
  CConfigPasswordDlg confirm(nullptr);
  confirm.m_strExpected = m_strPassword;
  // Cancelling the confirmation returns to this dialog.
  if (confirm.DoModal() != IDOK) return;
  // A refusal here empties the edit and keeps the dialog open, so the user types and confirms
  // again.
  if (!PasswordSurvivesScramble(m_strPassword)) {
    AfxMessageBox(LoadStringRes(IDS_SCRAMBLE_FAILED), MB_OK | MB_TASKMODAL | MB_ICONERROR);
    SetDlgItemText(kPasswordEdit, std::string());
    return;
  }
  EndDialog(IDOK);
}

void CSetFilePasswordDlg::OnCancel() {
  // Cancel leaves the values as the opener set them, whatever OK read before.
  m_strPassword = m_strOpenerPassword;
  m_bClear = false;
  CDialog::OnCancel();
}

void CSetFilePasswordDlg::OnClearPassword() {
  // The edit is not read on this path, so an empty field does not stop the user from clearing.
  m_bClear = true;
  EndDialog(IDOK);
}
