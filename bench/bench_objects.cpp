// Graphic objects as users feel them: an A4 page of 100 groups of five lines,
// 100 locked buttons of every shape and 100 filled preset shapes of 20-point
// outlines, painted at 100 % and 96 dpi into an image; and the 100 groups
// against the same 500 lines placed on the page one by one, in the same run.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/BenchMain.h"
#include "graphics/Button.h"
#include "graphics/DrawObj.h"
#include "graphics/GroupObj.h"
#include "graphics/Line.h"
#include "model/ViewServices.h"
#include "platform/ImageDC.h"

namespace {

// A4 in 0.1 mm and in pixels at 96 dpi.
constexpr int kPageWidth = 2100;
constexpr int kPageHeight = 2970;
constexpr int kPageWidthPx = 794;
constexpr int kPageHeightPx = 1123;
constexpr int kObjectsEach = 100;
constexpr int kLinesPerGroup = 5;
constexpr int kOutlinePoints = 20;
constexpr int kButtonShapes = 8;
constexpr int kCell = 200;

// A cell of a 10 x 10 grid over the page, one per object of a kind.
CRect Cell(int index, int inset) {
  const int column = index % 10;
  const int row = index / 10;
  const int left = column * kPageWidth / 10;
  const int top = row * kPageHeight / 10;
  return {left + inset, top + inset, left + kCell - inset, top + kCell - inset};
}

std::vector<std::unique_ptr<CBasicObj>> LinesIn(const CRect& cell) {
  std::vector<std::unique_ptr<CBasicObj>> lines;
  for (int i = 0; i < kLinesPerGroup; ++i) {
    const int y = cell.top + i * cell.Height() / kLinesPerGroup;
    lines.push_back(std::make_unique<CLine>(nullptr, CRect(cell.left, y, cell.right, cell.bottom - i * 10)));
  }
  return lines;
}

struct SPage {
  SPage() {
    for (int i = 0; i < kObjectsEach; ++i) {
      auto group = std::make_unique<CGroupObj>();
      group->AddObjects(nullptr, LinesIn(Cell(i, 10)));
      groups.push_back(std::move(group));
      for (auto& line : LinesIn(Cell(i, 10))) lines.push_back(std::move(line));

      auto button = std::make_unique<TButton>(nullptr, Cell(i, 40));
      button->SetShape(i % kButtonShapes);
      button->SetLock(1);
      buttons.push_back(std::move(button));

      auto shape = std::make_unique<CDrawObj>(nullptr, Cell(i, 60));
      shape->SetShapeType(37);  // drawn as one closed polygon
      shape->SetNoFill(nullptr, 0);
      shape->SetFillColor(nullptr, RGB(200, 220, 255));
      std::vector<CFloatPoint> outline;
      for (int k = 0; k < kOutlinePoints; ++k) {
        const double a = 6.28318 * k / kOutlinePoints;
        const float r = k % 2 == 0 ? 40.0f : 20.0f;
        outline.push_back({float(40 + r * std::cos(a)), float(40 + r * std::sin(a))});
      }
      shape->SetPoints(outline);
      shapes.push_back(std::move(shape));
    }
  }
  std::vector<std::unique_ptr<CBasicObj>> groups;
  std::vector<std::unique_ptr<CBasicObj>> lines;
  std::vector<std::unique_ptr<CBasicObj>> buttons;
  std::vector<std::unique_ptr<CBasicObj>> shapes;
};

SPage& Page() {
  static SPage page;
  return page;
}

void Paint(benchmark::State& state, std::initializer_list<const std::vector<std::unique_ptr<CBasicObj>>*> kinds) {
  CViewServices view;
  CImageDC dc(kPageWidthPx, kPageHeightPx);
  for (auto _ : state) {
    for (const auto* objects : kinds)
      for (const auto& obj : *objects) obj->Draw(&view, &dc);
    benchmark::ClobberMemory();
  }
}

void BM_PageOfGroupsButtonsAndShapes(benchmark::State& state) {
  Paint(state, {&Page().groups, &Page().buttons, &Page().shapes});
}
BENCHMARK(BM_PageOfGroupsButtonsAndShapes)->Unit(benchmark::kMillisecond);

void BM_HundredGroupsOfFiveLines(benchmark::State& state) { Paint(state, {&Page().groups}); }
BENCHMARK(BM_HundredGroupsOfFiveLines)->Unit(benchmark::kMicrosecond);

// The baseline: the same lines, each on the page by itself.
void BM_FiveHundredLinesUngrouped(benchmark::State& state) { Paint(state, {&Page().lines}); }
BENCHMARK(BM_FiveHundredLinesUngrouped)->Unit(benchmark::kMicrosecond);

void BM_HundredButtons(benchmark::State& state) { Paint(state, {&Page().buttons}); }
BENCHMARK(BM_HundredButtons)->Unit(benchmark::kMicrosecond);

void BM_HundredPresetShapes(benchmark::State& state) { Paint(state, {&Page().shapes}); }
BENCHMARK(BM_HundredPresetShapes)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return RunComposedBenchmarks(argc, argv); }
