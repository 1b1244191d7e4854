#include "graphics/DrawingTools.h"

#include "graphics/PolyLineTool.h"
#include "graphics/RectTool.h"

std::vector<std::unique_ptr<CDrawTool>> MakeDrawingTools() {
  std::vector<std::unique_ptr<CDrawTool>> tools;
  for (const int kind : {1, 2, 10, 3, 4, 8, 11, 12}) tools.push_back(std::make_unique<CRectTool>(kind));
  for (const int kind : {CPolyLineTool::kConnectedLinesKind, CPolyLineTool::kPolygonKind, CPolyLineTool::kCurveKind})
    tools.push_back(std::make_unique<CPolyLineTool>(kind));
  for (int kind = 16; kind <= 23; ++kind) tools.push_back(std::make_unique<CRectTool>(kind));
  return tools;
}

void InstallDrawingTools() {
  // The registry exists before the tools that enter it, so they leave it
  // before it goes.
  (void)CDrawTool::FindTool(CDrawTool::kSelectTool);
  static const std::vector<std::unique_ptr<CDrawTool>> tools = MakeDrawingTools();
}
