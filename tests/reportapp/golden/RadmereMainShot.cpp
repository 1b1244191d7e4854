// Draws the main window of a fresh workstation, offscreen, into a PNG file:
// the first administrator registers, the hospital details are filled in, and
// the empty main window is saved through the scripted driver. With --report
// a patient is registered on a fixed day, selected, a diagnosis template
// inserted and the report saved before the window is drawn; with --print PDF
// it is then printed, the print dialog answered to print to that file.
//   radmere_main_shot LIBRARY DATA_FOLDER PNG [--report [--print PDF]]

#include <QApplication>

#include <clocale>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "korvel/HostServices.h"
#include "korvel/KvForm.h"
#include "korvel/KvRuntime.h"
#include "korvel/KvScript.h"
#include "korvel/SupportLibrary.h"
#include "reportapp/RadmereApp.h"
#include "tests/support/LibraryUiRunner.h"

int main(int argc, char** argv) {
  const bool report = argc >= 5 && std::string(argv[4]) == "--report";
  const bool print = argc == 7 && report && std::string(argv[5]) == "--print";
  if (argc != 4 && !(argc == 5 && report) && !print) {
    std::cerr << "usage: radmere_main_shot LIBRARY DATA_FOLDER PNG [--report [--print PDF]]\n";
    return 2;
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  QApplication::setCursorFlashTime(0);
  CHostServices services;
  CSupportLibrary library;
  if (const std::string failure = library.Load(argv[1], &CHostServices::Notify); !failure.empty()) {
    std::cerr << failure << "\n";
    return 1;
  }
  bool answered = true;
  std::unique_ptr<ScriptedUiRunner> ui;
  if (print) {
    auto install = LibraryRunnerInstaller(argv[1]);
    if (!install) return 1;
    ui = std::make_unique<ScriptedUiRunner>(SScriptedUiHooks{std::move(install), [&answered](const std::string& fault) {
                                                               std::cerr << fault << "\n";
                                                               answered = false;
                                                             }, {}});
    // The component's print dialog, its print-to-file box checked.
    ui->ExpectDialog("PRINTDLGORD").SetCheck(1040, 1).Click(IDOK);
    ui->ExpectFileDialog(argv[6]);
  }
  const SDataPaths paths = SDataPaths::In(argv[2]);
  std::string broken;
  if (!EnsureDataFolder(paths, SRadmereSettings().databasePassword, broken)) return 1;
  CKvRuntime runtime;
  CKvScriptedInteraction script;
  runtime.SetInteraction(&script);
  runtime.SetEditorLibrary(&library, &services);
  CRadmereApp radmere(runtime, paths, SRadmereSettings());
  script.OnForm("login", [](CKvForm& login) {
    login.Click("register");
    login.ChooseItem("user", 0);
    login.Type("password", "secret");
    login.Click("ok");
  });
  script.OnForm("users", [](CKvForm& users) {
    users.Type("name", "张医生");
    users.Type("new", "secret");
    users.Type("again", "secret");
    users.Click("ok");
    users.Click("cancel");
  });
  script.OnForm("hospital", [](CKvForm& hospital) {
    hospital.Type("name", "第一人民医院");
    hospital.Type("address", "中山路1号");
    hospital.Type("phone", "0101-1234567");
    hospital.Click("ok");
  });
  script.OnForm("register", [](CKvForm& form) {
    form.Type("name", "张三");
    form.Type("sex", "男");
    form.Type("age", "45");
    form.Type("number", "1001");
    form.Type("department", "内科");
    form.Type("ward", "三病区");
    form.Type("bed", "12");
    form.Type("inpatient", "8801");
    form.Type("address", "示例路1号");
    form.Type("diagnosis", "头痛待查");
    form.SetDate("date", {2026, 12, 27, 9, 30, 0});
    form.Click("ok");
  });
  bool saved = false;
  const std::string png = argv[3];
  script.OnForm("main", [&](CKvForm& main) {
    if (report) {
      main.Click("registerPatient");
      main.ChooseTreeItem("patients", main.TreeChildren("patients", 0).at(0));
      const int64_t head = main.TreeChildren("templates", 0).at(0);
      main.ChooseTreeItem("templates", head);
      main.ChooseTreeItem("templates", main.TreeChildren("templates", head).at(0));
      main.Click("insertReport");
      main.Click("saveReport");
      if (print) {
        main.Click("printReport");
        // The registration's fixed day lies in the past, among the earlier
        // examinations, where the list shows the report's state.
        main.Click("earlier");
      }
    }
    saved = main.SaveImage(png);
  });
  radmere.Run();
  ui.reset();
  if (!saved) std::cerr << "cannot write " << png << "\n";
  return saved && answered ? 0 : 1;
}
