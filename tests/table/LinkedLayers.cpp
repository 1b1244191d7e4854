#include "tests/support/LinkedLayers.h"

#include "model/UpperServices.h"
#include "text/TextEngine.h"

void ComposeLinkedLayers() {
  SUpperServices services;
  InstallTextEngine(services);
  InstallUpperServices(services);
}
