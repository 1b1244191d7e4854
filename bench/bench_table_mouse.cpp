// The table under the mouse: a mouse move over a large table (the row and
// column line hit tests and the cursor rule) and one step of a drag
// selection, each at 1,000 rows against the baseline of a 20-row table in
// the same run. The costs must stay close: rows are found by search, never
// by walking every cell.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/BenchMain.h"
#include "model/ViewServices.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"

namespace {

constexpr int kCols = 5;
constexpr int kCellWidth = 200;
// Short rows keep a table of 1,000 rows inside the 3 m that sizes count.
constexpr int kCellHeight = 24;
constexpr UINT kLeftButton = 0x0001;

struct STableScene {
  CViewServices view;
  std::unique_ptr<CTableFrame> table;
};

// A selected table with one selected, current cell at the given row.
std::unique_ptr<STableScene> MakeScene(int rows, int anchorRow) {
  auto scene = std::make_unique<STableScene>();
  scene->table =
      std::make_unique<CTableFrame>(nullptr, CRect(0, 0, kCols * kCellWidth, rows * kCellHeight), rows, kCols);
  CTableFrame& table = *scene->table;
  table.RebuildRowsCols();
  scene->view.Select(&table, false);
  table.SetActive(&scene->view, 1);
  CTableCell* anchor = table.GetCell(anchorRow, 1);
  table.CellSelection().SetCurrentCell(anchor);
  table.CellSelection().SelectCell(anchor);
  return scene;
}

// Hovering over the whole height: every other point lies on a row line.
void BM_TableMouseHover(benchmark::State& state) {
  const int rows = int(state.range(0));
  auto scene = MakeScene(rows, 0);
  int step = 0;
  for (auto _ : state) {
    const int row = step % rows;
    const int y = row * kCellHeight + ((step & 1) != 0 ? 2 : kCellHeight / 2);
    scene->table->OnMouseMove(&scene->view, 0, CPoint(kCellWidth + kCellWidth / 2, y));
    ++step;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TableMouseHover)->Arg(20)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The drag has reached `span` rows below its anchor; each step moves the
// pointer one row further or back, so that one row joins or leaves.
void BM_TableDragSelectStep(benchmark::State& state) {
  const int rows = int(state.range(0));
  const int span = int(state.range(1));
  const int anchorRow = rows > span ? rows / 2 - span / 2 : 0;
  auto scene = MakeScene(rows, anchorRow);
  const int x = kCols * kCellWidth - kCellWidth / 2;
  auto yOfRow = [&](int row) { return row * kCellHeight + kCellHeight / 2; };
  scene->table->OnMouseMove(&scene->view, kLeftButton, CPoint(x, yOfRow(anchorRow + span - 1)));
  int step = 0;
  for (auto _ : state) {
    const int last = anchorRow + span - 1 - (step & 1);
    scene->table->OnMouseMove(&scene->view, kLeftButton, CPoint(x, yOfRow(last)));
    ++step;
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["selected"] = double(scene->table->CellSelection().Cells().size());
}
BENCHMARK(BM_TableDragSelectStep)->Args({20, 20})->Args({1000, 100})->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return RunComposedBenchmarks(argc, argv); }
