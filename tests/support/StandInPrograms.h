#pragma once
// Stand-in programs for the tests: shell scripts in a folder of their own
// put first on PATH, or PATH pointed at nothing, for the object's life; the
// old PATH and no folder afterwards.

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

class CStandInPrograms {
 public:
  CStandInPrograms() {
    char pattern[] = "/tmp/vexel-programs-XXXXXX";
    if (::mkdtemp(pattern) != nullptr) m_folder = pattern;
    const char* path = getenv("PATH");
    m_savedPath = path != nullptr ? path : "";
  }
  ~CStandInPrograms() {
    setenv("PATH", m_savedPath.c_str(), 1);
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
  }
  CStandInPrograms(const CStandInPrograms&) = delete;
  CStandInPrograms& operator=(const CStandInPrograms&) = delete;

  // A program of that name running the shell text, found before any other.
  void Use(const std::string& name, const std::string& body) {
    const std::filesystem::path program = m_folder / name;
    std::ofstream(program) << "#!/bin/sh\n" << body;
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    setenv("PATH", (m_folder.string() + ":" + m_savedPath).c_str(), 1);
  }
  // No program at all is found.
  void UseNone() { setenv("PATH", (m_folder / "none").c_str(), 1); }

 private:
  std::filesystem::path m_folder;
  std::string m_savedPath;
};
