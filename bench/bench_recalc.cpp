// Recalculation of large tables, as a user feels it: opening a document
// recomputes every table, and typing into a cell recomputes what depends on
// it. Ten tables with ten formula cells a row (each column from the one
// before and from column A of its row), 10,000 and 100,000 formula cells in
// the same run. Baselines: the same document with the values as plain text,
// and a change of a cell that no formula reads.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/BenchMain.h"
#include "model/CellRef.h"
#include "model/VexelData.h"
#include "model/ViewServices.h"
#include "model/WorkForm.h"
#include "platform/Application.h"
#include "platform/Archive.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"

namespace {

constexpr int kTables = 10;
constexpr int kFormulaColumns = 10;
constexpr int kColumnWidth = 120;
constexpr int kRowHeight = 20;

enum class Content { kFormulas, kValues };

// The formula of (row, column) for column >= 1, and the value it comes to
// when column A holds row + 1.
std::string FormulaAt(int row, int column) {
  const std::string a = CellRefName(row, 0);
  if (column == 1) return "=" + a + "*2";
  return "=" + CellRefName(row, column - 1) + "+" + a;
}
std::string ValueAt(int row, int column) { return std::to_string((row + 1) * (column + 1)); }

std::vector<uint8_t> MakeDocument(int formulaCells, Content content) {
  const int rows = formulaCells / (kTables * kFormulaColumns);
  CVexelData document;
  document.NewDocument();
  CTablePage* page = document.GetWorkForm(0)->GetPage(0);
  for (int t = 0; t < kTables; ++t) {
    auto table = std::make_unique<CTableFrame>(
        &document, CRect(0, 0, kColumnWidth * (kFormulaColumns + 1), kRowHeight * rows), rows, kFormulaColumns + 1);
    table->SetTableNo(t + 1);
    for (int r = 0; r < rows; ++r) {
      table->GetCell(r, 0)->SetText(nullptr, std::to_string(r + 1));
      for (int c = 1; c <= kFormulaColumns; ++c) {
        CTableCell* cell = table->GetCell(r, c);
        if (content == Content::kFormulas) {
          cell->SetFormula(FormulaAt(r, c));
        } else {
          cell->SetText(nullptr, ValueAt(r, c));
        }
      }
    }
    page->AppendObject(std::move(table));
  }
  CArchive ar(CArchive::store);
  document.Serialize(ar, "", false);
  return ar.TakeBytes();
}

void SetPerFormulaCell(benchmark::State& state) {
  state.counters["per_formula_cell"] = benchmark::Counter(double(state.range(0)) * double(state.iterations()),
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void Load(benchmark::State& state, Content content) {
  const std::vector<uint8_t> bytes = MakeDocument(int(state.range(0)), content);
  for (auto _ : state) {
    CVexelData document;
    CArchive ar(bytes);
    benchmark::DoNotOptimize(document.Serialize(ar, "", false));
  }
  SetPerFormulaCell(state);
}

void BM_LoadRecomputingFormulas(benchmark::State& state) { Load(state, Content::kFormulas); }
BENCHMARK(BM_LoadRecomputingFormulas)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_LoadValuesBaseline(benchmark::State& state) { Load(state, Content::kValues); }
BENCHMARK(BM_LoadValuesBaseline)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A loaded document, a view on it, and the middle row's cell of column A in
// the middle table, or a cell of a table that no formula reads.
struct SLoaded {
  explicit SLoaded(int formulaCells) {
    const std::vector<uint8_t> bytes = MakeDocument(formulaCells, Content::kFormulas);
    CArchive ar(bytes);
    document.Serialize(ar, "", false);
    view.SetDocData(&document);
    view.SetCurrentWorkForm(document.GetWorkForm(0));
    CWorkForm* sheet = document.GetWorkForm(0);
    auto* middle = dynamic_cast<CTableFrame*>(sheet->FindTableByNo(kTables / 2));
    source = middle->GetCell(middle->GetRowCount() / 2, 0);
    auto lone = std::make_unique<CTableFrame>(&document, CRect(0, 0, kColumnWidth, kRowHeight), 1, 1);
    lone->SetTableNo(kTables + 1);
    unread = lone->GetCell(0, 0);
    sheet->GetPage(0)->AppendObject(std::move(lone));
  }
  void Type(CTableCell* cell, int i) {
    document.Evaluation().BeginUserAction();
    cell->SetText(&view, std::to_string(i % 7 + 1));
  }

  CVexelData document;
  CViewServices view;
  CTableCell* source = nullptr;
  CTableCell* unread = nullptr;
};

void BM_ChangeColumnA(benchmark::State& state) {
  SLoaded loaded(int(state.range(0)));
  // Column K comes to 11 times column A.
  loaded.Type(loaded.source, 2);
  const CTableFrame* table = loaded.source->GetTable();
  int row = -1, column = -1;
  table->GetCellRowCol(loaded.source, true, row, column);
  if (table->GetCell(row, kFormulaColumns)->GetTextString() != "33") state.SkipWithError("the change did not reach K");
  int i = 0;
  for (auto _ : state) loaded.Type(loaded.source, ++i);
}
BENCHMARK(BM_ChangeColumnA)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_ChangeUnreadCellBaseline(benchmark::State& state) {
  SLoaded loaded(int(state.range(0)));
  int i = 0;
  for (auto _ : state) loaded.Type(loaded.unread, ++i);
}
BENCHMARK(BM_ChangeUnreadCellBaseline)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  StartPlatform(argc, argv);
  return RunComposedBenchmarks(argc, argv);
}
