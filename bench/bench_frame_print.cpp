// Printing a sheet of 50 text pages to PDF through the view's print loop,
// against drawing the same pages into 96 dpi page bitmaps.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>

#include "bench/BenchBodyText.h"
#include "bench/BenchMain.h"
#include "model/TablePage.h"
#include "platform/Application.h"
#include "platform/ImageDC.h"
#include "platform/PrintInfo.h"
#include "platform/PrinterDC.h"
#include "view/TableView.h"

namespace {

constexpr int kWantedPages = 50;

struct SPrintSheet {
  SPrintSheet() {
    // About 1,900 characters fill a two-column page; the rest is cut off.
    tool = OpenBodyText(document, view, form, MakeBodyText(size_t(kWantedPages) * 2000));
    while (form->GetPageCount() > kWantedPages) form->RemovePage(form->GetPage(form->GetPageCount() - 1));
  }
  CVexelData document;
  CTableView view;
  std::unique_ptr<CWorkForm> form;
  CTextTool* tool = nullptr;
};

SPrintSheet& Sheet() {
  static SPrintSheet sheet;
  return sheet;
}

std::string PdfPath() {
  return (std::filesystem::temp_directory_path() / ("vexel_bench_print_" + std::to_string(getpid()) + ".pdf"))
      .string();
}

void BM_PrintPagesToPdf(benchmark::State& state) {
  SPrintSheet& sheet = Sheet();
  const std::string path = PdfPath();
  for (auto _ : state) {
    auto dc = CPrinterDC::CreatePdf(path, 2100, 2970, 600);
    CPrintInfo info;
    info.m_nMaxPage = info.m_nToPage = sheet.form->GetPageCount();
    sheet.view.OnBeginPrinting(dc.get(), &info);
    dc->StartDoc("bench");
    sheet.view.PrintPages(*dc, info, nullptr);
    dc->EndDoc();
    sheet.view.OnEndPrinting(dc.get(), &info);
  }
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  state.counters["pages"] = sheet.form->GetPageCount();
  state.counters["per_page"] = benchmark::Counter(double(sheet.form->GetPageCount()),
                                                  benchmark::Counter::kIsIterationInvariantRate |
                                                      benchmark::Counter::kInvert);
}
BENCHMARK(BM_PrintPagesToPdf)->Unit(benchmark::kMillisecond);

// The baseline: the same pages drawn at 96 dpi into page-sized bitmaps.
void BM_DrawPagesAt96Dpi(benchmark::State& state) {
  SPrintSheet& sheet = Sheet();
  CViewServices& view = sheet.view;
  view.SetResolution(96, 96);
  const CSize paper(view.ScaleToPixels(2100), view.ScaleToPixels(2970));
  for (auto _ : state) {
    for (int i = 0; i < sheet.form->GetPageCount(); ++i) {
      CImageDC dc(paper.cx, paper.cy);
      CTablePage* page = sheet.form->GetPage(i);
      view.SetCurrentPage(page, 0);
      page->Draw(&view, &dc);
      benchmark::DoNotOptimize(dc.GetPixel(10, 10));
    }
  }
  state.counters["pages"] = sheet.form->GetPageCount();
  state.counters["per_page"] = benchmark::Counter(double(sheet.form->GetPageCount()),
                                                  benchmark::Counter::kIsIterationInvariantRate |
                                                      benchmark::Counter::kInvert);
}
BENCHMARK(BM_DrawPagesAt96Dpi)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  StartPlatform(argc, argv);
  return RunComposedBenchmarks(argc, argv);
}
