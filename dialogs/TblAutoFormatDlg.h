#pragma once
// The table appearance dialog: one of the 36 preset looks, by index.

#include <string>
#include <vector>

#include "platform/Dialog.h"

// The preset looks' names in list order, code page 936.
std::vector<std::string> TableStyleNames();

class CTblAutoFormatDlg : public CDialog {
 public:
  static constexpr char kTemplateName[] = "VEXEL_IDD_TBL_OUTLOOK_DLG";
  static constexpr int kStyleList = 1211;
  static constexpr int kPreview = 1218;
  static SDialogTemplate Template();

  explicit CTblAutoFormatDlg(CWnd* parent = nullptr);
  bool OnInitDialog() override;

  int m_nStyle = 1;

 private:
  void OnStyleChanged();
};
