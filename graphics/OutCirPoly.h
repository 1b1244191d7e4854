#pragma once
// The regular polygon: vertices on a circle, vertex 0 at the rotation
// (degrees counter-clockwise from 3 o'clock). The rotation handle turns it.

#include <memory>

#include "graphics/CentredShape.h"

class CVexelData;

class COutCirPoly : public CCentredShape {
  DECLARE_SERIAL(COutCirPoly)
 public:
  static constexpr int kSchema = 2002;
  static constexpr int kSchemaWithoutWrap = 2000;
  static constexpr int kSchemaWithoutField = 2001;
  static constexpr int kMinSides = 3;
  static constexpr int kMaxSides = 1024;
  // The side count the polygon tool gives its next polygon: the last one
  // chosen in the side-count dialog, library-wide.
  static constexpr int kDefaultToolSides = 5;
  static int s_nToolSides;

  COutCirPoly() = default;
  COutCirPoly(CVexelData* document, int centreX, int centreY, int radius, int sides, float rotation,
              CBasicObj* parent = nullptr);

  void Serialize(CArchive& ar) override;
  std::unique_ptr<CBasicObj> Clone() const override;
  void CopyFrom(const CBasicObj& source) override;
  bool CanRotate() const override { return true; }
  // Also the rotation handle, on the circle at vertex 0.
  CPoint GetHandlePoint(CViewServices* view, int handle, bool& visible) const override;
  // Any part of the rectangle inside the polygon hits it.
  bool IntersectsRect(CViewServices* view, const CRect& rect) override;
  void Draw(CViewServices* view, CDC* dc) override;
  void AddMenuItems(CMenuData& menu) override;
  void ShowProperties(CViewServices* view) override;

  int GetSides() const { return m_nSides; }
  float GetRotation() const { return m_fRotation; }
  void SetRotation(float degrees) { m_fRotation = degrees; }
  bool HasDrawableSides() const { return m_nSides >= kMinSides && m_nSides <= kMaxSides; }

 protected:
  void DrawOutline(CDC& dc, CPoint centrePx, int radiusPx) const override;
  bool TestsHandlesDownwards() const override { return true; }
  void OnSizeFeedback(int handle, CPoint point) override;

 private:
  int m_nSides = kMinSides;
  float m_fRotation = 0;
};
