#pragma once
// The creation tools of the graphic objects, in the order the composition
// registers them after the selection tool: line, rectangle, button, rounded
// rectangle, ellipse; text box; circle, text circle; connected lines,
// polygon, curve; regular polygon and the solid shapes cross to pyramid.
// The table-placing kinds belong to the table layer; kind 5 has no tool.

#include <memory>
#include <vector>

class CDrawTool;

std::vector<std::unique_ptr<CDrawTool>> MakeDrawingTools();
