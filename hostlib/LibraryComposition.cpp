#include "hostlib/LibraryComposition.h"

#include "dialogs/DocumentDialogs.h"
#include "model/UpperServices.h"
#include "table/TableUndoBuilder.h"
#include "text/TextEngine.h"

void ComposeLibrary() {
  SUpperServices services;
  InstallTextEngine(services);
  InstallDialogs(services);
  InstallTableEngine(services);
  InstallUpperServices(services);
}
