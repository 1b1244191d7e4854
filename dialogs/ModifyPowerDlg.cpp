/*
 * Holds two password dialogs for document protection. The first collects a mode and a new password
 * typed twice, or a request to remove protection; the second collects one password. Neither
 * changes the document or checks a stored password: the results stay in the public members for the
 * caller to act on after IDOK.
 */
#include "dialogs/ModifyPowerDlg.h"

#include "platform/DataExchange.h"
#include "platform/StringTable.h"

namespace {
constexpr int IDS_PASSWORDS_DIFFER = 42004;  // 新密码与确认密码不一致。请重新输入。
// The radio group's index of a mode: mode 1 is the first button.
int RadioIndexOfMode(int mode) { return mode == 1 || mode == 2 ? mode - 1 : -1; }
}  // namespace

SDialogTemplate CModifyPowerDlg::Template() {
  SDialogTemplate t;
  t.name = "VEXEL_IDD_MODIFY_POWER_DLG";
  t.caption = "保护文档";
  t.size = CSize(201, 107);
  t.controls = {
      DlgGroupBox("保护方式:", DlgRect(7, 4, 120, 40)),
      DlgRadioButton(kReadOnlyRadio, "&O.只读保护", DlgRect(14, 16, 100, 10), true),
      DlgRadioButton(kFormFillRadio, "&F.填表式保护", DlgRect(14, 29, 100, 10)),
      DlgGroupBox("密码(可选):", DlgRect(7, 48, 120, 52)),
      DlgStatic("&N.新密码:", DlgRect(14, 62, 44, 8)),
      DlgPasswordEdit(kPasswordEdit, DlgRect(62, 60, 58, 13)),
      DlgStatic("&C.确认新密码:", DlgRect(14, 81, 44, 8)),
      DlgPasswordEdit(kConfirmEdit, DlgRect(62, 79, 58, 13)),
      DlgDefButton(IDOK, "确定", DlgRect(136, 7, 58, 14)),
      DlgButton(IDCANCEL, "取消", DlgRect(136, 25, 58, 14)),
      DlgButton(kRemoveButton, "&C.撤消保护", DlgRect(136, 43, 58, 14)),
  };
  return t;
}

CModifyPowerDlg::CModifyPowerDlg(CWnd* parent) : CDialog(Template(), parent) {
  MapCommand(kRemoveButton, &CModifyPowerDlg::OnRemoveProtection);
}

void CModifyPowerDlg::DoDataExchange(CDataExchange& dx) {
  // Modes count from 1 and radio buttons from 0, with -1 for no button. Mode 2 becomes index 1 and
  // returns as 2; mode 0 or an unknown one such as 7 becomes -1 and returns as 0, even when the
  // exchange merely fills the controls.
  int index = RadioIndexOfMode(m_nMode);
  DDX_Radio(dx, kReadOnlyRadio, index);
  m_nMode = index < 0 ? 0 : index + 1;
  DDX_Text(dx, kPasswordEdit, m_strPassword);
  DDX_Text(dx, kConfirmEdit, m_strConfirm);
}

// Two empty passwords are equal and pass, which fits the group's label calling the password
// optional. On a mismatch the dialog stays open.
void CModifyPowerDlg::OnOK() {
  if (!UpdateData(true)) return;
  if (m_strPassword != m_strConfirm) {
    AfxMessageBox(LoadStringRes(IDS_PASSWORDS_DIFFER), MB_OK | MB_TASKMODAL | MB_ICONERROR);
    return;
  }
  EndDialog(IDOK);
}

// Ends with the same IDOK as OnOK but without UpdateData, so the mode and passwords may not match
// what is on screen. The caller must test m_bRemove before using them.
void CModifyPowerDlg::OnRemoveProtection() {
  m_bRemove = 1;
  EndDialog(IDOK);
}

SDialogTemplate CInputModifyPasswordDlg::Template() {
  SDialogTemplate t;
  t.name = "VEXEL_IDD_INPUT_MODIFY_PASSWORD_DLG";
  t.caption = "请输入密码";
  t.size = CSize(186, 50);
  t.controls = {
      DlgStatic("密码:", DlgRect(7, 10, 24, 8)),
      DlgPasswordEdit(kPasswordEdit, DlgRect(34, 8, 144, 13), kMaxPasswordBytes),
      DlgDefButton(IDOK, "确定", DlgRect(70, 29, 50, 14)),
      DlgButton(IDCANCEL, "取消", DlgRect(128, 29, 50, 14)),
  };
  return t;
}

CInputModifyPasswordDlg::CInputModifyPasswordDlg(CWnd* parent) : CDialog(Template(), parent) {}

// Limits the length to 20 bytes; comparing the password is up to the caller.
void CInputModifyPasswordDlg::DoDataExchange(CDataExchange& dx) {
  DDX_Text(dx, kPasswordEdit, m_strPassword);
  DDV_MaxChars(dx, m_strPassword, kMaxPasswordBytes);
}
