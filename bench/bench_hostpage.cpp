// The page interface against the work it carries, in the same run: a jump to
// a random page of a 500-page sheet by command index through korvel's host
// library beside the view's own jump with the caret placed, and a page
// exported as a BMP file by command beside the page's bitmap written by hand.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/LinkedHost.h"
#include "bench/WindowBenchMain.h"
#include "hostlib/UnitWnd.h"
#include "model/TablePage.h"
#include "model/WorkForm.h"
#include "platform/Dib.h"
#include "text/TextObj.h"
#include "text/TextTool.h"
#include "view/TableView.h"

namespace {

constexpr int kGetIPage = 26;
constexpr int kSetCurPage = 46;
constexpr int kExportPageImage = 50;
constexpr int kPages = 500;

// A unit on a form of 800 x 600 and its page interface.
struct SHost : SLinkedHost {
  SHost() : SLinkedHost(800, 600) { page = unit.Call(kGetIPage).result; }
  CUnitWnd& Unit() { return *static_cast<CUnitWnd*>(unit.Handle()); }
  CTableView& View() { return *Unit().GetActiveView(); }
  CWorkForm& Sheet() { return *Unit().GetActiveWorkForm(); }
  SHostValue page;
};

SHost& Host() {
  static SHost* host = new SHost;
  return *host;
}

// A sheet of that many pages; each jump goes to a page of a fixed sequence.
SHost& WithPages(int count) {
  SHost& host = Host();
  while (host.Sheet().GetPageCount() < count) host.Sheet().AppendPage(&host.View());
  return host;
}

std::vector<int> JumpTargets() {
  std::mt19937 random(7);
  std::vector<int> targets(1024);
  for (int& t : targets) t = std::uniform_int_distribution<int>(1, kPages)(random);
  return targets;
}

void BM_SetCurPageByIndex(benchmark::State& state) {
  SHost& host = WithPages(kPages);
  const std::vector<int> targets = JumpTargets();
  size_t next = 0;
  for (auto _ : state) {
    std::vector<SHostValue> args{host.page, SHostValue::Int(targets[next++ % targets.size()])};
    benchmark::DoNotOptimize(host.unit.Call(kSetCurPage, args).called);
  }
}
BENCHMARK(BM_SetCurPageByIndex);

// What the command does once it has found its view: the page, the caret at
// the start of its first column, the zoom again, the caret shown.
void BM_ViewPageJumpWithCaret(benchmark::State& state) {
  SHost& host = WithPages(kPages);
  CTableView& view = host.View();
  auto* tool = dynamic_cast<CTextTool*>(view.GetTextTool());
  const std::vector<int> targets = JumpTargets();
  size_t next = 0;
  for (auto _ : state) {
    CTablePage* page = host.Sheet().GetPage(targets[next++ % targets.size()] - 1);
    view.SetCurrentPage(page, 1);
    if (auto* column = dynamic_cast<CTextObj*>(page->GetColumn(0))) {
      tool->SetCaret(&view, ChainPos{column->GetChainId(), {0, 0, 0}});
    }
    view.SetZoom(view.GetZoomMode(), view.GetZoom());
    tool->UpdateCaret(&view);
  }
}
BENCHMARK(BM_ViewPageJumpWithCaret);

// An A4 page with a paragraph of body text on it.
SHost& WithTextPage() {
  SHost& host = Host();
  static const bool typed = [&] {
    auto* tool = dynamic_cast<CTextTool*>(host.View().GetTextTool());
    tool->AppendDocText(&host.View(), std::string(600, 'x'), nullptr, nullptr);
    return true;
  }();
  (void)typed;
  return host;
}

std::string ExportPath() { return "/tmp/bench_hostpage_" + std::to_string(getpid()) + ".bmp"; }

void BM_ExportPageImageByIndex(benchmark::State& state) {
  SHost& host = WithTextPage();
  const std::string path = ExportPath();
  for (auto _ : state) {
    std::vector<SHostValue> args{host.page, SHostValue::Text(path), SHostValue::Int(1), SHostValue::Int(100)};
    benchmark::DoNotOptimize(host.unit.Call(kExportPageImage, args).result.number);
  }
  std::remove(path.c_str());
}
BENCHMARK(BM_ExportPageImageByIndex)->Unit(benchmark::kMillisecond);

void BM_PageBitmapWrittenDirect(benchmark::State& state) {
  SHost& host = WithTextPage();
  const std::string path = ExportPath();
  CTablePage* page = host.Sheet().GetPage(0);
  for (auto _ : state) {
    const std::unique_ptr<CDib> bitmap = page->CreateBitmap(&host.View(), 100, false, false);
    benchmark::DoNotOptimize(bitmap->WriteBmpFile(path, nullptr));
  }
  std::remove(path.c_str());
}
BENCHMARK(BM_PageBitmapWrittenDirect)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunWindowedBenchmarks(argc, argv); }
