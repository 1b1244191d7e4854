// Draws the main window of a fresh workstation, offscreen, into a PNG file:
// the first administrator registers, the hospital details are filled in, and
// the empty main window is saved through the scripted driver.
//   radmere_main_shot LIBRARY DATA_FOLDER PNG

#include <QApplication>

#include <clocale>
#include <cstdlib>
#include <iostream>

#include "korvel/HostServices.h"
#include "korvel/KvForm.h"
#include "korvel/KvRuntime.h"
#include "korvel/KvScript.h"
#include "korvel/SupportLibrary.h"
#include "reportapp/RadmereApp.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: radmere_main_shot LIBRARY DATA_FOLDER PNG\n";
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
    hospital.Click("ok");
  });
  bool saved = false;
  const std::string png = argv[3];
  script.OnForm("main", [&](CKvForm& main) { saved = main.SaveImage(png); });
  radmere.Run();
  if (!saved) std::cerr << "cannot write " << png << "\n";
  return saved ? 0 : 1;
}
