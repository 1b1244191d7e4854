#pragma once
// The alias dialog of an object or cell: the alias in an editable combo box
// offering the candidate names the opener supplies.

#include <string>
#include <vector>

#include "platform/Dialog.h"

class CSetFieldNameDlg : public CDialog {
 public:
  static constexpr char kTemplateName[] = "VEXEL_IDD_SET_FIELD_NAME_DLG";
  static constexpr int kAliasCombo = 1018;
  static SDialogTemplate Template();

  explicit CSetFieldNameDlg(CWnd* parent = nullptr);
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange& dx) override;

  std::string m_strFieldName;
  std::vector<std::string> m_names;
};
