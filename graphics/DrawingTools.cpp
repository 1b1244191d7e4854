/*
 * Builds one creation tool for each kind, in registration order. Two classes serve all kinds and
 * learn theirs from the constructor argument.
 */
#include "graphics/DrawingTools.h"

#include "graphics/PolyLineTool.h"
#include "graphics/RectTool.h"

std::vector<std::unique_ptr<CDrawTool>> MakeDrawingTools() {
  std::vector<std::unique_ptr<CDrawTool>> tools;
  for (const int kind : {CDrawTool::kLineTool, CDrawTool::kRectangleTool, CDrawTool::kButtonTool,
                         CDrawTool::kRoundRectTool, CDrawTool::kEllipseTool, CDrawTool::kTextBoxTool,
                         CDrawTool::kCircleTool, CDrawTool::kTextCircleTool})
    tools.push_back(std::make_unique<CRectTool>(kind));
  for (const int kind : {CDrawTool::kConnectedLinesTool, CDrawTool::kPolygonTool, CDrawTool::kCurveTool})
    tools.push_back(std::make_unique<CPolyLineTool>(kind));
  // Counts through the enum, so these kinds must stay consecutive; any value added between the two
  // ends also gets a CRectTool.
  for (int kind = CDrawTool::kRegularPolygonTool; kind <= CDrawTool::kPyramidTool; ++kind)
    tools.push_back(std::make_unique<CRectTool>(kind));
  return tools;
}
