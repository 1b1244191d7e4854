#pragma once
// The table-placing tool: one press makes a table of the view's table-tool
// rows and columns at the point, every cell 20 mm by 8 mm, with its first
// cell active for typing, and hands the view back to the selection tool.
// The three table kinds use it; no command selects them.

#include "model/DrawTool.h"

class CLocateTool : public CDrawTool {
  DECLARE_SERIAL(CLocateTool)
 public:
  static constexpr int kCellWidth = 200;
  static constexpr int kCellHeight = 80;

  CLocateTool() = default;
  explicit CLocateTool(int kind) : CDrawTool(kind) {}

  // No capture and no base press: the table is made at once.
  void OnLButtonDown(CViewServices* view, UINT flags, CPoint point) override;
  void OnLButtonDblClk(CViewServices*, UINT, CPoint) override {}
  void OnLButtonUp(CViewServices*, UINT, CPoint) override {}
  void OnMouseMove(CViewServices*, UINT, CPoint) override {}
};
