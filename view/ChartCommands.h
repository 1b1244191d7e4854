#pragma once
// The view's chart commands: the builders that turn a table's selected cells
// into an axis or pie chart, the create-chart dialog and request, and the
// chart-type commands of a selected axis chart.

#include <string>

#include "view/ViewCommandGroup.h"

class CTableChart;
class CTableFrame;

class CChartCommands : public CViewCommandGroup {
 public:
  using CViewCommandGroup::CViewCommandGroup;

  // The chart builders: each makes a chart at the table's top-left from its
  // selected cells, adds it to the current page, selects it and records one
  // undo step; null when it stops early, having recorded nothing.
  CTableChart* CreateAxisChartByColumns(CTableFrame& table, int type);
  CTableChart* CreateAxisChartByRows(CTableFrame& table, int type, const std::string& title, int answerYes,
                                     int showMessage);
  CTableChart* CreatePieChartByRow(CTableFrame& table, const std::string& title, int answerYes, int showMessage);
  CTableChart* CreatePieChartByColumn(CTableFrame& table);
  // Commands 33080-33087: the selected axis chart takes the type id - 33080.
  void OnChartType(UINT id);
  void OnUpdateChartType(CCmdUI& ui);
  // Command 2852: the create-chart dialog, then the chart it describes.
  void OnInsertChart();
  void OnUpdateInsertChart(CCmdUI* ui);
  // Message 204, lParam the chart type: 7 asks the dialog first, the other
  // types build by rows.
  LRESULT OnChartRequest(WPARAM wParam, LPARAM lParam);

 private:
  void OnUpdateChartTypeItem(CCmdUI* ui) { OnUpdateChartType(*ui); }
  // Types 0-6 an axis chart, 7 and 8 a pie; by rows the title-row question
  // is asked only when the selection has no title row.
  void BuildChartFromSelection(CTableFrame& table, int byRows, int type);

  DECLARE_MESSAGE_MAP()
};
