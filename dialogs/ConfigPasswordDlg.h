#pragma once
// Asks for a new password a second time; OK only when both typings agree.

#include <string>

#include "platform/Dialog.h"

class CConfigPasswordDlg : public CDialog {
 public:
  static constexpr int kPasswordEdit = 1018;
  static constexpr int kMaxPasswordBytes = 20;
  static SDialogTemplate Template();

  explicit CConfigPasswordDlg(CWnd* parent = nullptr);

  void DoDataExchange(CDataExchange& dx) override;
  void OnOK() override;

  std::string m_strExpected;  // the first typing, set by the opener
  std::string m_strInput;
};
