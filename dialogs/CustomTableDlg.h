#pragma once
// The insert-table dialog: columns, rows, column width and row height (in
// 0.1 mm, shown in millimetres) and, in its expanded part, a preset look.

#include "platform/Dialog.h"

class CCustomTableDlg : public CDialog {
 public:
  static constexpr char kTemplateName[] = "VEXEL_IDD_CUSTON_TABLE_DLG";
  static constexpr int kRowsEdit = 1018;
  static constexpr int kColsEdit = 1019;
  static constexpr int kColWidthEdit = 1021;
  static constexpr int kRowHeightEdit = 1464;
  static constexpr int kStyleList = 1211;
  static constexpr int kPreview = 1218;
  static constexpr int kExpandButton = 3;
  static constexpr int kDivider = 1034;
  static constexpr int kMaxCols = 100;
  static constexpr int kMaxRows = 9999;
  static constexpr int kNoStyle = -1;
  static SDialogTemplate Template();

  explicit CCustomTableDlg(CWnd* parent = nullptr);
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange& dx) override;

  int m_nCols = 6;
  int m_nRows = 5;
  int m_nColWidth = 200;
  int m_nRowHeight = 80;
  int m_nStyle = kNoStyle;
  int m_bExpanded = 0;

 private:
  void OnExpand();
  void OnStyleChanged();
  // The part below the divider takes input only while expanded.
  void ShowExpanded();
};
