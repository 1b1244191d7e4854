// Painting a page of text (PageRuns.h), drawn with per-byte advances through
// the device context, against Qt drawing the same strings whole with drawText.

#include <benchmark/benchmark.h>

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "platform/FontMetricsProvider.h"
#include "platform/Gb2312.h"
#include "platform/ImageDC.h"
#include "bench/PageRuns.h"
#include "bench/PlatformBenchMain.h"

namespace {

using namespace bench_page;

void BM_PageExtTextOutWithAdvances(benchmark::State& state) {
  const auto& runs = Runs();
  CImageDC page(kPageWidth, kPageHeight);
  CFont song(Face(false)), times(Face(true));
  page.SetBkMode(TRANSPARENT);
  for (auto _ : state) {
    page.FillSolidRect(CRect(0, 0, kPageWidth, kPageHeight), RGB(255, 255, 255));
    for (const Run& r : runs) {
      page.SelectObject(r.latin ? times : song);
      page.ExtTextOut(r.x, r.y, 0, nullptr, r.gb, r.dx.data());
    }
    benchmark::DoNotOptimize(page.GetPixel(10, 10));
  }
  state.counters["runs"] = kRuns;
}
BENCHMARK(BM_PageExtTextOutWithAdvances)->Unit(benchmark::kMillisecond);

// The baseline: Qt lays out and draws each string whole, antialiased (Qt's
// default) or, like the device context's text, without antialiasing.
void BM_PageQPainterDrawText(benchmark::State& state) {
  const auto& runs = Runs();
  QImage page(kPageWidth, kPageHeight, QImage::Format_RGB32);
  QFont song(QStringLiteral("AR PL UMing CN")), times(QStringLiteral("Liberation Serif"));
  song.setPixelSize(16);
  times.setPixelSize(16);
  if (state.range(0) == 0) {
    song.setStyleStrategy(QFont::NoAntialias);
    times.setStyleStrategy(QFont::NoAntialias);
  }
  std::vector<QString> texts;
  for (const Run& r : runs) texts.push_back(QString::fromUtf8(r.utf8.c_str()));
  for (auto _ : state) {
    page.fill(Qt::white);
    QPainter p(&page);
    p.setPen(Qt::black);
    for (size_t i = 0; i < runs.size(); ++i) {
      const Run& r = runs[i];
      p.setFont(r.latin ? times : song);
      p.drawText(QPointF(r.x, r.y + 14), texts[i]);
    }
    p.end();
    benchmark::DoNotOptimize(page.pixel(10, 10));
  }
  state.counters["runs"] = kRuns;
}
BENCHMARK(BM_PageQPainterDrawText)->Arg(1)->Arg(0)->ArgName("antialiased")->Unit(benchmark::kMillisecond);

// The Qt provider, counting how often the measure cache asks it for a font.
class CCountingFontMetrics : public CFontMetricsProvider {
 public:
  void GetCharWidths(const LOGFONT& lf, int dpi, std::array<int, 256>& widths) override {
    ++m_calls;
    m_qt->GetCharWidths(lf, dpi, widths);
  }
  int GetDoubleByteWidth(const LOGFONT& lf, int dpi) override {
    ++m_calls;
    return m_qt->GetDoubleByteWidth(lf, dpi);
  }
  TEXTMETRIC GetTextMetrics(const LOGFONT& lf, int dpi) override {
    ++m_calls;
    return m_qt->GetTextMetrics(lf, dpi);
  }
  std::vector<std::string> EnumScalableFaces() override { return m_qt->EnumScalableFaces(); }
  long Calls() const { return m_calls; }

 private:
  std::unique_ptr<CFontMetricsProvider> m_qt = CreateQtFontMetricsProvider();
  long m_calls = 0;
};

long MeasureRuns(CDC& dc, const CFont& song, const CFont& times) {
  long total = 0;
  for (const Run& r : Runs()) {
    dc.SelectObject(r.latin ? times : song);
    total += dc.GetTextExtent(r.gb).cx;
  }
  return total;
}

// Measuring the page's runs once the widths are cached: no font work at all.
void BM_MeasureRunsCached(benchmark::State& state) {
  auto counting = std::make_unique<CCountingFontMetrics>();
  const CCountingFontMetrics& provider = *counting;
  SetFontMetricsProvider(std::move(counting));
  CImageDC dc(1, 1);
  CFont song(Face(false)), times(Face(true));
  MeasureRuns(dc, song, times);
  const long callsBefore = provider.Calls();
  for (auto _ : state) benchmark::DoNotOptimize(MeasureRuns(dc, song, times));
  state.counters["font_work"] = double(provider.Calls() - callsBefore);
  SetFontMetricsProvider(nullptr);
}
BENCHMARK(BM_MeasureRunsCached)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return RunPlatformBenchmarks(argc, argv); }
