// Caret, selection and range formatting in a text box of 20,000 characters,
// what a user feels while editing a long finding: the index of every
// position and back, selecting all and inverting it, and a colour applied to
// 10,000 characters (its end runs split). The baseline is a plain copy of the
// same runs (CopyRangeRuns) in the same run; the application must cost at
// most three times as much.

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

#include "bench/BenchMain.h"
#include "model/ViewServices.h"
#include "platform/Application.h"
#include "platform/WindowServices.h"
#include "text/TextMetrics.h"
#include "text/TextObj.h"

namespace {

constexpr int kChars = 20000;
constexpr int kRangeChars = 10000;

// Paragraphs of 100 to 600 characters, GB2312 stretches with Latin words.
std::string MakeText(int chars) {
  std::mt19937 random(4711);
  std::string cells;
  int count = 0;
  while (count < chars) {
    if (count > 0) {
      cells.append("\r\0", 2);
      ++count;
    }
    const int paragraph = 100 + int(random() % 501);
    for (int n = 0; n < paragraph && count < chars; ++n, ++count) {
      if (random() % 8 == 0) {
        cells += char('a' + random() % 26);
        cells += '\0';
      } else {
        cells += char(0xB0 + random() % 0x27);
        cells += char(0xA1 + random() % 0x5E);
      }
    }
  }
  return cells;
}

struct CTextBox {
  CViewServices view;
  std::unique_ptr<CWindowServices> window;
  std::unique_ptr<CTextObj> box;

  CTextBox() {
    view.SetResolution(96, 96);
    box = std::make_unique<CTextObj>(nullptr, CRect(0, 0, 1700, 100000));
    box->SetActive(&view, 1);
    box->StartText(&view, MakeText(kChars));
  }
  void AttachWindow() {
    window = CreateQtWindowServices(nullptr, CSize(800, 1000));
    view.AttachWindow(window.get());
  }
  // The range of 10,000 characters from the 5,000th on, starting and ending inside runs.
  TextPos RangeStart() const { return box->IndexToPos(2 * 5001); }
  TextPos RangeEnd() const { return box->IndexToPos(2 * (5001 + kRangeChars)); }
};

void BM_IndexToPosAndBack(benchmark::State& state) {
  CTextBox text;
  const int length = text.box->GetLength();
  for (auto _ : state) {
    long long sum = 0;
    TextPos pos;
    for (int index = 0; index <= length; index += 2) {
      text.box->IndexToPos(index, pos);
      sum += text.box->PosToIndex(pos);
    }
    benchmark::DoNotOptimize(sum);
  }
  state.counters["rows"] = text.box->GetRowCount();
  state.SetItemsProcessed(int64_t(state.iterations()) * (length / 2 + 1));
}

void BM_SelectAllAndInvert(benchmark::State& state) {
  CTextBox text;
  text.AttachWindow();
  for (auto _ : state) {
    text.box->SelectAll(&text.view);
    text.box->ClearSelectionMarks(&text.view, true);
  }
}

void BM_CopyRangeRunsBaseline(benchmark::State& state) {
  CTextBox text;
  const TextPos start = text.RangeStart();
  const TextPos end = text.RangeEnd();
  for (auto _ : state) {
    std::vector<std::unique_ptr<CTextRow>> rows;
    text.box->CopyRangeRuns(&text.view, start, end, rows);
    benchmark::DoNotOptimize(rows.data());
    state.PauseTiming();
    rows.clear();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kRangeChars);
}

void BM_ApplyColourToRange(benchmark::State& state) {
  CTextBox text;
  const TextPos start = text.RangeStart();
  const TextPos end = text.RangeEnd();
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<CBasicObj> fresh = text.box->Clone();
    auto* box = static_cast<CTextObj*>(fresh.get());
    state.ResumeTiming();
    benchmark::DoNotOptimize(box->ApplyAttributeToRange(&text.view, kAttribTextColor, 0xFF, start, end));
    state.PauseTiming();
    fresh.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kRangeChars);
}

// What the user waits for: the colour of a selection, with the reflow that
// merges the pieces again and the selection rebuilt.
void BM_SetColourOfSelection(benchmark::State& state) {
  CTextBox text;
  COLORREF colour = 0xFF;
  for (auto _ : state) {
    text.box->SetAnchor(text.RangeStart());
    text.box->SetCaretPosition(text.RangeEnd());
    text.box->SetFontColor(&text.view, colour);
    colour ^= 0xFF00;
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kRangeChars);
}

}  // namespace

BENCHMARK(BM_IndexToPosAndBack)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectAllAndInvert)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CopyRangeRunsBaseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ApplyColourToRange)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetColourOfSelection)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  StartPlatform(argc, argv);
  return RunComposedBenchmarks(argc, argv);
}
