// The workstation's records: the initials search over a large case database
// to a filled patient tree, beside the indexed query alone; a registration
// to its saved report, beside the component's own open and save of the base
// template.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "bench/WidgetBenchMain.h"
#include "korvel/HostServices.h"
#include "korvel/KvForm.h"
#include "korvel/KvRuntime.h"
#include "korvel/KvScript.h"
#include "korvel/SupportLibrary.h"
#include "reportapp/AppData.h"
#include "reportapp/CaseTable.h"
#include "reportapp/ComponentCalls.h"
#include "reportapp/Examination.h"
#include "reportapp/Passwords.h"
#include "reportapp/RadmereApp.h"
#include "reportapp/Windows.h"

namespace {

namespace fs = std::filesystem;

constexpr int kExaminations = 100000;
constexpr int kMatching = 300;

const fs::path& Folder() {
  static const fs::path folder = fs::temp_directory_path() / ("bench-records-" + std::to_string(::getpid()));
  return folder;
}

SDataPaths FreshFolder(const std::string& name) {
  const SDataPaths paths = SDataPaths::In((Folder() / name).string());
  fs::remove_all(paths.folder);
  std::string broken;
  if (!EnsureDataFolder(paths, SRadmereSettings().databasePassword, broken)) std::abort();
  return paths;
}

void Exec(sqlite3* db, const std::string& sql) {
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) std::abort();
}

// 100,000 examinations on the default schema, one in every 333 with the
// initials searched for.
const SDataPaths& LargeCaseDatabase() {
  static const SDataPaths paths = [] {
    const SDataPaths made = FreshFolder("large");
    sqlite3* db = nullptr;
    sqlite3_open(made.caseDatabase.c_str(), &db);
    Exec(db, "BEGIN");
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO 检查 (姓名, 检查号, 拼音, 文本日期, 打印) VALUES (?, ?, ?, '2026-01-01', '已')", -1,
                       &insert, nullptr);
    for (int i = 1; i <= kExaminations; ++i) {
      const bool match = i % (kExaminations / kMatching) == 0 && i / (kExaminations / kMatching) <= kMatching;
      const std::string name = (match ? "张三" : "李四") + std::to_string(i);
      const std::string initials = match ? "ZS" : "L" + std::to_string(i % 500);
      sqlite3_bind_text(insert, 1, name.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_int(insert, 2, i);
      sqlite3_bind_text(insert, 3, initials.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_step(insert);
      sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    Exec(db, "COMMIT");
    sqlite3_close_v2(db);
    return made;
  }();
  return paths;
}

void BM_InitialsSearchToPatientTree(benchmark::State& state) {
  const SDataPaths& paths = LargeCaseDatabase();
  CKvRuntime runtime;
  CKvForm main(runtime, MainWindow());
  // As the program keeps them, from one search to the next.
  CKvConnections connections;
  int64_t found = 0;
  for (auto _ : state) {
    main.ClearTree("patients");
    main.ClearItems("numbers");
    CCaseTable table(connections);
    found = FillPatientTree(main, table, paths.caseDatabase, SRadmereSettings().databasePassword,
                            {"拼音", EKvOperator::kEqual, std::string("zs")})
                .value_or(0);
  }
  if (found != kMatching) state.SkipWithError("the search missed rows");
}
BENCHMARK(BM_InitialsSearchToPatientTree)->Unit(benchmark::kMillisecond);

// The baseline: the same rows through SQLite's index, their columns read, on
// a connection kept open as the search's own is kept from one search to the
// next; opening one each time would put the schema's read on this side only.
// Opened without the engine's locks, as the program opens its own.
void BM_IndexedQueryBaseline(benchmark::State& state) {
  const SDataPaths& paths = LargeCaseDatabase();
  sqlite3* db = nullptr;
  sqlite3_open_v2(paths.caseDatabase.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  int64_t found = 0;
  for (auto _ : state) {
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(db, "SELECT 姓名, 打印, 检查号 FROM 检查 WHERE 拼音 = ? ORDER BY rowid", -1, &query, nullptr);
    sqlite3_bind_text(query, 1, "zs", -1, SQLITE_STATIC);
    found = 0;
    while (sqlite3_step(query) == SQLITE_ROW) {
      benchmark::DoNotOptimize(sqlite3_column_text(query, 0));
      benchmark::DoNotOptimize(sqlite3_column_text(query, 1));
      benchmark::DoNotOptimize(sqlite3_column_int64(query, 2));
      ++found;
    }
    sqlite3_finalize(query);
  }
  sqlite3_close_v2(db);
  if (found != kMatching) state.SkipWithError("the query missed rows");
}
BENCHMARK(BM_IndexedQueryBaseline)->Unit(benchmark::kMillisecond);

CSupportLibrary& Library() {
  static CSupportLibrary library;
  static const std::string failure = library.Load(KORVEL_LIBRARY, &CHostServices::Notify);
  if (!failure.empty()) std::abort();
  return library;
}

// The workstation logged in on a fresh folder; `inMain` runs in its main
// window with the driver that answers its forms.
void InMainWindow(const std::string& name, const std::function<void(CKvForm&, CKvScriptedInteraction&)>& inMain,
                  SDataPaths& paths) {
  paths = FreshFolder(name);
  sqlite3* db = nullptr;
  sqlite3_open(paths.caseDatabase.c_str(), &db);
  Exec(db, "INSERT INTO 用户 VALUES ('张医生', '" + HashPassword("secret") + "', 0, '超级管理员')");
  Exec(db, "UPDATE 备份 SET 医院名称 = '第一人民医院', 医院地址 = '中山路1号', 医院电话 = '0101'");
  sqlite3_close_v2(db);
  CHostServices services;
  CKvRuntime runtime;
  CKvScriptedInteraction script;
  runtime.SetInteraction(&script);
  runtime.SetEditorLibrary(&Library(), &services);
  CRadmereApp app(runtime, paths, SRadmereSettings());
  script.OnForm("login", [](CKvForm& login) {
    login.Type("user", "张医生");
    login.Type("password", "secret");
    login.Click("ok");
  });
  script.OnForm("main", [&](CKvForm& main) { inMain(main, script); });
  app.Run();
}

// The transaction, the base template opened, eleven cells, the header and
// footer, and the report saved.
void BM_RegistrationToSavedReport(benchmark::State& state) {
  SDataPaths paths;
  InMainWindow(
      "register",
      [&](CKvForm& main, CKvScriptedInteraction&) {
        // The form is filled once and confirmed with a new number each time;
        // what is measured is the registration, not the making of its window.
        CKvForm form(main.Runtime(), PatientWindow(kRegisterWindow, "一般信息采集"));
        form.Type("name", "张三");
        form.Type("sex", "男");
        form.Type("age", "45");
        form.Type("department", "内科");
        form.Type("ward", "三病区");
        form.Type("bed", "12");
        form.Type("inpatient", "8801");
        form.Type("address", "示例路1号");
        form.Type("diagnosis", "头痛待查");
        int number = 0;
        for (auto _ : state) {
          form.Type("number", std::to_string(++number));
          form.Click("ok");
        }
      },
      paths);
  if (!fs::exists(fs::u8path(paths.ReportFile("张三", 1)))) state.SkipWithError("no report was saved");
}
BENCHMARK(BM_RegistrationToSavedReport)->Unit(benchmark::kMillisecond);

// The baseline: the component opens the base template and saves it.
void BM_TemplateOpenAndSaveBaseline(benchmark::State& state) {
  SDataPaths paths;
  InMainWindow(
      "baseline",
      [&](CKvForm& main, CKvScriptedInteraction&) {
        CComponentCalls component(main, "component");
        int number = 0;
        for (auto _ : state) {
          component.OpenFile(paths.baseTemplate);
          component.SaveFile(paths.ReportFile("张三", ++number));
        }
      },
      paths);
  if (!fs::exists(fs::u8path(paths.ReportFile("张三", 1)))) state.SkipWithError("nothing was saved");
}
BENCHMARK(BM_TemplateOpenAndSaveBaseline)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  const int result = RunWidgetBenchmarks(argc, argv);
  fs::remove_all(Folder());
  return result;
}
