#include "tests/support/LinkedLayers.h"

#include "dialogs/DocumentDialogs.h"
#include "graphics/AutoCommandRunner.h"
#include "model/UpperServices.h"
#include "text/TextEngine.h"

void ComposeLinkedLayers() {
  SUpperServices services;
  InstallTextEngine(services);
  InstallDialogs(services);
  InstallAutoCommands(services);
  InstallUpperServices(services);
}
