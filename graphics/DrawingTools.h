#pragma once
// The registered creation tools of the graphic objects, made once when the
// library starts, after the selection tool, in the order of their kinds:
// 1, 2, 10, 3, 4; 8; 11, 12; 13, 14, 15; 16 to 23. The table-placing kinds
// 6, 7 and 9 belong to the table layer; kind 5 has no tool.

#include <memory>
#include <vector>

class CDrawTool;

// The tools made, for their owner to keep until the library unloads.
std::vector<std::unique_ptr<CDrawTool>> MakeDrawingTools();

// Makes them once for the library's life: its composition step calls it after
// the selection tool is made.
void InstallDrawingTools();
