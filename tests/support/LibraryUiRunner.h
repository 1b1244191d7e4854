#pragma once
// The scripted runner installed in a component library loaded as a host
// loads it (its own copy of the platform, reached only through its export):
// a host's test plug-in and the tests of programs on the host run time
// answer the library's messages and dialogs with it.

#include <dlfcn.h>

#include <functional>
#include <string>

#include "hostlib/HostRecords.h"
#include "tests/support/ScriptedUiRunner.h"

// How to install a runner in the library loaded from `libraryPath`; empty
// when no such library is loaded or it has no install point.
inline std::function<UiRunner*(UiRunner*)> LibraryRunnerInstaller(const std::string& libraryPath) {
  void* handle = dlopen(libraryPath.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (handle == nullptr) return {};
  auto swap = reinterpret_cast<PFN_SWAP_UI_RUNNER>(dlsym(handle, kSwapUiRunnerName));
  // The host's own load keeps the library; this handle only counted it once more.
  dlclose(handle);
  if (swap == nullptr) return {};
  return [swap](UiRunner* runner) { return static_cast<UiRunner*>(swap(runner)); };
}
