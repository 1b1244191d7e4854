#pragma once
// The polyline tool: each press fixes the point that followed the mouse and
// adds a new one; a double click, or a press on the first point, ends the
// drawing. The view keeps the capture between the clicks. Its three kinds draw
// connected lines, polygons and curves.

#include "model/DrawTool.h"

class CPolyLine;

class CPolyLineTool : public CDrawTool {
  DECLARE_SERIAL(CPolyLineTool)
 public:
  CPolyLineTool() = default;
  explicit CPolyLineTool(int kind) : CDrawTool(kind) {}

  void OnLButtonDown(CViewServices* view, UINT flags, CPoint point) override;
  // The release does nothing: the capture stays with the view.
  void OnLButtonUp(CViewServices*, UINT, CPoint) override {}
  void OnLButtonDblClk(CViewServices* view, UINT flags, CPoint point) override;
  void OnMouseMove(CViewServices* view, UINT flags, CPoint point) override;
  void Deactivate() override;

  // The polyline being drawn; the page owns it.
  CPolyLine* m_pPolyLine = nullptr;

 private:
  // Records the insertion and hands the view back to the selection tool.
  void Finish(CViewServices* view);
};
