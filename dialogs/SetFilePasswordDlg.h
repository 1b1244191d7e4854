#pragma once
// Sets or clears a password (of the file, a work sheet or a seal): the new
// password is typed twice and must survive the document's password scrambling.

#include <string>

#include "platform/Dialog.h"

class CSetFilePasswordDlg : public CDialog {
 public:
  static constexpr int kPasswordEdit = 1018;
  static constexpr int kClearButton = 3;
  static constexpr int kMaxPasswordBytes = 20;
  static SDialogTemplate Template();

  // A non-empty caption replaces the resource's "密码设置".
  explicit CSetFilePasswordDlg(CWnd* parent = nullptr, std::string caption = std::string());

  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange& dx) override;
  void OnOK() override;
  void OnCancel() override;

  // In: the current password. Out after OK: the new password, unless m_bClear.
  std::string m_strPassword;
  // Set when the user chose "清除密码": the opener removes the password.
  bool m_bClear = false;
  std::string m_strCaption;

 private:
  void OnClearPassword();

  std::string m_strOpenerPassword;
};
