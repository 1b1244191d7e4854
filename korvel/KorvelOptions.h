#pragma once
// The host's command line: korvel [--geometry WxH] [--log-events]
// [--log-calls] [--describe] [--screenshot PATH] [file].

#include <string>
#include <vector>

struct SKorvelOptions {
  std::string file;  // UTF-8, as given
  int width = 800;
  int height = 600;
  bool logEvents = false;
  bool logCalls = false;
  bool describe = false;
  std::string screenshot;
};

inline constexpr char kKorvelUsage[] = "usage: korvel [--geometry WxH] [--log-events] [--log-calls] [--describe] [--screenshot PATH] [file]";

// False with the reason in `error` for an unknown option, a missing or
// malformed value, or a second file.
bool ParseKorvelOptions(const std::vector<std::string>& args, SKorvelOptions& options, std::string& error);
