// Filling a column as the user does: 1 and 2 in the first cells of a column,
// the whole column selected, the automatic fill. A hundred formulas beside
// the column read cells spread over it, so the fill tells real dependents.
// The 1,000-cell column is the baseline of the same run: 10,000 cells may
// cost at most about twelve times as much.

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
#include "table/TableCell.h"
#include "table/TableFill.h"
#include "table/TableFrame.h"

namespace {

constexpr int kCols = 2;
constexpr int kCellWidth = 200;
constexpr int kCellHeight = 80;
constexpr int kFormulas = 100;

struct SFillDocument : SBenchTableDocument {
  explicit SFillDocument(int rows)
      : SBenchTableDocument([rows](CVexelData& document, CViewServices&) {
          return std::make_unique<CTableFrame>(&document, CRect(0, 0, kCols * kCellWidth, rows * kCellHeight), rows,
                                               kCols);
        }) {
    table->GetCell(0, 0)->SetText(&view, "1");
    table->GetCell(1, 0)->SetText(&view, "2");
    for (int i = 0; i < kFormulas; ++i) {
      CTableCell* cell = table->GetCell(i, 1);
      cell->SetFormula("=a" + std::to_string(i * (rows / kFormulas) + 1) + "*2");
      cell->RebuildReferences(&document);
    }
    table->Activate(&view);
    table->SetCurrentCell(&view, table->GetCell(0, 0));
    for (int r = 0; r < rows; ++r) table->SelectCell(&view, table->GetCell(r, 0), false);
  }
};

void BM_AutoFillColumn(benchmark::State& state) {
  const int rows = int(state.range(0));
  SFillDocument doc(rows);
  for (auto _ : state) {
    CTableFill(*doc.table).AutoFill(&doc.view, CTableFill::Mode::kAutomatic);
    state.PauseTiming();
    doc.view.UndoManager().ClearUndo();
    state.ResumeTiming();
  }
  benchmark::DoNotOptimize(doc.table->GetCell(rows - 1, 0)->GetText());
  state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_AutoFillColumn)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  StartPlatform(argc, argv);
  return RunComposedBenchmarks(argc, argv);
}
