/*
 * Describes four radio buttons and exchanges the index of the checked one with the pie's label
 * mode.
 */
#include "dialogs/PiechartDlg.h"

#include "platform/DataExchange.h"

std::vector<SDlgControl> CPiechartDlg::Controls() const {
  return {
      DlgGroupBox("是否显示数据值", DlgRect(7, 4, 136, 68)),
      DlgRadioButton(kNoLabelsRadio, "不显示", DlgRect(16, 18, 110, 10), true),
      DlgRadioButton(kValueRadio, "显示数据", DlgRect(16, 31, 110, 10)),
      DlgRadioButton(kPercentRadio, "显示百分比", DlgRect(16, 44, 110, 10)),
      DlgRadioButton(kValueAndPercentRadio, "显示数值和百分比", DlgRect(16, 57, 110, 10)),
  };
}

void CPiechartDlg::DoDataExchange(CDataExchange& dx) {
  // The exchange works on a copy, so the -1 for no checked button does not reach m_nLabelMode.
  int checked = m_nLabelMode;
  DDX_Radio(dx, kNoLabelsRadio, checked);
  if (checked >= 0) m_nLabelMode = checked;
}
