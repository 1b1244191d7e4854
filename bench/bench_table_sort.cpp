// Sorting a table by a numeric key, and dividing a table in two with its
// undo. The smaller table of each pair is the baseline of the same run: a
// sort of 10,000 rows may cost at most 15 times one of 1,000 (a quadratic
// exchange sort would cost a hundred times as much) and should stay under
// 100 ms; dividing 1,000 rows should cost per cell about what 100 rows do.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "bench/BenchMain.h"
#include "model/TablePage.h"
#include "model/VexelData.h"
#include "model/ViewServices.h"
#include "model/WorkForm.h"
#include "platform/Application.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"
#include "table/TableRC.h"

namespace {

constexpr int kCols = 5;
constexpr int kCellWidth = 200;
constexpr int kCellHeight = 80;
constexpr int kKeyCol = 2;

// A document whose first page holds one table with random numbers in its
// key column, selected in a view with its undo history.
struct SSortDocument {
  explicit SSortDocument(int rows) {
    document.NewDocument();
    view.SetDocData(&document);
    view.SetCurrentWorkForm(document.GetWorkForm(0));
    view.SetCurrentPage(document.GetWorkForm(0)->GetPage(0), 0);
    auto made = std::make_unique<CTableFrame>(&document, CRect(0, 0, kCols * kCellWidth, rows * kCellHeight), rows, kCols);
    table = made.get();
    std::mt19937 random(11);
    for (int r = 0; r < rows; ++r) table->GetCell(r, kKeyCol)->SetText(&view, std::to_string(random() % 100000));
    table->RebuildRowsCols();
    view.GetCurrentPage()->AddObject(&view, std::move(made), true);
    view.Select(table, false);
  }
  ~SSortDocument() {
    view.UndoManager().ClearUndo();
    view.UndoManager().ClearRedo();
  }

  CVexelData document;
  CViewServices view;
  CTableFrame* table = nullptr;
};

void BM_SortRowsByNumber(benchmark::State& state) {
  const int rows = int(state.range(0));
  SSortDocument doc(rows);
  bool ascending = true;
  for (auto _ : state) {
    doc.table->Sorting().SortRows(&doc.view, 0, rows - 1, kKeyCol, ascending, true, true);
    ascending = !ascending;
    state.PauseTiming();
    doc.view.UndoManager().ClearUndo();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_SortRowsByNumber)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The least any sort of these cells does, for reading the sort's figures:
// each cell's rectangle read and written once, row by row, the rows in the
// scattered order earlier sorts leave them in. Where the larger table's
// cells no longer fit the cache, this alone grows by far more than the cell
// count between the two sizes.
void BM_MoveEveryCellOnly(benchmark::State& state) {
  const int rows = int(state.range(0));
  SSortDocument doc(rows);
  std::vector<size_t> order(static_cast<size_t>(rows));
  std::iota(order.begin(), order.end(), 0);
  std::shuffle(order.begin(), order.end(), std::mt19937(5));
  std::vector<const std::vector<CTableCell*>*> columns;
  for (int c = 0; c < kCols; ++c) columns.push_back(&doc.table->GetCol(c)->Cells());
  int by = kCellHeight;
  for (auto _ : state) {
    for (const size_t r : order) {
      for (const std::vector<CTableCell*>* column : columns) {
        CTableCell* cell = (*column)[r];
        const CRect rect = cell->CellRect();
        cell->SetRectDirect(rect.left, rect.top + by, rect.right, rect.bottom + by);
      }
    }
    by = -by;
  }
  state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_MoveEveryCellOnly)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_DivideAtTheMiddleAndUndo(benchmark::State& state) {
  const int rows = int(state.range(0));
  SSortDocument doc(rows);
  for (auto _ : state) {
    doc.table->SetCurrentCell(&doc.view, doc.table->GetCell(rows / 2, 0));
    doc.table->SplitTableAtRow(&doc.view);
    doc.view.UndoManager().Undo();
    benchmark::DoNotOptimize(doc.table->GetRowCount());
    state.PauseTiming();
    doc.view.UndoManager().ClearRedo();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * rows * kCols);
}
BENCHMARK(BM_DivideAtTheMiddleAndUndo)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  StartPlatform(argc, argv);
  return RunComposedBenchmarks(argc, argv);
}
