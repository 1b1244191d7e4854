#pragma once
// A private driver manager configuration for the tests: the SQLite ODBC
// driver the system registered, under the data source "VexelLab" on a file
// in a fresh folder. Set up before the process's first ODBC call.

#include <dlfcn.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

class COdbcTestSource {
 public:
  // The driver file the system registered for SQLite 3, as its
  // configuration names it; empty when the driver is not installed.
  static std::string SqliteDriver() {
    std::ifstream ini("/etc/odbcinst.ini");
    std::string line;
    bool inSection = false;
    while (std::getline(ini, line)) {
      if (!line.empty() && line[0] == '[') inSection = line.rfind("[SQLite3]", 0) == 0;
      if (inSection && line.rfind("Driver=", 0) == 0) return line.substr(7);
    }
    return {};
  }

  explicit COdbcTestSource(const std::string& tag) {
    m_folder = (std::filesystem::temp_directory_path() / ("vexel_odbc_" + tag + "_" + std::to_string(getpid()))).string();
    std::filesystem::remove_all(m_folder);
    std::filesystem::create_directories(m_folder);
    m_database = m_folder + "/lab.db";
    std::ofstream(m_folder + "/odbcinst.ini") << "[SQLite3]\nDescription=SQLite3\nDriver=" << SqliteDriver() << "\n";
    std::ofstream(m_folder + "/odbc.ini") << "[VexelLab]\nDriver=SQLite3\nDatabase=" << m_database << "\n";
    // The driver manager loads its configuration library and unloads it at
    // the end with its caches still held; kept loaded, those caches are
    // named in the leak report and left out of it as not ours.
    dlopen("libodbcinst.so.2", RTLD_NOW);
    setenv("ODBCSYSINI", m_folder.c_str(), 1);
    setenv("ODBCINI", (m_folder + "/odbc.ini").c_str(), 1);
  }
  ~COdbcTestSource() {
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
  }
  COdbcTestSource(const COdbcTestSource&) = delete;
  COdbcTestSource& operator=(const COdbcTestSource&) = delete;

  const std::string& Database() const { return m_database; }

 private:
  std::string m_folder;
  std::string m_database;
};
