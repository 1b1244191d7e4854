#pragma once
// The row-height and column-width dialogs: one length in 0.1 mm, edited in
// millimetres. A value below 2.0 mm (the opener's 0 for rows or columns of
// differing sizes) opens with the edit empty.

#include "platform/Dialog.h"

class CLengthDlg : public CDialog {
 public:
  static constexpr int kDefaultLength = 20;
  // Smaller values are not shown when the dialog opens.
  static constexpr int kSmallestShown = 20;

  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange& dx) override;

  int m_nLength = kDefaultLength;

 protected:
  CLengthDlg(SDialogTemplate dialogTemplate, int editId, CWnd* parent);

 private:
  int m_nEditId;
};

class CRowHeightDlg : public CLengthDlg {
 public:
  static constexpr char kTemplateName[] = "VEXEL_IDD_ROW_HEIGHT_DLG";
  static constexpr int kHeightEdit = 1018;
  static SDialogTemplate Template();
  explicit CRowHeightDlg(CWnd* parent = nullptr);
};

class CColWidthDlg : public CLengthDlg {
 public:
  static constexpr char kTemplateName[] = "VEXEL_IDD_COL_WIDTH_DLG";
  static constexpr int kWidthEdit = 1020;
  static SDialogTemplate Template();
  explicit CColWidthDlg(CWnd* parent = nullptr);
};
