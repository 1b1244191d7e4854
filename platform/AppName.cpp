/*
 * Keeps the program name in a function-local static, built on first use and so ready for any
 * caller.
 */
#include "platform/AppName.h"

namespace {
std::string& AppNameStorage() {
  static std::string name = "zozi";
  return name;
}
}  // namespace

const std::string& GetAppName() { return AppNameStorage(); }
void SetAppName(std::string name) { AppNameStorage() = std::move(name); }
