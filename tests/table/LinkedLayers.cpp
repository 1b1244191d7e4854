#include "tests/support/LinkedLayers.h"

#include "model/UpperServices.h"
#include "table/TableUndoBuilder.h"
#include "text/TextEngine.h"

void ComposeLinkedLayers() {
  SUpperServices services;
  InstallTextEngine(services);
  InstallTableEngine(services);
  InstallUpperServices(services);
}
