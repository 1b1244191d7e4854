// The format commands over what the user selected, release build: bold
// (181) and a size step (41716, then 41715 back) over a body selection of
// about 500 pages through the view, against the text tool's own setter and
// step over the same selection; bold over 1,000 selected text boxes against
// their setters called directly. The commands add the format guard and the
// undo record of the range or of each box; the undo history is emptied
// between runs, outside the timing.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/BenchBodyText.h"
#include "bench/ViewWindow.h"
#include "bench/WindowBenchMain.h"
#include "model/DrawTool.h"
#include "model/TablePage.h"
#include "model/UndoManager.h"
#include "model/VexelData.h"
#include "model/WorkForm.h"
#include "platform/WinMessages.h"
#include "text/FontSizeCode.h"
#include "text/TextObj.h"
#include "text/TextTool.h"
#include "view/TableView.h"
#include "view/ViewCommandIds.h"

namespace {

constexpr CSize kClient(1280, 1000);
constexpr size_t kBodyChars = 1000000;
constexpr int kBoxes = 1000;

struct SFormatBench {
  SFormatBench() {
    document.NewDocument();
    window.Open(view, document, kClient);
  }

  CWorkForm& Sheet() { return *document.GetWorkForm(0); }
  CTextTool& Tool() { return *static_cast<CTextTool*>(view.GetTextTool()); }

  // The body text laid out over its pages, selected whole with the text tool.
  void SelectLongBody() {
    PutIntoOneRow(view, *DynamicDowncast<CTextObj>(Sheet().GetColumnById(0)), MakeBodyText(kBodyChars));
    view.SetCurrentTool(&Tool());
    Tool().ReflowTexts(&view, true);
    Tool().SelectAll(&view);
  }
  // Text boxes on the first page, selected with the select tool.
  std::vector<CTextObj*> SelectBoxes() {
    std::vector<CTextObj*> boxes;
    CTablePage* page = Sheet().GetPage(0);
    for (int i = 0; i < kBoxes; ++i) {
      const CRect at(100 + i % 40 * 40, 100 + i / 40 * 80, 600 + i % 40 * 40, 300 + i / 40 * 80);
      auto box = std::make_unique<CTextObj>(&document, at);
      boxes.push_back(box.get());
      page->AppendObject(std::move(box));
      boxes.back()->SetText(&view, "abcd");
    }
    view.SetCurrentTool(CDrawTool::FindTool(CDrawTool::kSelectTool));
    view.Selection().assign(boxes.begin(), boxes.end());
    return boxes;
  }
  void Command(UINT id) { view.SendMessage(WM_COMMAND, id); }
  void ForgetUndo(benchmark::State& state) {
    state.PauseTiming();
    view.UndoManager().ClearUndo();
    state.ResumeTiming();
  }

  CVexelData document;
  CTableView view;
  SViewWindow window;
};

int Toggled(int weight) { return weight == 700 ? 400 : 700; }

void BM_BoldCommandOverTheBody(benchmark::State& state) {
  SFormatBench b;
  b.SelectLongBody();
  for (auto _ : state) {
    b.Command(ID_FORMAT_BOLD);
    b.ForgetUndo(state);
  }
  state.counters["pages"] = b.Sheet().GetPageCount();
}

void BM_ToolBoldBaseline(benchmark::State& state) {
  SFormatBench b;
  b.SelectLongBody();
  int weight = 400;
  for (auto _ : state) {
    weight = Toggled(weight);
    b.Tool().SetFontWeight(&b.view, weight);
  }
  state.counters["pages"] = b.Sheet().GetPageCount();
}

void BM_SizeStepCommandOverTheBody(benchmark::State& state) {
  SFormatBench b;
  b.SelectLongBody();
  bool grow = true;
  for (auto _ : state) {
    b.Command(grow ? ID_FORMAT_SIZE_UP : ID_FORMAT_SIZE_DOWN);
    grow = !grow;
    b.ForgetUndo(state);
  }
}

void BM_ToolSizeStepBaseline(benchmark::State& state) {
  SFormatBench b;
  b.SelectLongBody();
  bool grow = true;
  for (auto _ : state) {
    b.Tool().StepFontSize(&b.view, grow ? kSizeGrow : kSizeShrink);
    grow = !grow;
  }
}

void BM_BoldCommandOverBoxes(benchmark::State& state) {
  SFormatBench b;
  b.SelectBoxes();
  for (auto _ : state) {
    b.Command(ID_FORMAT_BOLD);
    b.ForgetUndo(state);
  }
}

void BM_BoxSettersBaseline(benchmark::State& state) {
  SFormatBench b;
  const std::vector<CTextObj*> boxes = b.SelectBoxes();
  int weight = 400;
  for (auto _ : state) {
    weight = Toggled(weight);
    for (CTextObj* box : boxes) box->SetFontWeight(&b.view, weight);
  }
}

}  // namespace

BENCHMARK(BM_ToolBoldBaseline)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoldCommandOverTheBody)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToolSizeStepBaseline)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SizeStepCommandOverTheBody)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoxSettersBaseline)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoldCommandOverBoxes)->Iterations(20)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return RunWindowedBenchmarks(argc, argv); }
