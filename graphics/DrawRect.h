#pragma once
// The predefined shapes drawn in a rectangle, chosen by a shape code: the
// rounded rectangle, the ellipse, the diagonal, the cross, two stars and four
// solids in a simple 3-D view. The rounded rectangle and the cross have a
// ninth handle that sizes their corner or inset.

#include <memory>
#include <string>
#include <vector>

#include "model/FieldName.h"
#include "model/FilledObj.h"

class CVexelData;

class CDrawRect : public CFilledObj {
  DECLARE_SERIAL(CDrawRect)
 public:
  static constexpr int kSchema = 2002;
  static constexpr int kSchemaWithoutWrap = 2000;
  static constexpr int kSchemaWithoutField = 2001;

  enum Shape : int {
    kRectOutline = 0,
    kRoundRect = 1,
    kEllipse = 2,
    kDiagonal = 3,
    kCross = 4,
    kFivePointStar = 5,
    kFourPointStar = 6,
    kCylinder = 7,
    kCube = 8,
    kCone = 9,
    kPyramid = 10,
  };
  // The corner and inset handle of the rounded rectangle and the cross.
  static constexpr int kCornerHandle = 9;
  static constexpr int kDefaultCorner = 50;
  static constexpr int kDefaultWidth = 2;
  // The depth of the solids, in percent of the smaller side.
  static constexpr int kSolidDepth = 40;
  // How far the star's inner points lie towards the centre, in percent.
  static constexpr int kStarInnerPercent = 47;

  CDrawRect() = default;
  CDrawRect(CVexelData* document, int left, int top, int right, int bottom);

  void Serialize(CArchive& ar) override;
  std::unique_ptr<CBasicObj> Clone() const override;
  // Not the field name.
  void CopyFrom(const CBasicObj& source) override;
  void Draw(CViewServices* view, CDC* dc) override;

  CPoint GetHandlePoint(CViewServices* view, int handle, bool& visible) const override;
  CCursorId GetHandleCursor(int handle) const override;
  void MoveHandleTo(int handle, CPoint point, CViewServices* view) override;
  // Normalises; the cross scales its insets with its size.
  void OnSizeChanged(CViewServices* view, const CRect& previous) override;
  bool IntersectsRect(CViewServices* view, const CRect& rect) override;
  void DrawMoveFeedback(int dx, int dy, CViewServices* view) override;
  void DrawSizeFeedback(int handle, CPoint point, CViewServices* view) override;

  // The style alone: the width stays.
  void SetLineStyle(CViewServices* view, int style, int which) override;
  int GetLineStyle(int) const override { return m_nLineStyle; }
  void SetLineColor(CViewServices* view, COLORREF color, int which) override;
  COLORREF GetLineColor(int) const override { return m_crLineColor; }
  void SetLineWidth(CViewServices* view, int width, int which) override;
  int GetLineWidth(int) const override { return m_nLineWidth; }
  void AddMenuItems(CMenuData& menu) override;
  void ShowProperties(CViewServices* view) override;
  std::string GetFieldName() const override { return m_strFieldName; }
  void SetFieldName(std::string name) override { m_strFieldName = std::move(name); }

  int GetShape() const { return m_nShape; }
  void SetShape(int shape) { m_nShape = shape; }
  CSize GetCorner() const { return {m_nCornerWidth, m_nCornerHeight}; }
  void SetCorner(int width, int height) {
    m_nCornerWidth = width;
    m_nCornerHeight = height;
  }

  // The outline of the stars, 2n + 1 points closing on the first, in 0.1 mm.
  static std::vector<CPoint> StarPoints(const CRect& rect, int points);
  // The 13 points of the cross relative to its top-left corner.
  static std::vector<CPoint> CrossPoints(int width, int height, int insetX, int insetY);

 private:
  void Repaint(CViewServices* view);
  void DrawOutlinedPolygon(CViewServices* view, CDC& dc, const std::vector<CPoint>& points, COLORREF color);
  void DrawSolid(CViewServices* view, CDC& dc, const CRect& px, COLORREF color);
  // Handle 9: the corner follows the point, held inside the lower-right quarter.
  void MoveCornerTo(CPoint point, CViewServices* view);
  void DrawDiagonalFeedback(CViewServices* view, const CRect& rect);

  int m_nShape = kRectOutline;
  int m_nCornerWidth = kDefaultCorner;
  int m_nCornerHeight = kDefaultCorner;
  int m_nLineStyle = 0;
  COLORREF m_crLineColor = 0;
  int m_nLineWidth = kDefaultWidth;
  CFieldName m_strFieldName;
};
