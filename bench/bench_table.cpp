// Large tables: the grid and its index, lookups by position and by point,
// and saving and loading, at 100 and 1,000 rows of 10 columns of short
// texts. Items are cells (points for the point lookup), so that the costs
// per item at both sizes can be compared: they must stay close, as no step
// may scan quadratically in the rows.

#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "base/CellText.h"
#include "bench/BenchMain.h"
#include "bench/BenchTables.h"
#include "model/ViewServices.h"
#include "platform/Application.h"
#include "platform/Archive.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"

namespace {

constexpr int kCols = 10;
constexpr int kCellWidth = 200;
constexpr int kCellHeight = 80;
constexpr int kPoints = 10000;

std::unique_ptr<CTableFrame> MakeTable(int rows, bool withText) { return MakeBenchTable(nullptr, rows, withText); }

// Freeing a table is closing the document, not building or loading it.
void DiscardUntimed(benchmark::State& state, std::unique_ptr<CTableFrame> table) {
  state.PauseTiming();
  table.reset();
  state.ResumeTiming();
}

std::vector<uint8_t> Save(const CTableFrame& table) {
  CArchive ar(CArchive::store);
  ar.WriteObject(&table);
  return ar.TakeBytes();
}

void BM_TableBuildGrid(benchmark::State& state) {
  const int rows = int(state.range(0));
  for (auto _ : state) {
    auto table = std::make_unique<CTableFrame>(nullptr, CRect(0, 0, kCols * kCellWidth, rows * kCellHeight), rows, kCols);
    table->RebuildRowsCols();
    benchmark::DoNotOptimize(table->GetRowCount());
    DiscardUntimed(state, std::move(table));
  }
  state.SetItemsProcessed(state.iterations() * rows * kCols);
}
BENCHMARK(BM_TableBuildGrid)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_TableGetCellEverywhere(benchmark::State& state) {
  const int rows = int(state.range(0));
  auto table = MakeTable(rows, false);
  for (auto _ : state) {
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < kCols; ++c) benchmark::DoNotOptimize(table->GetCell(r, c));
  }
  state.SetItemsProcessed(state.iterations() * rows * kCols);
}
BENCHMARK(BM_TableGetCellEverywhere)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_TableCellFromPoint(benchmark::State& state) {
  const int rows = int(state.range(0));
  auto table = MakeTable(rows, false);
  std::mt19937 random(7);
  std::vector<CPoint> points;
  for (int i = 0; i < kPoints; ++i)
    points.emplace_back(int(random() % unsigned(kCols * kCellWidth)), int(random() % unsigned(rows * kCellHeight)));
  for (auto _ : state) {
    for (const CPoint& p : points) benchmark::DoNotOptimize(table->CellFromPoint(nullptr, p.x, p.y));
  }
  state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_TableCellFromPoint)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_TableSave(benchmark::State& state) {
  const int rows = int(state.range(0));
  auto table = MakeTable(rows, true);
  for (auto _ : state) benchmark::DoNotOptimize(Save(*table).size());
  state.SetItemsProcessed(state.iterations() * rows * kCols);
}
BENCHMARK(BM_TableSave)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// The usual save: of a document opened from its file, whose objects lie in
// the order the reader made them.
void BM_TableSaveLoaded(benchmark::State& state) {
  const int rows = int(state.range(0));
  const std::vector<uint8_t> bytes = Save(*MakeTable(rows, true));
  CArchive ar(bytes);
  const auto table = ar.ReadOwned<CTableFrame>();
  for (auto _ : state) benchmark::DoNotOptimize(Save(*table).size());
  state.SetItemsProcessed(state.iterations() * rows * kCols);
}
BENCHMARK(BM_TableSaveLoaded)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_TableLoad(benchmark::State& state) {
  const int rows = int(state.range(0));
  const std::vector<uint8_t> bytes = Save(*MakeTable(rows, true));
  for (auto _ : state) {
    CArchive ar(bytes);
    auto table = ar.ReadOwned<CTableFrame>();
    benchmark::DoNotOptimize(table->GetRowCount());
    DiscardUntimed(state, std::move(table));
  }
  state.SetItemsProcessed(state.iterations() * rows * kCols);
  state.SetBytesProcessed(state.iterations() * int64_t(bytes.size()));
}
BENCHMARK(BM_TableLoad)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  StartPlatform(argc, argv);
  return RunComposedBenchmarks(argc, argv);
}
