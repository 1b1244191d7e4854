#pragma once
// The rename dialog of a work sheet: one name edit, filled by the opener with
// the sheet's current name.

#include <string>

#include "platform/Dialog.h"

class CRenameWorkFormDlg : public CDialog {
 public:
  static constexpr int kNameEdit = 1016;
  static constexpr int kMaxNameBytes = 50;
  static SDialogTemplate Template();

  explicit CRenameWorkFormDlg(CWnd* parent = nullptr);
  void DoDataExchange(CDataExchange& dx) override;

  std::string m_strName;
};
