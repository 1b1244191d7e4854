#pragma once
// The creation tool of everything that is dragged out from the press point:
// lines, rectangles, shapes, text boxes, buttons, circles and regular
// polygons. The press makes the object with an empty rectangle, selects it
// and hands the selection tool a resize by its bottom-right handle, which
// draws the feedback and gives the object its size at the release; the
// release records the insertion, or takes the object away again after a
// click without movement, which then leaves neither object nor undo record.

#include <memory>

#include "model/DrawTool.h"

class CBasicObj;

class CRectTool : public CDrawTool {
  DECLARE_SERIAL(CRectTool)
 public:
  CRectTool() = default;
  explicit CRectTool(int kind) : CDrawTool(kind) {}

  void OnLButtonDown(CViewServices* view, UINT flags, CPoint point) override;
  void OnLButtonUp(CViewServices* view, UINT flags, CPoint point) override;
  void OnMouseMove(CViewServices* view, UINT flags, CPoint point) override;

  // The object a kind makes at the point, with an empty rectangle and no
  // parent; null for a kind that makes none.
  static std::unique_ptr<CBasicObj> MakeObject(CViewServices* view, int kind, CPoint point);
};
