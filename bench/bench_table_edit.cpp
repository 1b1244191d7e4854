// Editing large tables as the user does, with their undo: a row inserted at
// the top and undone, a 10 x 10 block merged and undone, and bold set over
// every cell (one undo record holding a copy of each). The 100-row table is
// the baseline of the same run: an edit at 1,000 rows may cost at most about
// ten times as much, as each rebuilds the index once and no step walks the
// rows quadratically.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "base/CellText.h"
#include "bench/BenchMain.h"
#include "bench/BenchTables.h"
#include "model/TablePage.h"
#include "model/VexelData.h"
#include "model/ViewServices.h"
#include "model/WorkForm.h"
#include "platform/Application.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"

namespace {

constexpr int kCols = 10;
constexpr int kCellWidth = 200;
constexpr int kCellHeight = 80;
constexpr int kBlock = 10;
constexpr int kBold = 700;
constexpr int kNormal = 400;

// A document whose first page holds one table of short texts, selected in a
// view with its undo history.
struct STableDocument : SBenchTableDocument {
  explicit STableDocument(int rows)
      : SBenchTableDocument([rows](CVexelData& document, CViewServices& view) {
          auto made = std::make_unique<CTableFrame>(&document, CRect(0, 0, kCols * kCellWidth, rows * kCellHeight),
                                                    rows, kCols);
          FillBenchTexts(view, *made);
          made->RebuildRowsCols();
          return made;
        }) {}
};

void BM_InsertRowAtTopAndUndo(benchmark::State& state) {
  STableDocument doc(int(state.range(0)));
  doc.table->SetCurrentCell(&doc.view, doc.table->GetCell(0, 0));
  for (auto _ : state) {
    doc.table->InsertRowBeforeCurrent(&doc.view);
    doc.view.UndoManager().Undo();
    benchmark::DoNotOptimize(doc.table->GetRowCount());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InsertRowAtTopAndUndo)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_MergeBlockAndUndo(benchmark::State& state) {
  STableDocument doc(int(state.range(0)));
  const CRect block(0, 0, kBlock * kCellWidth, kBlock * kCellHeight);
  for (auto _ : state) {
    doc.table->SetCurrentCell(&doc.view, doc.table->GetCell(0, 0));
    doc.table->SelectCellsInRect(&doc.view, block);
    doc.table->MergeSelectedCells(&doc.view);
    doc.view.UndoManager().Undo();
    benchmark::DoNotOptimize(doc.table->Cells().GetOwnedCellCount());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MergeBlockAndUndo)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_SelectAllAndSetBold(benchmark::State& state) {
  const int rows = int(state.range(0));
  STableDocument doc(rows);
  int weight = kBold;
  for (auto _ : state) {
    doc.table->SetCurrentCell(&doc.view, doc.table->GetCell(0, 0));
    doc.table->SelectAllCells(&doc.view);
    doc.table->SetFontWeight(&doc.view, weight);
    weight = weight == kBold ? kNormal : kBold;
    state.PauseTiming();
    doc.view.UndoManager().ClearUndo();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * rows * kCols);
}
BENCHMARK(BM_SelectAllAndSetBold)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  StartPlatform(argc, argv);
  return RunComposedBenchmarks(argc, argv);
}
