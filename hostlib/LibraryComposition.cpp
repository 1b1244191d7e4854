#include "hostlib/LibraryComposition.h"

#include "dialogs/DocumentDialogs.h"
#include "model/UpperServices.h"
#include "text/TextEngine.h"

// The creation tools of the graphic objects.
#include "graphics/DrawingTools.h"
#include "table/LocateTool.h"

void ComposeLibrary() {
  SUpperServices services;
  InstallTextEngine(services);
  InstallDialogs(services);
  InstallUpperServices(services);
  // After the selection tool, so that the tools stand in the order of their kinds.
  InstallDrawingTools();
  InstallLocateTools();
}
