#include "tests/support/LinkedLayers.h"

#include "model/UpperServices.h"
#include "text/TextEngine.h"

// The mouse tools.
#include "graphics/SelectTool.h"

void ComposeLinkedLayers() {
  SUpperServices services;
  InstallTextEngine(services);
  InstallUpperServices(services);
  InstallSelectTool();
}
