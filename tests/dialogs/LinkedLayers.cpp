#include "tests/support/LinkedLayers.h"

#include "dialogs/DocumentDialogs.h"
#include "graphics/AutoCommandRunner.h"
#include "model/UpperServices.h"
#include "table/TableUndoBuilder.h"
#include "text/TextEngine.h"

void ComposeLinkedLayers() {
  SUpperServices services;
  InstallTextEngine(services);
  InstallDialogs(services);
  InstallTableEngine(services);
  InstallAutoCommands(services);
  InstallUpperServices(services);
}
