/*
 * Runs the property sheets of a bar chart and a pie chart from a script and checks what reaches
 * the chart, the undo records and the document. Each test queues the user's steps first;
 * ShowProperties then plays them, so checks on the chart come after that call. An edit confirmed
 * with OK leaves one undo record, and a cancelled sheet leaves none.
 */
#include <gtest/gtest.h>

#include "chart/Axis.h"
#include "chart/PieChart.h"
#include "dialogs/CellProSheet.h"
#include "dialogs/ChartPage.h"
#include "dialogs/PiechartDlg.h"
#include "platform/Dialog.h"
#include "platform/Gb2312.h"
#include "tests/model/ObjectTestView.h"
#include "tests/support/ScriptedUiRunner.h"

namespace {

class ChartPropertiesTest : public testing::Test {
 protected:
  // Two bars in the first series, one for each category label. Both grid directions are on, so the
  // test can see how the single grid box shows that mode.
  ChartPropertiesTest() {
    axis.AddBar(nullptr, 0, "#", 3.0);
    axis.AddBar(nullptr, 0, "#", 7.0);
    axis.SetCategoryLabels("a|b|");
    axis.SetGridMode(CAxis::kGridBoth);
  }

  // Declared before the charts because they keep a pointer to its document: it is built first and
  // destroyed last.
  CObjectTestView view;
  CAxis axis{&view.document, CRect(50, 150, 750, 500), nullptr};
  CPieChart pie{&view.document, CRect(150, 200, 420, 470), nullptr};
  ScriptedUiRunner ui;
};

TEST_F(ChartPropertiesTest, TheScalePageEditsTheLabelsAndSwitches) {
  ui.ExpectDialog(CCellProSheet::kTemplateName)
      .Inspect([](CDialog& d) {
        EXPECT_EQ(Gb2312ToUtf8(d.GetWindowText()), "图表属性");
        EXPECT_FALSE(d.HasControl(CCellProSheet::kApplyButton));
        EXPECT_EQ(d.GetDlgItemText(CChartPage::kCategoryLabelsEdit), "a|b|");
        EXPECT_FALSE(d.IsDlgItemEnabled(CChartPage::kValueLabelsEdit)) << "the value labels are shown only";
        EXPECT_EQ(d.IsDlgButtonChecked(CChartPage::kShowGridCheck), 1) << "any grid shows as checked";
        EXPECT_EQ(d.IsDlgButtonChecked(CChartPage::kShowDataMarksCheck), 1);
      })
      .SetText(CChartPage::kCategoryLabelsEdit, "x|y")
      .SetCheck(CChartPage::kShowGridCheck, 0)
      .SetCheck(CChartPage::kShowDataMarksCheck, 0)
      .Click(IDOK);
  axis.ShowProperties(&view);
  EXPECT_EQ(axis.GetCategoryLabels(), "x|y|") << "the list ends with its separator";
  EXPECT_EQ(axis.GetGridMode(), CAxis::kGridNone);
  // The page has one box for the data marks, but the setting is kept on each bar, so all the bars
  // are checked.
  for (const auto& bar : axis.GetSeries()[0]) EXPECT_EQ(bar->GetShowDataMark(), 0);
  // Three settings changed, yet the whole edit is a single record.
  ASSERT_EQ(view.undo.records.size(), 1u);
  EXPECT_EQ(view.undo.records[0].objects, std::vector<CBasicObj*>{&axis});
  EXPECT_TRUE(view.document.IsModified());
}

TEST_F(ChartPropertiesTest, NothingChangesOnCancelOrInAProtectedDocument) {
  ui.ExpectDialog(CCellProSheet::kTemplateName).SetText(CChartPage::kCategoryLabelsEdit, "z").Click(IDCANCEL);
  axis.ShowProperties(&view);
  ui.ExpectDialog(CCellProSheet::kTemplateName).Click(CPiechartDlg::kNoLabelsRadio).Click(IDCANCEL);
  pie.ShowProperties(&view);
  EXPECT_EQ(axis.GetCategoryLabels(), "a|b|");
  EXPECT_EQ(pie.GetLabelMode(), CPieChart::kValueAndPercent);
  EXPECT_TRUE(view.undo.records.empty());

  // Set after the cancelled rounds, which need the sheet to open.
  view.document.m_nProtectMode = kProtectFormFill;
  axis.ShowProperties(&view);  // the runner fails the test on any dialog
  pie.ShowProperties(&view);
}

TEST_F(ChartPropertiesTest, ThePiePageShowsAndSetsTheLabelMode) {
  ui.ExpectDialog(CCellProSheet::kTemplateName)
      .Inspect([](CDialog& d) {
        EXPECT_EQ(d.IsDlgButtonChecked(CPiechartDlg::kValueAndPercentRadio), 1);
        EXPECT_EQ(d.IsDlgButtonChecked(CPiechartDlg::kNoLabelsRadio), 0);
      })
      .Click(CPiechartDlg::kPercentRadio)
      .Click(IDOK);
  pie.ShowProperties(&view);
  EXPECT_EQ(pie.GetLabelMode(), CPieChart::kPercent);
  EXPECT_EQ(view.undo.records.size(), 1u);

  // A stored mode without a button opens with none checked and survives OK.
  pie.SetLabelMode(9);
  ui.ExpectDialog(CCellProSheet::kTemplateName)
      .Inspect([](CDialog& d) {
        // The loop relies on the ids of the mode buttons being consecutive.
        for (int id = CPiechartDlg::kNoLabelsRadio; id <= CPiechartDlg::kValueAndPercentRadio; ++id)
          EXPECT_EQ(d.IsDlgButtonChecked(id), 0) << id;
      })
      .Click(IDOK);
  pie.ShowProperties(&view);
  // With no button checked, OK has to leave the 9 alone and not store the mode of some button.
  EXPECT_EQ(pie.GetLabelMode(), 9);
}

}  // namespace
