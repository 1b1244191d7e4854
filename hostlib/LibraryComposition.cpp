#include "hostlib/LibraryComposition.h"

#include "dialogs/DocumentDialogs.h"
#include "graphics/AutoCommandRunner.h"
#include "model/UpperServices.h"
#include "table/TableUndoBuilder.h"
#include "text/TextEngine.h"
// seals
#include "dialogs/SealDialogs.h"
#include "graphics/SealServices.h"
#include "graphics/SealShapes.h"

// The creation tools of the graphic objects.
#include "graphics/DrawingTools.h"
#include "table/LocateTool.h"

// The mouse tools.
#include "graphics/SelectTool.h"

// The charts' property sheets.
#include "dialogs/ChartDialogs.h"

void ComposeLibrary() {
  SUpperServices services;
  InstallTextEngine(services);
  InstallDialogs(services);
  InstallTableEngine(services);
  InstallAutoCommands(services);
  InstallUpperServices(services);
  InstallSelectTool();
  // The seals' dialogs; their ring and star shapes come with the shape family.
  SSealServices seals;
  InstallSealDialogs(seals);
  InstallSealShapes(seals);
  InstallSealServices(seals);
  // After the selection tool, so that the tools stand in the order of their kinds.
  InstallDrawingTools();
  InstallLocateTools();
  // The charts' property sheets.
  InstallChartDialogs();
}
