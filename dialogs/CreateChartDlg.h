#pragma once
// The create-chart dialog: whether the series run along rows or columns of
// the selected cells, and the chart type (0-6 axis charts, 7 a pie).

#include "platform/Dialog.h"

class CCreateChartDlg : public CDialog {
 public:
  static constexpr char kTemplateName[] = "VEXEL_IDD_CREATE_CHART_DLG";
  // The orientation's buttons: by columns (0) first, then by rows (1).
  static constexpr int kByColumnsRadio = 1306;
  static constexpr int kByRowsRadio = 1307;
  static constexpr int kTypeList = 1308;
  enum Orientation { kByColumns = 0, kByRows = 1 };
  static constexpr int kPieType = 7;
  static SDialogTemplate Template();

  explicit CCreateChartDlg(CWnd* parent = nullptr);
  void DoDataExchange(CDataExchange& dx) override;

  int m_nByRows = kByRows;
  int m_nChartType = 0;
};
