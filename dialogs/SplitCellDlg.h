#pragma once
// The split-cell dialog: how many rows and columns the current cell becomes,
// each from 1 to the maximum its size allows.

#include "platform/Dialog.h"

class CSplitCellDlg : public CDialog {
 public:
  static constexpr char kTemplateName[] = "VEXEL_IDD_SPLIT_CELL";
  static constexpr int kRowsEdit = 1018;
  static constexpr int kColsEdit = 1019;
  static constexpr int kRowsRadio = 1221;
  static constexpr int kColsRadio = 1222;
  static constexpr int kAlongLeft = 1224;
  static constexpr int kAlongRight = 1225;
  static constexpr int kAlongTop = 1226;
  static constexpr int kAlongBottom = 1227;
  static SDialogTemplate Template();

  explicit CSplitCellDlg(CWnd* parent = nullptr);
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange& dx) override;

  int m_nRows = 2;
  int m_nCols = 2;
  int m_nMaxRows = 30;
  int m_nMaxCols = 0;
  // Whether more than one cell touches the cell on that side.
  int m_bLeft = 0;
  int m_bRight = 0;
  int m_bTop = 0;
  int m_bBottom = 0;
};
