// Painting a page of drawing objects: 500 lines, arrows, polylines, curves,
// rectangles, predefined shapes, circles and polygons of 10 to 40 mm on an A4
// page at 100 % and 96 dpi, half of them filled, a tenth hatched, in every line
// style, painted into an image. The baseline fills and frames the same 500
// bounding rectangles with the same brushes and pens. Hit testing is the
// page's object-at-point search over the same page, for 1,000 random clicks.

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "base/StyledLines.h"
#include "bench/BenchMain.h"
#include "graphics/ArrowLine.h"
#include "graphics/Circle.h"
#include "graphics/DrawRect.h"
#include "graphics/OutCirPoly.h"
#include "graphics/PolyLine.h"
#include "graphics/Rectangle.h"
#include "model/TablePage.h"
#include "model/VexelData.h"
#include "model/ViewServices.h"
#include "platform/DC.h"
#include "platform/ImageDC.h"

namespace {

// Builds one page of mixed shapes and times three things: drawing it, drawing plain rectangles in
// its place, and finding the object under a click. Page() makes the page on first use and hands
// the same one to each benchmark, outside the timed loops. As each shape is made, its bounding
// rectangle, pen and brush are stored beside it, and the baseline replays these without touching
// the objects. Fixed random seeds repeat the layout from run to run.
constexpr int kShapes = 500;
constexpr int kPageWidth = 2100;  // 0.1 mm
constexpr int kPageHeight = 2970;
constexpr int kPageWidthPx = 794;
constexpr int kPageHeightPx = 1123;
constexpr int kClicks = 1000;
// Seven styles run against the eight cases of MakeShape; 7 and 8 share no factor, so every case
// meets every style within 56 shapes.
constexpr int kStyles[] = {0, 1, 2, 3, 4, 100, 101};

// The three vectors run in parallel: entry i of each belongs to shape i, with bounds in pixels.
// document stands before page because page is constructed with its address.
struct SPage {
  CVexelData document;
  CViewServices view;
  CTablePage page{&document, CRect(0, 0, kPageWidth, kPageHeight)};
  std::vector<CRect> bounds;
  std::vector<CPen> pens;
  std::vector<CBrush> brushes;
};

// i / 8 counts the rounds through the cases, so variants change from round to round. For i = 21,
// 21 % 8 = 5 makes a circle, and as 3 divides 21 it also gets angles, with 2 % 3 = 2 as the last
// argument.
std::unique_ptr<CBasicObj> MakeShape(int i, const CRect& r) {
  const CPoint c = r.CenterPoint();
  switch (i % 8) {
    case 0: {
      auto line = std::make_unique<CArrowLine>(nullptr, r);
      line->SetStartArrow(i % 10);
      line->SetEndArrow((i / 10) % 10);
      return line;
    }
    case 1: {
      auto poly = std::make_unique<CPolyLine>(nullptr, CRect());
      poly->SetVariant((i / 8) % 4);
      // Multiplying before dividing brings the last point exactly to r.right: a width of 103 gives
      // offsets 0, 20, 41, 61, 82 and 103.
      for (int k = 0; k < 6; ++k)
        poly->AddPoint({r.left + k * r.Width() / 5, k % 2 == 0 ? r.top : r.bottom}, nullptr);
      return poly;
    }
    case 2: return std::make_unique<CRectangle>(nullptr, r.left, r.top, r.right, r.bottom);
    case 3:
    case 4: {
      auto shape = std::make_unique<CDrawRect>(nullptr, r.left, r.top, r.right, r.bottom);
      shape->SetShape((i / 8) % 11);
      return shape;
    }
    case 5: {
      // The radius follows the width alone, so a circle can leave r: 400 wide and 100 high at y =
      // 0, it reaches up to y = -150.
      auto circle = std::make_unique<CCircle>(nullptr, c.x, c.y, r.Width() / 2);
      if (i % 3 == 0) circle->SetAngles(30, 300, (i / 8) % 3);
      return circle;
    }
    default: return std::make_unique<COutCirPoly>(nullptr, c.x, c.y, r.Width() / 2, 3 + i % 7, float(i % 90));
  }
}

SPage& Page() {
  static SPage* page = [] {
    auto* p = new SPage;
    std::mt19937 random(32);
    std::uniform_int_distribution<int> size(100, 400);
    for (int i = 0; i < kShapes; ++i) {
      const int w = size(random), h = size(random);
      // The upper limit shrinks by the shape's size to keep r on the page: a width of 400 allows x
      // up to 1700.
      const int x = std::uniform_int_distribution<int>(0, kPageWidth - w)(random);
      const int y = std::uniform_int_distribution<int>(0, kPageHeight - h)(random);
      const CRect r(x, y, x + w, y + h);
      std::unique_ptr<CBasicObj> obj = MakeShape(i, r);
      const int style = kStyles[i % std::size(kStyles)];
      obj->SetLineStyle(nullptr, style, 0);
      obj->SetLineColor(nullptr, RGB(i % 200, 40, 120), 0);
      // Multiples of 10 are even, so each hatched shape is also a filled one.
      const bool filled = i % 2 == 0, hatched = i % 10 == 0;
      if (filled) {
        obj->SetNoFill(nullptr, 0);
        obj->SetFillColor(nullptr, RGB(200, 230, i % 255));
      }
      if (hatched) {
        obj->SetHatchStyle(nullptr, HS_DIAGCROSS);
        obj->SetHatchColor(nullptr, RGB(0, 0, 160));
      }
      // Taken from the finished object, since r need not match what the shape covers.
      CRect bound = obj->GetBoundRect();
      bound.NormalizeRect();
      p->bounds.push_back(p->view.RectToPixels(bound));
      p->pens.push_back(MakeStylePen(&p->view, style, obj->GetLineWidth(0), obj->GetLineColor(0)));
      p->brushes.push_back(hatched ? CBrush(HS_DIAGCROSS, RGB(0, 0, 160))
                                   : (filled ? CBrush(RGB(200, 230, i % 255)) : CBrush::Null()));
      p->page.AppendObject(std::move(obj));
    }
    return p;
  }();
  return *page;
}

void BM_PaintShapes(benchmark::State& state) {
  SPage& p = Page();
  CImageDC dc(kPageWidthPx, kPageHeightPx);
  for (auto _ : state) {
    p.page.Draw(&p.view, &dc);
    // Keeps the compiler from dropping or putting off the memory writes of the painting.
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PaintShapes)->Unit(benchmark::kMillisecond);

void BM_PaintBoundingRectsBaseline(benchmark::State& state) {
  SPage& p = Page();
  CImageDC dc(kPageWidthPx, kPageHeightPx);
  for (auto _ : state) {
    for (size_t i = 0; i < p.bounds.size(); ++i) {
      const CPen oldPen = dc.SelectObject(p.pens[i]);
      const CBrush oldBrush = dc.SelectObject(p.brushes[i]);
      dc.Rectangle(p.bounds[i]);
      // Restored in reverse order, so the next rectangle starts from the original brush and pen.
      dc.SelectObject(oldBrush);
      dc.SelectObject(oldPen);
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PaintBoundingRectsBaseline)->Unit(benchmark::kMillisecond);

void BM_ObjectAtClick(benchmark::State& state) {
  SPage& p = Page();
  std::mt19937 random(7);
  std::vector<CPoint> clicks;
  // Clicks are drawn before timing starts, in the page's 0.1 mm units rather than pixels.
  for (int i = 0; i < kClicks; ++i)
    clicks.emplace_back(std::uniform_int_distribution<int>(0, kPageWidth)(random),
                        std::uniform_int_distribution<int>(0, kPageHeight)(random));
  for (auto _ : state) {
    for (const CPoint& click : clicks) benchmark::DoNotOptimize(p.page.ObjectAt(&p.view, click));
  }
  state.SetItemsProcessed(state.iterations() * kClicks);
}
BENCHMARK(BM_ObjectAtClick)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunComposedBenchmarks(argc, argv); }
