#include "dialogs/ChartDialogs.h"

#include "dialogs/CellProSheet.h"
#include "dialogs/ChartPage.h"
#include "dialogs/PiechartDlg.h"
#include "platform/Dialog.h"

namespace {

constexpr int IDS_CHART_PROPERTIES = 41589;  // 图表属性

// The sheet holding the one page; true when OK closed it on that page.
bool RunChartSheet(CObjPropertyPage& page) {
  CCellProSheet sheet(IDS_CHART_PROPERTIES);
  sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
  sheet.AddPage(&page);
  return sheet.DoModal() == IDOK && sheet.m_pLastPage == &page;
}

}  // namespace

bool CChartDialogs::EditChartScale(SChartScaleValues& values) {
  CChartPage page;
  page.m_strCategoryLabels = values.categoryLabels;
  page.m_strValueLabels = values.valueLabels;
  page.m_nShowGrid = values.showGrid;
  page.m_nShowDataMarks = values.showDataMarks;
  if (!RunChartSheet(page)) return false;
  values.categoryLabels = page.m_strCategoryLabels;
  values.valueLabels = page.m_strValueLabels;
  values.showGrid = page.m_nShowGrid;
  values.showDataMarks = page.m_nShowDataMarks;
  return true;
}

bool CChartDialogs::EditPieLabels(int& labelMode) {
  CPiechartDlg page;
  page.m_nLabelMode = labelMode;
  if (!RunChartSheet(page)) return false;
  labelMode = page.m_nLabelMode;
  return true;
}

void InstallChartDialogs() {
  // Stateless, so one serves every chart of the process.
  static CChartDialogs dialogs;
  InstallChartUi(&dialogs);
}
