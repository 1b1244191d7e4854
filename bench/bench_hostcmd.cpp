// The unit's commands by index through korvel's host library, each beside
// its baseline in the same run: text inserted at the end of a body text of
// 100,000 characters beside the same call on one of 10,000 (the cost of a
// call must not grow with the text), and the document of 5 MB read back as
// bytes (GetFileBin: a save into the private folder and the file's bytes
// through host memory) beside the frame's own save of it to a file.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "bench/LinkedHost.h"
#include "bench/WindowBenchMain.h"
#include "graphics/Image.h"
#include "graphics/PictureImport.h"
#include "hostlib/UnitWnd.h"
#include "model/BasicObj.h"
#include "model/TablePage.h"
#include "model/VexelData.h"
#include "model/WorkForm.h"
#include "text/TextTool.h"
#include "view/OFrame.h"
#include "view/TableView.h"

namespace {

constexpr int kInsertText = 216;
constexpr int kGetFileBin = 7;
constexpr int kAtEnd = 1;

std::string TempPath(const std::string& name) {
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir != nullptr ? dir : "/tmp") + "/vexel_bench_hostcmd_" + name;
}

SLinkedHost& Host() {
  static SLinkedHost* host = new SLinkedHost(800, 600);
  return *host;
}

CUnitWnd& Unit() { return *static_cast<CUnitWnd*>(Host().unit.Handle()); }

// The unit's document made anew for each kind of document a benchmark
// needs, and kept while the same kind is asked for again.
void Prepare(const std::string& kind, const std::function<void(CUnitWnd&)>& make) {
  static std::string current;
  if (current == kind) return;
  current = kind;
  Unit().GetDocData()->SetModified(0);
  Unit().NewFile();
  make(Unit());
}

// A body text of that many characters, in paragraphs of 100.
void PrepareText(int characters) {
  Prepare("text " + std::to_string(characters), [characters](CUnitWnd& unit) {
    std::string paragraph(99, 'a');
    paragraph += '\n';
    std::string text;
    for (int i = 0; i < characters / 100; ++i) text += paragraph;
    unit.InsertText(std::string(), false, CUnitWnd::kAtEnd, text);
  });
}

void BM_InsertTextAtTheEnd(benchmark::State& state) {
  PrepareText(int(state.range(0)));
  state.counters["characters"] = double(CTextTool::GetDocCharCount(Unit().GetActiveView()));
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        Host().unit.Call(kInsertText, {SHostValue::None(), SHostValue::Int(kAtEnd), SHostValue::Text("x")}).called);
  }
}
BENCHMARK(BM_InsertTextAtTheEnd)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// A 24-bit bitmap file of about 5 MB.
std::string LargeBitmapFile() {
  constexpr int kWidth = 1400;
  constexpr int kHeight = 1250;
  constexpr int kStride = kWidth * 3;
  const uint32_t pixels = uint32_t(kStride) * kHeight;
  const uint32_t size = 54 + pixels;
  std::string bytes(size, '\0');
  auto put = [&](size_t at, uint32_t value, int count) {
    for (int i = 0; i < count; ++i) bytes[at + size_t(i)] = char((value >> (8 * i)) & 0xFF);
  };
  bytes[0] = 'B';
  bytes[1] = 'M';
  put(2, size, 4);
  put(10, 54, 4);
  put(14, 40, 4);
  put(18, kWidth, 4);
  put(22, kHeight, 4);
  put(26, 1, 2);
  put(28, 24, 2);
  put(34, pixels, 4);
  // Noise, so that nothing on the way can make it smaller.
  uint32_t seed = 12345;
  for (size_t i = 54; i < bytes.size(); ++i) {
    seed = seed * 1103515245 + 12345;
    bytes[i] = char(seed >> 24);
  }
  const std::string path = TempPath("picture.bmp");
  std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
  return path;
}

// A document holding a picture of about 5 MB.
void PreparePicture() {
  Prepare("picture", [](CUnitWnd& unit) {
    CTableView* view = unit.GetActiveView();
    const std::string file = LargeBitmapFile();
    std::unique_ptr<CImage> picture = PictureImport::CreateImageFromFile(file);
    std::remove(file.c_str());
    if (view != nullptr && picture != nullptr)
      view->GetCurrentWorkForm()->GetPage(0)->AddObject(view, std::move(picture), false);
  });
}

void BM_GetFileBinOf5MB(benchmark::State& state) {
  PreparePicture();
  size_t bytes = 0;
  for (auto _ : state) bytes = Host().unit.Call(kGetFileBin).result.bytes.size();
  state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_GetFileBinOf5MB)->Unit(benchmark::kMillisecond);

void BM_FrameSaveOf5MB(benchmark::State& state) {
  PreparePicture();
  const std::string path = TempPath("saved.kdc");
  for (auto _ : state) benchmark::DoNotOptimize(Unit().GetFrame()->SaveDocument(path));
  std::remove(path.c_str());
}
BENCHMARK(BM_FrameSaveOf5MB)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunWindowedBenchmarks(argc, argv); }
