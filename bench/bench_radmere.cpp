// The workstation's own work against what it stands on, in the same run: the
// name initials of 100,000 names of GB2312's hanzi beside decoding the same
// names from GB2312 to UTF-8, and the main window made (interface getters,
// page size, hospital row, layout) up to its first paint, offscreen, beside
// an empty form that holds only the editor unit, made and painted the same
// way.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/WidgetBenchMain.h"
#include "korvel/GbText.h"
#include "korvel/HostServices.h"
#include "korvel/KvDatabase.h"
#include "korvel/KvForm.h"
#include "korvel/KvInteraction.h"
#include "korvel/KvRuntime.h"
#include "korvel/SupportLibrary.h"
#include "reportapp/AppData.h"
#include "reportapp/NameInitials.h"
#include "reportapp/RadmereApp.h"
#include "reportapp/Windows.h"

namespace {

namespace fs = std::filesystem;

constexpr int kNames = 100000;

struct SNames {
  std::vector<std::string> gb, utf8;
};

// Names of one to four hanzi of the first level, most of two or three, as
// the case database holds them.
const SNames& Names() {
  static const SNames names = [] {
    SNames made;
    std::mt19937 random(63);
    std::discrete_distribution<int> length({0, 5, 50, 40, 5});
    std::uniform_int_distribution<int> lead(0xB0, 0xD7), trail(0xA1, 0xF9);
    for (int i = 0; i < kNames; ++i) {
      std::string gb;
      for (int n = length(random); n > 0; --n) {
        gb.push_back(char(lead(random)));
        gb.push_back(char(trail(random)));
      }
      made.utf8.push_back(Utf8FromGb(gb));
      made.gb.push_back(std::move(gb));
    }
    return made;
  }();
  return names;
}

void BM_NameInitials(benchmark::State& state) {
  const SNames& names = Names();
  size_t letters = 0;
  for (auto _ : state) {
    letters = 0;
    for (const std::string& name : names.utf8) letters += NameInitials(name).size();
    benchmark::DoNotOptimize(letters);
  }
  // Every first-level hanzi has a reading, so every character gives a letter.
  if (letters < size_t(kNames) * 2) state.SkipWithError("names gave too few initials");
}
BENCHMARK(BM_NameInitials)->Unit(benchmark::kMillisecond);

// The baseline: the same names decoded from their code page bytes.
void BM_DecodeNamesBaseline(benchmark::State& state) {
  const SNames& names = Names();
  size_t bytes = 0;
  for (auto _ : state) {
    bytes = 0;
    for (const std::string& name : names.gb) bytes += Utf8FromGb(name).size();
    benchmark::DoNotOptimize(bytes);
  }
  if (bytes < size_t(kNames) * 6) state.SkipWithError("names decoded short");
}
BENCHMARK(BM_DecodeNamesBaseline)->Unit(benchmark::kMillisecond);

const fs::path& Folder() {
  static const fs::path folder = fs::temp_directory_path() / ("bench-radmere-" + std::to_string(::getpid()));
  return folder;
}

CSupportLibrary& Library() {
  static CSupportLibrary library;
  static const std::string failure = library.Load(KORVEL_LIBRARY, &CHostServices::Notify);
  if (!failure.empty()) std::abort();
  return library;
}

// Each form, once its loop runs, is left to paint and then closed: what is
// measured ends with the form's first paint. The backing store paints a
// window and its children in one pass, so the window's own paint event
// having gone through is the whole first paint.
class CPaintThenClose final : public QObject, public IKvInteraction {
 public:
  CPaintThenClose() { QApplication::instance()->installEventFilter(this); }
  ~CPaintThenClose() override { QApplication::instance()->removeEventFilter(this); }

  EKvAnswer ShowMessage(const SKvMessageBox&) override {
    ++messages;
    return EKvAnswer::kOk;
  }
  std::string ChooseFile(const SKvFileDialog&) override { return {}; }
  bool OpenWebAddress(const std::string&) override { return false; }
  void FormShown(CKvForm& form) override {
    for (int round = 0; round < 100 && !painted; ++round) {
      QCoreApplication::sendPostedEvents();
      QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    form.Close();
  }

  int messages = 0;
  // Whether a window painted since the last reset.
  bool painted = false;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Paint && object->isWidgetType() && static_cast<QWidget*>(object)->isWindow())
      painted = true;
    return false;
  }
};

// A data folder with the hospital details filled, so that the main window
// opens no hospital window of its own.
SDataPaths HospitalFolder() {
  const SDataPaths paths = SDataPaths::In((Folder() / "main").string());
  fs::remove_all(paths.folder);
  std::string broken;
  if (!EnsureDataFolder(paths, SRadmereSettings().databasePassword, broken)) std::abort();
  CKvConnection db;
  if (!db.Open(paths.caseDatabase, SRadmereSettings().databasePassword) ||
      !db.Execute("UPDATE 备份 SET 医院名称 = ?, 医院地址 = ?, 医院电话 = ?",
                  {std::string("第一人民医院"), std::string("中山路1号"), std::string("0101")}))
    std::abort();
  return paths;
}

struct SWindowedRun {
  CHostServices services;
  CKvRuntime runtime;
  CPaintThenClose interaction;

  SWindowedRun() {
    runtime.SetInteraction(&interaction);
    runtime.SetEditorLibrary(&Library(), &services);
  }
};

void MeasureOpening(benchmark::State& state, SWindowedRun& run, const std::string& window) {
  for (auto _ : state) {
    run.interaction.painted = false;
    run.runtime.OpenModal(window);
    if (!run.interaction.painted) {
      state.SkipWithError("the window did not paint");
      return;
    }
  }
  if (run.interaction.messages != 0) state.SkipWithError("the window showed a message");
}

void BM_MainWindowToFirstPaint(benchmark::State& state) {
  SWindowedRun run;
  CRadmereApp app(run.runtime, HospitalFolder(), SRadmereSettings());
  MeasureOpening(state, run, "main");
  if (app.State().hospitalName != "第一人民医院") state.SkipWithError("the hospital row was not read");
  if (app.State().interfaces.object.unit == nullptr) state.SkipWithError("the component gave no interfaces");
}
BENCHMARK(BM_MainWindowToFirstPaint)->Unit(benchmark::kMillisecond);

// The baseline: a form of the main window's size holding only the editor
// unit, shown where the main window places it.
void BM_EditorUnitFormBaseline(benchmark::State& state) {
  SWindowedRun run;
  const SKvWindowDef main = MainWindow();
  SKvWindowDef empty{"unit", "unit", main.clientWidth, main.clientHeight, {}};
  for (SKvControlDef control : main.controls) {
    if (control.kind != EKvControl::kEditorUnit) continue;
    control.visible = true;
    empty.controls.push_back(std::move(control));
  }
  run.runtime.Define(empty);
  MeasureOpening(state, run, "unit");
}
BENCHMARK(BM_EditorUnitFormBaseline)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  const int result = RunWidgetBenchmarks(argc, argv);
  fs::remove_all(Folder());
  return result;
}
