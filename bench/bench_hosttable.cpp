// The table interface by name against the work it carries, in the same run:
// the report application's fill of its base template's 13 cell aliases by
// command index through korvel's host library beside the sheet's own
// named-value channel given the same pairs, and every cell of a 200 x 20
// table read by table name, row and column beside the cells' own texts.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/LinkedHost.h"
#include "bench/WindowBenchMain.h"
#include "hostlib/UnitWnd.h"
#include "model/TablePage.h"
#include "model/WorkForm.h"
#include "platform/Gb2312.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"
#include "view/TableView.h"

namespace {

constexpr int kGetITable = 138;
constexpr int kSetCellText = 192;
constexpr int kGetTableCellText = 239;
constexpr int kOpenFile = 0;
constexpr int kRows = 200;
constexpr int kColumns = 20;

// The base template's aliases with what a registration writes into them.
const std::vector<std::pair<std::string, std::string>>& ReportPairs() {
  static const std::vector<std::pair<std::string, std::string>> pairs = {
      {"xm", "张示例"},       {"xb", "男"},           {"nl", "45岁"},
      {"jch", "1024"},        {"ks", "内科"},         {"bf", "三病区"},
      {"ch", "12"},           {"zyh", "200123"},      {"jcrq", "2026年12月27日"},
      {"zd", "头痛待查"},     {"zz", "样本路1号"},
      {"bx", "颅内未见异常密度影，脑室系统大小形态正常，中线结构居中。"},
      {"yx", "颅脑CT平扫未见明显异常。"},
  };
  return pairs;
}

struct SHost : SLinkedHost {
  SHost() : SLinkedHost(800, 600) {}
  CUnitWnd& Unit() { return *static_cast<CUnitWnd*>(unit.Handle()); }
  CWorkForm& Sheet() { return *Unit().GetActiveWorkForm(); }
  SHostValue Tables() { return unit.Call(kGetITable).result; }
};

SHost& Host() {
  static SHost* host = new SHost;
  return *host;
}

SHost& WithTemplate() {
  SHost& host = Host();
  static const bool opened = [&] {
    std::vector<SHostValue> args{SHostValue::Text(VEXEL_BASE_TEMPLATE), SHostValue::Text(""),
                                 SHostValue::Logical(false), SHostValue::Logical(false)};
    return host.unit.Call(kOpenFile, args).result.IsTrue();
  }();
  if (!opened) std::abort();
  return host;
}

void BM_SetCellTextOfTheTemplatesAliasesByIndex(benchmark::State& state) {
  SHost& host = WithTemplate();
  const SHostValue tables = host.Tables();
  std::vector<std::vector<SHostValue>> calls;
  for (const auto& [alias, text] : ReportPairs())
    calls.push_back({tables, SHostValue::Text(alias), SHostValue::Text(text)});
  for (auto _ : state) {
    for (std::vector<SHostValue>& args : calls) benchmark::DoNotOptimize(host.unit.Call(kSetCellText, args).called);
  }
}
BENCHMARK(BM_SetCellTextOfTheTemplatesAliasesByIndex);

void BM_SheetNamedValuesOfTheSameAliases(benchmark::State& state) {
  SHost& host = WithTemplate();
  std::vector<std::pair<std::string, std::string>> pairs;
  for (const auto& [alias, text] : ReportPairs()) pairs.emplace_back(alias, Utf8ToGb2312(text));
  for (auto _ : state) {
    for (const auto& [alias, text] : pairs) benchmark::DoNotOptimize(host.Sheet().SetNamedValue(alias, text));
  }
}
BENCHMARK(BM_SheetNamedValuesOfTheSameAliases);

// A sheet of its own holding one 200 x 20 table named "Big", every cell a text.
CTableFrame& BigTable() {
  static CTableFrame* table = [] {
    SHost& host = WithTemplate();
    auto made = std::make_unique<CTableFrame>(host.Unit().GetDocData(), CRect(0, 0, kColumns * 90, kRows * 60),
                                              kRows, kColumns);
    made->SetFieldName("Big");
    CTableFrame* placed = made.get();
    host.Sheet().GetPage(0)->AppendObject(std::move(made));
    CTableView* view = host.Unit().GetActiveView();
    for (int r = 0; r < kRows; ++r) {
      for (int c = 0; c < kColumns; ++c) placed->GetCell(r, c)->SetText(view, std::to_string(r * kColumns + c));
    }
    return placed;
  }();
  return *table;
}

void BM_GetTableCellTextOfEveryCellByIndex(benchmark::State& state) {
  BigTable();
  SHost& host = Host();
  const SHostValue tables = host.Tables();
  std::vector<SHostValue> args{tables, SHostValue::Text("Big"), SHostValue::Int(1), SHostValue::Int(1)};
  // Kept across the calls, as a host reading a table cell by cell keeps it.
  SHostCallOutcome outcome;
  for (auto _ : state) {
    for (int r = 1; r <= kRows; ++r) {
      for (int c = 1; c <= kColumns; ++c) {
        args[2].number = r;
        args[3].number = c;
        host.unit.Call(kGetTableCellText, args, outcome);
        benchmark::DoNotOptimize(outcome.result.text.size());
      }
    }
  }
}
BENCHMARK(BM_GetTableCellTextOfEveryCellByIndex)->Unit(benchmark::kMillisecond);

void BM_CellTextOfEveryCellDirect(benchmark::State& state) {
  const CTableFrame& table = BigTable();
  for (auto _ : state) {
    for (int r = 0; r < kRows; ++r) {
      for (int c = 0; c < kColumns; ++c) benchmark::DoNotOptimize(table.GetCell(r, c)->GetTextString().size());
    }
  }
}
BENCHMARK(BM_CellTextOfEveryCellDirect)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunWindowedBenchmarks(argc, argv); }
