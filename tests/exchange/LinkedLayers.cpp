#include "tests/support/LinkedLayers.h"

#include "graphics/AutoCommandRunner.h"
#include "model/UpperServices.h"
#include "table/TableUndoBuilder.h"
#include "text/TextEngine.h"

// The mouse tools.
#include "graphics/SelectTool.h"

void ComposeLinkedLayers() {
  SUpperServices services;
  InstallTextEngine(services);
  InstallTableEngine(services);
  InstallAutoCommands(services);
  InstallUpperServices(services);
  InstallSelectTool();
}
