// The cell sheet's font page applied to every cell of a 1,000 x 10 table,
// as OK on that page applies it (one undo record of copies of all cells,
// nine character settings), against the bold command over the same cells
// in the same run: the sheet may cost at most about 1.5 times as much.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/BenchMain.h"
#include "bench/BenchTables.h"
#include "dialogs/CellFontPage.h"
#include "dialogs/CellProSheet.h"
#include "model/TablePage.h"
#include "model/VexelData.h"
#include "model/ViewServices.h"
#include "model/WorkForm.h"
#include "platform/Application.h"
#include "platform/Dialog.h"
#include "platform/UiRunner.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"

namespace {

constexpr int kRows = 1000;
constexpr int kFontPage = 1;
constexpr int kBold = 700;
constexpr int kNormal = 400;
// The effects list: regular and bold.
constexpr int kRegularEffect = 0;
constexpr int kBoldEffect = 2;

// The user of the cell sheet: turns to the font page, picks the effect and
// presses OK.
class CFontPageUser final : public UiRunner {
 public:
  CFontPageUser() : m_pPrevious(SetUiRunner(this)) {}
  ~CFontPageUser() override { SetUiRunner(m_pPrevious); }
  CFontPageUser(const CFontPageUser&) = delete;
  CFontPageUser& operator=(const CFontPageUser&) = delete;

  int ShowMessage(const std::string&, const std::string&, unsigned) override { return IDOK; }
  int RunModal(CDialog& dialog) override {
    dialog.BeginModal();
    dialog.UserClick(CCellProSheet::TabButton(kFontPage));
    dialog.UserSelect(CCellProSheet::PageControl(kFontPage, CCellFontPage::kEffectsList), effect);
    dialog.UserClick(IDOK);
    return dialog.GetModalResult();
  }
  int effect = kBoldEffect;

 private:
  UiRunner* m_pPrevious;
};

struct STableDocument : SBenchTableDocument {
  STableDocument()
      : SBenchTableDocument([](CVexelData& document, CViewServices&) { return MakeBenchTable(&document, kRows, true); }) {
    table->Activate(&view);
    table->SetCurrentCell(&view, table->GetCell(0, 0));
    table->SelectAllCells(&view);
  }
};

void BM_BoldOverAllCells(benchmark::State& state) {
  STableDocument doc;
  int weight = kBold;
  for (auto _ : state) {
    doc.table->SetFontWeight(&doc.view, weight);
    weight = weight == kBold ? kNormal : kBold;
    state.PauseTiming();
    doc.view.UndoManager().ClearUndo();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kRows * kBenchTableCols);
}
BENCHMARK(BM_BoldOverAllCells)->Unit(benchmark::kMillisecond);

void BM_FontPageOverAllCells(benchmark::State& state) {
  STableDocument doc;
  CFontPageUser user;
  for (auto _ : state) {
    doc.table->ShowCellProperties(&doc.view);
    user.effect = user.effect == kBoldEffect ? kRegularEffect : kBoldEffect;
    state.PauseTiming();
    doc.view.UndoManager().ClearUndo();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kRows * kBenchTableCols);
}
BENCHMARK(BM_FontPageOverAllCells)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  StartPlatform(argc, argv);
  return RunComposedBenchmarks(argc, argv);
}
