#pragma once
// Document protection: the dialog that chooses the protection mode and its
// password, and the prompt for the stored password before protection may be
// changed.

#include <string>

#include "platform/Dialog.h"

class CModifyPowerDlg : public CDialog {
 public:
  static constexpr int kReadOnlyRadio = 1344;
  static constexpr int kFormFillRadio = 1345;
  static constexpr int kPasswordEdit = 1018;
  static constexpr int kConfirmEdit = 1019;
  static constexpr int kRemoveButton = 3;
  static SDialogTemplate Template();

  explicit CModifyPowerDlg(CWnd* parent = nullptr);
  void DoDataExchange(CDataExchange& dx) override;
  void OnOK() override;

  // 1 read-only, 2 form fill; 0 checks neither button.
  int m_nMode = 1;
  std::string m_strPassword;
  std::string m_strConfirm;
  // Set by the remove button, which ends the dialog as OK without checks.
  int m_bRemove = 0;

 private:
  void OnRemoveProtection();
};

class CInputModifyPasswordDlg : public CDialog {
 public:
  static constexpr int kPasswordEdit = 1018;
  // As every password the document keeps: code page 936 bytes.
  static constexpr int kMaxPasswordBytes = 20;
  static SDialogTemplate Template();

  explicit CInputModifyPasswordDlg(CWnd* parent = nullptr);
  void DoDataExchange(CDataExchange& dx) override;

  std::string m_strPassword;
};
