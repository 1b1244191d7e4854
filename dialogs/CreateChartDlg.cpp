/*
 * Lays out the create-chart dialog and exchanges its two choices with the members as plain
 * positions.
 */
#include "dialogs/CreateChartDlg.h"

#include "platform/DataExchange.h"

SDialogTemplate CCreateChartDlg::Template() {
  SDialogTemplate t;
  t.name = kTemplateName;
  t.caption = "创建图表";
  t.size = CSize(180, 96);
  t.controls = {
      DlgStatic("创建方式:", DlgRect(10, 10, 50, 8)),
      DlgRadioButton(kByColumnsRadio, "按列", DlgRect(64, 9, 40, 10), true),
      DlgRadioButton(kByRowsRadio, "按行", DlgRect(110, 9, 40, 10)),
      DlgStatic("&S.图表类型:", DlgRect(10, 30, 60, 8)),
      DlgList(DlgControlKind::kDropList, kTypeList, DlgRect(10, 42, 160, 80),
              {"三维柱形图", "柱形图", "圆柱图", "棱锥图", "圆锥图", "折线图", "散点图", "饼图"}),
      DlgDefButton(IDOK, "确定", DlgRect(34, 74, 50, 14)),
      DlgButton(IDCANCEL, "取消", DlgRect(96, 74, 50, 14)),
  };
  return t;
}

CCreateChartDlg::CCreateChartDlg(CWnd* parent) : CDialog(Template(), parent) {}

void CCreateChartDlg::DoDataExchange(CDataExchange& dx) {
  // The value is the button's place in the group, so 按列 must stay ahead of 按行 to match kByColumns
  // = 0 and kByRows = 1.
  DDX_Radio(dx, kByColumnsRadio, m_nByRows);
  // The list position is the chart type: 饼图 is eighth in the template, which gives 7, kPieType.
  DDX_CBIndex(dx, kTypeList, m_nChartType);
}
