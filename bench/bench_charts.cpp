// Charts as a user feels them: an edit of a cell that ten axis charts and
// five pies read, against the same edit on the same page without charts, and
// painting a column chart of 12 series of 50 bars against the same 600
// rectangles drawn directly.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/BenchMain.h"
#include "chart/Axis.h"
#include "chart/PieChart.h"
#include "chart/TableChart.h"
#include "model/VexelData.h"
#include "model/ViewServices.h"
#include "model/WorkForm.h"
#include "platform/Application.h"
#include "platform/ImageDC.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"

namespace {

constexpr int kRows = 50;
constexpr int kColumns = 12;
constexpr int kAxisCharts = 10;
constexpr int kPies = 5;
constexpr int kFullReference = 2;

// One page with a numbered table of 50 rows by 12 columns, and the charts over it only when asked
// for, so both edit benchmarks work on the same table. The cell at row r, column c starts as r + c
// + 1, so the edited cell (25, 6) starts as 32.
struct SSheet {
  explicit SSheet(bool withCharts) {
    document.NewDocument();
    view.SetDocData(&document);
    view.SetCurrentWorkForm(document.GetWorkForm(0));
    CTablePage* page = document.GetWorkForm(0)->GetPage(0);
    auto frame = std::make_unique<CTableFrame>(&document, CRect(0, 0, 100 * kColumns, 40 * kRows), kRows, kColumns);
    frame->SetTableNo(1);
    // The page takes ownership of the frame on the next line, so the plain pointer is taken before
    // the move.
    table = frame.get();
    page->AppendObject(std::move(frame));
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kColumns; ++c) table->GetCell(r, c)->SetText(&view, std::to_string(r + c + 1));
    edited = table->GetCell(kRows / 2, kColumns / 2);
    if (!withCharts) return;
    // The charts come after the table is filled, because their bars and slices are named through
    // its cells.
    for (int i = 0; i < kAxisCharts; ++i) page->AppendObject(AxisChart());
    for (int i = 0; i < kPies; ++i) page->AppendObject(PieChart());
  }
  std::string Ref(int r, int c) { return table->GetCell(r, c)->GetReferenceName(&view, kFullReference, 1); }
  std::unique_ptr<CTableChart> AxisChart() {
    auto chart = std::make_unique<CTableChart>(&document, CRect(0, 3000, 1000, 3550), nullptr);
    auto axis = std::make_unique<CAxis>(&document, CRect(50, 150, 750, 500), chart.get());
    // A series for each column and a bar for each row, 600 references in one chart; the edited
    // cell is bar 25 of series 6.
    for (int c = 0; c < kColumns; ++c)
      for (int r = 0; r < kRows; ++r) axis->AddBar(&view, c, Ref(r, c), 0.0);
    axis->RecalcLayout(&view);
    chart->AddChild(std::move(axis));
    return chart;
  }
  std::unique_ptr<CTableChart> PieChart() {
    auto chart = std::make_unique<CTableChart>(&document, CRect(0, 4000, 850, 4550), nullptr);
    auto pie = std::make_unique<CPieChart>(&document, CRect(150, 200, 420, 470), chart.get());
    // Slices come from row 25 alone, the row of the edited cell, so each pie reads it too.
    for (int c = 0; c < kColumns; ++c) pie->AddSlice(&view, Ref(kRows / 2, c));
    chart->AddChild(std::move(pie));
    return chart;
  }
  // Each edit opens its own user action before the text is set. The text runs from 1 to 97 and
  // differs from the one before: i = 96 types 97, i = 97 types 1.
  void Type(int i) {
    document.Evaluation().BeginUserAction();
    edited->SetText(&view, std::to_string(i % 97 + 1));
  }

  // Declared before the view, which is given its address, so it is destroyed after it.
  CVexelData document;
  CViewServices view;
  CTableFrame* table = nullptr;
  CTableCell* edited = nullptr;
};

// The sheet is built before the loop, so only the edits are timed.
void Edit(benchmark::State& state, bool withCharts) {
  SSheet sheet(withCharts);
  int i = 0;
  for (auto _ : state) sheet.Type(++i);
}

void BM_EditFeedingCharts(benchmark::State& state) { Edit(state, true); }
BENCHMARK(BM_EditFeedingCharts)->Unit(benchmark::kMicrosecond);

void BM_EditWithoutChartsBaseline(benchmark::State& state) { Edit(state, false); }
BENCHMARK(BM_EditWithoutChartsBaseline)->Unit(benchmark::kMicrosecond);

void BM_PaintColumnChart(benchmark::State& state) {
  CViewServices view;
  CAxis axis(nullptr, CRect(0, 0, 2000, 1000), nullptr);
  // The bars get their values directly, with neither document nor view, so no cell is read. Series
  // 2, bar 10 has (14 + 30) % 40 = 4.
  for (int s = 0; s < kColumns; ++s)
    for (int j = 0; j < kRows; ++j) axis.AddBar(nullptr, s, "#", (s * 7 + j * 3) % 40);
  axis.RecalcLayout(&view);
  CImageDC dc(800, 400);
  for (auto _ : state) axis.Draw(&view, &dc);
}
BENCHMARK(BM_PaintColumnChart)->Unit(benchmark::kMicrosecond);

void BM_PaintRectanglesBaseline(benchmark::State& state) {
  CImageDC dc(800, 400);
  for (auto _ : state) {
    for (int s = 0; s < kColumns; ++s) {
      dc.SelectObject(CBrush(RGB(s * 20, 0, 0)));
      // The remainder is taken first, then scaled by 7 pixels: series 2, bar 10 gives 4, so a bar
      // one pixel wide from y = 272 down to 300 at x = 192. The tallest, 39, reaches y = 27 and
      // the last ends at x = 787, all within the image.
      for (int j = 0; j < kRows; ++j) dc.Rectangle(40 + j * 15 + s, 300 - (s * 7 + j * 3) % 40 * 7, 41 + j * 15 + s, 300);
    }
  }
}
BENCHMARK(BM_PaintRectanglesBaseline)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  StartPlatform(argc, argv);
  return RunComposedBenchmarks(argc, argv);
}
