#include "tests/support/LinkedLayers.h"

#include "graphics/AutoCommandRunner.h"
#include "model/UpperServices.h"
#include "text/TextEngine.h"

void ComposeLinkedLayers() {
  SUpperServices services;
  InstallTextEngine(services);
  InstallAutoCommands(services);
  InstallUpperServices(services);
}
