// The run time's libraries against what they wrap, in the same run: a record
// set opened with a condition on an indexed column beside the same query
// prepared once and stepped directly, and a tree box filled with items with
// icons beside a bare QTreeWidget filled with the same.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QPixmap>
#include <QTreeWidget>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench/WidgetBenchMain.h"
#include "korvel/KvDatabase.h"
#include "korvel/KvForm.h"
#include "korvel/KvRuntime.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRows = 100000;
constexpr int kDays = 365;

// Distinct text dates for every day of the year.
std::string DayText(int day) { return KvTextDate({2025 + day / 336, 1 + day / 28 % 12, 1 + day % 28, 0, 0, 0}); }

// 100,000 examinations over a year of days, the text date indexed.
const std::string& DatabasePath() {
  static const std::string path = [] {
    const fs::path file = fs::temp_directory_path() / ("bench-korvel-" + std::to_string(::getpid()) + ".db");
    fs::remove(file);
    CKvConnection db;
    db.Open(file.string(), "", EKvOpen::kCreate);
    db.Execute("CREATE TABLE \"检查\" (\"姓名\" TEXT, \"年龄\" INTEGER, \"检查号\" INTEGER, \"文本日期\" TEXT, "
               "\"拼音\" TEXT, \"打印\" TEXT)");
    db.Execute("CREATE INDEX \"检查_文本日期\" ON \"检查\" (\"文本日期\")");
    db.BeginTransaction();
    for (int i = 0; i < kRows; ++i)
      db.Execute("INSERT INTO \"检查\" VALUES (?, ?, ?, ?, ?, ?)",
                 {"患者" + std::to_string(i), int64_t(i % 90), int64_t(i), DayText(i % kDays), std::string("ZSX"),
                  std::string("未")});
    db.CommitTransaction();
    return file.string();
  }();
  return path;
}

void BM_RecordSetWithCondition(benchmark::State& state) {
  CKvConnection db;
  db.Open(DatabasePath(), "");
  CKvRecordSet set(db);
  int day = 0;
  for (auto _ : state) {
    set.Open("检查", CKvCondition("文本日期", EKvOperator::kEqual, DayText(day++ % kDays)));
    std::string name;
    set.GetText("姓名", name);
    benchmark::DoNotOptimize(name);
    benchmark::DoNotOptimize(set.RecordCount());
  }
}
BENCHMARK(BM_RecordSetWithCondition);

// The baseline: the same query, prepared once, bound and stepped to its end,
// reading the first record.
void BM_PreparedStatementBaseline(benchmark::State& state) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(DatabasePath().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  sqlite3_stmt* statement = nullptr;
  const char sql[] = "SELECT * FROM \"检查\" WHERE \"文本日期\" = ?";
  sqlite3_prepare_v2(db, sql, sizeof sql - 1, &statement, nullptr);
  int day = 0;
  for (auto _ : state) {
    const std::string date = DayText(day++ % kDays);
    sqlite3_reset(statement);
    sqlite3_bind_text(statement, 1, date.data(), int(date.size()), SQLITE_TRANSIENT);
    int64_t count = 0;
    std::string name;
    while (sqlite3_step(statement) == SQLITE_ROW) {
      if (count++ == 0) name = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    benchmark::DoNotOptimize(name);
    benchmark::DoNotOptimize(count);
  }
  sqlite3_finalize(statement);
  sqlite3_close_v2(db);
}
BENCHMARK(BM_PreparedStatementBaseline);

constexpr int kTreeItems = 10000;

std::string PatientName(int i) { return "患者" + std::to_string(i); }

void BM_TreeBoxFill(benchmark::State& state) {
  CKvRuntime runtime;
  SKvControlDef tree;
  tree.kind = EKvControl::kTreeBox;
  tree.name = "patients";
  tree.rect = {0, 0, 200, 600};
  CKvForm form(runtime, {"main", "main", 400, 600, {tree}});
  std::vector<std::string> names;
  for (int i = 0; i < kTreeItems; ++i) names.push_back(PatientName(i));
  for (auto _ : state) {
    form.ClearTree("patients");
    for (int i = 0; i < kTreeItems; ++i) form.AddTreeItem("patients", 0, names[size_t(i)], i % 2, i + 1);
  }
}
BENCHMARK(BM_TreeBoxFill)->Unit(benchmark::kMillisecond);

// The baseline: the same texts and two icons straight into a QTreeWidget.
void BM_QTreeWidgetBaseline(benchmark::State& state) {
  QTreeWidget tree;
  tree.setHeaderHidden(true);
  tree.resize(200, 600);
  QIcon icons[2];
  for (int i = 0; i < 2; ++i) {
    QPixmap pixmap(16, 16);
    pixmap.fill(i == 0 ? Qt::darkGreen : Qt::darkRed);
    icons[i] = QIcon(pixmap);
  }
  std::vector<std::string> names;
  for (int i = 0; i < kTreeItems; ++i) names.push_back(PatientName(i));
  for (auto _ : state) {
    tree.clear();
    for (int i = 0; i < kTreeItems; ++i) {
      auto* item = new QTreeWidgetItem;
      item->setText(0, QString::fromStdString(names[size_t(i)]));
      item->setIcon(0, icons[i % 2]);
      tree.addTopLevelItem(item);
    }
  }
}
BENCHMARK(BM_QTreeWidgetBaseline)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  const int result = RunWidgetBenchmarks(argc, argv);
  fs::remove(DatabasePath());
  return result;
}
