#pragma once
// The scale page of the chart property sheet: the category and value label
// lists, and the switches for grid lines and data values. The value labels
// are shown only: the axis rebuilds them from its scale.

#include <string>

#include "dialogs/ObjPropertyPage.h"

class CChartPage : public CObjPropertyPage {
 public:
  static constexpr char kTemplateName[] = "VEXEL_IDD_CHART_PAGE";
  static constexpr int kCategoryLabelsEdit = 1018;
  static constexpr int kValueLabelsEdit = 1019;
  static constexpr int kShowGridCheck = 1363;
  static constexpr int kShowDataMarksCheck = 1362;

  std::string GetCaption() const override { return "刻度数据"; }
  std::vector<SDlgControl> Controls() const override;
  CSize GetSize() const override { return {220, 88}; }
  void DoDataExchange(CDataExchange& dx) override;

  std::string m_strCategoryLabels;
  std::string m_strValueLabels;
  int m_nShowGrid = 1;
  int m_nShowDataMarks = 1;
};
