/*
 * Connects the graphics layer at start-up: text engine, service tables, then mouse tools.
 */
#include "graphics/GraphicsComposition.h"

#include <memory>

#include "graphics/AutoCommandRunner.h"
#include "graphics/DrawingTools.h"
#include "graphics/SealServices.h"
#include "graphics/SealShapes.h"
#include "graphics/SelectTool.h"
#include "model/UpperServices.h"
#include "text/TextComposition.h"

void ComposeGraphics() {
  ComposeTextEngine();
  // Works on a copy of the current table and installs it whole, so entries set earlier survive;
  // the seal services follow the same pattern.
  SUpperServices services = UpperServices();
  InstallAutoCommands(services);
  InstallUpperServices(services);
  SSealServices seals = SealServices();
  InstallSealShapes(seals);
  InstallSealServices(seals);
  CDrawTool::KeepTool(std::make_unique<CSelectTool>(CDrawTool::kSelectTool));
  for (std::unique_ptr<CDrawTool>& tool : MakeDrawingTools()) CDrawTool::KeepTool(std::move(tool));
}
