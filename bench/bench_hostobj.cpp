// The object interface through korvel's host library against the work it
// hands on, in the same run: selecting one of 5,000 named objects by name
// beside the sheet's lookup and the view's selection called directly, and a
// bar chart of 12 groups by 4 series made from a value list beside the same
// chart and plot built directly.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/LinkedHost.h"
#include "bench/WindowBenchMain.h"
#include "chart/Axis.h"
#include "chart/TableChart.h"
#include "graphics/Rectangle.h"
#include "hostlib/UnitWnd.h"
#include "model/TablePage.h"
#include "model/WorkForm.h"
#include "platform/StringTable.h"
#include "view/TableView.h"

namespace {

constexpr int kGetIObject = 70;
constexpr int kSelectObj = 122;
constexpr int kInsertChart = 255;
constexpr int kNamedObjects = 5000;
constexpr int kGroups = 12;
constexpr int kSeries = 4;
// The numbered legend's text, as the command labels its series.
constexpr int kSeriesText = 41585;

// The linked host with a page of named rectangles.
struct SHost : SLinkedHost {
  SHost() {
    object = unit.Call(kGetIObject).result;
    CTablePage* page = View()->GetCurrentPage();
    for (int i = 0; i < kNamedObjects; ++i) {
      auto rectangle = std::make_unique<CRectangle>(nullptr, i % 100 * 10, i / 100 * 10, i % 100 * 10 + 8,
                                                    i / 100 * 10 + 8);
      rectangle->SetFieldName("obj" + std::to_string(i));
      page->AppendObject(std::move(rectangle));
    }
  }
  CUnitWnd* Unit() const { return static_cast<CUnitWnd*>(unit.Handle()); }
  CTableView* View() const { return Unit()->GetActiveView(); }

  SHostValue object;
};

SHost& Host() {
  static SHost* host = new SHost;
  return *host;
}

// The last name: the lookup walks the whole page.
const std::string kLastName = "obj" + std::to_string(kNamedObjects - 1);

void BM_SelectObjByName(benchmark::State& state) {
  SHost& host = Host();
  std::vector<SHostValue> args = {host.object, SHostValue::Text(kLastName)};
  for (auto _ : state) benchmark::DoNotOptimize(host.unit.Call(kSelectObj, args).called);
  benchmark::DoNotOptimize(host.View()->Selection().size());
}
BENCHMARK(BM_SelectObjByName);

void BM_FindNamedObjectAndSelectDirect(benchmark::State& state) {
  CTableView* view = Host().View();
  for (auto _ : state) {
    CBasicObj* obj = view->GetCurrentWorkForm()->FindNamedObject(kLastName);
    view->Select(obj, true);
    benchmark::DoNotOptimize(obj);
  }
}
BENCHMARK(BM_FindNamedObjectAndSelectDirect);

struct SChartList {
  std::string values = "|";
  std::vector<std::string> labels;
  std::vector<double> numbers;
  SChartList() {
    for (int g = 0; g < kGroups; ++g) labels.push_back("m" + std::to_string(g + 1));
    for (int i = 0; i < kGroups * kSeries; ++i) numbers.push_back(i % 17 + 1);
    for (const std::string& label : labels) values += label + "|";
    for (double n : numbers) values += std::to_string(int(n)) + "|";
  }
};

const SChartList& ChartList() {
  static const SChartList list;
  return list;
}

// Each chart leaves the page again, in both loops alike.
void RemoveTop(CTableView& view) {
  CTablePage* page = view.GetCurrentPage();
  page->RemoveObject(&view, page->Objects().back().get(), true);
}

void BM_InsertChartByIndex(benchmark::State& state) {
  SHost& host = Host();
  const SChartList& list = ChartList();
  std::vector<SHostValue> args = {host.object,           SHostValue::Double(10.0),  SHostValue::Double(20.0),
                                  SHostValue::Text("c"), SHostValue::Text(list.values), SHostValue::Int(kGroups),
                                  SHostValue::Text("t"), SHostValue::Int(kChartColumn), SHostValue::Text("")};
  for (auto _ : state) {
    benchmark::DoNotOptimize(host.unit.Call(kInsertChart, args).result.number);
    RemoveTop(*host.View());
  }
}
BENCHMARK(BM_InsertChartByIndex);

void BM_BuildChartDirect(benchmark::State& state) {
  CTableView& view = *Host().View();
  const SChartList& list = ChartList();
  for (auto _ : state) {
    auto chart = std::make_unique<CTableChart>(view.GetDocData(), CRect(100, 200, 1100, 750), nullptr);
    chart->SetFieldName("c");
    auto plot = std::make_unique<CAxis>(view.GetDocData(), CRect(50, 150, 750, 500), chart.get());
    plot->SetChartType(kChartColumn);
    CAxis* axis = plot.get();
    chart->AddChild(std::move(plot));
    for (const std::string& label : list.labels) axis->AppendCategoryLabel(label);
    for (size_t i = 0; i < list.numbers.size(); ++i) axis->AddBar(&view, int(i) / kGroups, "#", list.numbers[i]);
    axis->RecalcLayout(&view);
    chart->AddTitle(&view, "t");
    chart->AddLegend(&view, kSeries - 1, LoadStringRes(kSeriesText));
    view.GetCurrentPage()->AddObject(&view, std::move(chart), false);
    RemoveTop(view);
  }
}
BENCHMARK(BM_BuildChartDirect);

}  // namespace

int main(int argc, char** argv) { return RunWindowedBenchmarks(argc, argv); }
