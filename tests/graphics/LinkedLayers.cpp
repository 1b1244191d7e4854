#include "tests/support/LinkedLayers.h"

#include "graphics/AutoCommandRunner.h"
#include "model/UpperServices.h"
#include "text/TextEngine.h"

// The seals' ring and star.
#include "graphics/SealServices.h"
#include "graphics/SealShapes.h"

// The mouse tools.
#include "graphics/SelectTool.h"

// The graphic objects sit on the text engine, as the program composes them.
void ComposeLinkedLayers() {
  SUpperServices services;
  InstallTextEngine(services);
  InstallAutoCommands(services);
  InstallUpperServices(services);
  InstallSelectTool();
  SSealServices seals;
  InstallSealShapes(seals);
  InstallSealServices(seals);
}
