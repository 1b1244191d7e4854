#pragma once
// Connected lines, a polygon or a smooth curve through a list of points. The
// points are the handles the select tool drags; the rectangle is always their
// bounding box. It has a line's pen and end marks and a filled object's fill,
// which matters for polygons.

#include <cstdint>
#include <memory>

#include "model/FilledObj.h"

class CVexelData;

class CPolyLine : public CFilledObj {
  DECLARE_SERIAL(CPolyLine)
 public:
  static constexpr int kSchema = 2002;
  // Without the wrap block, and without the marks.
  static constexpr int kSchemaWithoutWrap = 2000;
  static constexpr int kSchemaWithoutMarks = 2001;
  // The point array grows by this many places.
  static constexpr int kGrowBy = 10;
  // Counts are stored as WORDs.
  static constexpr int kMaxPoints = 0xFFFF;
  // What the end marks add to the bounds, and what a repaint adds around them.
  static constexpr int kMarkMargin = 8;
  static constexpr int kRepaintMargin = 100;

  enum Variant : int { kConnectedLines = 0, kPolygon = 1, kOpenCurve = 2, kClosedCurve = 3 };

  CPolyLine() = default;
  CPolyLine(CVexelData* document, const CRect& rect, CBasicObj* parent = nullptr);
  ~CPolyLine() override;

  void Serialize(CArchive& ar) override;
  std::unique_ptr<CBasicObj> Clone() const override;
  void CopyFrom(const CBasicObj& source) override;

  CRect GetBoundRect() const override;
  // Every point is a handle.
  int GetHandleCount() const override { return m_nCount; }
  // Point n - 1; the visible flag is left as the caller set it, so the select
  // tool records no resize for a dragged point.
  CPoint GetHandlePoint(CViewServices* view, int handle, bool& visible) const override;
  // The handle squares of the points, as the base squares of real handles.
  int HitTest(CViewServices* view, CPoint point, int handleFlag) override;
  void DrawTracker(CViewServices* view, CDC* dc, int state, int small) override;
  CCursorId GetHandleCursor(int handle) const override;
  // The dragged point moves at once, so it follows the mouse.
  void DrawSizeFeedback(int handle, CPoint point, CViewServices* view) override;
  void MoveBy(CViewServices* view, int dx, int dy) override;
  void OffsetRect(int dx, int dy) override;
  bool IntersectsRect(CViewServices* view, const CRect& rect) override;
  void MoveHandleTo(int handle, CPoint point, CViewServices* view) override;
  void Invalidate(CViewServices* view, int margin) override;
  void Draw(CViewServices* view, CDC* dc) override;

  void SetLineStyle(CViewServices* view, int style, int which) override;
  int GetLineStyle(int) const override { return m_nLineStyle; }
  void SetLineColor(CViewServices* view, COLORREF color, int which) override;
  COLORREF GetLineColor(int) const override { return m_crLineColor; }
  void SetLineWidth(CViewServices* view, int width, int which) override;
  int GetLineWidth(int) const override { return m_nLineWidth; }
  void AddMenuItems(CMenuData& menu) override;
  void ShowProperties(CViewServices* view) override;

  virtual void FreePoints();

  // Appends the point unless it repeats the last one; false when the WORD
  // count is full.
  bool AddPoint(CPoint point, CViewServices* view);
  // The rectangle made the points' bounding box; 1 when it changed.
  int UpdateBounds(CViewServices* view);
  // Drops the last points so that count remain (the tools end a drawing so).
  void TruncatePoints(int count);

  int GetVariant() const { return m_nVariant; }
  void SetVariant(int variant) { m_nVariant = variant; }
  int GetPointCount() const { return m_nCount; }
  int GetCapacity() const { return m_nCapacity; }
  CPoint GetPoint(int index) const { return m_pPoints[size_t(index)]; }
  int GetStartArrow() const { return m_nStartArrow; }
  int GetEndArrow() const { return m_nEndArrow; }
  void SetStartArrow(int mark) { m_nStartArrow = mark; }
  void SetEndArrow(int mark) { m_nEndArrow = mark; }

 private:
  bool CanChange(CViewServices* view) const;
  int SetBounds(const CRect& bounds, CViewServices* view);
  void Repaint(CViewServices* view);
  void DrawCurve(CViewServices* view, CDC& dc, const CPoint* px, COLORREF color) const;

  int m_nVariant = kConnectedLines;
  int m_nCount = 0;
  int m_nCapacity = 0;
  std::unique_ptr<CPoint[]> m_pPoints;
  int m_nStartArrow = 0;
  int m_nEndArrow = 0;
  int m_nLineStyle = 0;
  COLORREF m_crLineColor = 0;
  int m_nLineWidth = 2;
};
