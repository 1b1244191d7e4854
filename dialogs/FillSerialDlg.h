#pragma once
// The list dialog of fill series: shows the built-in lists and the date
// fill's text. Its add, delete and edit buttons stay hidden and do nothing;
// the cancel command is the hidden add button, so only "关闭" ends it.

#include "platform/Dialog.h"

class CFillSerialDlg : public CDialog {
 public:
  static constexpr char kTemplateName[] = "VEXEL_IDD_VIEW_FILL_SERIAL_DLG";
  static constexpr int kCloseButton = 1;
  static constexpr int kAddButton = 2;
  static constexpr int kDeleteButton = 3;
  static constexpr int kEditButton = 4;
  static constexpr int kSerialList = 1336;
  static SDialogTemplate Template();

  explicit CFillSerialDlg(CWnd* parent = nullptr);
  bool OnInitDialog() override;
  // Escape and the close box send the add button's command, which does nothing.
  void OnCancel() override {}
};
