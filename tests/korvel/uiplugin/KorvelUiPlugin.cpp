// korvel-call's plug-in that answers the loaded library's messages and
// dialogs from a script (tests/support/UiScript.h): each interaction is
// printed as "ui ..." among the call results, each fault of the script as
// "ui fault: ...", and the finish fails when there was one.

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "korvel/UiPlugin.h"
#include "tests/support/LibraryUiRunner.h"
#include "tests/support/UiScript.h"

namespace {

int g_faults = 0;
std::unique_ptr<ScriptedUiRunner> g_runner;

int Refuse(const std::string& why, char* error, size_t size) {
  if (size > 0) {
    const size_t n = std::min(why.size(), size - 1);
    std::memcpy(error, why.data(), n);
    error[n] = '\0';
  }
  return 1;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int KorvelUiStart(const char* libraryPath, const char* scriptPath,
                                                                   char* error, size_t size) {
  std::ifstream in(scriptPath, std::ios::binary);
  if (!in) return Refuse(std::string("cannot read ") + scriptPath, error, size);
  std::ostringstream text;
  text << in.rdbuf();
  auto install = LibraryRunnerInstaller(libraryPath);
  if (!install) return Refuse(std::string(libraryPath) + " is not loaded or has no runner to replace", error, size);
  g_runner = std::make_unique<ScriptedUiRunner>(SScriptedUiHooks{
      std::move(install),
      [](const std::string& fault) {
        ++g_faults;
        std::cout << "ui fault: " << fault << "\n";
      },
      [](const std::string& asked) { std::cout << "ui " << asked << "\n"; }});
  std::string why;
  if (!ReadUiScript(text.str(), *g_runner, why)) {
    g_runner.reset();
    return Refuse(std::string(scriptPath) + ": " + why, error, size);
  }
  return 0;
}

extern "C" __attribute__((visibility("default"))) int KorvelUiFinish() {
  g_runner.reset();  // what the script expected and nobody asked is a fault too
  std::cout.flush();
  return g_faults == 0 ? 0 : 1;
}
