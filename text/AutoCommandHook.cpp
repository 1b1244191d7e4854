/*
 * Holds the one installed runner for the program and passes each instruction to it.
 */
#include "text/AutoCommandHook.h"

namespace {
// Built on first call, so a runner can be installed during static initialization.
AutoCommandRunner& Runner() {
  static AutoCommandRunner runner;
  return runner;
}
}  // namespace

AutoCommandRunner SetAutoCommandRunner(AutoCommandRunner runner) {
  AutoCommandRunner previous = std::move(Runner());
  Runner() = std::move(runner);
  return previous;
}

int RunAutoCommand(CViewServices* view, const std::string& instruction, int checkOnly) {
  const AutoCommandRunner& runner = Runner();
  return runner ? runner(view, instruction, checkOnly) : 0;
}
