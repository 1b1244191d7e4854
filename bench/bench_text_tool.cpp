// Typing in a long body text through the text tool, as key messages arrive:
// each keystroke inserts a character at the caret in the middle of the text,
// files its undo record, reflows the column and the links it overflowed into
// on the page in view until one no longer changes (links out of view wait
// until they are shown), and places the caret again; at 100,000 and
// 1,000,000 characters on two-column A4 pages, which must cost about the
// same. Also the undo of one keystroke. The baseline is the bare edit of a
// run and its reflow, without the tool, in the same text.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/BenchBodyText.h"
#include "bench/BenchMain.h"
#include "model/TablePage.h"
#include "model/VexelData.h"
#include "model/ViewServices.h"
#include "model/WorkForm.h"
#include "platform/Application.h"
#include "platform/FontMetricsProvider.h"
#include "text/TextMetrics.h"
#include "text/TextObj.h"
#include "text/TextTool.h"

namespace {

// A view scrolled to its current page: only that page shows, so the flow
// lays out the links there and leaves the others to be laid out when shown.
class CScrolledView : public CViewServices {
 public:
  bool HasWindow() const override { return true; }
  CRect GetClientRect() const override { return CRect(0, 0, 800, 1100); }
  CPoint GetPageOrigin(const CTablePage* page) const override {
    return page == GetCurrentPage() ? CPoint(0, 0) : CPoint(0, kFarAwayPx);
  }

 private:
  static constexpr int kFarAwayPx = 1 << 24;
};

struct CBody {
  CVexelData document;
  CScrolledView view;
  // Before the tool, which opening the body text fills in.
  std::unique_ptr<CWorkForm> form;
  CTextTool* tool = nullptr;

  CTextObj* Column(int id) const { return DynamicDowncast<CTextObj>(form->GetColumnById(id)); }

  explicit CBody(size_t chars) : tool(OpenBodyText(document, view, form, MakeBodyText(chars))) {}

  void PutCaretInTheMiddle() {
    const int end = tool->GetLinearIndex(&view, tool->GetDocEndPos(&view));
    tool->SetCaretIndex(&view, end / 2 & ~1);
  }
};

const std::string kTyped("\xB0\xA1", 2);  // 啊

void BM_TypeThroughTheTool(benchmark::State& state) {
  CBody body(size_t(state.range(0)));
  body.PutCaretInTheMiddle();
  for (auto _ : state) {
    body.tool->OnChar(&body.view, kTyped);
  }
  state.counters["pages"] = body.form->GetPageCount();
}

void BM_UndoOneKeystroke(benchmark::State& state) {
  CBody body(size_t(state.range(0)));
  body.PutCaretInTheMiddle();
  for (auto _ : state) {
    state.PauseTiming();
    body.tool->OnChar(&body.view, kTyped);
    state.ResumeTiming();
    body.view.UndoManager().Undo();
  }
}

// The baseline: the same character put into the run at the caret and the
// column reflowed, without positions, undo or caret.
void BM_BareEditAndReflowBaseline(benchmark::State& state) {
  CBody body(size_t(state.range(0)));
  body.PutCaretInTheMiddle();
  const ChainPos at = body.tool->Caret();
  for (auto _ : state) {
    CTextObj* column = body.Column(at.id);
    CSentence* run = column->GetRow(at.pos.row)->GetSentence(at.pos.run);
    std::string text = run->GetSenText();
    text.insert(0, kTyped);
    run->SetSenText(std::move(text));
    column->Reflow(&body.view, at.pos.row, false);
  }
}

}  // namespace

BENCHMARK(BM_BareEditAndReflowBaseline)->Arg(100000)->Arg(1000000)->Iterations(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TypeThroughTheTool)->Arg(100000)->Arg(1000000)->Iterations(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UndoOneKeystroke)->Arg(1000000)->Iterations(200)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  StartPlatform(argc, argv);
  return RunComposedBenchmarks(argc, argv);
}
