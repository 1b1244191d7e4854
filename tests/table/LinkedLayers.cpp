#include "tests/support/LinkedLayers.h"

#include "graphics/AutoCommandRunner.h"
#include "model/UpperServices.h"
#include "table/TableUndoBuilder.h"
#include "text/TextEngine.h"

void ComposeLinkedLayers() {
  SUpperServices services;
  InstallTextEngine(services);
  InstallTableEngine(services);
  InstallAutoCommands(services);
  InstallUpperServices(services);
}
