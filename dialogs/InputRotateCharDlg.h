#pragma once
// The rotated-character dialog: one edit for the character, filled by the
// opener with the current one.

#include <string>

#include "platform/Dialog.h"

class CInputRotateCharDlg : public CDialog {
 public:
  static constexpr int kTextEdit = 1018;
  static SDialogTemplate Template();

  explicit CInputRotateCharDlg(CWnd* parent = nullptr);
  void DoDataExchange(CDataExchange& dx) override;

  std::string m_strText;  // code page 936
};
