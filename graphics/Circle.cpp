/*
 * Stores, hit-tests and draws a circle that two angles can reduce to an arc, a pie or a chord.
 * Loading and copying pass the geometry through SetCircle and the angles through SetAngles. Draw
 * asks IsPartial which way to go: DrawPartial fills and outlines the segment, otherwise the full
 * ellipse is filled and framed, and the base class draws last in both cases. Serialize must read
 * its fields in the order it writes them.
 */
#include "graphics/Circle.h"

#include <cstdlib>

#include "base/DrawingHelpers.h"
#include "base/Geometry.h"
#include "base/LineStyles.h"
#include "base/StyledLines.h"
#include "graphics/ObjectProperties.h"
#include "graphics/ShapeSupport.h"
#include "platform/Archive.h"

IMPLEMENT_SERIAL(CCircle, CFilledObj, CCircle::kSchema)

namespace {
constexpr int IDS_CIRCLE_PROPERTIES = 41527;
// An end angle this close to a full turn still draws the full circle.
constexpr int kFullTurnSlack = 2;

// Truncates toward zero: 12.9 becomes 12 and -12.9 becomes -12.
CPoint Rounded(CFloatPoint p) { return {int(p.x), int(p.y)}; }
}  // namespace

CCircle::CCircle(CVexelData*, int centreX, int centreY, int radius, CBasicObj* parent)
    : CCentredShape({centreX, centreY}, radius, parent) {}

void CCircle::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    CFilledObj::Serialize(ar);
    ar << int32_t(m_ptCentre.x) << int32_t(m_ptCentre.y) << int32_t(m_nRadius);
    StorePen(ar);
    WriteWrapBlock(ar);
    // The angles travel as unsigned 16-bit values, so they must lie within 0 to 65535 to come back
    // unchanged.
    ar << uint16_t(m_nStartAngle) << uint16_t(m_nEndAngle) << int16_t(m_nArcKind);
    ar << m_strFieldName;
    return;
  }
  // Records grew by appending: 2000 ends after the pen, 2001 adds the wrap block, 2002 the angles
  // and 2003 the field name. What an older record lacks keeps the value the object already has.
  const int schema = ar.GetObjectSchema();
  if (schema < kSchemaWithoutWrap || schema > kSchema)
    throw CArchiveException(CArchiveException::badSchema, "a circle of an unknown schema");
  CFilledObj::Serialize(ar);
  int32_t x = 0, y = 0, radius = 0;
  ar >> x >> y >> radius;
  // The stored base rectangle may be older than the centre: the centre and
  // radius decide.
  SetCircle({x, y}, radius);
  LoadPen(ar);
  if (schema >= kSchemaWithoutAngles) ReadWrapBlock(ar);
  if (schema >= kSchemaWithoutField) {
    uint16_t start = 0, end = 0;
    int16_t kind = 0;
    ar >> start >> end >> kind;
    SetAngles(start, end, kind);
  }
  if (schema >= kSchema) ar >> m_strFieldName;
}

std::unique_ptr<CBasicObj> CCircle::Clone() const {
  auto copy = std::make_unique<CCircle>(nullptr, m_ptCentre.x, m_ptCentre.y, m_nRadius);
  copy->CopyFrom(*this);
  return copy;
}

void CCircle::CopyFrom(const CBasicObj& source) {
  CCentredShape::CopyFrom(source);
  const auto* circle = DynamicDowncast<CCircle>(&source);
  if (circle == nullptr || circle == this) return;
  SetAngles(circle->m_nStartAngle, circle->m_nEndAngle, circle->m_nArcKind);
}

// A filled circle is hit strictly inside its radius: with radius 50, distance 49 hits and 50
// misses. A band must contain the whole square, even when only a segment is drawn; touching edges
// count as contained.
bool CCircle::IntersectsRect(CViewServices* view, const CRect& rect) {
  if (IsPointProbe(rect)) {
    const CPoint p = rect.TopLeft();
    if (m_bNoFill != 0) return IsOnCircle(m_ptCentre, m_nRadius, p, ClickTolerance(view));
    return PointDistance(m_ptCentre.x, m_ptCentre.y, p.x, p.y) < m_nRadius;
  }
  CRect band = rect;
  band.NormalizeRect();
  return band.left <= m_rect.left && band.top <= m_rect.top && m_rect.right <= band.right &&
         m_rect.bottom <= band.bottom;
}

// From start 0, ends of 3 to 357 are partial, while 358 to 362 and anything up to 2 count as the
// full circle. A start other than 0 is partial whatever the end.
bool CCircle::IsPartial() const {
  return m_nStartAngle != 0 || (std::abs(m_nEndAngle - kFullTurn) > kFullTurnSlack && m_nEndAngle > kFullTurnSlack);
}

void CCircle::DrawPartial(CViewServices* view, CDC& dc, COLORREF color) {
  const CFloatPoint centre{float(m_rect.left + m_rect.right) / 2, float(m_rect.top + m_rect.bottom) / 2};
  const float radius = float(m_rect.right - m_rect.left) / 2;
  const CRect px = view->RectToPixels(m_rect);
  const CPoint start = view->PointToPixels(Rounded(PolarToPoint(radius, centre, m_nStartAngle)));
  const CPoint end = view->PointToPixels(Rounded(PolarToPoint(radius, centre, m_nEndAngle)));
  // Pie and Chord take coincident end points as the whole ellipse, so a segment too small to span
  // a pixel is left undrawn.
  if (start == end) return;
  // Without a pen the fills get no border of their own; the outline follows below in the object's
  // line style.
  const CPen oldPen = dc.SelectStockPen(NULL_PEN);
  const int oldMode = dc.SetBkMode(TRANSPARENT);
  auto paint = [&](const CBrush& brush) {
    const CBrush oldBrush = dc.SelectObject(brush);
    if (m_nArcKind == kChord)
      dc.Chord(px.left, px.top, px.right, px.bottom, start.x, start.y, end.x, end.y);
    else
      dc.Pie(px.left, px.top, px.right, px.bottom, start.x, start.y, end.x, end.y);
    // The old brush must return before the temporary one passed in is destroyed at the end of the
    // calling statement.
    dc.SelectObject(oldBrush);
  };
  if (m_bNoFill == 0) paint(CBrush(m_crFill));
  // Painted after the solid fill, which shows through the hatch gaps because the background mode
  // is transparent.
  if (m_nHatchStyle != kNoHatch) paint(CBrush(m_nHatchStyle, m_crHatch));
  dc.SetBkMode(oldMode);
  dc.SelectObject(oldPen);
  switch (m_nArcKind) {
    case kArc: DrawArcShape(view, dc, px, start, end, m_nLineStyle, m_nLineWidth, color); break;
    case kPie: DrawPieShape(view, dc, px, start, end, m_nLineStyle, m_nLineWidth, color); break;
    default: DrawChordShape(view, dc, px, start, end, m_nLineStyle, m_nLineWidth, color); break;
  }
}

void CCircle::Draw(CViewServices* view, CDC* dc) {
  if (view == nullptr || dc == nullptr || IsLeftOutOfPrint(*this, view, dc)) return;
  const COLORREF color = PrintColor(view, dc, m_crLineColor);
  if (IsPartial()) {
    DrawPartial(view, *dc, color);
  } else {
    FillEllipse(view, *dc);
    if (m_nLineStyle != kLineNone) {
      const CRect px = view->RectToPixels(m_rect);
      // The frame is drawn from (0, 0), so the origin moves to the square's corner and goes back
      // before the base class draws.
      const CPoint oldOrg = dc->OffsetViewportOrg(px.left, px.top);
      DrawEllipseFrame(view, *dc, CRect(0, 0, px.Width(), px.Height()), m_nLineStyle, m_nLineWidth, color);
      dc->SetViewportOrg(oldOrg);
    }
  }
  CFilledObj::Draw(view, dc);
}

// Feedback shows the full circle for a partial one too.
void CCircle::DrawOutline(CDC& dc, CPoint centrePx, int radiusPx) const { DrawCircle(dc, centrePx, radiusPx); }

void CCircle::AddMenuItems(CMenuData& menu) { AddPropertiesItem(menu, IDS_CIRCLE_PROPERTIES); }

void CCircle::ShowProperties(CViewServices* view) {
  ShowObjectProperties(view, *this, ObjectSheetKind::kCircle);
}
