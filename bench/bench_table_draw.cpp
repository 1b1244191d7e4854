// What a user feels of a report table: laying out every cell, drawing one
// A4 page of it at 96 dpi, and the host's fill of a template. Each runs on a
// small and a large case in the same run: drawing a page of 1,000 rows must
// stay within 1.5 times a page of 40 (cells outside the page cost nothing to
// draw), layout must grow with the cells, and 100 values into 5,000 cells
// with 500 formulas depending on them must stay under 50 ms.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/BenchMain.h"
#include "bench/BenchTables.h"
#include "model/TablePage.h"
#include "model/VexelData.h"
#include "model/ViewServices.h"
#include "model/WorkForm.h"
#include "platform/Application.h"
#include "platform/ImageDC.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"

namespace {

constexpr int kCols = kBenchTableCols;
constexpr int kScreenDpi = 96;
// A4 at 96 dpi.
constexpr int kPageWidthPx = 794;
constexpr int kPageHeightPx = 1123;
constexpr int kFillValues = 100;
constexpr int kFillRows = 500;
constexpr int kFormulas = 500;

std::unique_ptr<CTableFrame> MakeTable(CVexelData* document, int rows) { return MakeBenchTable(document, rows, true); }

void BM_TableLayout(benchmark::State& state) {
  const int rows = int(state.range(0));
  auto table = MakeTable(nullptr, rows);
  CViewServices view;
  const std::vector<CTableCell*> cells = table->GetAllCells();
  for (auto _ : state) {
    for (CTableCell* cell : cells) {
      cell->Reflow(&view, 0, false);
      cell->ArrangeRows(&view, true, 0);
    }
  }
  state.SetItemsProcessed(state.iterations() * rows * kCols);
}
BENCHMARK(BM_TableLayout)->Arg(40)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_TableDrawPage(benchmark::State& state) {
  const int rows = int(state.range(0));
  auto table = MakeTable(nullptr, rows);
  CViewServices view;
  view.SetResolution(kScreenDpi, kScreenDpi);
  view.SetInitialised(true);
  CImageDC dc(kPageWidthPx, kPageHeightPx, RGB(255, 255, 255), kScreenDpi);
  for (auto _ : state) table->Draw(&view, &dc);
}
BENCHMARK(BM_TableDrawPage)->Arg(40)->Arg(1000)->Unit(benchmark::kMillisecond);

// A sheet with one table of 5,000 cells: the first row's cells of the first
// 10 rows carry the 100 field names, and, with formulas, 500 cells further
// down each sum a named cell and their neighbour.
struct STemplate {
  CVexelData document;
  CViewServices view;
  CTableFrame* table = nullptr;

  explicit STemplate(bool formulas) {
    document.NewDocument();
    view.SetDocData(&document);
    view.SetCurrentWorkForm(document.GetWorkForm(0));
    auto made = MakeTable(&document, kFillRows);
    table = made.get();
    document.GetWorkForm(0)->GetPage(0)->AddObject(&view, std::move(made), true);
    for (int i = 0; i < kFillValues; ++i) table->GetCell(i / kCols, i % kCols)->SetFieldName("F" + std::to_string(i));
    if (!formulas) return;
    for (int i = 0; i < kFormulas; ++i) {
      const int named = i % kFillValues;
      const std::string ref = std::string(1, char('A' + named % kCols)) + std::to_string(named / kCols + 1);
      table->GetCell(kFillValues / kCols + i / kCols, i % kCols)->SetFormula("=" + ref + "+1");
    }
    table->EvaluateFormulas(&view);
  }
  void Fill(int round) {
    CWorkForm* sheet = document.GetWorkForm(0);
    for (int i = 0; i < kFillValues; ++i) {
      const std::string value = std::to_string(round * kFillValues + i);
      for (int p = 0; p < sheet->GetPageCount(); ++p) sheet->GetPage(p)->SetFieldValue(nullptr, "F" + std::to_string(i), value);
    }
  }
};

void BM_TemplateFill(benchmark::State& state) {
  STemplate sheet(state.range(0) != 0);
  sheet.Fill(0);
  int round = 1;
  for (auto _ : state) sheet.Fill(round++);
  state.SetItemsProcessed(state.iterations() * kFillValues);
}
BENCHMARK(BM_TemplateFill)->ArgName("formulas")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  StartPlatform(argc, argv);
  return RunComposedBenchmarks(argc, argv);
}
