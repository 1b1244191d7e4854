#pragma once
// The preset shape: a text object whose frame is one of many fixed shapes
// (rounded rectangle, ellipse, flow-chart symbols, arrows, polygons) chosen
// by a shape type. Most frames are an outline of float points relative to
// the object's top-left corner; a few are computed from the rectangle. The
// text is laid out as in any text object and placed by the shape's own
// vertical alignment.
//
// Resizing and turning rewrite the points and the rectangle together, so
// that the outline always starts at (0, 0) of the object's box.

#include <memory>
#include <string>
#include <vector>

#include "base/Geometry.h"
#include "base/LineStyles.h"
#include "model/ObjectMemory.h"
#include "text/TextObj.h"

class CVexelData;

class CDrawObj : public CTextObj {
  DECLARE_SERIAL(CDrawObj)
 public:
  VEXEL_OBJECT_MEMORY
  static constexpr int kSchema = 2001;

  // The shape types the drawing treats apart; every other type is one
  // closed polygon through all its points.
  enum ShapeType : int {
    kShapeBox = 1,
    kShapeRoundRect = 2,
    kShapeEllipse = 3,
    kShapePentagon = 4,
    kShapeTriangle = 5,
    kShapeRightTriangle = 6,
    kShapeBoxWithLines = 112,
    kShapeBoxWithLines2 = 113,
    kShapeCurvedNote = 114,
    kShapeCurvedNotes = 115,
    kShapeTextOnly = 116,
    kShapeTwoCurves = 122,
    kShapeCrossedEllipse = 124,
    kShapeTwoTriangles = 125,
    kShapeTwoTriangles2 = 126,
    kShapeDrum = 130,
    kShapeCylinder = 132,
    kShapeDisplay = 134,
    kShapeDelay = 135,
    kShapeThreePolygons = 204,
    kShapeLinesAndCurves = 211,
    kShapeStoredData = 212,
  };
  // Vertical alignment of the text: centred, at the bottom, any other at the top.
  static constexpr int kVertCentre = 1;
  static constexpr int kVertBottom = 2;

  CDrawObj();
  CDrawObj(CVexelData* document, const CRect& rect, CBasicObj* parent = nullptr, const std::string& text = {});
  ~CDrawObj() override;

  // The text object's record, the pen, the type, the alignment, the points
  // and the wrap block; no other schema is read.
  void Serialize(CArchive& ar) override;
  std::unique_ptr<CBasicObj> Clone() const override;
  // The text object's copy, the type, the pen, the alignment, and a copy of
  // the points.
  void CopyFrom(const CBasicObj& source) override;

  // With points: the outline, moved or resized or turned, as XOR feedback.
  void DrawMoveFeedback(int dx, int dy, CViewServices* view) override;
  void DrawSizeFeedback(int handle, CPoint point, CViewServices* view) override;
  // With points: resizing scales them, the rotation handle turns them in
  // steps of 5 degrees; then the box fits the outline again.
  void MoveHandleTo(int handle, CPoint point, CViewServices* view) override;
  int GetAngle() const override { return 0; }
  // The computed shapes and the ellipse do not turn.
  bool CanRotate() const override;

  // The frame by shape type, then the text and the tracker.
  void Draw(CViewServices* view, CDC* dc) override;
  void ArrangeRows(CViewServices* view, bool recomputeWidths, int startRow) override;

  int GetVertAlign() const override { return m_nVertAlign; }
  // Lays the text out again and repaints.
  void SetVertAlign(CViewServices* view, int value) override;
  // The line setters store only; the caller repaints.
  void SetLineStyle(CViewServices* view, int style, int which) override;
  int GetLineStyle(int) const override { return m_nLineStyle; }
  void SetLineColor(CViewServices* view, COLORREF color, int which) override;
  COLORREF GetLineColor(int) const override { return m_crLineColor; }
  void SetLineWidth(CViewServices* view, int width, int which) override;
  int GetLineWidth(int) const override { return m_nLineWidth; }

  void AddMenuItems(CMenuData& menu) override;
  void ShowProperties(CViewServices* view) override;

  int GetShapeType() const { return m_nShapeType; }
  void SetShapeType(int type) { m_nShapeType = type; }
  const std::vector<CFloatPoint>& Points() const { return m_points; }
  void SetPoints(std::vector<CFloatPoint> points) { m_points = std::move(points); }
  // The type and its preset outline for the box: the box's corners (1), a
  // pentagon (4), an isosceles (5) and a right triangle (6); the computed
  // types need none. Any other type keeps the outline it has.
  void SetPresetShape(CViewServices* view, int type);

  // How many points the drawing of a type reads; 0 for the types drawn from
  // the rectangle or not at all.
  static int PointsDrawnBy(int type);

 private:
  static bool IsComputedType(int type);
  // The outline in document units relative to the top-left corner,
  // truncated.
  std::vector<CPoint> OutlinePoints() const;
  // The outline as a closed polyline on the view's client area, by XOR.
  void DrawOutlineFeedback(CViewServices* view, const std::vector<CFloatPoint>& points, CPoint topLeft) const;
  // The points scaled to the rectangle the handle proposes, or turned.
  std::vector<CFloatPoint> TransformedPoints(int handle, CPoint point, const CRect& rect) const;
  // Moves the outline to (0, 0) and fits the box around its centre.
  void FitBoxToOutline();
  // The frames (DrawObjFrames.cpp).
  void DrawPointFrame(CViewServices* view, CDC& dc, COLORREF color);
  void DrawComputedFrame(CViewServices* view, CDC& dc, COLORREF color);
  void DrawCurve(CViewServices* view, CDC& dc, const CPoint* pointsPx, int count, COLORREF color) const;

  int m_nVertAlign = kVertCentre;
  int m_nShapeType = kShapeBox;
  int m_nLineStyle = kLineSolid;
  COLORREF m_crLineColor = 0;
  int m_nLineWidth = 2;
  std::vector<CFloatPoint> m_points;
};
