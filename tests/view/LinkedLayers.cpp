#include "tests/support/LinkedLayers.h"

#include "dialogs/DocumentDialogs.h"
#include "graphics/AutoCommandRunner.h"
#include "model/UpperServices.h"
#include "table/TableUndoBuilder.h"
#include "text/TextEngine.h"

// The seals' ring and star.
#include "graphics/SealServices.h"
#include "graphics/SealShapes.h"

// The charts' property sheets.
#include "dialogs/ChartDialogs.h"

void ComposeLinkedLayers() {
  SUpperServices services;
  InstallTextEngine(services);
  InstallDialogs(services);
  InstallTableEngine(services);
  InstallAutoCommands(services);
  InstallUpperServices(services);
  SSealServices seals;
  InstallSealShapes(seals);
  InstallSealServices(seals);
  // The charts' property sheets.
  InstallChartDialogs();
}
