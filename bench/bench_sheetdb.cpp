// The sheet database against the bare statements it needs, in the same run,
// on one file of 100,000 records of 20 text fields. Showing record 99,998 in
// a sheet of 20 bound table cells should take at most 3 times opening the
// file, counting, selecting that record and closing; saving 20 bound objects
// at most 2 times one update of 20 bound columns in a transaction, opened
// and closed.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/BenchMain.h"
#include "model/TablePage.h"
#include "model/VexelData.h"
#include "model/ViewServices.h"
#include "model/WorkForm.h"
#include "platform/Application.h"
#include "platform/Database.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"

namespace {

namespace fs = std::filesystem;

// Times showing and saving one record through the sheet, each beside hand-written SQLite
// statements that do the matching work on the same file. Sheet() builds the document, the bound
// table and the filled database on first use, and all four benchmarks share them. The bare pair
// opens and closes its own connection in every iteration, so that cost counts in the baseline. The
// sheet pair checks its outcome after the loop and reports an error if the record was not shown or
// stored.
constexpr int kRecords = 100000;
constexpr int kFields = 20;
// A position counted from 0: its texts begin "value 99998/", and the bare update addresses it as
// rowid 99999.
constexpr int kShown = 99998;

// Cells, database columns and the bare update all take their names from here, F0 to F19, and must
// agree for the binding to work.
std::string FieldName(int i) { return "F" + std::to_string(i); }

// A saved document whose first sheet has a table of 20 cells bound to the
// fields, and the sheet's file beside it.
struct SSheet {
  SSheet() {
    // The process id keeps runs going on at the same time in separate folders.
    folder = fs::temp_directory_path() / ("bench-sheetdb-" + std::to_string(::getpid()));
    fs::create_directories(folder / "b.files");
    document.NewDocument();
    document.SetPathName((folder / "b.kdc").string());
    sheet = document.GetWorkForm(0);
    sheet->SetName("S");
    // Asked for only after the document has its path and the sheet its name.
    path = sheet->GetDatabasePath();
    view.SetDocData(&document);
    view.SetCurrentWorkForm(sheet);
    auto table = std::make_unique<CTableFrame>(&document, CRect(0, 0, 1800, 2000), kFields, 1);
    for (int i = 0; i < kFields; ++i) table->GetCell(i, 0)->SetFieldName(FieldName(i));
    sheet->GetPage(0)->AppendObject(std::move(table));
    std::vector<std::string> fields;
    for (int i = 0; i < kFields; ++i) fields.push_back(FieldName(i));
    CDatabase db;
    db.Create(path);
    db.CreateTable("FirstTable", fields);
    // One transaction spans all the inserts; in SQLite, each insert outside one is a commit of its
    // own. Declared after db, it is also destroyed before it.
    CDatabaseTransaction transaction(db);
    for (int r = 0; r < kRecords; ++r) {
      std::vector<std::optional<std::string>> values;
      for (int i = 0; i < kFields; ++i) values.emplace_back("value " + std::to_string(r) + "/" + std::to_string(i));
      db.AddRecord("FirstTable", values);
    }
    transaction.Commit();
  }
  // Runs at normal exit, as the only instance is a static local.
  ~SSheet() { fs::remove_all(folder); }
  fs::path folder;
  CVexelData document;
  CViewServices view;
  CWorkForm* sheet = nullptr;
  std::string path;
};

// Being local, the sheet is built at the first call, after main has run StartPlatform.
SSheet& Sheet() {
  static SSheet sheet;
  return sheet;
}

sqlite3* OpenBare(const std::string& path) {
  sqlite3* db = nullptr;
  // Without the create flag a missing file fails to open, instead of becoming an empty database
  // that would be timed. The caller closes the handle.
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) std::abort();
  return db;
}

void Step(sqlite3* db, const char* sql) {
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
  // Steps until no further row comes; BEGIN and COMMIT return none and end at the first step.
  while (sqlite3_step(s) == SQLITE_ROW) {
  }
  sqlite3_finalize(s);
}

void BM_BareShowStatements(benchmark::State& state) {
  const std::string& path = Sheet().path;
  for (auto _ : state) {
    sqlite3* db = OpenBare(path);
    Step(db, "SELECT COUNT(*) FROM \"FirstTable\"");
    sqlite3_stmt* s = nullptr;
    // SQLite walks over the skipped rows to reach the offset, so a record near the end is the
    // costly case. Column 0 is the rowid, and column 1 the first field.
    sqlite3_prepare_v2(db, "SELECT rowid, * FROM \"FirstTable\" ORDER BY rowid LIMIT 1 OFFSET ?", -1, &s, nullptr);
    sqlite3_bind_int(s, 1, kShown);
    if (sqlite3_step(s) == SQLITE_ROW) benchmark::DoNotOptimize(sqlite3_column_text(s, 1));
    sqlite3_finalize(s);
    sqlite3_close(db);
  }
}

void BM_ShowRecord(benchmark::State& state) {
  SSheet& sheet = Sheet();
  for (auto _ : state) sheet.sheet->ShowRecord(kShown);
  if (sheet.sheet->GetCurrentRecord() != kShown) state.SkipWithError("the record was not shown");
}

void BM_BareUpdateStatement(benchmark::State& state) {
  const std::string& path = Sheet().path;
  std::string sql = "UPDATE \"FirstTable\" SET ";
  // Builds "F0" = ?, "F1" = ? and so on, which makes the fields parameters 1 to 20 and the rowid
  // parameter 21.
  for (int i = 0; i < kFields; ++i) sql += (i > 0 ? ", \"" : "\"") + FieldName(i) + "\" = ?";
  sql += " WHERE rowid = ?";
  int round = 0;
  for (auto _ : state) {
    sqlite3* db = OpenBare(path);
    Step(db, "BEGIN IMMEDIATE");
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr);
    const std::string value = "saved " + std::to_string(round++);
    for (int i = 0; i < kFields; ++i) sqlite3_bind_text(s, i + 1, value.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(s, kFields + 1, kShown + 1);
    sqlite3_step(s);
    // Finalized before the close, since sqlite3_close refuses a connection that still has open
    // statements.
    sqlite3_finalize(s);
    Step(db, "COMMIT");
    sqlite3_close(db);
  }
}

// Each save stores new texts, as the bare update does.
void BM_SaveRecord(benchmark::State& state) {
  SSheet& sheet = Sheet();
  // Makes the record current before the loop, so that the saves go to it and showing it is not
  // timed.
  sheet.sheet->ShowRecord(kShown);
  int round = 0;
  for (auto _ : state) {
    // Typing the texts is not part of a save, so it stays off the clock.
    state.PauseTiming();
    const std::string value = "typed " + std::to_string(round++);
    for (int i = 0; i < kFields; ++i) sheet.sheet->SetNamedValue(FieldName(i), value);
    state.ResumeTiming();
    if (sheet.sheet->SaveRecord() != CWorkForm::RecordSave::kSaved) state.SkipWithError("not saved");
  }
  // Reads the file through a separate connection. After three iterations round is 3, and the
  // stored text must be "typed 2".
  CDatabase db;
  db.Open(sheet.path);
  const std::optional<SDatabaseRecord> record = db.GetRecordAt("FirstTable", kShown);
  if (!record || record->values[0] != "typed " + std::to_string(round - 1)) state.SkipWithError("not stored");
}

}  // namespace

BENCHMARK(BM_BareShowStatements)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowRecord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareUpdateStatement)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveRecord)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  StartPlatform(argc, argv);
  return RunComposedBenchmarks(argc, argv);
}
