#include "platform/UiRunner.h"

#include "platform/Dialog.h"
#include "platform/HeadlessUiRunner.h"
#include "platform/UiRunnerBackend_p.h"

namespace {
UiRunner*& CurrentRunner() {
  static UiRunner* runner = nullptr;
  return runner;
}
}  // namespace

UiRunner& GetUiRunner() {
  if (CurrentRunner() != nullptr) return *CurrentRunner();
  if (UiRunner* display = DisplayUiRunner()) return *display;
  static HeadlessUiRunner headless;
  return headless;
}

UiRunner* SetUiRunner(UiRunner* runner) {
  UiRunner* previous = CurrentRunner();
  CurrentRunner() = runner;
  return previous;
}

void UiRunner::ShowStatus(CDialog& dialog) { dialog.BeginModal(); }
