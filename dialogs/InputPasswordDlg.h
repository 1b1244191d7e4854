#pragma once
// The password prompt: asks until the typed password equals the expected one
// exactly (case counts), or the user cancels.

#include <string>

#include "platform/Dialog.h"

class CInputPasswordDlg : public CDialog {
 public:
  static constexpr int kPasswordEdit = 1018;
  static constexpr int kMaxPasswordBytes = 20;
  static SDialogTemplate Template();

  // A non-empty caption replaces the resource's "密码".
  explicit CInputPasswordDlg(CWnd* parent = nullptr, std::string caption = std::string());

  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange& dx) override;
  void OnOK() override;

  std::string m_strExpected;  // set by the opener
  std::string m_strCaption;
  std::string m_strPrompt;    // kept for the openers that set it; not shown
  std::string m_strInput;     // what the user typed
};
