// Reflow of a long body text across the columns and pages of a work sheet:
// the full layout of a text of 1,000,000 characters, and the re-layout after
// one character is typed in the middle (at 100,000 and 1,000,000 characters,
// which must cost the same). Each runs with a fixed-width metrics provider
// and with the real one. The baseline is one pass over the same cells that
// only looks their widths up.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <memory>
#include <random>
#include <string>

#include "bench/BenchBodyText.h"
#include "bench/BenchMain.h"
#include "bench/FixedMetricsProvider.h"
#include "model/ViewServices.h"
#include "model/WorkForm.h"
#include "platform/Application.h"
#include "platform/FontMetricsProvider.h"
#include "platform/Gb2312.h"
#include "text/CellMeter.h"
#include "text/TextMetrics.h"
#include "text/TextObj.h"

namespace {

enum class Metrics { kFixed, kReal };

void UseMetrics(Metrics metrics) {
  if (metrics == Metrics::kFixed) {
    SetFontMetricsProvider(std::make_unique<CFixedMetricsProvider>());
  } else {
    SetFontMetricsProvider(nullptr);
  }
  CTextMetrics::ResetCache();
}

struct CBody {
  CViewServices view;
  std::unique_ptr<CWorkForm> form;
  size_t chars = 0;

  CTextObj* Column(int id) const { return DynamicDowncast<CTextObj>(form->GetColumnById(id)); }

  // A4, two columns; the whole text in the first column's one row.
  void Build(const std::string& cells) {
    view.SetResolution(96, 96);
    form = std::make_unique<CWorkForm>(nullptr, 1, "s");
    SColumnSetup columns = form->GetColumnSetup();
    columns.count = 2;
    form->SetColumnSetup(columns);
    form->Initialize();
    PutIntoOneRow(view, *Column(0), cells);
  }

  // Column 0 and then every link made dirty by the flow, as the text tool
  // does before it shows the caret.
  void LayoutAll() {
    Column(0)->Reflow(&view, 0, false);
    for (int id = 1;; ++id) {
      CTextObj* c = Column(id);
      if (c == nullptr) break;
      if (c->IsDirty()) c->Reflow(&view, 0, false);
    }
  }
};

// Heap bytes in use.
long HeapBytes() { return long(mallinfo2().uordblks); }

void BM_MeasureCellsBaseline(benchmark::State& state, Metrics metrics) {
  UseMetrics(metrics);
  const std::string cells = MakeBodyText(size_t(state.range(0)));
  CSentence chinese(nullptr, nullptr, CRect(), std::string("\xB0\xA1", 2), SenAttrib());
  CSentence ascii(nullptr, nullptr, CRect(), std::string("a\0", 2), SenAttrib());
  CCellMeter wide, narrow;
  for (auto _ : state) {
    long long sum = 0;
    wide.Prepare(nullptr, chinese);
    const int cell = wide.Width(chinese.GetSenText(), 0);
    narrow.Prepare(nullptr, ascii);
    for (size_t i = 0; i + 1 < cells.size(); i += 2)
      sum += IsLeadByte(uint8_t(cells[i])) ? cell : narrow.Width(cells, i);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}

void BM_FullReflow(benchmark::State& state, Metrics metrics) {
  UseMetrics(metrics);
  const std::string cells = MakeBodyText(size_t(state.range(0)));
  long bytesPerChar = 0;
  int pages = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto body = std::make_unique<CBody>();
    const long before = HeapBytes();
    body->Build(cells);
    state.ResumeTiming();
    body->LayoutAll();
    state.PauseTiming();
    bytesPerChar = (HeapBytes() - before) / state.range(0);
    pages = body->form->GetPageCount();
    body.reset();
    state.ResumeTiming();
  }
  state.counters["pages"] = pages;
  state.counters["heap_bytes_per_char"] = double(bytesPerChar);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // The whole process's peak, the program's own libraries and fonts included.
  state.counters["peak_rss_bytes_per_char"] = double(usage.ru_maxrss) * 1024.0 / double(state.range(0));
  state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}

// One character in the middle: typed, then taken out again in the next
// iteration, so every iteration meets the same layout. The middle link is
// reflowed from one row before the change; links it overflowed into are
// reflowed until one no longer changes.
void BM_TypeOneCharInTheMiddle(benchmark::State& state, Metrics metrics) {
  UseMetrics(metrics);
  CBody body;
  body.Build(MakeBodyText(size_t(state.range(0))));
  body.LayoutAll();
  const int lastId = body.form->GetMaxColumnId();
  const int middle = lastId / 2;
  long links = 0;
  bool insert = true;
  for (auto _ : state) {
    CTextObj* column = body.Column(middle);
    const int rowIndex = column->GetRowCount() / 2;
    CSentence* run = column->GetRow(rowIndex)->GetSentence(0);
    std::string text = run->GetSenText();
    if (insert) {
      text.insert(text.size() / 2 & ~size_t(1), "\xB0\xA1", 2);
    } else {
      text.erase(text.size() / 2 & ~size_t(1), 2);
    }
    run->SetSenText(std::move(text));
    insert = !insert;
    column->Reflow(&body.view, rowIndex, false);
    ++links;
    for (int id = middle + 1; id <= lastId; ++id) {
      CTextObj* next = body.Column(id);
      if (next == nullptr || !next->IsDirty()) break;
      next->Reflow(&body.view, 0, false);
      ++links;
    }
  }
  state.counters["links_per_edit"] = double(links) / double(state.iterations());
}

}  // namespace

BENCHMARK_CAPTURE(BM_MeasureCellsBaseline, fixed, Metrics::kFixed)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FullReflow, fixed, Metrics::kFixed)->Arg(1000000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FullReflow, real, Metrics::kReal)->Arg(1000000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TypeOneCharInTheMiddle, fixed, Metrics::kFixed)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TypeOneCharInTheMiddle, real, Metrics::kReal)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  StartPlatform(argc, argv);
  return RunComposedBenchmarks(argc, argv);
}
