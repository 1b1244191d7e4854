// The editing view on screen, release build: a line-down step against a
// full repaint of a 500-page sheet at 100% (client 1280 x 1000), a thumb
// jump to page 250, and a keystroke ("中" typed into the body) to pixels on
// 5 and on 500 pages. Pages carry their laid-out empty columns.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "bench/ViewWindow.h"
#include "bench/WindowBenchMain.h"
#include "model/TablePage.h"
#include "model/VexelData.h"
#include "model/WorkForm.h"
#include "platform/Application.h"
#include "platform/MessageLoop.h"
#include "platform/WinMessages.h"
#include "view/TableView.h"

namespace {

constexpr CSize kClient(1280, 1000);

struct SBenchView {
  explicit SBenchView(int pages) {
    document.NewDocument();
    CWorkForm* sheet = document.GetWorkForm(0);
    sheet->SetZoomMode(1);
    sheet->SetZoom(100);
    for (int i = 1; i < pages; ++i) {
      auto page = std::make_unique<CTablePage>(&document, CRect());
      CTablePage* added = page.get();
      sheet->AddPage(std::move(page));
      added->LayoutColumns(&document);
    }
    window.Open(view, document, kClient);
  }
  static void Pump() { CMessageLoop::Get().RunPending(); }
  // The thumb position that shows the page at the top.
  UINT PositionOfPage(int index) const {
    return UINT(index * (view.GetPageSizePx().cy + CTableView::kPageGapPx) / view.GetScrollDivisor());
  }

  CVexelData document;
  CTableView view;
  SViewWindow window;
};

void BM_LineDownStep(benchmark::State& state) {
  SBenchView b(500);
  for (auto _ : state) {
    if (b.window.vbar.GetScrollPos() >= b.window.vbar.GetScrollLimit()) {
      state.PauseTiming();
      b.view.SendMessage(WM_VSCROLL, SB_THUMBPOSITION);
      SBenchView::Pump();
      state.ResumeTiming();
    }
    b.view.SendMessage(WM_VSCROLL, SB_LINEDOWN);
    SBenchView::Pump();
  }
}
BENCHMARK(BM_LineDownStep)->Unit(benchmark::kMillisecond);

void BM_FullRepaint(benchmark::State& state) {
  SBenchView b(500);
  for (auto _ : state) {
    b.view.Invalidate();
    SBenchView::Pump();
  }
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond);

void BM_ThumbJumpToPage250(benchmark::State& state) {
  SBenchView b(500);
  const UINT there = b.PositionOfPage(250);
  for (auto _ : state) {
    state.PauseTiming();
    b.view.SendMessage(WM_VSCROLL, SB_THUMBPOSITION);
    SBenchView::Pump();
    state.ResumeTiming();
    b.view.SendMessage(WM_VSCROLL, SB_THUMBPOSITION | (there << 16));
    SBenchView::Pump();
  }
}
BENCHMARK(BM_ThumbJumpToPage250)->Unit(benchmark::kMillisecond);

// The caret on the middle page's body; each iteration types one character.
void BM_KeystrokeToPixels(benchmark::State& state) {
  const int pages = int(state.range(0));
  SBenchView b(pages);
  b.view.SendMessage(WM_VSCROLL, SB_THUMBPOSITION | (b.PositionOfPage(pages / 2) << 16));
  SBenchView::Pump();
  b.view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(300, 200));
  b.view.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(300, 200));
  SBenchView::Pump();
  for (auto _ : state) {
    b.view.SendMessage(WM_CHAR, 0xD6);
    b.view.SendMessage(WM_CHAR, 0xD0);
    SBenchView::Pump();
  }
}
BENCHMARK(BM_KeystrokeToPixels)->Arg(5)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunWindowedBenchmarks(argc, argv); }
