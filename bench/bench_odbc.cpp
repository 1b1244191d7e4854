// Pouring an ODBC data source's table into the document against fetching the
// same rows into strings through the bare ODBC calls, in the same run, from
// a SQLite file through the SQLite ODBC driver. A new table's rows are 8 mm
// high and a table reaches no further than 3 m, so it holds 373 records: 360
// records of 10 columns into a new table should take at most 3 times the
// bare fetch, and 360 records at most 2.3 times 180 (the table grows
// linearly).

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/BareOdbcFetch.h"
#include "bench/ViewWindow.h"
#include "bench/WindowBenchMain.h"
#include "model/VexelData.h"
#include "model/WorkForm.h"
#include "platform/Database.h"
#include "platform/Odbc.h"
#include "table/TableFrame.h"
#include "tests/support/OdbcSource.h"
#include "view/DataImportCommands.h"
#include "view/TableView.h"

namespace {

constexpr int kColumns = 10;
constexpr int kHalf = 180;
constexpr int kFull = 360;

std::string TableName(int64_t records) { return "R" + std::to_string(records); }

// The data source with a table of each size, made once, its folder removed
// at the end.
struct SBenchSource {
  SBenchSource() {
    CDatabase db;
    db.Create(source.Database());
    std::vector<std::string> fields;
    for (int c = 0; c < kColumns; ++c) fields.push_back("C" + std::to_string(c));
    for (int records : {kHalf, kFull}) {
      db.CreateTable(TableName(records), fields);
      CDatabaseTransaction transaction(db);
      for (int r = 0; r < records; ++r) {
        std::vector<std::optional<std::string>> values;
        for (int c = 0; c < kColumns; ++c) values.emplace_back("value " + std::to_string(r) + "/" + std::to_string(c));
        db.AddRecord(TableName(records), values);
      }
      transaction.Commit();
    }
  }
  COdbcTestSource source{"bench"};
};

void MakeSource() { static SBenchSource source; }

bool DriverMissing(benchmark::State& state) {
  if (!COdbcTestSource::SqliteDriver().empty()) return false;
  state.SkipWithError("the SQLite ODBC driver is not installed");
  return true;
}

// A document of one sheet in a view, with nothing selected.
struct SImportView {
  SImportView() {
    document.NewDocument();
    window.Open(view, document, CSize(1000, 800));
  }
  CVexelData document;
  CTableView view;
  SViewWindow window;
};

void BM_BareOdbcFetch(benchmark::State& state) {
  if (DriverMissing(state)) return;
  MakeSource();
  CBareOdbcFetch bare;
  if (!bare.Connect("DSN=VexelLab;")) {
    state.SkipWithError("no connection");
    return;
  }
  const std::string sql = "SELECT * FROM \"" + TableName(state.range(0)) + "\"";
  std::vector<std::string> values;
  long rows = 0;
  for (auto _ : state) {
    rows = bare.FetchAll(sql, values);
    benchmark::DoNotOptimize(values.data());
  }
  if (rows != state.range(0)) state.SkipWithError("not every row was fetched");
}

// Each round pours the table into a new table of a fresh document.
void BM_ImportIntoNewTable(benchmark::State& state) {
  if (DriverMissing(state)) return;
  MakeSource();
  COdbcConnection connection;
  connection.Open("VexelLab");
  const SOdbcTable table{"", TableName(state.range(0))};
  int rows = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto target = std::make_unique<SImportView>();
    state.ResumeTiming();
    ImportRecordsetIntoTable(target->view, *connection.SelectAll(table));
    state.PauseTiming();
    const auto* imported = dynamic_cast<const CTableFrame*>(target->view.GetFirstSelected());
    rows = imported != nullptr ? imported->GetRowCount() : 0;
    target.reset();
    state.ResumeTiming();
  }
  // The header, the records and the new table's empty last row.
  if (rows != state.range(0) + 2) state.SkipWithError("not every row was imported");
}

}  // namespace

BENCHMARK(BM_BareOdbcFetch)->Arg(kHalf)->Arg(kFull)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ImportIntoNewTable)->Arg(kHalf)->Arg(kFull)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return RunWindowedBenchmarks(argc, argv); }
