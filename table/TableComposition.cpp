/*
 * Sets up graphics first, then adds the table engine to the shared services and registers one
 * locate tool per table tool kind.
 */
#include "table/TableComposition.h"

#include <memory>

#include "graphics/GraphicsComposition.h"
#include "model/UpperServices.h"
#include "table/LocateTool.h"
#include "table/TableUndoBuilder.h"

void ComposeTables() {
  ComposeGraphics();
  SUpperServices services = UpperServices();
  InstallTableEngine(services);
  InstallUpperServices(services);
  for (const int kind : {CDrawTool::kTableTool, CDrawTool::kTableTool2, CDrawTool::kTableTool3})
    CDrawTool::KeepTool(std::make_unique<CLocateTool>(kind));
}
