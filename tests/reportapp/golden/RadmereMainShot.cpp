// Draws the main window of a fresh workstation, offscreen, into a PNG file:
// the first administrator registers, the hospital details are filled in, and
// the empty main window is saved through the scripted driver. With --report
// a patient is registered on a fixed day, selected, a diagnosis template
// inserted and the report saved before the window is drawn.
//   radmere_main_shot LIBRARY DATA_FOLDER PNG [--report]

#include <QApplication>

#include <clocale>
#include <cstdlib>
#include <iostream>
#include <string>

#include "korvel/HostServices.h"
#include "korvel/KvForm.h"
#include "korvel/KvRuntime.h"
#include "korvel/KvScript.h"
#include "korvel/SupportLibrary.h"
#include "reportapp/RadmereApp.h"

int main(int argc, char** argv) {
  const bool report = argc == 5 && std::string(argv[4]) == "--report";
  if (argc != 4 && !report) {
    std::cerr << "usage: radmere_main_shot LIBRARY DATA_FOLDER PNG [--report]\n";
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
    }
    saved = main.SaveImage(png);
  });
  radmere.Run();
  if (!saved) std::cerr << "cannot write " << png << "\n";
  return saved ? 0 : 1;
}
