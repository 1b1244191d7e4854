/*
 * Lays out the scale page and ties its two edits and two check boxes to members, which the opener
 * fills beforehand and reads back after OK.
 */
#include "dialogs/ChartPage.h"

#include "platform/DataExchange.h"

std::vector<SDlgControl> CChartPage::Controls() const {
  SDlgControl valueLabels = DlgEdit(kValueLabelsEdit, DlgRect(7, 44, 206, 13));
  // Set on a named control first, since the list below takes finished controls.
  valueLabels.disabled = true;
  return {
      DlgStatic("X轴刻度数据：", DlgRect(7, 4, 80, 8)),
      DlgEdit(kCategoryLabelsEdit, DlgRect(7, 16, 206, 13)),
      DlgStatic("Y轴刻度数据：", DlgRect(7, 34, 80, 8)),
      valueLabels,
      DlgCheckBox(kShowGridCheck, "显示网格线", DlgRect(7, 66, 90, 10)),
      DlgCheckBox(kShowDataMarksCheck, "显示数据标志", DlgRect(110, 66, 90, 10)),
  };
}

void CChartPage::DoDataExchange(CDataExchange& dx) {
  DDX_Text(dx, kCategoryLabelsEdit, m_strCategoryLabels);
  DDX_Text(dx, kValueLabelsEdit, m_strValueLabels);
  DDX_Check(dx, kShowGridCheck, m_nShowGrid);
  DDX_Check(dx, kShowDataMarksCheck, m_nShowDataMarks);
}
