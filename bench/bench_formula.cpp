// Parsing and evaluating cell formulas, as a document's opening recomputes
// every table: 100,000 formulas of a mixed set over a 10 x 10 table, against
// the same results computed in plain C++ from the cells' numbers.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchMain.h"
#include "model/VexelData.h"
#include "table/Expression.h"
#include "tests/support/StandInTable.h"

namespace {

constexpr int kFormulas = 100000;
constexpr int kSide = 10;
// The order is fixed: BM_FormulaPlainComputation picks its hand-written result by the same index,
// so a formula added, removed or moved here needs its case there changed too.
const char* const kMixedSet[] = {
    "1+2*3-4/2",
    "SUM(A1:A10)*2+B1",
    "IF(A1>5,B2,C3)",
    "LEFT(\"abcdefgh\",LEN(C1))",
    "[T2@A1]+A1",
};
// 100,000 divides evenly by the five formulas, so each runs 20,000 times per iteration.
constexpr int kSetSize = int(std::size(kMixedSet));

// One sheet with the owner table T1 and a second table T2, both 10 x 10,
// cell (r, c) holding r * 10 + c.
struct SBenchDocument {
  SBenchDocument() {
    document.CreateWorkForm(kFirstWorkFormId, "S1");
    owner = Place("T1");
    other = Place("T2");
  }
  CStandInTable* Place(const char* name) {
    auto table = std::make_unique<CStandInTable>(kSide, kSide, name);
    for (int r = 0; r < kSide; ++r) {
      for (int c = 0; c < kSide; ++c) table->Set(r, c, std::to_string(r * kSide + c));
    }
    // The page takes ownership in the move below, so the plain pointer is taken first; it stays
    // usable only while the page keeps the table.
    CStandInTable* borrowed = table.get();
    document.GetWorkForm(0)->GetPage(0)->AppendObject(std::move(table));
    return borrowed;
  }
  CVexelData document;
  CStandInTable* owner = nullptr;
  CStandInTable* other = nullptr;
};

// The rate divides the formulas of all iterations by the elapsed time, and the inversion turns
// that into seconds per formula: 10 iterations in 2 s are 1,000,000 formulas, or 2 microseconds
// each.
void SetPerFormula(benchmark::State& state) {
  state.counters["per_formula"] =
      benchmark::Counter(double(kFormulas) * double(state.iterations()), benchmark::Counter::kIsRate |
                                                                             benchmark::Counter::kInvert);
}

void BM_FormulaParseAndEvaluate(benchmark::State& state) {
  SBenchDocument bench;
  for (auto _ : state) {
    double total = 0;
    for (int i = 0; i < kFormulas; ++i) {
      // A fresh expression for each formula puts its construction inside the measured time.
      CExpression expression(&bench.document, nullptr, bench.owner);
      FormulaValue value;
      expression.Evaluate(kMixedSet[i % kSetSize], value);
      // A result may be a number or a text, so both the number and the text's length go into the
      // total.
      total += value.number + double(value.text.size());
    }
    benchmark::DoNotOptimize(total);
  }
  SetPerFormula(state);
}
BENCHMARK(BM_FormulaParseAndEvaluate)->Unit(benchmark::kMillisecond);

void BM_FormulaParseOnly(benchmark::State& state) {
  SBenchDocument bench;
  for (auto _ : state) {
    int trees = 0;
    for (int i = 0; i < kFormulas; ++i) {
      CExpression expression(&bench.document, nullptr, bench.owner);
      // Nothing is evaluated here, so the gap to BM_FormulaParseAndEvaluate shows the cost of
      // evaluation.
      trees += expression.Compile(kMixedSet[i % kSetSize]) == -1 ? 1 : 0;
    }
    benchmark::DoNotOptimize(trees);
  }
  SetPerFormula(state);
}
BENCHMARK(BM_FormulaParseOnly)->Unit(benchmark::kMillisecond);

// The baseline: the same five results from GetNumber, as hand-written code
// would compute them.
void BM_FormulaPlainComputation(benchmark::State& state) {
  SBenchDocument bench;
  const CStandInTable& t = *bench.owner;
  auto number = [](const CStandInTable& table, int r, int c) { return table.GetCellAt(r, c)->GetNumber(); };
  for (auto _ : state) {
    double total = 0;
    for (int i = 0; i < kFormulas; ++i) {
      switch (i % kSetSize) {
        case 0:
          total += 1 + 2 * 3 - 4 / 2.0;
          break;
        // Column A holds 0, 10, ... 90, which sum to 450; doubled, plus the 1 in B1, that gives
        // 901.
        case 1: {
          double sum = 0;
          for (int r = 0; r < kSide; ++r) sum += number(t, r, 0);
          total += sum * 2 + number(t, 0, 1);
          break;
        }
        // A1 holds 0, so the condition is false and C3's 22 is added every time.
        case 2:
          total += number(t, 0, 0) > 5 ? number(t, 1, 1) : number(t, 2, 2);
          break;
        // C1 holds 2, so the text is cut to "ab" and its length, 2, is added.
        case 3: {
          const std::string text = "abcdefgh";
          total += double(text.substr(0, size_t(number(t, 0, 2))).size());
          break;
        }
        // The second table is reached through its pointer, with no look-up of T2 by name.
        default:
          total += number(*bench.other, 0, 0) + number(t, 0, 0);
      }
    }
    benchmark::DoNotOptimize(total);
  }
  SetPerFormula(state);
}
BENCHMARK(BM_FormulaPlainComputation)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunComposedBenchmarks(argc, argv); }
