// The window layer under the editing view: a page invalidated and brought to
// the widget's pixels (erase skipped, paint into the retained image, copy to
// the widget) against the same page drawn straight into an image DC, at 100%
// (client 800 x 1130) and 200% (1600 x 2250); and a line step of scrolling
// (the image shifted, only the uncovered strip painted) against a full
// repaint of the same client (1280 x 1000).

#include <benchmark/benchmark.h>

#include "bench/PageRuns.h"
#include "bench/PlatformBenchMain.h"
#include "platform/MessageLoop.h"
#include "platform/PaintDC.h"
#include "platform/Wnd.h"

namespace {

using namespace bench_page;

constexpr int kRunHeight = 20;  // at 100%

// The page's runs at a zoom, as the view would lay them out.
struct SScaledPage {
  explicit SScaledPage(int scale) {
    LOGFONT song = Face(false), times = Face(true);
    song.lfHeight *= scale;
    times.lfHeight *= scale;
    songFont = CFont(song);
    timesFont = CFont(times);
    for (const Run& r : Runs()) {
      Run s = r;
      s.x *= scale;
      s.y *= scale;
      for (int& d : s.dx) d *= scale;
      runs.push_back(std::move(s));
    }
    runHeight = kRunHeight * scale;
  }
  // Draws the runs that meet the area, the page scrolled up by offsetY and
  // repeated every pageHeight pixels, as a view draws only what is visible.
  void Draw(CDC& dc, const CRect& area, int offsetY = 0, int pageHeight = 0) const {
    dc.FillSolidRect(area, RGB(255, 255, 255));
    dc.SetBkMode(TRANSPARENT);
    const int first = pageHeight > 0 ? (area.top + offsetY) / pageHeight : 0;
    const int last = pageHeight > 0 ? (area.bottom + offsetY) / pageHeight : 0;
    for (int page = first; page <= last; ++page) {
      const int top = page * pageHeight - offsetY;
      for (const Run& r : runs) {
        const int y = top + r.y;
        if (y >= area.bottom || y + runHeight <= area.top) continue;
        dc.SelectObject(r.latin ? timesFont : songFont);
        dc.ExtTextOut(r.x, y, 0, nullptr, r.gb, r.dx.data());
      }
    }
  }
  std::vector<Run> runs;
  CFont songFont, timesFont;
  int runHeight = kRunHeight;
};

class CPageWnd : public CWnd {
 public:
  CPageWnd(const SScaledPage& page, int pageHeight) : m_page(page), m_pageHeight(pageHeight) {}
  int offsetY = 0;
  long paints = 0;

 private:
  void OnPaint() {
    ++paints;
    CPaintDC dc(this);
    m_page.Draw(dc, dc.PaintRect(), offsetY, m_pageHeight);
  }
  const SScaledPage& m_page;
  int m_pageHeight;
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPageWnd, CWnd)
  ON_WM_PAINT()
END_MESSAGE_MAP()

CSize ClientAt(int scale) { return scale == 1 ? CSize(800, 1130) : CSize(1600, 2250); }

// Paints now and copies to the widget before returning.
void ToWidgetPixels(CWnd& wnd) { wnd.UpdateWindow(); }

void BM_PageStraightIntoImageDC(benchmark::State& state) {
  const int scale = int(state.range(0));
  const SScaledPage page(scale);
  const CSize client = ClientAt(scale);
  CDib image(client.cx, client.cy);
  for (auto _ : state) {
    // A fresh DC per page, as every paint takes one.
    CImageDC dc(image);
    page.Draw(dc, CRect(CPoint(0, 0), client));
    benchmark::DoNotOptimize(dc.GetPixel(10, 10));
  }
}
BENCHMARK(BM_PageStraightIntoImageDC)->Arg(1)->Arg(2)->ArgName("zoom_x")->Unit(benchmark::kMillisecond);

void BM_PageInvalidatedToWidgetPixels(benchmark::State& state) {
  const int scale = int(state.range(0));
  const SScaledPage page(scale);
  const CSize client = ClientAt(scale);
  CPageWnd wnd(page, 0);
  wnd.Create(WS_VISIBLE, CRect(CPoint(0, 0), client), nullptr, 0);
  ToWidgetPixels(wnd);
  for (auto _ : state) {
    wnd.Invalidate(false);
    ToWidgetPixels(wnd);
  }
  benchmark::DoNotOptimize(wnd.GetImage().GetPixel(10, 10));
  state.counters["paints"] = double(wnd.paints);
}
BENCHMARK(BM_PageInvalidatedToWidgetPixels)->Arg(1)->Arg(2)->ArgName("zoom_x")->Unit(benchmark::kMillisecond);

constexpr CSize kScrollClient(1280, 1000);
constexpr int kPageStride = kPageHeight + 3;

// Scrolls down a line per iteration: by shifting the image and painting the
// uncovered strip, or by repainting the whole client.
void ScrollLines(benchmark::State& state, bool repaintAll) {
  const SScaledPage page(1);
  CPageWnd wnd(page, kPageStride);
  wnd.Create(WS_VISIBLE, CRect(CPoint(0, 0), kScrollClient), nullptr, 0);
  ToWidgetPixels(wnd);
  const int line = kScrollClient.cy / 10;
  for (auto _ : state) {
    wnd.offsetY += line;
    if (repaintAll) wnd.Invalidate(false);
    else wnd.ScrollWindow(0, -line);
    ToWidgetPixels(wnd);
  }
}

void BM_ScrollLineStep(benchmark::State& state) { ScrollLines(state, false); }
BENCHMARK(BM_ScrollLineStep)->Unit(benchmark::kMillisecond);

void BM_ScrolledFullRepaint(benchmark::State& state) { ScrollLines(state, true); }
BENCHMARK(BM_ScrolledFullRepaint)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunPlatformBenchmarks(argc, argv); }
