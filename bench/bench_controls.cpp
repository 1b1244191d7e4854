// The colour popup's speed: from the click to its first painted frame against
// painting it straight into an image, and a move to the next box against a
// full repaint.

#include <benchmark/benchmark.h>

#include "bench/WindowBenchMain.h"
#include "dialogs/controls/ColourPicker.h"
#include "platform/Dialog.h"
#include "platform/ImageDC.h"
#include "platform/MessageLoop.h"
#include "platform/WinMessages.h"

namespace {

constexpr int kPicker = 1167;

// A dialog with the picker as its one control. The class name in the template has to agree with
// the type that the benchmarks ask for under the same id.
SDialogTemplate PickerTemplate() {
  SDialogTemplate t;
  t.name = "BENCH_IDD_PICKER";
  t.size = CSize(120, 40);
  t.controls = {DlgCustom(kPicker, "vexel_CColourPicker", "", DlgRect(10, 10, 50, 14))};
  return t;
}

void BM_PopupPaintedIntoAnImage(benchmark::State& state) {
  const CColourPickerPopup popup(RGB(255, 0, 0), "Auto", "More...");
  const CSize size = popup.Size();
  // The popup is made once and never opened; making the image is timed together with the drawing.
  for (auto _ : state) {
    CImageDC dc(size.cx, size.cy);
    popup.Draw(dc);
    benchmark::DoNotOptimize(dc.GetPixel(1, 1));
  }
}
BENCHMARK(BM_PopupPaintedIntoAnImage);

void BM_ClickToTheFirstPaintedPopup(benchmark::State& state) {
  CDialog dialog(PickerTemplate());
  dialog.BeginModal();
  auto* picker = dialog.GetDlgControlAs<vexel_CColourPicker>(kPicker);
  picker->SetDefaultText("Auto");
  picker->SetCustomText("More...");
  for (auto _ : state) {
    picker->DropDown();
    // The pending messages are run inside the timing, so that the frame's painting counts before
    // its pixel is read.
    CMessageLoop::Get().RunPending();
    benchmark::DoNotOptimize(picker->GetPopup()->GetImage().GetPixel(1, 1));
    state.PauseTiming();
    picker->GetPopup()->SendMessage(WM_CANCELMODE);
    // The messages left by the closing are run while the clock is stopped; otherwise they would be
    // counted in the next opening.
    CMessageLoop::Get().RunPending();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ClickToTheFirstPaintedPopup);

// Keeps a popup open for the length of a benchmark, with its first messages already run, so that
// the opening stays outside the timing. The destructor cancels the popup while the dialog and its
// picker still exist, since members go only after the destructor's body.
class COpenPopup {
 public:
  COpenPopup() : m_dialog(PickerTemplate()) {
    m_dialog.BeginModal();
    m_picker = m_dialog.GetDlgControlAs<vexel_CColourPicker>(kPicker);
    m_picker->DropDown();
    CMessageLoop::Get().RunPending();
  }
  ~COpenPopup() { Popup().SendMessage(WM_CANCELMODE); }
  CColourPickerPopup& Popup() { return static_cast<CColourPickerPopup&>(*m_picker->GetPopup()); }

 private:
  CDialog m_dialog;
  vexel_CColourPicker* m_picker;
};

void BM_MoveToTheNextBox(benchmark::State& state) {
  COpenPopup open;
  CColourPickerPopup& popup = open.Popup();
  // The two points are worked out beforehand, leaving only the moves and their painting in the
  // loop.
  const LPARAM boxes[2] = {LParamFromPoint(popup.EntryRect(9).CenterPoint()),
                           LParamFromPoint(popup.EntryRect(10).CenterPoint())};
  int next = 0;
  for (auto _ : state) {
    popup.SendMessage(WM_MOUSEMOVE, 0, boxes[next]);
    // Switches between boxes 9 and 10, so that no move lands on the box of the move before.
    next ^= 1;
    CMessageLoop::Get().RunPending();
  }
}
BENCHMARK(BM_MoveToTheNextBox);

void BM_FullRepaintOfTheOpenPopup(benchmark::State& state) {
  COpenPopup open;
  CColourPickerPopup& popup = open.Popup();
  for (auto _ : state) {
    // Marks the whole popup for painting, the measure for the moves above, which go through the
    // same message loop.
    popup.Invalidate(false);
    CMessageLoop::Get().RunPending();
  }
}
BENCHMARK(BM_FullRepaintOfTheOpenPopup);

}  // namespace

int main(int argc, char** argv) { return RunWindowedBenchmarks(argc, argv); }
