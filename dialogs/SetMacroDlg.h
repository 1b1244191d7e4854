#pragma once
// The auto-instruction dialog: the instruction text of the selected object or
// of the text being edited, the common instructions to pick from with their
// descriptions, and a check of every instruction on OK through the runner,
// which names the first fault itself.

#include <string>

#include "platform/Dialog.h"

class CViewServices;

class CSetMacroDlg : public CDialog {
 public:
  static constexpr char kTemplateName[] = "VEXEL_IDD_SET_MACRO_DLG";
  static constexpr int kInstructionEdit = 1018;
  static constexpr int kCommonList = 1247;
  static constexpr int kDescription = 1248;
  static SDialogTemplate Template();

  // The view is the one the instructions are checked for.
  explicit CSetMacroDlg(CViewServices* view, CWnd* parent = nullptr);
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange& dx) override;
  void OnOK() override;

  // The entries the list offers, GB2312.
  static std::vector<std::string> CommonInstructions();

  std::string m_strMacro;  // code page 936

 private:
  void OnEntryChosen();
  void OnEntryDoubleClicked();
  // Every instruction of the text passes the runner's check.
  bool CheckInstructions(const std::string& text) const;

  CViewServices* m_pView;
};
