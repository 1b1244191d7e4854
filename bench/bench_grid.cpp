// The grid on screen, release build: a grid of 1,000 and of 100,000 rows by
// 20 columns filled with SetItemText, painted whole into an 800 x 600
// client and scrolled by one line, against the same visible texts drawn
// directly on an image device context (the baseline); and the hit test and
// EnsureVisible on the last row.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/WindowBenchMain.h"
#include "exchange/grid/GridCtrl.h"
#include "platform/DrawText.h"
#include "platform/ImageDC.h"
#include "platform/MessageLoop.h"
#include "platform/SystemMetrics.h"

namespace {

constexpr CSize kClient(800, 600);
constexpr int kColumns = 20;

struct SBenchGrid {
  explicit SBenchGrid(int rows) : grid(rows, kColumns, 1, 1) {
    host.Create(WS_VISIBLE, CRect(0, 0, kClient.cx, kClient.cy), nullptr, 0);
    grid.Create(CRect(CPoint(0, 0), kClient), &host, 1, WS_CHILD | WS_VISIBLE);
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < kColumns; ++c) grid.SetItemText(r, c, "R" + std::to_string(r) + "C" + std::to_string(c));
    CMessageLoop::Get().RunPending();
  }
  ~SBenchGrid() { host.DestroyWindow(); }
  CWnd host;
  CVexelGridCtrl grid;
};

SBenchGrid& Grid(int rows) {
  static std::unique_ptr<SBenchGrid> small;
  static std::unique_ptr<SBenchGrid> large;
  std::unique_ptr<SBenchGrid>& slot = rows <= 1000 ? small : large;
  if (!slot) slot = std::make_unique<SBenchGrid>(rows);
  return *slot;
}

void BM_GridFullPaint(benchmark::State& state) {
  SBenchGrid& bench = Grid(int(state.range(0)));
  CImageDC dc(kClient.cx, kClient.cy);
  for (auto _ : state) {
    bench.grid.OnDraw(dc);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_GridFullPaint)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The baseline: the visible cells' backgrounds and texts drawn straight
// onto a device context, as a grid that knew nothing but its cells would.
void BM_DirectVisibleTexts(benchmark::State& state) {
  SBenchGrid& bench = Grid(int(state.range(0)));
  CImageDC dc(kClient.cx, kClient.cy);
  const CCellRange visible = bench.grid.GetVisibleNonFixedCellRange();
  for (auto _ : state) {
    dc.FillSolidRect(CRect(CPoint(0, 0), kClient), GetSysColor(COLOR_WINDOW));
    dc.SelectObject(CFont(bench.grid.GetFont()));
    dc.SetBkMode(TRANSPARENT);
    for (int r = 0; r <= visible.maxRow; ++r) {
      for (int c = 0; c <= visible.maxCol; ++c) {
        CRect rect;
        if (!bench.grid.GetCellRect(r, c, &rect)) continue;
        CRect text = rect;
        text.DeflateRect(bench.grid.GetMargin(), 1);
        DrawText(dc, bench.grid.GetItemText(r, c), text, 0);
      }
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DirectVisibleTexts)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// One line down and back up, each painted as the window paints it.
void BM_GridLineScroll(benchmark::State& state) {
  SBenchGrid& bench = Grid(int(state.range(0)));
  for (auto _ : state) {
    bench.grid.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0));
    bench.grid.UpdateWindow();
    bench.grid.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEUP, 0));
    bench.grid.UpdateWindow();
  }
}
BENCHMARK(BM_GridLineScroll)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_GridCellFromPtOnTheLastRow(benchmark::State& state) {
  SBenchGrid& bench = Grid(int(state.range(0)));
  const int last = int(state.range(0)) - 1;
  bench.grid.EnsureVisible(last, 1);
  CRect rect;
  bench.grid.GetCellRect(last, 1, &rect);
  for (auto _ : state) benchmark::DoNotOptimize(bench.grid.GetCellFromPt(rect.CenterPoint()));
  bench.grid.EnsureVisible(1, 1);
}
BENCHMARK(BM_GridCellFromPtOnTheLastRow)->Arg(1000)->Arg(100000);

void BM_GridEnsureVisibleLastRow(benchmark::State& state) {
  SBenchGrid& bench = Grid(int(state.range(0)));
  const int last = int(state.range(0)) - 1;
  for (auto _ : state) {
    bench.grid.EnsureVisible(last, 1);
    bench.grid.EnsureVisible(1, 1);
  }
}
BENCHMARK(BM_GridEnsureVisibleLastRow)->Arg(1000)->Arg(100000);

}  // namespace

int main(int argc, char** argv) { return RunWindowedBenchmarks(argc, argv); }
