// Painting a page of text: 2,000 runs of mixed GB2312 and Latin text on an A4
// page at 96 dpi (794 x 1123 pixels), drawn with per-byte advances through the
// device context, against Qt drawing the same strings whole with drawText.

#include <benchmark/benchmark.h>

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdlib>

#include "platform/Application.h"
#include "platform/FontMetricsProvider.h"
#include "platform/Gb2312.h"
#include "platform/ImageDC.h"

namespace {

constexpr int kRuns = 2000;
constexpr int kPageWidth = 794;
constexpr int kPageHeight = 1123;

struct Run {
  std::string gb;
  QString text;
  bool latin;
  int x, y;
  std::vector<int> dx;
};

const char* const kChinese[] = {"检查所见：", "双肺纹理清晰", "未见明显异常密度影", "纵隔居中", "肝脏形态大小正常",
                                "胆囊未见增大", "诊断意见", "左肾小结石", "脾脏密度均匀", "建议复查"};
const char* const kLatin[] = {"CT 12.5 mm", "HU 45", "Series 3", "Slice 1/120", "WL 40 WW 400", "kV 120 mAs 250"};

LOGFONT Face(bool latin) {
  LOGFONT lf;
  lf.lfHeight = -16;
  lf.lfCharSet = latin ? ANSI_CHARSET : GB2312_CHARSET;
  lf.lfFaceName = latin ? "Times New Roman" : Utf8ToGb2312("宋体");
  return lf;
}

// Runs with the advances the text engine would compute from its width tables.
std::vector<Run> MakeRuns() {
  std::vector<Run> runs;
  CImageDC measure(1, 1);
  for (int i = 0; i < kRuns; ++i) {
    bool latin = i % 3 == 2;
    Run r;
    r.latin = latin;
    std::string utf8 = latin ? kLatin[i % 6] : kChinese[i % 10];
    r.gb = Utf8ToGb2312(utf8);
    r.text = QString::fromUtf8(utf8.c_str());
    r.x = (i % 8) * 98;
    r.y = (i / 8) * 4 % (kPageHeight - 20);
    measure.SelectObject(CFont(Face(latin)));
    for (size_t b = 0; b < r.gb.size();) {
      bool dbcs = IsDBCSLeadByte(static_cast<unsigned char>(r.gb[b])) && b + 1 < r.gb.size();
      CSize ext = measure.GetTextExtent(r.gb.data() + b, dbcs ? 2 : 1);
      if (dbcs) {
        r.dx.push_back(ext.cx / 2);
        r.dx.push_back(ext.cx - ext.cx / 2);
        b += 2;
      } else {
        r.dx.push_back(ext.cx);
        ++b;
      }
    }
    runs.push_back(std::move(r));
  }
  return runs;
}

const std::vector<Run>& Runs() {
  static const std::vector<Run> runs = MakeRuns();
  return runs;
}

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
  for (auto _ : state) {
    page.fill(Qt::white);
    QPainter p(&page);
    p.setPen(Qt::black);
    for (const Run& r : runs) {
      p.setFont(r.latin ? times : song);
      p.drawText(QPointF(r.x, r.y + 14), r.text);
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

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  StartPlatform(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
