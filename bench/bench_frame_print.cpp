// Printing a sheet of 50 or 250 text pages to PDF through the view's print
// loop, against drawing the same pages into 96 dpi page bitmaps. The file's
// fonts are embedded once for the document, so the longer text shows what a
// page costs beyond them.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>

#include "bench/BenchBodyText.h"
#include "bench/BenchMain.h"
#include "model/TablePage.h"
#include "platform/Application.h"
#include "platform/ImageDC.h"
#include "platform/PrintInfo.h"
#include "platform/PrinterDC.h"
#include "view/TableView.h"

namespace {

struct SPrintSheet {
  explicit SPrintSheet(int wantedPages) {
    // About 1,900 characters fill a two-column page; the rest is cut off.
    tool = OpenBodyText(document, view, form, MakeBodyText(size_t(wantedPages) * 2000));
    while (form->GetPageCount() > wantedPages) form->RemovePage(form->GetPage(form->GetPageCount() - 1));
  }
  CVexelData document;
  CTableView view;
  std::unique_ptr<CWorkForm> form;
  CTextTool* tool = nullptr;
};

SPrintSheet& Sheet(int wantedPages) {
  static std::map<int, std::unique_ptr<SPrintSheet>> sheets;
  std::unique_ptr<SPrintSheet>& sheet = sheets[wantedPages];
  if (!sheet) sheet = std::make_unique<SPrintSheet>(wantedPages);
  return *sheet;
}

std::string PdfPath() {
  return (std::filesystem::temp_directory_path() / ("vexel_bench_print_" + std::to_string(getpid()) + ".pdf"))
      .string();
}

void BM_PrintPagesToPdf(benchmark::State& state) {
  SPrintSheet& sheet = Sheet(int(state.range(0)));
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
BENCHMARK(BM_PrintPagesToPdf)->Arg(50)->Arg(250)->Unit(benchmark::kMillisecond);

// The baseline: the same pages drawn at 96 dpi into page-sized bitmaps.
void BM_DrawPagesAt96Dpi(benchmark::State& state) {
  SPrintSheet& sheet = Sheet(int(state.range(0)));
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
BENCHMARK(BM_DrawPagesAt96Dpi)->Arg(50)->Arg(250)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  StartPlatform(argc, argv);
  return RunComposedBenchmarks(argc, argv);
}
