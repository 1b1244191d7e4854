// Find and replace in a long body text through the text tool: a 4-character
// GB2312 word that occurs 1,000 times in 1,000,000 characters on two-column
// A4 pages. Finding steps from one occurrence to the next (wrapping to the
// start at the end); replace-all puts a longer word in its place throughout.
// The baseline is memmem stepping through the same bytes in the same run;
// the tool must find at a tenth of its speed or better.

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>

#include "bench/BenchBodyText.h"
#include "bench/BenchMain.h"
#include "model/VexelData.h"
#include "model/ViewServices.h"
#include "model/WorkForm.h"
#include "platform/Application.h"
#include "text/TextObj.h"
#include "text/TextTool.h"

namespace {

constexpr size_t kChars = 1000000;
constexpr size_t kOccurrences = 1000;
// 洹洳洵浠: level-two characters the generated text never holds.
const std::string kWord("\xE4\xA1\xE4\xA2\xE4\xA3\xE4\xA4");
const std::string kLongerWord("\xE4\xA5\xE4\xA6\xE4\xA7\xE4\xA8\xE4\xA9\xE4\xAA");

// The generated text with the word put in at every thousandth character.
std::string BodyWithWord() {
  std::string cells = MakeBodyText(kChars - kOccurrences * 4);
  const std::string& word = kWord;  // two-byte characters are their own cells
  const size_t step = cells.size() / kOccurrences & ~size_t(1);
  std::string out;
  out.reserve(cells.size() + kOccurrences * word.size());
  for (size_t i = 0; i < kOccurrences; ++i) {
    out.append(cells, i * step, step);
    out += word;
  }
  out.append(cells, kOccurrences * step, std::string::npos);
  return out;
}

struct CBody {
  CVexelData document;
  CViewServices view;
  // Before the tool, which opening the body text fills in.
  std::unique_ptr<CWorkForm> form;
  CTextTool* tool = nullptr;

  CBody() : tool(OpenBodyText(document, view, form, BodyWithWord())) { tool->SetCaretIndex(&view, 0); }
};

void BM_FindThroughTheTool(benchmark::State& state) {
  CBody body;
  int64_t found = 0;
  for (auto _ : state) {
    if (body.tool->FindText(&body.view, kWord, false)) {
      ++found;
    } else {
      body.tool->CancelSelection(&body.view, false);
      body.tool->SetCaretIndex(&body.view, 0);
    }
  }
  state.counters["found"] = double(found);
  state.counters["pages"] = body.form->GetPageCount();
}

// The baseline: memmem from one occurrence to the next over the chain's bytes.
void BM_MemmemBaseline(benchmark::State& state) {
  const std::string cells = BodyWithWord();
  const std::string& word = kWord;  // two-byte characters are their own cells
  size_t at = 0;
  for (auto _ : state) {
    const void* hit = memmem(cells.data() + at, cells.size() - at, word.data(), word.size());
    at = hit == nullptr ? 0 : size_t(static_cast<const char*>(hit) - cells.data()) + word.size();
    benchmark::DoNotOptimize(hit);
  }
}

void BM_ReplaceAllThroughTheTool(benchmark::State& state) {
  int64_t replaced = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto body = std::make_unique<CBody>();
    state.ResumeTiming();
    replaced += body->tool->ReplaceAll(&body->view, kWord, kLongerWord, false, CTextTool::DoneMessage::kSilent);
    state.PauseTiming();
    body.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(replaced);
  // The time of one replacement.
  state.counters["per_replace"] =
      benchmark::Counter(double(replaced), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_MemmemBaseline)->Iterations(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindThroughTheTool)->Iterations(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReplaceAllThroughTheTool)->Iterations(2)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  StartPlatform(argc, argv);
  return RunComposedBenchmarks(argc, argv);
}
