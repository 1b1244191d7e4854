// Measuring text as reflow does: for every run the text metrics are prepared
// and every character's width is read. 1,000,000 characters of mixed text
// (Chinese runs and Latin runs in several fonts) are measured twice in the
// same run: the first pass starts with empty width caches and creates its
// fonts, the second finds them cached. A third figure measures every run's
// font afresh, as it would be without the caches.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/BenchMain.h"
#include "model/ViewServices.h"
#include "base/CellText.h"
#include "platform/Application.h"
#include "platform/FontMetricsProvider.h"
#include "platform/Gb2312.h"
#include "text/MeasureRun.h"
#include "text/TextMetrics.h"

namespace {

constexpr long kChars = 1'000'000;

struct Run {
  CMeasureRun measure;
  std::vector<uint16_t> codes;  // one per cell
};

const char* const kChinese[] = {"检查所见：", "双肺纹理清晰，", "未见明显异常密度影。", "纵隔居中，",
                                "肝脏形态大小正常，", "胆囊未见增大。", "诊断意见：", "左肾小结石，", "建议复查。"};
const char* const kLatin[] = {"CT 12.5 mm ", "HU 45 ", "Series 3 ", "Slice 1/120 ", "WL 40 WW 400 ", "kV 120 mAs 250 "};
const char* const kFaces[] = {"Times New Roman", "Arial", "Courier New"};

// The text as runs. Its sections each use their own few Latin fonts (faces,
// sizes, weights), as headings, tables and notes of a long report do;
// fontsPerSection x sections distinct Latin fonts in all.
std::vector<Run> MakeText(int sections, int fontsPerSection) {
  std::vector<Run> runs;
  long chars = 0;
  const long perSection = kChars / sections;
  for (int i = 0; chars < kChars; ++i) {
    const int section = int(chars / perSection);
    Run r;
    const bool latin = i % 2 == 1;
    std::string text = Utf8ToGb2312(latin ? kLatin[i % 6] : kChinese[i % 9]);
    TextToCells(text);
    for (size_t b = 0; b + 1 < text.size(); b += 2) r.codes.push_back(MakeCharCode(uint8_t(text[b]), uint8_t(text[b + 1])));
    r.measure.textClass = latin ? 1 : 0;
    if (latin) {
      const int font = section * fontsPerSection + (i / 2) % fontsPerSection;
      r.measure.face = kFaces[font % 3];
      r.measure.lineHeight = 300 + 20 * (font / 3);
      r.measure.weight = (font / 2) % 2 ? 700 : 400;
    } else {
      r.measure.face = Utf8ToGb2312("宋体");
      r.measure.lineHeight = 370;
    }
    chars += long(r.codes.size());
    runs.push_back(std::move(r));
  }
  return runs;
}

long MeasurePass(CViewServices& view, const std::vector<Run>& runs) {
  long total = 0;
  for (const Run& r : runs) {
    CTextMetrics metrics(&view, r.measure);
    for (uint16_t code : r.codes) total += metrics.CharWidth(code);
  }
  return total;
}

// Every run measures its font as if nothing had been measured before.
long MeasureUncached(CViewServices& view, const std::vector<Run>& runs) {
  long total = 0;
  for (const Run& r : runs) {
    CTextMetrics::ResetCache();
    SetFontMetricsProvider(nullptr);
    CTextMetrics metrics(&view, r.measure);
    for (uint16_t code : r.codes) total += metrics.CharWidth(code);
  }
  return total;
}

void EmptyCaches() {
  CTextMetrics::ResetCache();
  SetFontMetricsProvider(nullptr);
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The first pass from empty caches and the second pass after it, timed in the
// same run; the iteration time is the two together.
void BM_FirstAndSecondPass(benchmark::State& state) {
  CViewServices view;
  const std::vector<Run> runs = MakeText(int(state.range(0)), 4);
  double first = 0, second = 0;
  for (auto _ : state) {
    EmptyCaches();
    auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(MeasurePass(view, runs));
    auto t1 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(MeasurePass(view, runs));
    auto t2 = std::chrono::steady_clock::now();
    first += Seconds(t1 - t0);
    second += Seconds(t2 - t1);
  }
  const double n = double(state.iterations()) * kChars;
  state.counters["first_ns_per_char"] = first * 1e9 / n;
  state.counters["second_ns_per_char"] = second * 1e9 / n;
  state.counters["speedup"] = first / second;
}
BENCHMARK(BM_FirstAndSecondPass)->Arg(1)->Arg(25)->ArgName("sections")->Iterations(1)->Unit(benchmark::kMillisecond);

// The warm pass alone, repeated: the per-character cost of reflow's measuring.
void BM_WarmPass(benchmark::State& state) {
  CViewServices view;
  const std::vector<Run> runs = MakeText(int(state.range(0)), 4);
  MeasurePass(view, runs);
  for (auto _ : state) benchmark::DoNotOptimize(MeasurePass(view, runs));
  state.SetItemsProcessed(state.iterations() * kChars);
  state.counters["ns_per_char"] =
      benchmark::Counter(double(state.iterations()) * kChars, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WarmPass)->Arg(1)->Arg(25)->ArgName("sections")->Unit(benchmark::kMillisecond);

// Without the caches: every run measures its font through the provider.
void BM_UncachedPass(benchmark::State& state) {
  CViewServices view;
  const std::vector<Run> runs = MakeText(1, 4);
  for (auto _ : state) benchmark::DoNotOptimize(MeasureUncached(view, runs));
  state.SetItemsProcessed(state.iterations() * kChars);
  state.counters["ns_per_char"] =
      benchmark::Counter(double(state.iterations()) * kChars, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UncachedPass)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  StartPlatform(argc, argv);
  return RunComposedBenchmarks(argc, argv);
}
