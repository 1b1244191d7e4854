#include "hostlib/LibraryComposition.h"

#include "dialogs/DocumentDialogs.h"
#include "model/UpperServices.h"
#include "text/TextEngine.h"

// The mouse tools.
#include "graphics/SelectTool.h"

void ComposeLibrary() {
  SUpperServices services;
  InstallTextEngine(services);
  InstallDialogs(services);
  InstallUpperServices(services);
  InstallSelectTool();
}
