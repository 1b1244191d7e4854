// The view's chart commands: the builders that turn a table's selected cells
// into an axis or pie chart, and the chart-type commands of a selected axis
// chart.

#include "view/ChartCommands.h"

#include <string>

#include "base/NumberText.h"
#include "chart/Axis.h"
#include "chart/ChartTexts.h"
#include "chart/PieChart.h"
#include "chart/TableChart.h"
#include "dialogs/CreateChartDlg.h"
#include "model/TablePage.h"
#include "model/UndoManager.h"
#include "model/VexelData.h"
#include "platform/CmdTarget.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"
#include "text/TextFrame.h"
#include "view/TableView.h"
#include "view/ViewCommandIds.h"

namespace {

constexpr int IDS_SELECT_CELLS = 41478;
constexpr int IDS_CHART_TITLE = 41619;
constexpr int IDS_NEED_DATA = 42096;  // 请至少选择一行或一列数据!
constexpr int kFullReference = 2;
const CSize kAxisChartSize(1000, 550);
const CSize kPieChartSize(850, 550);
// The plot and legend rectangles go to children of the chart and lie within its size: kPieLegend
// ends at 840, 530 in a chart of 850 by 550. A change of a chart size has to keep them inside.
// kPiePlot is a square of 270.
const CRect kAxisPlot(50, 150, 750, 500);
const CRect kPiePlot(150, 200, 420, 470);
const CRect kPieLegend(590, 180, 840, 530);
// One past the last real type. The message map's range still includes this id, so OnChartType has
// to ignore it and OnUpdateChartType disables it.
constexpr unsigned kNoTypeCommand = kChartTypeCommandFirst + kChartTypeCount;
// Chart types are found by subtracting the first command id, so the view's ids and this numbering
// must agree; these checks stop the build when they drift apart.
static_assert(CTableView::ID_CHART_TYPE_FIRST == kChartTypeCommandFirst);
static_assert(CTableView::ID_CHART_TYPE_LAST == kNoTypeCommand);
// Types from this one up make pie charts.
constexpr int kFirstPieType = CCreateChartDlg::kPieType;
constexpr int kLastChartType = 8;

// The selected cells seen as lines (series) of entries (categories): by
// rows a line is a row, by columns a column.
struct SCellLines {
  CTableFrame& table;
  bool byRows;
  int firstLine = 0, lastLine = 0, firstEntry = 0, lastEntry = 0;

  // Swaps the indices so that the builders need no case for direction. By rows, At(2, 1) reads row
  // 2, column 1; by columns, it reads row 1, column 2.
  CTableCell* At(int line, int entry) const {
    return byRows ? table.GetCell(line, entry) : table.GetCell(entry, line);
  }
  // The first line holds titles when one of its cells is no number.
  bool FirstLineIsTitle() const {
    // One text among numbers is enough: cells 10, 20, North make a title line. Missing cells are
    // skipped, so a line without cells is no title.
    for (int entry = firstEntry; entry <= lastEntry; ++entry)
      if (CTableCell* cell = At(firstLine, entry); cell != nullptr && !IsNumberText(cell->GetTextString()))
        return true;
    return false;
  }
  // The cell of an entry in the table's first row (by rows) or column.
  CTableCell* OuterTitle(int entry) const { return byRows ? table.GetCell(0, entry) : table.GetCell(entry, 0); }
};

// The selection's lines; false when no cell is selected.
bool SelectedLines(CTableFrame& table, bool byRows, SCellLines& lines) {
  // On failure lines keeps its zero ranges and must not be used for building.
  if (table.GetFirstSelCell() == nullptr) return false;
  int r0 = 0, c0 = 0, r1 = 0, c1 = 0;
  table.GetSelTopLeft(r0, c0);
  table.GetSelBottomRight(r1, c1);
  // The byRows given here must equal the one stored in lines, because At and OuterTitle go by the
  // stored one.
  lines.firstLine = byRows ? r0 : c0;
  lines.lastLine = byRows ? r1 : c1;
  lines.firstEntry = byRows ? c0 : r0;
  lines.lastEntry = byRows ? c1 : r1;
  return true;
}

std::unique_ptr<CTableChart> NewChart(CViewServices& view, const CTableFrame& table, CSize size) {
  // The chart takes the table's top left corner and a fixed size, whatever the size of the table.
  // It starts without a parent; PlaceChart hands it to the page.
  const CRect at = table.GetRect();
  return std::make_unique<CTableChart>(view.GetDocData(),
                                       CRect(at.left, at.top, at.left + size.cx, at.top + size.cy), nullptr);
}

bool AskYes(int textId) {
  return AfxMessageBox(textId, MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL) == IDYES;
}

void ShowNeedData() { AfxMessageBox(LoadStringRes(IDS_NEED_DATA), MB_OK | MB_ICONINFORMATION | MB_TASKMODAL); }

// The axis of the first selected object, itself or the selected part of a chart.
CAxis* SelectedAxis(CBasicObj* first) {
  // A selected axis is taken directly, otherwise the selected child of a chart. A chart whose
  // selected part is something else gives null, and the chart-type commands then do nothing.
  if (auto* axis = DynamicDowncast<CAxis>(first)) return axis;
  if (auto* chart = DynamicDowncast<CTableChart>(first)) return DynamicDowncast<CAxis>(chart->GetSelChild());
  return nullptr;
}

}  // namespace

namespace {

// What the axis builders share; answer < 0 asks the question of the title
// column itself.
std::unique_ptr<CTableChart> BuildAxisChart(CTableView& view, const SCellLines& lines, int type,
                                            const std::string& title, int answer, bool showMessage) {
  const bool titled = lines.FirstLineIsTitle();
  // A title line alone leaves nothing to plot. This is settled before anything is built, and
  // PlaceChart passes the null on.
  if (titled && lines.firstLine == lines.lastLine) {
    if (showMessage) ShowNeedData();
    return nullptr;
  }
  auto chart = NewChart(view, lines.table, kAxisChartSize);
  auto plot = std::make_unique<CAxis>(view.GetDocData(), kAxisPlot, chart.get());
  plot->SetChartType(type);
  // The plain pointer is taken before the move, since plot is empty afterwards; the chart owns the
  // axis from then on.
  CAxis* axis = plot.get();
  chart->AddChild(std::move(plot));
  for (int line = lines.firstLine; line <= lines.lastLine; ++line) {
    for (int entry = lines.firstEntry; entry <= lines.lastEntry; ++entry) {
      CTableCell* cell = lines.At(line, entry);
      if (cell == nullptr) continue;
      // A title line supplies the category labels and no bars, so series numbers start after it:
      // with rows 2 to 4 and titles in row 2, rows 3 and 4 become series 0 and 1. Each bar is
      // given the cell's reference name, not its number.
      if (titled && line == lines.firstLine)
        axis->AppendCategoryLabel(cell->GetTextString());
      else
        axis->AddBar(&view, line - lines.firstLine - (titled ? 1 : 0),
                     cell->GetReferenceName(&view, kFullReference, 1), 0.0);
    }
  }
  axis->RecalcLayout(&view);
  chart->AddTitle(&view, title);
  // This is the number of the last series, one less than how many there are: rows 2 to 4 give 1
  // with a title line and 2 without.
  int count = lines.lastLine - lines.firstLine - (titled ? 1 : 0);
  if (!titled) {
    // Labels are still missing here, so they come from outside the selection or are counted. For
    // entries 3 to 5, a no gives 1, 2, 3. A yes reads the table's first row or column, and a
    // missing cell there gets its place in the table, so entry 4 becomes 5.
    const bool yes = answer < 0 ? AskYes(kAskTitleColumnText) : answer == 1;
    for (int entry = lines.firstEntry; entry <= lines.lastEntry; ++entry) {
      if (!yes) {
        axis->AppendCategoryLabel(std::to_string(entry - lines.firstEntry + 1));
      } else if (CTableCell* name = lines.OuterTitle(entry)) {
        axis->AppendCategoryLabel(name->GetTextString());
      } else {
        axis->AppendCategoryLabel(std::to_string(entry + 1));
      }
    }
  }
  chart->AddLegend(&view, count, LoadStringRes(kChartSeriesText));
  return chart;
}

// What the pie builders share; answer < 0 asks the question of the title
// column itself. numberFrom is the legend number of the first entry.
std::unique_ptr<CTableChart> BuildPieChart(CTableView& view, const SCellLines& lines, const std::string& title,
                                           int answer, bool showMessage, int numberFrom) {
  const bool titled = lines.FirstLineIsTitle();
  if (titled && lines.firstLine == lines.lastLine) {
    if (showMessage) ShowNeedData();
    return nullptr;
  }
  auto chart = NewChart(view, lines.table, kPieChartSize);
  auto plot = std::make_unique<CPieChart>(view.GetDocData(), kPiePlot, chart.get());
  CPieChart* pie = plot.get();
  chart->AddChild(std::move(plot));
  const std::string square = LoadStringRes(kLegendSquareText);
  std::string legend;
  // A pie shows a single line of data, the one after the titles or else the first. With rows 2 to
  // 5 and titles in row 2, only row 3 is charted.
  const int dataLine = lines.firstLine + (titled ? 1 : 0);
  for (int entry = lines.firstEntry; entry <= lines.lastEntry; ++entry) {
    // Every legend entry ends with a carriage return. An entry without a title cell adds no legend
    // line, though its data cell still adds a slice.
    if (titled)
      if (CTableCell* name = lines.At(lines.firstLine, entry)) legend += square + name->GetTextString() + "\r";
    if (CTableCell* cell = lines.At(dataLine, entry))
      pie->AddSlice(&view, cell->GetReferenceName(&view, kFullReference, 1));
  }
  chart->AddTitle(&view, title);
  if (!titled) {
    const bool yes = answer < 0 ? AskYes(kAskTitleColumnText) : answer == 1;
    for (int entry = lines.firstEntry; entry <= lines.lastEntry; ++entry) {
      CTableCell* name = yes ? lines.OuterTitle(entry) : nullptr;
      // numberFrom matters only after a yes, for entries whose title cell is missing; after a no,
      // counting starts at 0. For entries 2 to 4 and numberFrom 1 that is 1, 2, 3 against 0, 1, 2.
      const int number = yes ? entry - lines.firstEntry + numberFrom : entry - lines.firstEntry;
      legend +=
          (name != nullptr ? square + name->GetTextString() : FormatString(kChartLegendEntryText, {number})) + "\r";
    }
  }
  auto box = std::make_unique<CTextFrame>(view.GetDocData(), kPieLegend, chart.get());
  // The last argument is the number of entries less one, counted in the same way as the series
  // count in BuildAxisChart.
  FillLegendBox(&view, *box, legend, lines.lastEntry - lines.firstEntry);
  chart->AddChild(std::move(box));
  return chart;
}

}  // namespace

namespace {

CTableChart* PlaceChart(CTableView& view, std::unique_ptr<CTableChart> chart) {
  CTablePage* page = view.GetCurrentPage();
  // Takes the builders' null as it is, so a refused chart ends here. Without a page the finished
  // chart is destroyed on return.
  if (!chart || page == nullptr) return nullptr;
  CTableChart* placed = chart.get();
  // Ownership passes to the page, which is why the plain pointer was saved first.
  page->AddObject(&view, std::move(chart), false);
  // Selecting has to come before the record, which takes its objects from the view's selection.
  view.Select(placed, false);
  view.UndoManager().RecordInsertDelete(UndoMode::NewEdit, view.Selection());
  return placed;
}

}  // namespace

BEGIN_MESSAGE_MAP(CChartCommands, CViewCommandGroup)
  ON_COMMAND(CTableView::ID_INSERT_CHART, &CChartCommands::OnInsertChart)
  ON_UPDATE_COMMAND_UI(CTableView::ID_INSERT_CHART, &CChartCommands::OnUpdateInsertChart)
  ON_MESSAGE(CTableView::kMessageChartRequest, &CChartCommands::OnChartRequest)
  ON_COMMAND_RANGE(CTableView::ID_CHART_TYPE_FIRST, CTableView::ID_CHART_TYPE_LAST, &CChartCommands::OnChartType)
  ON_UPDATE_COMMAND_UI_RANGE(CTableView::ID_CHART_TYPE_FIRST, CTableView::ID_CHART_TYPE_LAST,
                             &CChartCommands::OnUpdateChartTypeItem)
END_MESSAGE_MAP()

CTableChart* CChartCommands::CreateAxisChartByColumns(CTableFrame& table, int type) {
  SCellLines lines{table, false};
  if (!SelectedLines(table, false, lines)) {
    AfxMessageBox(IDS_SELECT_CELLS, MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
    return nullptr;
  }
  // The -1 lets the builder ask about the title column, and only when the selection has no title
  // line of its own.
  return PlaceChart(m_view, BuildAxisChart(m_view, lines, type, LoadStringRes(IDS_CHART_TITLE), -1, true));
}

CTableChart* CChartCommands::CreateAxisChartByRows(CTableFrame& table, int type, const std::string& title,
                                                   int answerYes, int showMessage) {
  SCellLines lines{table, true};
  if (!SelectedLines(table, true, lines)) {
    AfxMessageBox(IDS_SELECT_CELLS, MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
    return nullptr;
  }
  // Any answer other than 1 becomes 0, so this path never asks; BuildChartFromSelection has put
  // the question for rows already.
  return PlaceChart(m_view, BuildAxisChart(m_view, lines, type, title, answerYes == 1 ? 1 : 0, showMessage != 0));
}

CTableChart* CChartCommands::CreatePieChartByRow(CTableFrame& table, const std::string& title, int answerYes,
                                                 int showMessage) {
  SCellLines lines{table, true};
  if (!SelectedLines(table, true, lines)) {
    AfxMessageBox(IDS_SELECT_CELLS, MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
    return nullptr;
  }
  // Fallback legend numbers start at 0 for rows, while CreatePieChartByColumn starts them at 1.
  return PlaceChart(m_view, BuildPieChart(m_view, lines, title, answerYes == 1 ? 1 : 0, showMessage != 0, 0));
}

CTableChart* CChartCommands::CreatePieChartByColumn(CTableFrame& table) {
  SCellLines lines{table, false};
  if (!SelectedLines(table, false, lines)) {
    AfxMessageBox(IDS_SELECT_CELLS, MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
    return nullptr;
  }
  return PlaceChart(m_view, BuildPieChart(m_view, lines, LoadStringRes(IDS_CHART_TITLE), -1, true, 1));
}

void CChartCommands::OnChartType(UINT id) {
  // The range test must come before the subtraction below, as id is unsigned. The first id plus 2
  // then means type 2.
  if (m_view.GetProtectMode() != kProtectNone || id < kChartTypeCommandFirst || id >= kNoTypeCommand) return;
  CAxis* axis = SelectedAxis(m_view.GetFirstSelected());
  if (axis == nullptr) return;
  axis->SetChartType(int(id - kChartTypeCommandFirst));
  axis->RecalcLayout(&m_view);
  // Repaints the whole chart when the axis is part of one, not just the plot.
  m_view.InvalidateObject(axis->GetParent() != nullptr ? axis->GetParent() : axis, 0);
}

void CChartCommands::OnUpdateChartType(CCmdUI& ui) {
  const CAxis* axis = SelectedAxis(m_view.GetFirstSelected());
  // Without an axis the item is left exactly as it came in, neither checked nor disabled.
  if (axis == nullptr) return;
  ui.SetCheck(axis->GetChartType() == int(ui.m_nID - kChartTypeCommandFirst) ? 1 : 0);
  if (ui.m_nID == kNoTypeCommand) ui.Enable(false);
}

// ---- the create-chart dialog and message 204 ----

void CChartCommands::BuildChartFromSelection(CTableFrame& table, int byRows, int type) {
  // The only range check on the type, so values arriving with the chart request are stopped here
  // too.
  if (type < 0 || type > kLastChartType) return;
  // All types from kFirstPieType up to kLastChartType give the same pie, since the type is not
  // passed to the pie methods.
  const bool pie = type >= kFirstPieType;
  // By columns the builders ask about titles themselves; by rows the question has its own text and
  // is asked below.
  if (byRows == 0) {
    if (pie) CreatePieChartByColumn(table);
    else CreateAxisChartByColumns(table, type);
    return;
  }
  int answer = 0;
  SCellLines lines{table, true};
  // These lines serve only to decide on the question. With no cells selected answer stays 0, and
  // the create method called next shows the message.
  if (SelectedLines(table, true, lines) && !lines.FirstLineIsTitle()) answer = AskYes(kAskTitleRowText) ? 1 : 0;
  const std::string title = LoadStringRes(IDS_CHART_TITLE);
  if (pie) CreatePieChartByRow(table, title, answer, 1);
  else CreateAxisChartByRows(table, type, title, answer, 1);
}

void CChartCommands::OnInsertChart() {
  if (m_view.GetProtectMode() != kProtectNone) return;
  auto* table = dynamic_cast<CTableFrame*>(m_view.GetFirstSelected());
  if (table == nullptr) {
    AfxMessageBox(IDS_SELECT_CELLS, MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
    return;
  }
  CCreateChartDlg dlg;
  if (dlg.DoModal() != IDOK) return;
  BuildChartFromSelection(*table, dlg.m_nByRows, dlg.m_nChartType);
  // Hands the keyboard back to the view after the dialog, provided the view has a window.
  if (m_view.IsWindow()) m_view.SetFocus();
}

void CChartCommands::OnUpdateInsertChart(CCmdUI* ui) {
  const auto* table = dynamic_cast<CTableFrame*>(m_view.GetFirstSelected());
  ui->Enable(table != nullptr && table->IsActive() != 0);
}

LRESULT CChartCommands::OnChartRequest(WPARAM, LPARAM lParam) {
  if (m_view.GetProtectMode() != kProtectNone) return 0;
  auto* table = dynamic_cast<CTableFrame*>(m_view.GetFirstSelected());
  if (table == nullptr) return 0;
  // The request carries the chart type in lParam. A plain type is built by rows at once, but
  // kFirstPieType opens the dialog, whose choices then replace both direction and type.
  int type = int(lParam);
  int byRows = CCreateChartDlg::kByRows;
  if (type == kFirstPieType) {
    CCreateChartDlg dlg;
    if (dlg.DoModal() != IDOK) return 0;
    byRows = dlg.m_nByRows;
    type = dlg.m_nChartType;
  }
  BuildChartFromSelection(*table, byRows, type);
  // The result is 0 whether or not a chart was made, so the sender cannot tell from it.
  return 0;
}
