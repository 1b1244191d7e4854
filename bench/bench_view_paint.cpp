// A page painted through the editing view, release build: an A4 page of
// 2,000 mixed runs (one Chinese character in 宋体, then two Latin letters in
// Times New Roman, alternately) invalidated and brought to the widget's
// pixels (erase, paint into the retained image, copy), at 100% in a client
// of 800 x 1130 and at 200% in 1600 x 2250; against the same view content
// drawn straight into an image DC of the client's size.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "bench/BenchMain.h"
#include "bench/ViewWindow.h"
#include "model/VexelData.h"
#include "model/WorkForm.h"
#include "platform/Application.h"
#include "platform/Gb2312.h"
#include "platform/ImageDC.h"
#include "platform/MessageLoop.h"
#include "platform/WinMessages.h"
#include "text/TextTool.h"
#include "view/TableView.h"

namespace {

constexpr int kRuns = 2000;
constexpr char kChinese[] = "检查所见双肺纹理清晰未见明显异常密度影纵隔居中肝脏形态大小正常";
constexpr char kLatin[] = "CTHUmmkVWLWWSeries";

CSize ClientAt(int zoom) { return zoom == 100 ? CSize(800, 1130) : CSize(1600, 2250); }

struct SPageView {
  explicit SPageView(int zoom) {
    document.NewDocument();
    document.GetWorkForm(0)->SetZoomMode(1);
    document.GetWorkForm(0)->SetZoom(zoom);
    const CSize client = ClientAt(zoom);
    window.Open(view, document, client);
    view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(200, 200));
    view.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(200, 200));
    Type();
    view.SendMessage(WM_VSCROLL, SB_THUMBPOSITION);
    view.SendMessage(WM_HSCROLL, SB_THUMBPOSITION);
    Pump();
  }
  static void Pump() { CMessageLoop::Get().RunPending(); }

  // Each run in the typing format of its face, so that no two neighbours share one.
  void Type() {
    const std::string chinese = Utf8ToGb2312(kChinese);
    const std::string song = Utf8ToGb2312("宋体");
    for (int run = 0; run < kRuns; ++run) {
      std::string cells;
      if (run % 2 == 0) {
        const size_t at = size_t(run / 2 * 2) % chinese.size();
        cells = chinese.substr(at, 2);
        view.SetSelFontName(song);
      } else {
        const size_t at = size_t(run) % (sizeof(kLatin) - 2);
        cells = {kLatin[at], 0, kLatin[at + 1], 0};
        view.SetSelFontName("Times New Roman");
      }
      view.InsertText(cells);
    }
  }

  CVexelData document;
  CTableView view;
  SViewWindow window;
};

void BM_ViewContentStraightIntoImageDC(benchmark::State& state) {
  SPageView p(int(state.range(0)));
  const CSize client = ClientAt(int(state.range(0)));
  for (auto _ : state) {
    CImageDC dc(client.cx, client.cy);
    p.view.OnPrepareDC(&dc);
    p.view.DrawContent(dc);
    benchmark::DoNotOptimize(dc.GetPixel(10, 10));
  }
}
BENCHMARK(BM_ViewContentStraightIntoImageDC)->Arg(100)->Arg(200)->ArgName("zoom")->Unit(benchmark::kMillisecond);

void BM_ViewPageInvalidatedToWidgetPixels(benchmark::State& state) {
  SPageView p(int(state.range(0)));
  for (auto _ : state) {
    p.view.Invalidate(false);
    p.view.UpdateWindow();
  }
  // Shows that the runs were drawn: the black pixels of the text.
  const CDib& image = p.view.GetImage();
  long ink = 0;
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x) ink += (image.GetPixel(x, y) & 0xFFFFFF) == 0 ? 1 : 0;
  state.counters["text_px"] = double(ink);
}
BENCHMARK(BM_ViewPageInvalidatedToWidgetPixels)->Arg(100)->Arg(200)->ArgName("zoom")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The view needs the platform on screen (offscreen here) and the library composed.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  StartPlatform(argc, argv);
  return RunComposedBenchmarks(argc, argv);
}
