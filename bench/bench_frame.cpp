// The frame as users feel it, each beside its baseline in the same run:
// opening a document of 500 pages until its view has painted, against the
// model's own load of the same bytes; saving it through the frame, against a
// plain write, fsync and rename of the same serialized bytes; and a mouse
// move over the view with both rulers following, against one repaint of a
// ruler.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "bench/WindowBenchMain.h"
#include "model/TablePage.h"
#include "model/VexelData.h"
#include "platform/Archive.h"
#include "platform/File.h"
#include "platform/MessageLoop.h"
#include "view/OFrame.h"
#include "view/TableView.h"

namespace {

constexpr int kPages = 500;

std::string TempPath(const char* name) {
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir != nullptr ? dir : "/tmp") + "/vexel_bench_frame_" + name;
}

std::vector<uint8_t> Serialized(CVexelData& doc) {
  CArchive ar(CArchive::store);
  doc.Serialize(ar, "", false);
  return ar.TakeBytes();
}

// One sheet of 500 empty pages, saved once for the opening benchmarks.
const std::string& LargeDocumentFile() {
  static const std::string path = [] {
    CVexelData doc;
    doc.NewDocument();
    CWorkForm* sheet = doc.GetWorkForm(0);
    while (sheet->GetPageCount() < kPages) sheet->AddPage(std::make_unique<CTablePage>(&doc, CRect()));
    const std::string file = TempPath("500.kdc");
    WriteFileAtomically(file, Serialized(doc));
    return file;
  }();
  return path;
}

// The window unit's place: a top-level window holding the frame.
struct SFrameOnScreen {
  SFrameOnScreen() {
    unit.Create(WS_VISIBLE, CRect(0, 0, 1000, 800), nullptr, 0);
    frame.CreateInParent(&unit, CRect(0, 0, 1000, 800), 1);
    CMessageLoop::Get().RunPending();
  }
  ~SFrameOnScreen() { unit.DestroyWindow(); }
  CWnd unit;
  COFrame frame;
};

void BM_ModelLoad500Pages(benchmark::State& state) {
  const std::string& path = LargeDocumentFile();
  for (auto _ : state) {
    const std::vector<uint8_t> bytes = ReadFileBytes(path);
    CVexelData doc;
    CArchive ar(bytes);
    ar.m_pDocument = &doc;
    benchmark::DoNotOptimize(doc.Serialize(ar, "", false));
  }
}
BENCHMARK(BM_ModelLoad500Pages)->Unit(benchmark::kMillisecond);

void BM_FrameOpen500PagesToFirstPaint(benchmark::State& state) {
  const std::string& path = LargeDocumentFile();
  SFrameOnScreen screen;
  for (auto _ : state) {
    screen.frame.OpenDocument(path, "", false, false);
    CMessageLoop::Get().RunPending();
    benchmark::DoNotOptimize(screen.frame.GetActiveTableView()->GetImage());
  }
}
BENCHMARK(BM_FrameOpen500PagesToFirstPaint)->Unit(benchmark::kMillisecond);

void BM_PlainWriteFsyncRename500Pages(benchmark::State& state) {
  CVexelData doc;
  doc.NewDocument();
  CWorkForm* sheet = doc.GetWorkForm(0);
  while (sheet->GetPageCount() < kPages) sheet->AddPage(std::make_unique<CTablePage>(&doc, CRect()));
  const std::string path = TempPath("plain.kdc");
  const std::string temp = path + ".tmp";
  for (auto _ : state) {
    const std::vector<uint8_t> bytes = Serialized(doc);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != ssize_t(bytes.size()) || ::fsync(fd) != 0) {
      state.SkipWithError("write failed");
      break;
    }
    ::close(fd);
    ::rename(temp.c_str(), path.c_str());
  }
  std::remove(path.c_str());
}
BENCHMARK(BM_PlainWriteFsyncRename500Pages)->Unit(benchmark::kMillisecond);

void BM_FrameSave500Pages(benchmark::State& state) {
  SFrameOnScreen screen;
  screen.frame.OpenDocument(LargeDocumentFile(), "", false, false);
  const std::string path = TempPath("saved.kdc");
  for (auto _ : state) benchmark::DoNotOptimize(screen.frame.SaveDocument(path));
  std::remove(path.c_str());
}
BENCHMARK(BM_FrameSave500Pages)->Unit(benchmark::kMillisecond);

void BM_RulerRepaint(benchmark::State& state) {
  SFrameOnScreen screen;
  CRulerBar& ruler = screen.frame.HorRuler();
  for (auto _ : state) {
    ruler.Invalidate(true);
    ruler.UpdateWindow();
  }
}
BENCHMARK(BM_RulerRepaint)->Unit(benchmark::kMicrosecond);

void BM_MouseMoveWithBothRulers(benchmark::State& state) {
  SFrameOnScreen screen;
  CTableView& view = *screen.frame.GetActiveTableView();
  int x = 100;
  for (auto _ : state) {
    x = x == 400 ? 100 : x + 1;
    view.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(x, 200));
  }
}
BENCHMARK(BM_MouseMoveWithBothRulers)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  const int result = RunWindowedBenchmarks(argc, argv);
  std::remove(LargeDocumentFile().c_str());
  return result;
}
