// Objects through the clipboard, release build, in one run with their
// baselines: copy (57634) of 1,000 selected mixed objects (lines, shapes,
// text boxes of 50 characters, one 5 x 5 table) against writing their
// archive and rendering their picture alone; paste (57637) of that block
// against reading the archive alone; delete (57632) and its undo of 1,000
// and of 10,000 selected objects, the larger within 12 times the smaller.
// What a round leaves behind (the pasted objects, the history) goes outside
// the timing.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/ViewWindow.h"
#include "bench/WindowBenchMain.h"
#include "graphics/DrawObj.h"
#include "graphics/Line.h"
#include "model/DrawTool.h"
#include "model/ObjectClipboard.h"
#include "model/TablePage.h"
#include "model/UndoManager.h"
#include "model/WorkForm.h"
#include "platform/Clipboard.h"
#include "platform/Dib.h"
#include "table/TableFrame.h"
#include "text/TextFrame.h"
#include "view/ViewCommandIds.h"

namespace {

constexpr CSize kClient(1280, 1000);
constexpr int kMixed = 1000;
constexpr char kFiftyChars[] = "Report text of fifty characters, typed in a box 01";

struct SClipboardBench {
  SClipboardBench() {
    document.NewDocument();
    window.Open(view, document, kClient);
    view.SetCurrentTool(CDrawTool::FindTool(CDrawTool::kSelectTool));
  }

  CTablePage& Page() { return *document.GetWorkForm(0)->GetPage(0); }

  // Lines, shapes and text boxes in turn over the page, with one 5 x 5
  // table among them.
  void PlaceMixed(int count) {
    for (int i = 0; i < count; ++i) {
      const CRect at(50 + i % 40 * 45, 50 + i / 40 % 60 * 45, 250 + i % 40 * 45, 150 + i / 40 % 60 * 45);
      std::unique_ptr<CBasicObj> obj;
      if (i == count / 2) {
        obj = std::make_unique<CTableFrame>(&document, CRect(at.left, at.top, at.left + 500, at.top + 300), 5, 5);
      } else if (i % 3 == 0) {
        obj = std::make_unique<CLine>(&document, at);
      } else if (i % 3 == 1) {
        obj = std::make_unique<CDrawObj>(&document, at);
      } else {
        auto box = std::make_unique<CTextFrame>(&document, at);
        box->SetText(&view, kFiftyChars);
        obj = std::move(box);
      }
      Page().AppendObject(std::move(obj));
    }
  }
  void SelectAll() {
    view.Selection().clear();
    for (const auto& obj : Page().Objects()) view.Selection().push_back(obj.get());
  }
  std::vector<const CBasicObj*> Objects() {
    std::vector<const CBasicObj*> objects;
    for (const auto& obj : Page().Objects()) objects.push_back(obj.get());
    return objects;
  }
  void Command(UINT id) { view.SendMessage(WM_COMMAND, id); }

  CVexelData document;
  CTableView view;
  SViewWindow window;
};

void BM_CopyCommand(benchmark::State& state) {
  SClipboardBench b;
  b.PlaceMixed(kMixed);
  b.SelectAll();
  for (auto _ : state) b.Command(ID_EDIT_COPY);
  state.counters["bytes"] = double(GetClipboardData(VexelObjectClipboardFormat()).value_or("").size());
}

void BM_ArchiveWriteAndRenderBaseline(benchmark::State& state) {
  SClipboardBench b;
  b.PlaceMixed(kMixed);
  const std::vector<const CBasicObj*> objects = b.Objects();
  std::vector<CBasicObj*> selection;
  for (const auto& obj : b.Page().Objects()) selection.push_back(obj.get());
  for (auto _ : state) {
    benchmark::DoNotOptimize(WriteObjectBlock(objects));
    benchmark::DoNotOptimize(b.view.RenderObjectsToBitmap(selection, 100));
  }
}

void BM_PasteCommand(benchmark::State& state) {
  SClipboardBench b;
  b.PlaceMixed(kMixed);
  b.SelectAll();
  b.Command(ID_EDIT_COPY);
  b.Command(ID_EDIT_CLEAR);
  b.view.UndoManager().ClearUndo();
  for (auto _ : state) {
    b.Command(ID_EDIT_PASTE);
    state.PauseTiming();
    b.view.Selection().clear();
    while (!b.Page().Objects().empty()) b.Page().RemoveObject(nullptr, b.Page().Objects().back().get(), true);
    b.view.UndoManager().ClearUndo();
    state.ResumeTiming();
  }
}

void BM_ArchiveReadBaseline(benchmark::State& state) {
  SClipboardBench b;
  b.PlaceMixed(kMixed);
  const std::string block = WriteObjectBlock(b.Objects());
  for (auto _ : state) {
    std::vector<std::unique_ptr<CBasicObj>> read = ReadObjectBlock(&b.view, block);
    state.PauseTiming();
    read.clear();
    state.ResumeTiming();
  }
}

// Arg: how many objects are selected and deleted, then brought back.
void BM_DeleteAndUndo(benchmark::State& state) {
  SClipboardBench b;
  b.PlaceMixed(int(state.range(0)));
  for (auto _ : state) {
    b.SelectAll();
    b.Command(ID_EDIT_CLEAR);
    b.Command(ID_EDIT_UNDO);
    state.PauseTiming();
    b.view.UndoManager().ClearRedo();
    state.ResumeTiming();
  }
  state.counters["objects"] = double(b.Page().Objects().size());
}

BENCHMARK(BM_CopyCommand)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArchiveWriteAndRenderBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasteCommand)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArchiveReadBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteAndUndo)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunWindowedBenchmarks(argc, argv); }
