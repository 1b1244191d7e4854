// Recalculation of large tables, as a user feels it: opening a document
// recomputes every table, and typing into a cell recomputes what depends on
// it. Ten tables with ten formula cells a row (each column from the one
// before and from column A of its row), 10,000 and 100,000 formula cells in
// the same run. Baselines: the same document with the values as plain text,
// and a change of a cell that no formula reads.
//
// A sheet-sized table as well: 100,000 rows of five columns, A the row, B
// the row times 37 modulo 1000, C = A + B, D = C * 2 and E the total of the
// window of A over the last 100 rows. Its whole recalculation is measured
// against the same arithmetic as a plain loop over arrays of doubles, one
// change of an A cell (which 102 formulas read) against a change of a cell
// nothing reads.

#include <benchmark/benchmark.h>

#include <sys/resource.h>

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

// A document with a view on it, typed into as the user types: one action
// each, and a one-cell table beside the others that no formula reads.
struct STypedDocument {
  void Type(CTableCell* cell, int i) {
    document.Evaluation().BeginUserAction();
    cell->SetText(&view, std::to_string(i % 7 + 1));
  }
  void AddUnreadTable(int number) {
    auto lone = std::make_unique<CTableFrame>(&document, CRect(0, 0, kColumnWidth, kRowHeight), 1, 1);
    lone->SetTableNo(number);
    unread = lone->GetCell(0, 0);
    document.GetWorkForm(0)->GetPage(0)->AppendObject(std::move(lone));
  }

  CVexelData document;
  CViewServices view;
  CTableCell* unread = nullptr;
};

// A loaded document and the middle row's cell of column A in the middle table.
struct SLoaded : STypedDocument {
  explicit SLoaded(int formulaCells) {
    const std::vector<uint8_t> bytes = MakeDocument(formulaCells, Content::kFormulas);
    CArchive ar(bytes);
    document.Serialize(ar, "", false);
    view.SetDocData(&document);
    view.SetCurrentWorkForm(document.GetWorkForm(0));
    CWorkForm* sheet = document.GetWorkForm(0);
    auto* middle = dynamic_cast<CTableFrame*>(sheet->FindTableByNo(kTables / 2));
    source = middle->GetCell(middle->GetRowCount() / 2, 0);
    AddUnreadTable(kTables + 1);
  }

  CTableCell* source = nullptr;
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

// ---- the sheet-sized table ----

constexpr int kSheetRows = 100000;
constexpr int kSheetColumns = 5;
constexpr int kWindow = 100;

int WindowStart(int row) { return row >= kWindow - 1 ? row - (kWindow - 1) : 0; }
double RowValueB(int row) { return double((row + 1) * 37 % 1000); }

// The peak resident size of the process so far.
double PeakRssBytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) * 1024.0;
}

// The table on the first page of a new document, computed once.
struct SSheetTable : STypedDocument {
  SSheetTable() {
    document.NewDocument();
    CWorkForm* sheet = document.GetWorkForm(0);
    auto made = std::make_unique<CTableFrame>(&document, CRect(0, 0, kColumnWidth * kSheetColumns, kRowHeight * kSheetRows),
                                              kSheetRows, kSheetColumns);
    made->SetTableNo(1);
    for (int r = 0; r < kSheetRows; ++r) {
      made->GetCell(r, 0)->SetText(nullptr, std::to_string(r + 1));
      made->GetCell(r, 1)->SetText(nullptr, std::to_string(int(RowValueB(r))));
      made->GetCell(r, 2)->SetFormula("=" + CellRefName(r, 0) + "+" + CellRefName(r, 1));
      made->GetCell(r, 3)->SetFormula("=" + CellRefName(r, 2) + "*2");
      made->GetCell(r, 4)->SetFormula("=SUM(" + CellRefName(WindowStart(r), 0) + ":" + CellRefName(r, 0) + ")");
    }
    table = made.get();
    sheet->GetPage(0)->AppendObject(std::move(made));
    AddUnreadTable(2);
    view.SetDocData(&document);
    view.SetCurrentWorkForm(sheet);
    table->UpdateAllReferences(&document);
  }

  CTableFrame* table = nullptr;
};

SSheetTable& SheetTable() {
  static SSheetTable sheetTable;
  return sheetTable;
}

void BM_SheetFullRecalc(benchmark::State& state) {
  SSheetTable& sheet = SheetTable();
  const std::string last = sheet.table->GetCell(kSheetRows - 1, 4)->GetTextString();
  double expected = 0;
  for (int r = WindowStart(kSheetRows - 1); r < kSheetRows; ++r) expected += r + 1;
  if (last != std::to_string(int(expected))) state.SkipWithError("the window total is wrong");
  for (auto _ : state) benchmark::DoNotOptimize(sheet.table->UpdateAllReferences(&sheet.document));
  state.counters["peak_rss_mb"] = PeakRssBytes() / (1024.0 * 1024.0);
}
BENCHMARK(BM_SheetFullRecalc)->Unit(benchmark::kMillisecond);

// The same arithmetic over arrays, each window summed anew as the formula does.
// The window's loop is a few bytes: where the function's place put it across
// a 64-byte block it ran at two thirds of its speed, so the baseline differed
// between binaries with the same code. Starting a block, the function keeps
// the loop where it runs fast in every build.
__attribute__((aligned(64))) void BM_SheetPlainLoopBaseline(benchmark::State& state) {
  std::vector<double> a(kSheetRows), b(kSheetRows), c(kSheetRows), d(kSheetRows), e(kSheetRows);
  for (auto _ : state) {
    for (int r = 0; r < kSheetRows; ++r) {
      a[size_t(r)] = r + 1;
      b[size_t(r)] = RowValueB(r);
    }
    benchmark::ClobberMemory();
    for (int r = 0; r < kSheetRows; ++r) {
      c[size_t(r)] = a[size_t(r)] + b[size_t(r)];
      d[size_t(r)] = c[size_t(r)] * 2;
      double total = 0;
      for (int w = WindowStart(r); w <= r; ++w) total += a[size_t(w)];
      e[size_t(r)] = total;
    }
    benchmark::DoNotOptimize(e.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SheetPlainLoopBaseline)->Unit(benchmark::kMillisecond);

void BM_SheetChangeColumnA(benchmark::State& state) {
  SSheetTable& sheet = SheetTable();
  const int row = kSheetRows / 2;
  CTableCell* source = sheet.table->GetCell(row, 0);
  sheet.Type(source, 2);
  if (sheet.table->GetCell(row, 3)->GetTextString() != std::to_string(int(2 * (3 + RowValueB(row)))))
    state.SkipWithError("the change did not reach D");
  int i = 0;
  for (auto _ : state) sheet.Type(source, ++i);
  sheet.document.Evaluation().BeginUserAction();
  source->SetText(&sheet.view, std::to_string(row + 1));
}
BENCHMARK(BM_SheetChangeColumnA)->Unit(benchmark::kMicrosecond);

void BM_SheetChangeUnreadCellBaseline(benchmark::State& state) {
  SSheetTable& sheet = SheetTable();
  int i = 0;
  for (auto _ : state) sheet.Type(sheet.unread, ++i);
}
BENCHMARK(BM_SheetChangeUnreadCellBaseline)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  StartPlatform(argc, argv);
  return RunComposedBenchmarks(argc, argv);
}
