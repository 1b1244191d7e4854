/*
 * Holds the process's current runner as a plain pointer that it does not own. PlatformUiRunner
 * only chooses between display and headless; SetUiRunner must install a runner before GetUiRunner
 * is called, which otherwise aborts.
 */
#include "platform/UiRunner.h"

#include <cstdio>
#include <cstdlib>

#include "platform/HeadlessUiRunner.h"
#include "platform/UiRunnerBackend_p.h"

namespace {
UiRunner*& CurrentRunner() {
  static UiRunner* runner = nullptr;
  return runner;
}
}  // namespace

UiRunner& GetUiRunner() {
  if (CurrentRunner() == nullptr) {
    std::fputs("vexel: a user interaction before the platform was composed\n", stderr);
    std::abort();
  }
  return *CurrentRunner();
}

UiRunner& PlatformUiRunner() {
  if (UiRunner* display = DisplayUiRunner()) return *display;
  static HeadlessUiRunner headless;
  return headless;
}

UiRunner* SetUiRunner(UiRunner* runner) {
  UiRunner* previous = CurrentRunner();
  CurrentRunner() = runner;
  // Lets the caller put the earlier runner back.
  return previous;
}
