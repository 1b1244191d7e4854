// What the page, find and tip work costs the user, each against its
// baseline in the same run:
// - find next through the find dialog from the start of a body text of
//   some 500 pages to its one match on the last, against the text tool's own
//   search over the same text (within 1.1x);
// - a 1 MB text file inserted at the caret, against the same bytes inserted
//   as text (within 1.2x);
// - a mouse move over the view while a cell tip shows, against the same move
//   without one (within 1.1x).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/BenchBodyText.h"
#include "bench/WindowBenchMain.h"
#include "dialogs/FindDlg.h"
#include "model/VexelData.h"
#include "model/ViewServices.h"
#include "model/WorkForm.h"
#include "platform/MessageLoop.h"
#include "platform/WinMessages.h"
#include "platform/WndBackend.h"
#include "platform/WndInput.h"
#include "tests/support/ManualClock.h"
#include "text/TextTool.h"
#include "view/TableView.h"
#include "view/TopCellTip.h"

namespace {

constexpr size_t kChars = 1000000;
// 洹洳洵浠: level-two characters the generated text never holds.
const std::string kWord("\xE4\xA1\xE4\xA2\xE4\xA3\xE4\xA4");

// The word once, on the last page: each search runs over the whole sheet.
std::string BodyWithWordAtTheEnd() {
  std::string cells = MakeBodyText(kChars);
  cells.insert(cells.size() - 200, kWord);
  return cells;
}

struct CBody {
  CVexelData document;
  CViewServices view;
  std::unique_ptr<CWorkForm> form;
  CTextTool* tool = nullptr;

  CBody() : tool(OpenBodyText(document, view, form, BodyWithWordAtTheEnd())) {}
  void BackToTheStart() {
    tool->CancelSelection(&view, false);
    tool->SetCaretIndex(&view, 0);
  }
};

void BM_FindNextThroughTheDialog(benchmark::State& state) {
  CBody body;
  CFindDlg dialog(&body.view, nullptr, kWord);
  dialog.BeginModal();
  for (auto _ : state) {
    body.BackToTheStart();
    dialog.UserClick(CFindDlg::kFindNextButton);
  }
  if (!body.tool->HasNonEmptySelection(&body.view)) state.SkipWithError("the word was not found");
  state.counters["pages"] = body.form->GetPageCount();
}

void BM_FindTextThroughTheTool(benchmark::State& state) {
  CBody body;
  for (auto _ : state) {
    body.BackToTheStart();
    benchmark::DoNotOptimize(body.tool->FindText(&body.view, kWord, false));
  }
  state.counters["pages"] = body.form->GetPageCount();
}

// ---- a dictated text ----

std::string DictatedText() {
  std::string text;
  const std::string cells = MakeBodyText(512 * 1024);
  for (size_t i = 0; i < cells.size(); i += 2) {
    if (cells[i] == '\r') {
      text += "\r\n";
    } else if (cells[i + 1] == '\0') {
      text += cells[i];
    } else {
      text.append(cells, i, 2);
    }
  }
  return text.substr(0, 1 << 20);
}

struct CDictationView {
  CVexelData document;
  std::unique_ptr<CTableView> view;
  CDictationView() {
    document.NewDocument();
    view = std::make_unique<CTableView>(&document);
    view->SetDocData(&document, 1);
  }
};

template <class Insert>
void InsertDictation(benchmark::State& state, Insert insert) {
  for (auto _ : state) {
    state.PauseTiming();
    auto fresh = std::make_unique<CDictationView>();
    state.ResumeTiming();
    benchmark::DoNotOptimize(insert(*fresh->view));
    state.PauseTiming();
    fresh.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * (1 << 20));
}

void BM_InsertTextFile(benchmark::State& state) {
  const std::string path = (std::filesystem::temp_directory_path() / "bench_pages_dictated.txt").string();
  std::ofstream(path, std::ios::binary) << DictatedText();
  InsertDictation(state, [&](CTableView& view) { return view.InsertTextFile(path); });
  std::remove(path.c_str());
}

void BM_InsertTextAtCaret(benchmark::State& state) {
  std::string text = DictatedText();
  // The file's pairs as the reader gives them.
  std::string plain;
  for (size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) plain += text[i];
  InsertDictation(state, [&](CTableView& view) { return view.InsertTextAtCaret(plain); });
}

// ---- the pointer over a shown tip ----

struct CTipHost {
  CVexelData document;
  CWnd host;
  CTableView view;
  CManualClock clock;
  CTipHost() : view(&document) {
    document.NewDocument();
    host.Create(WS_VISIBLE, CRect(50, 40, 850, 640), nullptr, 0);
    view.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 600), &host, AFX_IDW_PANE_FIRST);
    view.SetDocData(&document, 0);
    view.SendMessage(WM_INITIALUPDATE);
    CMessageLoop::Get().RunPending();
  }
  ~CTipHost() { host.DestroyWindow(); }
};

void MovePointer(benchmark::State& state, bool withTip) {
  CTipHost h;
  const CPoint at(300, 200);
  SetNativeCursorPos(h.view.ClientToScreen(at));
  if (withTip) {
    h.view.SetTipText("note", 1);
    h.clock.Advance(CTopCellTip::kHoverMs);
  }
  if (withTip != h.view.GetCellTip()->IsShown()) state.SkipWithError("the tip is not as asked");
  SMouseInput move;
  int step = 0;
  for (auto _ : state) {
    // Back and forth within the tip's spot, so that the tip stays.
    move.client = at + CSize(step++ & 1, 0);
    CWndInput::Mouse(h.view, move);
  }
  if (withTip && !h.view.GetCellTip()->IsShown()) state.SkipWithError("the tip went");
}

void BM_MouseMoveWithTip(benchmark::State& state) { MovePointer(state, true); }
void BM_MouseMoveWithoutTip(benchmark::State& state) { MovePointer(state, false); }

}  // namespace

BENCHMARK(BM_FindTextThroughTheTool);
BENCHMARK(BM_FindNextThroughTheDialog);
BENCHMARK(BM_InsertTextAtCaret)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertTextFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MouseMoveWithoutTip);
BENCHMARK(BM_MouseMoveWithTip);

int main(int argc, char** argv) { return RunWindowedBenchmarks(argc, argv); }
