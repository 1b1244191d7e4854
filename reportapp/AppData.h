#pragma once
// Where the workstation keeps what it knows: the data folder with the case
// database, the template database, the base template and the report folder,
// and the built-in default written into a folder that lacks it.

#include <string>

// $XDG_DATA_HOME/radmere, else ~/.local/share/radmere.
std::string DefaultDataFolder();

struct SDataPaths {
  std::string folder;
  std::string caseDatabase;      // 库.db
  std::string templateDatabase;  // 模板/CTmb.db
  std::string baseTemplate;      // 模板/基础.kdc
  std::string reportFolder;      // 检查库/, with its final slash

  static SDataPaths In(const std::string& folder);
  // A report's file: the patient's name, kept inside the report folder, and
  // the examination number, apart by "_" so that no two examinations share it.
  std::string ReportFile(const std::string& name, long long number) const;
  // The same without the separator, as older reports were named.
  std::string OlderReportFile(const std::string& name, long long number) const;
};

// The name as a part of a file name: path separators, the characters a file
// name may not hold, control characters and leading dots become "_".
std::string FileNamePart(const std::string& utf8Name);

// The base template the program carries.
const std::string& BuiltInBaseTemplate();

// The body regions of the template database, in the template trees' order.
inline constexpr const char* kRegions[] = {"头颅", "五官颈部", "胸部", "腹部", "泌尿", "内分泌", "脊柱", "四肢"};

// Writes what the folder lacks from the built-in default and leaves every
// file present as it is. A database present but unreadable gives its path in
// `brokenFile` and false, and nothing is written.
bool EnsureDataFolder(const SDataPaths& paths, const std::string& password, std::string& brokenFile);
