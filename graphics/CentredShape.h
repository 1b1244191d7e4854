#pragma once
// The common part of the circle and the regular polygon: a filled shape given
// by a centre and a radius, with its own pen and field name. Its rectangle is
// always the square around the circle, so the stored base part is never
// stale; moves change the centre, and size handles the radius.

#include <string>

#include "model/FieldName.h"
#include "model/FilledObj.h"

class CCentredShape : public CFilledObj {
 public:
  static constexpr int kDefaultWidth = 2;

  using CBasicObj::SetRect;
  // The centre and radius of the rectangle, the width deciding.
  void SetRect(int left, int top, int right, int bottom) override;
  void SetLeft(int value) override;
  void SetTop(int value) override;
  void SetRight(int value) override;
  void SetBottom(int value) override;
  CRect GetRect() const override { return m_rect; }
  CRect GetBoundRect() const override { return m_rect; }
  CPoint GetCenter() const override { return m_ptCentre; }
  void OffsetRect(int dx, int dy) override;
  void MoveBy(CViewServices* view, int dx, int dy) override;

  // The four compass points of the circle and the centre, which moves it.
  CPoint GetHandlePoint(CViewServices* view, int handle, bool& visible) const override;
  // Only for a selected object: the handle under the point.
  int HitTest(CViewServices* view, CPoint point, int handleFlag) override;
  // The centre handle moves the shape; any other sets the radius, at least 1.
  void MoveHandleTo(int handle, CPoint point, CViewServices* view) override;
  void DrawMoveFeedback(int dx, int dy, CViewServices* view) override;
  void DrawSizeFeedback(int handle, CPoint point, CViewServices* view) override;
  void CopyFrom(const CBasicObj& source) override;
  // Centre and radius in millimetres.
  std::string GetStatusText() const override;

  void SetLineStyle(CViewServices* view, int style, int which) override;
  int GetLineStyle(int) const override { return m_nLineStyle; }
  void SetLineColor(CViewServices* view, COLORREF color, int which) override;
  COLORREF GetLineColor(int) const override { return m_crLineColor; }
  void SetLineWidth(CViewServices* view, int width, int which) override;
  int GetLineWidth(int) const override { return m_nLineWidth; }
  std::string GetFieldName() const override { return m_strFieldName; }
  void SetFieldName(std::string name) override { m_strFieldName = std::move(name); }

  int GetRadius() const { return m_nRadius; }
  // Centre and radius together; the rectangle follows.
  void SetCircle(CPoint centre, int radius);

 protected:
  CCentredShape() = default;
  CCentredShape(CPoint centre, int radius, CBasicObj* parent);

  // The outline the feedback shows, in client pixels.
  virtual void DrawOutline(CDC& dc, CPoint centrePx, int radiusPx) const = 0;
  // Whether the handle test runs from 11 down to 1 rather than up.
  virtual bool TestsHandlesDownwards() const { return false; }
  // Called by the size feedback before the outline is drawn.
  virtual void OnSizeFeedback(int handle, CPoint point) { (void)handle; (void)point; }
  // The rectangle made the square around the circle, held inside the range
  // of coordinates whatever a file gave.
  void UpdateRect();
  void Repaint(CViewServices* view);
  void StorePen(CArchive& ar) const;
  void LoadPen(CArchive& ar);

  int m_nLineStyle = 0;
  COLORREF m_crLineColor = 0;
  int m_nLineWidth = kDefaultWidth;
  CPoint m_ptCentre;
  int m_nRadius = 0;
  CFieldName m_strFieldName;
};
