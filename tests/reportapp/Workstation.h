#pragma once
// The workstation's tests share these: a fresh data folder, SQLite read past
// the program, and the program on the scripted driver with the component
// library loaded.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "korvel/HostServices.h"
#include "korvel/KvForm.h"
#include "korvel/KvRuntime.h"
#include "korvel/KvScript.h"
#include "korvel/SupportLibrary.h"
#include "reportapp/AppData.h"
#include "reportapp/RadmereApp.h"

namespace radmere_test {

namespace fs = std::filesystem;

inline std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Every file under the folder with its bytes, but for the index of a
// database's write-ahead log, which every reader writes to.
inline std::map<std::string, std::string> Snapshot(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (!entry.path().string().ends_with(".db-shm"))
      files[entry.path().string()] = entry.is_regular_file() ? Bytes(entry.path()) : "<folder>";
  return files;
}

// Rows of a query as "a|b" texts, read past the program with SQLite itself.
inline std::vector<std::string> Query(const std::string& file, const std::string& sql) {
  sqlite3* db = nullptr;
  std::vector<std::string> rows;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_exec(
        db, sql.c_str(),
        [](void* out, int n, char** values, char**) {
          std::string row;
          for (int i = 0; i < n; ++i) row += (i ? "|" : "") + std::string(values[i] ? values[i] : "");
          static_cast<std::vector<std::string>*>(out)->push_back(row);
          return 0;
        },
        &rows, nullptr);
  }
  sqlite3_close(db);
  return rows;
}

struct STempFolder : testing::Test {
  void TearDown() override { fs::remove_all(root); }
  const fs::path root = fs::temp_directory_path() / ("radmere-test-" + std::to_string(::getpid()));
  const SDataPaths paths = SDataPaths::In((root / "data").string());
  const std::string password = SRadmereSettings().databasePassword;
};

inline CSupportLibrary* Library() {
  static CSupportLibrary library;
  static const std::string failure = library.Load(KORVEL_LIBRARY, &CHostServices::Notify);
  return failure.empty() ? &library : nullptr;
}

// The component calls logged, each as its index and arguments, without the
// results and the component's own complaints.
inline std::vector<std::string> CallsIn(const std::string& log) {
  std::istringstream lines(log);
  std::vector<std::string> calls;
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("call ", 0) == 0) calls.push_back(line.substr(5, line.find(" -> ") - 5));
  return calls;
}

// A workstation on a fresh data folder with the scripted driver.
struct SWorkstation : STempFolder {
  void SetUp() override {
    std::string broken;
    ASSERT_TRUE(EnsureDataFolder(paths, password, broken));
    ASSERT_NE(Library(), nullptr);
    runtime.SetInteraction(&script);
    runtime.SetEditorLibrary(Library(), &services);
  }
  void AddUser(const std::string& name, const std::string& stored, const std::string& level, bool remember = false) {
    Query(paths.caseDatabase, "INSERT INTO 用户 VALUES ('" + name + "', '" + stored + "', " +
                                  (remember ? "1" : "0") + ", '" + level + "')");
  }
  void SetLastUser(const std::string& name) {
    Query(paths.caseDatabase, "UPDATE 用户 SET 级别 = '" + name + "' WHERE 用户 = '退出记录'");
  }
  void SetHospital(const std::string& name) { Query(paths.caseDatabase, "UPDATE 备份 SET 医院名称 = '" + name + "'"); }
  // Logs in from the login window's script; the main window's script runs.
  void LogInAs(const std::string& name, const std::string& typed, std::function<void(CKvForm&)> inMain = {},
               bool remember = false) {
    script.OnForm("login", [=](CKvForm& login) {
      login.Type("user", name);
      login.Type("password", typed);
      login.SetChecked("remember", remember);
      login.Click("ok");
    });
    if (inMain) script.OnForm("main", inMain);
  }
  std::vector<std::string> MessageTexts() const {
    std::vector<std::string> texts;
    for (const SKvMessageBox& box : script.Messages()) texts.push_back(box.text);
    return texts;
  }
  void Run() {
    CRadmereApp app(runtime, paths, SRadmereSettings());
    app.SetCallLog(&calls);
    app.Run();
  }

  CHostServices services;
  CKvRuntime runtime;
  CKvScriptedInteraction script;
  std::ostringstream calls;
};

}  // namespace radmere_test
