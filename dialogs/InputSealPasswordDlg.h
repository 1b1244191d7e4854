#pragma once
// The seal-password prompt: asks the edit password of a seal, showing the
// seal's anti-forgery number, until the typed text equals the password byte
// for byte (case counts) or the user cancels. Attempts are not limited: the
// file holds the password in plain text, so a limit would protect nothing.

#include <string>

#include "platform/Dialog.h"

class CInputSealPasswordDlg : public CDialog {
 public:
  static constexpr int kPasswordEdit = 1018;
  static constexpr int kNumberEdit = 1467;
  static constexpr int kMaxPasswordBytes = 20;
  static SDialogTemplate Template();

  explicit CInputSealPasswordDlg(CWnd* parent = nullptr);

  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange& dx) override;
  void OnOK() override;

  std::string m_strExpected;  // set by the opener
  std::string m_strInput;     // what the user typed
  int m_nNumber = 0;          // shown, never changed
};
