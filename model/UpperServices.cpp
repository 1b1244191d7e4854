/*
 * Holds one process-wide copy of the service slots; the function-local static is built on first
 * use, so a lookup before installation finds empty slots.
 */
#include "model/UpperServices.h"

namespace {
SUpperServices& Installed() {
  static SUpperServices services;
  return services;
}
}  // namespace

void InstallUpperServices(const SUpperServices& services) { Installed() = services; }

const SUpperServices& UpperServices() { return Installed(); }

int RunAutoCommand(CViewServices* view, const std::string& instruction, int checkOnly) {
  IAutoCommandRunner* runner = Installed().engines.autoCommands;
  return runner != nullptr ? runner->RunAutoCommand(view, instruction, checkOnly) : 0;
}
