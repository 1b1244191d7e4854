/*
 * Implements a regular polygon defined by centre, radius, side count and rotation. The vertices
 * are not stored: drawing and hit testing each compute them afresh from those four values through
 * MakePolygonPoints, so a change to one needs no further update here. That call can give null, and
 * then nothing is hit or outlined. Dragging feeds back into the rotation through OnSizeFeedback,
 * and the rotation handle is placed from the same angle.
 */
#include "graphics/OutCirPoly.h"

#include <cmath>

#include "base/DrawingHelpers.h"
#include "base/Geometry.h"
#include "base/StyledLines.h"
#include "graphics/ObjectProperties.h"
#include "graphics/ShapeSupport.h"
#include "model/DrawTool.h"
#include "platform/Archive.h"
#include "platform/Region.h"

IMPLEMENT_SERIAL(COutCirPoly, CFilledObj, COutCirPoly::kSchema)

int COutCirPoly::s_nToolSides = COutCirPoly::kDefaultToolSides;

namespace {
constexpr int IDS_OBJECT_PROPERTIES = 41539;
}

COutCirPoly::COutCirPoly(CVexelData*, int centreX, int centreY, int radius, int sides, float rotation,
                         CBasicObj* parent)
    : CCentredShape({centreX, centreY}, radius, parent), m_nSides(sides), m_fRotation(rotation) {}

void COutCirPoly::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    CFilledObj::Serialize(ar);
    // Loading reads these fields in the same order and widths, so neither side can change alone.
    ar << uint16_t(m_nSides) << m_fRotation << int32_t(m_ptCentre.x) << int32_t(m_ptCentre.y) << int32_t(m_nRadius);
    StorePen(ar);
    WriteWrapBlock(ar);
    ar << m_strFieldName;
    return;
  }
  const int schema = ar.GetObjectSchema();
  if (schema < kSchemaWithoutWrap || schema > kSchema)
    throw CArchiveException(CArchiveException::badSchema, "a polygon of an unknown schema");
  CFilledObj::Serialize(ar);
  uint16_t sides = 0;
  float rotation = 0;
  int32_t x = 0, y = 0, radius = 0;
  ar >> sides >> rotation >> x >> y >> radius;
  m_nSides = sides;
  // A rotation that is no number would spread through every vertex.
  m_fRotation = std::isfinite(rotation) ? rotation : 0.0f;
  SetCircle({x, y}, radius);
  LoadPen(ar);
  // Schema 2000 has neither trailing part, 2001 adds the wrap block and 2002 the field name as
  // well.
  if (schema >= kSchemaWithoutField) ReadWrapBlock(ar);
  if (schema >= kSchema) ar >> m_strFieldName;
}

std::unique_ptr<CBasicObj> COutCirPoly::Clone() const {
  auto copy = std::make_unique<COutCirPoly>(nullptr, m_ptCentre.x, m_ptCentre.y, m_nRadius, m_nSides, m_fRotation);
  copy->CopyFrom(*this);
  return copy;
}

void COutCirPoly::CopyFrom(const CBasicObj& source) {
  CCentredShape::CopyFrom(source);
  const auto* poly = DynamicDowncast<COutCirPoly>(&source);
  // A source of another class passes on only what the base copies; side count and rotation stay as
  // they were.
  if (poly == nullptr || poly == this) return;
  m_nSides = poly->m_nSides;
  m_fRotation = poly->m_fRotation;
}

CPoint COutCirPoly::GetHandlePoint(CViewServices* view, int handle, bool& visible) const {
  if (handle != kRotateHandle) return CCentredShape::GetHandlePoint(view, handle, visible);
  visible = true;
  const double r = m_fRotation * kRadiansPerDegree;
  // The sine is subtracted because y grows downwards: centre (100, 100), radius 50 and rotation 45
  // give (135, 65).
  return {m_ptCentre.x + int(std::trunc(m_nRadius * std::cos(r))),
          m_ptCentre.y - int(std::trunc(m_nRadius * std::sin(r)))};
}

bool COutCirPoly::IntersectsRect(CViewServices*, const CRect& rect) {
  CRect probe = rect;
  probe.NormalizeRect();
  // The vertices lie on the circle: a probe off its square cannot hit.
  CRect common, bounds = m_rect;
  // Rectangle intersection leaves out the right and bottom edges, so one unit is added to keep
  // vertices lying on them.
  bounds.InflateRect(0, 0, 1, 1);
  if (!common.IntersectRect(probe, bounds)) return false;
  // The square was only a quick rejection: a probe in one of its corners passes it and is decided
  // here by the polygon's own area.
  const auto points = MakePolygonPoints(m_ptCentre, m_nRadius, m_nSides, m_fRotation);
  if (!points) return false;
  return CRgn::FromPolygon(points.get(), m_nSides, ALTERNATE).RectInRegion(probe);
}

void COutCirPoly::Draw(CViewServices* view, CDC* dc) {
  if (view == nullptr || dc == nullptr || IsLeftOutOfPrint(*this, view, dc)) return;
  if (const auto points = MakePolygonPoints(m_ptCentre, m_nRadius, m_nSides, m_fRotation)) {
    // Filled first, so that the fill does not cover the edges drawn next.
    FillPolygon(view, *dc, points.get(), m_nSides);
    // The polygon keeps its line colour in monochrome print, as it always has.
    for (int k = 1; k <= m_nSides; ++k) {
      const CPoint from = view->PointToPixels(points[size_t(k - 1)]);
      // The remainder closes the outline: with 5 sides, the last step joins point 4 to point 0.
      const CPoint to = view->PointToPixels(points[size_t(k % m_nSides)]);
      DrawStyledLine(view, *dc, from, to, m_nLineStyle, m_nLineWidth, m_crLineColor);
    }
  }
  // Reached even when no points could be made, so the base drawing still takes place.
  CFilledObj::Draw(view, dc);
}

void COutCirPoly::DrawOutline(CDC& dc, CPoint centrePx, int radiusPx) const {
  DrawRegularPolygon(dc, centrePx, radiusPx, m_nSides, m_fRotation);
}

void COutCirPoly::OnSizeFeedback(int handle, CPoint point) {
  // While the regular-polygon tool drags a new polygon, vertex 0 follows.
  if (CDrawTool::s_nKind == CDrawTool::kRegularPolygonTool || handle == kRotateHandle)
    m_fRotation = float(PointAngle(m_ptCentre, point));
}

void COutCirPoly::AddMenuItems(CMenuData& menu) { AddPropertiesItem(menu, IDS_OBJECT_PROPERTIES); }

void COutCirPoly::ShowProperties(CViewServices* view) {
  ShowObjectProperties(view, *this, ObjectSheetKind::kRegularPolygon);
}
