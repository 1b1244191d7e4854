#pragma once
// The circle: full, or between a start and an end angle an arc, a pie
// segment or a chord. Angles are whole degrees counter-clockwise from
// 3 o'clock.

#include <memory>

#include "graphics/CentredShape.h"

class CVexelData;

class CCircle : public CCentredShape {
  DECLARE_SERIAL(CCircle)
 public:
  static constexpr int kSchema = 2003;
  static constexpr int kSchemaWithoutWrap = 2000;
  static constexpr int kSchemaWithoutAngles = 2001;
  static constexpr int kSchemaWithoutField = 2002;
  static constexpr int kFullTurn = 360;

  enum ArcKind : int { kArc = 0, kPie = 1, kChord = 2 };

  CCircle() = default;
  CCircle(CVexelData* document, int centreX, int centreY, int radius, CBasicObj* parent = nullptr);

  void Serialize(CArchive& ar) override;
  std::unique_ptr<CBasicObj> Clone() const override;
  void CopyFrom(const CBasicObj& source) override;
  // A click hits the line of an unfilled circle and the inside of a filled
  // one; a band only a circle it holds wholly.
  bool IntersectsRect(CViewServices* view, const CRect& rect) override;
  void Draw(CViewServices* view, CDC* dc) override;
  void AddMenuItems(CMenuData& menu) override;
  void ShowProperties(CViewServices* view) override;

  // Whether the angles leave out part of the circle.
  bool IsPartial() const;
  int GetStartAngle() const { return m_nStartAngle; }
  int GetEndAngle() const { return m_nEndAngle; }
  int GetArcKind() const { return m_nArcKind; }
  void SetAngles(int start, int end, int kind) {
    m_nStartAngle = start;
    m_nEndAngle = end;
    m_nArcKind = kind;
  }

 protected:
  void DrawOutline(CDC& dc, CPoint centrePx, int radiusPx) const override;

 private:
  void DrawPartial(CViewServices* view, CDC& dc, COLORREF color);

  int m_nStartAngle = 0;
  int m_nEndAngle = kFullTurn;
  int m_nArcKind = kArc;
};
