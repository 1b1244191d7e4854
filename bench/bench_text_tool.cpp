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
#include <random>
#include <string>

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

// Cell text of about `chars` characters in paragraphs of 200 to 2,000.
std::string MakeBodyText(size_t chars) {
  std::mt19937 random(12345);
  std::string cells;
  cells.reserve(chars * 2 + 4096);
  size_t count = 0;
  while (count < chars) {
    const size_t paragraph = 200 + random() % 1801;
    if (count > 0) {
      cells.append("\r\0", 2);
      ++count;
    }
    for (size_t n = 0; n < paragraph && count < chars; ++n, ++count) {
      if (random() % 5 == 0) {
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
  CTextTool* tool = nullptr;
  std::unique_ptr<CWorkForm> form;

  CTextObj* Column(int id) const { return DynamicDowncast<CTextObj>(form->GetColumnById(id)); }

  explicit CBody(size_t chars) {
    document.NewDocument();
    view.SetResolution(96, 96);
    view.SetDocData(&document);
    form = std::make_unique<CWorkForm>(nullptr, 1, "s");
    form->m_nColumnCount = 2;
    form->Initialize();
    view.SetCurrentWorkForm(form.get());
    view.SetCurrentPage(form->GetPage(0), 0);
    view.SetTextTool(std::make_unique<CTextTool>());
    tool = dynamic_cast<CTextTool*>(view.GetTextTool());
    view.SetCurrentTool(tool);
    // The whole text in column 0's one row, in runs of one character class
    // each, as a loaded document holds it.
    const std::string cells = MakeBodyText(chars);
    CTextObj* first = Column(0);
    auto row = std::make_unique<CTextRow>(&view, first, CRect(15, 15, 15, 52));
    size_t begin = 0;
    auto cls = [&cells](size_t i) { return uint8_t(cells[i]) > 127 ? 0 : 1; };
    for (size_t i = 2; i <= cells.size(); i += 2) {
      const bool end = i >= cells.size() || cells[i] == '\r' ||
                       (cls(i) != cls(i - 2) && !(i - 2 == begin && cells[begin] == '\r'));
      if (!end) continue;
      row->AppendRun(std::make_unique<CSentence>(&view, row.get(), CRect(), cells.substr(begin, i - begin), SenAttrib()));
      begin = i;
    }
    first->Rows().push_back(std::move(row));
    first->Rows().back()->SetParent(first);
    tool->ReflowTexts(&view, true);
  }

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
