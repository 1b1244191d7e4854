/*
 * Builds charts from the selected cells of a small table, first through the view's creation
 * methods, then through the create-chart dialog, a chart request message and the chart-type
 * commands. Each test fills the table, makes the chart and reads back the series, category labels,
 * slices and undo count. A new chart becomes the view's first selected object, so later requests
 * need the table selected again. Dialogs and message boxes are scripted before the call that opens
 * them.
 */
#include <gtest/gtest.h>

#include <string>

#include "chart/Axis.h"
#include "chart/PieChart.h"
#include "chart/TableChart.h"
#include "dialogs/InputPasswordDlg.h"
#include "graphics/Seal.h"
#include "model/ObjectClipboard.h"
#include "dialogs/CreateChartDlg.h"
#include "model/TablePage.h"
#include "model/UndoManager.h"
#include "model/VexelData.h"
#include "model/WorkForm.h"
#include "platform/CmdTarget.h"
#include "platform/MessageBox.h"
#include "platform/WinMessages.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"
#include "tests/support/ScopedConfigFolder.h"
#include "tests/support/ScriptedUiRunner.h"
#include "tests/view/ViewHost.h"
#include "text/TextFrame.h"
#include "view/TableView.h"

namespace {

// Records what an update handler sets. The start values, enabled and -1, differ from what the
// tests look for, so a handler that does nothing is noticed.
class CChecks final : public CCmdUI {
 public:
  using CCmdUI::CCmdUI;
  void Enable(bool on) override { enabled = on; }
  void SetCheck(int check) override { checked = check; }
  bool enabled = true;
  int checked = -1;
};

// A table of 4 rows and 3 columns at (100, 200) on the view's page, its
// cells typed row by row from the texts.
class ChartCommandsTest : public testing::Test {
 protected:
  // There is no host window here, so the sheet and page are made current by hand. The page owns
  // the table; the member pointer only refers to it.
  ChartCommandsTest() {
    CWorkForm* form = document.CreateWorkForm(kFirstWorkFormId, "Sheet1");
    view.SetCurrentWorkForm(form);
    view.SetCurrentPage(form->GetPage(0), 0);
    auto frame = std::make_unique<CTableFrame>(&document, CRect(100, 200, 1600, 520), 4, 3);
    frame->SetTableNo(1);
    table = frame.get();
    form->GetPage(0)->AppendObject(std::move(frame));
  }
  // Takes at most 12 texts, row by row: index 7 goes to row 2, column 1. The closing selection of
  // all cells matters, because the charts are built from selected cells.
  void Fill(std::initializer_list<const char*> texts) {
    int i = 0;
    for (const char* text : texts) {
      table->GetCell(i / 3, i % 3)->SetText(&view, text);
      ++i;
    }
    table->SelectAllCells(&view);
  }
  // The plot is the first child of a chart. For a pie the cast gives null, so this serves axis
  // charts only.
  CAxis* AxisOf(CTableChart* chart) { return DynamicDowncast<CAxis>(chart->GetChild(0)); }

  CScopedConfigFolder config;
  CVexelData document;
  // Built from the document's address, so the document has to stay declared before it.
  CTableView view{&document};
  CTableFrame* table = nullptr;
};

TEST_F(ChartCommandsTest, ByColumnsTheNameColumnGivesTheCategories) {
  Fill({"a", "1", "2", "b", "3", "4", "c", "5", "6", "d", "7", "8"});
  CTableChart* chart = view.CreateAxisChartByColumns(*table, kChartColumn);
  ASSERT_NE(chart, nullptr);
  // The chart starts at the table's top left corner, (100, 200), and measures 1000 by 550 whatever
  // the table's size.
  EXPECT_EQ(chart->GetRect(), CRect(100, 200, 1100, 750));
  CAxis* axis = AxisOf(chart);
  ASSERT_NE(axis, nullptr);
  ASSERT_EQ(axis->GetSeries().size(), 2u);
  EXPECT_EQ(axis->GetSeries()[0].size(), 4u);
  EXPECT_EQ(axis->GetSeries()[1].size(), 4u);
  // Column 0 holds names, so columns 1 and 2 become series 0 and 1. Value 3 of series 1 is
  // therefore row 3, column 2, the text 8.
  EXPECT_DOUBLE_EQ(axis->GetSeries()[1][3]->GetNumber(), 8.0);
  // Each label is followed by a bar, the last one too.
  EXPECT_EQ(axis->GetCategoryLabels(), "a|b|c|d|");
  ASSERT_EQ(chart->GetChildCount(), 3) << "plot, title, legend";
  EXPECT_EQ(dynamic_cast<CTextFrame*>(chart->GetChild(2))->GetRowCount(), 2) << "legend entries 0 and 1";
  EXPECT_EQ(view.GetFirstSelected(), chart);
  EXPECT_EQ(view.UndoManager().GetUndoCount(), 1);
}

TEST_F(ChartCommandsTest, ByRowsWithoutATitleRowEveryRowIsASeries) {
  Fill({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"});
  CTableChart* chart = view.CreateAxisChartByRows(*table, kChart3DColumn, "T", 0, 1);
  ASSERT_NE(chart, nullptr);
  CAxis* axis = AxisOf(chart);
  // The first row supplies the category labels and still counts as a series, which gives four
  // series of three values.
  ASSERT_EQ(axis->GetSeries().size(), 4u);
  EXPECT_EQ(axis->GetSeries()[3].size(), 3u);
  EXPECT_EQ(axis->GetCategoryLabels(), "1|2|3|");

  // 33081 flattens the chart's selected 3-D axis and checks itself.
  view.OnChartType(33081);
  EXPECT_EQ(axis->GetChartType(), kChart3DColumn) << "no part is selected";
  // The type commands work on the part selected inside the chart, not on the chart itself, so the
  // axis has to be selected first.
  chart->SelectChild(&view, axis, 0);
  view.OnChartType(33081);
  EXPECT_EQ(axis->GetChartType(), kChartColumn);
  CChecks column(33081), cube(33080), none(33087);
  view.OnUpdateChartType(column);
  view.OnUpdateChartType(cube);
  view.OnUpdateChartType(none);
  EXPECT_EQ(column.checked, 1);
  // The recorded check starts at -1, so 0 proves that the handler cleared it rather than passed it
  // by.
  EXPECT_EQ(cube.checked, 0);
  EXPECT_FALSE(none.enabled);
}

TEST_F(ChartCommandsTest, APieByRowUsesOnlyTheFirstDataRow) {
  Fill({"x", "y", "z", "1", "2", "3", "4", "5", "6", "7", "8", "9"});
  CTableChart* chart = view.CreatePieChartByRow(*table, "T", 0, 1);
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(chart->GetRect(), CRect(100, 200, 950, 750));
  auto* pie = DynamicDowncast<CPieChart>(chart->GetChild(0));
  ASSERT_NE(pie, nullptr);
  ASSERT_EQ(pie->Slices().size(), 3u);
  // Row 0 gives the names and row 1 the slices 1, 2 and 3. The numbers 4 to 9 in the rows below
  // are left out.
  EXPECT_DOUBLE_EQ(pie->Slices()[2]->GetNumber(), 3.0);
  EXPECT_EQ(pie->Slices()[1]->GetColor(), 0x8080FFu);
}

TEST_F(ChartCommandsTest, ASingleLineOfTextMakesNothing) {
  Fill({"a", "b", "c", "1", "2", "3", "4", "5", "6", "7", "8", "9"});
  // Leaves a row that holds names and no numbers, so there is nothing to plot. The user is told,
  // no chart comes back and no undo step is recorded.
  table->SelectRow(&view, 0, true);
  ScriptedUiRunner ui;
  ui.ExpectMessage("请至少选择一行或一列数据!");
  EXPECT_EQ(view.CreateAxisChartByRows(*table, kChartColumn, "T", 0, 1), nullptr);
  EXPECT_EQ(view.UndoManager().GetUndoCount(), 0);
  table->ClearSelection(&view);
  // With no cell selected at all a different message appears, and the result is null again.
  ui.ExpectMessage(41478);
  EXPECT_EQ(view.CreatePieChartByColumn(*table), nullptr);
}

// ---- the create-chart dialog and message 204 ----

constexpr char kCreateChart[] = "VEXEL_IDD_CREATE_CHART_DLG";

TEST_F(ChartCommandsTest, TheDialogChoosesOrientationAndType) {
  Fill({"a", "1", "2", "b", "3", "4", "c", "5", "6", "d", "7", "8"});
  view.Select(table, false);
  ScriptedUiRunner ui;
  // The steps are played in this order while the dialog is open. They are queued beforehand
  // because the chart already exists when the command returns.
  ui.ExpectDialog(kCreateChart)
      .Inspect([](CDialog& d) {
        EXPECT_EQ(d.IsDlgButtonChecked(CCreateChartDlg::kByRowsRadio), 1) << "by rows is the default";
        EXPECT_EQ(d.GetCurSel(CCreateChartDlg::kTypeList), 0);
      })
      .Click(CCreateChartDlg::kByColumnsRadio)
      .Select(CCreateChartDlg::kTypeList, kChartLine)
      .Click(IDOK);
  view.OnInsertChart();
  auto* chart = dynamic_cast<CTableChart*>(view.GetFirstSelected());
  ASSERT_NE(chart, nullptr);
  CAxis* axis = AxisOf(chart);
  EXPECT_EQ(axis->GetChartType(), kChartLine);
  // Three columns less the one with names leave two series. By rows, the dialog's default, the
  // same cells would be split along the four rows instead.
  EXPECT_EQ(axis->GetSeries().size(), 2u) << "by columns, the name column titles the categories";
  EXPECT_EQ(view.UndoManager().GetUndoCount(), 1);

  // Cancel makes nothing.
  view.Select(table, false);
  ui.ExpectDialog(kCreateChart).Click(IDCANCEL);
  view.OnInsertChart();
  EXPECT_EQ(view.GetFirstSelected(), table);
  // The one step is that of the first chart.
  EXPECT_EQ(view.UndoManager().GetUndoCount(), 1);
}

// By rows the title-row question comes only for a selection without a title
// row, and its answer names the categories.
TEST_F(ChartCommandsTest, TheTitleRowQuestionComesOnlyWithoutOne) {
  // The answer is used only for a table without titles; the titled case has no question to answer.
  struct SCase {
    bool titled;
    int answer;
    size_t series;
    const char* categories;
  } cases[] = {
      {false, IDNO, 4, "1|2|3|"},
      {false, IDYES, 4, "1|2|3|"},  // the table's first row holds these numbers
      {true, 0, 3, "x|y|z|"},
  };
  for (const SCase& c : cases) {
    if (c.titled) Fill({"x", "y", "z", "1", "2", "3", "4", "5", "6", "7", "8", "9"});
    else Fill({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"});
    view.Select(table, false);
    ScriptedUiRunner ui;
    ui.ExpectDialog(kCreateChart).Select(CCreateChartDlg::kTypeList, kChartColumn).Click(IDOK);
    if (!c.titled) ui.ExpectMessage(41597, c.answer);
    view.OnInsertChart();
    // The charts of earlier rounds stay on the page. The selected object is the one just made, so
    // each round checks its own chart.
    auto* chart = dynamic_cast<CTableChart*>(view.GetFirstSelected());
    ASSERT_NE(chart, nullptr);
    // With a title row the first of the four rows only names the categories, which leaves three
    // series.
    EXPECT_EQ(AxisOf(chart)->GetSeries().size(), c.series) << c.titled;
    EXPECT_EQ(AxisOf(chart)->GetCategoryLabels(), c.categories) << c.answer;
  }
}

TEST_F(ChartCommandsTest, MessageRequestsBuildByRowsOrAskForAPie) {
  Fill({"x", "y", "z", "1", "2", "3", "4", "5", "6", "7", "8", "9"});
  view.Select(table, false);
  // The second argument is the chart type. An axis type is built at once and by rows, without a
  // dialog; a pie request opens the dialog instead.
  view.OnChartRequest(0, kChartScatter);
  auto* axisChart = dynamic_cast<CTableChart*>(view.GetFirstSelected());
  ASSERT_NE(axisChart, nullptr);
  EXPECT_EQ(AxisOf(axisChart)->GetChartType(), kChartScatter);
  EXPECT_EQ(AxisOf(axisChart)->GetSeries().size(), 3u);

  view.Select(table, false);
  ScriptedUiRunner ui;
  ui.ExpectDialog(kCreateChart).Select(CCreateChartDlg::kTypeList, CCreateChartDlg::kPieType).Click(IDOK);
  view.OnChartRequest(0, CCreateChartDlg::kPieType);
  auto* pieChart = dynamic_cast<CTableChart*>(view.GetFirstSelected());
  ASSERT_NE(pieChart, nullptr);
  auto* pie = DynamicDowncast<CPieChart>(pieChart->GetChild(0));
  ASSERT_NE(pie, nullptr);
  EXPECT_EQ(pie->Slices().size(), 3u);

  view.Select(table, false);
  ui.ExpectDialog(kCreateChart).Click(IDCANCEL);
  view.OnChartRequest(0, CCreateChartDlg::kPieType);
  // Values outside the known types are ignored without a message, so the selection and the undo
  // count stay as they were.
  for (LPARAM type : {LPARAM(-1), LPARAM(9)}) view.OnChartRequest(0, type);
  EXPECT_EQ(view.GetFirstSelected(), table) << "cancel and unknown types make nothing";
  // One step for the scatter chart and one for the pie; the cancelled and unknown requests add
  // none.
  EXPECT_EQ(view.UndoManager().GetUndoCount(), 2);
}

TEST_F(ChartCommandsTest, NothingWithoutATableOrInAProtectedDocument) {
  Fill({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"});
  ScriptedUiRunner ui;
  // One message is scripted for the two calls that follow, neither of which has a table to work
  // on.
  ui.ExpectMessage(41478);
  view.OnInsertChart();
  view.OnChartRequest(0, kChartColumn);

  CChecks update(CTableView::ID_INSERT_CHART);
  view.Select(table, false);
  view.OnUpdateInsertChart(&update);
  EXPECT_FALSE(update.enabled) << "enabled only while the table is active";
  // Being selected is not enough for the command to be offered; the table also has to be active,
  // that is, being edited.
  table->SetActive(&view, 1);
  view.OnUpdateInsertChart(&update);
  EXPECT_TRUE(update.enabled);

  // The table is still selected and active, so the protection alone is what stops both ways of
  // making a chart.
  document.m_nProtectMode = kProtectReadOnly;
  view.OnInsertChart();
  view.OnChartRequest(0, kChartColumn);
  EXPECT_EQ(view.UndoManager().GetUndoCount(), 0);
}

constexpr char kPasswordDialog[] = "VEXEL_IDD_INPUT_PASSWORD_DLG";

// A sealed part goes to the clipboard only with its use password, as a
// sealed object of the page does.
TEST_F(ChartCommandsTest, ASealedPartIsCopiedOnlyWithItsPassword) {
  CTableChart chart(&document, CRect(0, 0, 1000, 550), nullptr);
  // The seal gets the chart as its parent when it is made and is then handed over to it. The raw
  // pointer stays usable for selecting the part.
  auto seal = std::make_unique<CSeal>(&document, CRect(10, 10, 200, 200), &chart);
  seal->SetPassword("pw");
  CSeal* part = seal.get();
  chart.AddChild(std::move(seal));
  chart.SelectChild(&view, part, 0);
  ScriptedUiRunner ui;
  // Copying a chart copies its selected part, so the password is asked for the seal. Cancelling
  // the question leaves nothing to read back.
  ui.ExpectDialog(kPasswordDialog).Click(IDCANCEL);
  chart.Copy(&view);
  std::vector<std::unique_ptr<CBasicObj>> read;
  GetObjectsFromClipboard(&view, &read);
  EXPECT_TRUE(read.empty()) << "refused, the seal stays off the clipboard";
  // The same seal with the matching password goes through, which shows that the refusal before was
  // due to the password alone.
  ui.ExpectDialog(kPasswordDialog).SetText(CInputPasswordDlg::kPasswordEdit, "pw").Click(IDOK);
  chart.Copy(&view);
  GetObjectsFromClipboard(&view, &read);
  EXPECT_EQ(read.size(), 1u);
}

// The command, the message and the chart-type commands reach their handlers
// through the view's message map.
TEST(ChartMessages, TheMessageMapRoutesTheChartEntries) {
  SViewHost host(CSize(400, 300));
  auto frame = std::make_unique<CTableFrame>(host.document.get(), CRect(100, 200, 1600, 520), 2, 3);
  CTableFrame* table = frame.get();
  host.Sheet()->GetPage(0)->AppendObject(std::move(frame));
  // The first of the two rows holds texts and serves as title row, so no message box has to be
  // scripted for the title question.
  const char* texts[] = {"x", "y", "z", "1", "2", "3"};
  for (int i = 0; i < 6; ++i) table->GetCell(i / 3, i % 3)->SetText(&host.view, texts[i]);
  table->SelectAllCells(&host.view);
  host.view.Select(table, false);
  ScriptedUiRunner ui;
  ui.ExpectDialog(kCreateChart).Select(CCreateChartDlg::kTypeList, kChart3DColumn).Click(IDOK);
  host.view.SendMessage(WM_COMMAND, CTableView::ID_INSERT_CHART, 0);
  auto* chart = dynamic_cast<CTableChart*>(host.view.GetFirstSelected());
  ASSERT_NE(chart, nullptr);
  auto* axis = DynamicDowncast<CAxis>(chart->GetChild(0));
  ASSERT_NE(axis, nullptr);
  // Command 33085 turns the selected axis into a line chart, so the plot is selected before the
  // command is sent.
  chart->SelectChild(&host.view, axis, 0);
  host.view.SendMessage(WM_COMMAND, 33085, 0);
  EXPECT_EQ(axis->GetChartType(), kChartLine);

  host.view.Select(table, false);
  host.view.SendMessage(CTableView::kMessageChartRequest, 0, kChartCylinder);
  // The message has made a second chart. The pointer has to be fetched again, or the type of the
  // first one would be checked.
  chart = dynamic_cast<CTableChart*>(host.view.GetFirstSelected());
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(DynamicDowncast<CAxis>(chart->GetChild(0))->GetChartType(), kChartCylinder);
}

}  // namespace
