#pragma once
// The date and time to insert at the caret: the present moment in fourteen
// forms, from digits to capital numerals with the weekday.

#include <ctime>
#include <string>
#include <vector>

#include "dialogs/ContextHelp.h"

class CDateDlg : public CHelpDialog {
 public:
  static constexpr int kFormatList = 160;
  static SDialogTemplate Template();

  explicit CDateDlg(CWnd* parent = nullptr);

  // The forms of `now`, in the list's order (code page 936).
  static std::vector<std::string> DateForms(const std::tm& now);

  bool OnInitDialog() override;
  void OnOK() override;
  std::span<const SHelpIdPair> GetHelpIds() const override;

  // Out after OK: the chosen form.
  std::string m_strText;

 private:
  void OnFormatDoubleClicked();
};
