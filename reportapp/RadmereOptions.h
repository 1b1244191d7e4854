#pragma once
// The program's command line: radmere [--data DIR] [--log-calls]
// [--screenshot PATH].

#include <string>
#include <vector>

struct SRadmereOptions {
  std::string dataFolder;  // empty: the user's data folder
  bool logCalls = false;
  std::string screenshot;  // the first window as a PNG once idle, then the end
};

inline constexpr char kRadmereUsage[] = "usage: radmere [--data DIR] [--log-calls] [--screenshot PATH]";

// False with the reason in `error` for an unknown option or a missing value.
bool ParseRadmereOptions(const std::vector<std::string>& args, SRadmereOptions& options, std::string& error);
