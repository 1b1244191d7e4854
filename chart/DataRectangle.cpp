/*
 * Stores, copies, re-reads and draws one value of an axis chart. The axis sets the rectangle and
 * shape during its layout, with the rectangle's top standing for the value, so drawing relies on
 * that layout having run. The shape code then chooses between the base class's flat rectangle, a
 * point marker and a solid, and also decides whether a marker is stored. The number is drawn by a
 * separate call, which lets the axis put it over all the bars.
 */
#include "chart/DataRectangle.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/NumberText.h"
#include "base/SolidShapes.h"
#include "chart/CellSource.h"
#include "graphics/ShapeSupport.h"
#include "model/CellRef.h"
#include "platform/Archive.h"

IMPLEMENT_SERIAL(CDataRectangle, CRectangle, CDataRectangle::kSchema)

namespace {

// The axis passes its ChartType straight to SetBarShape and the code is stored with the bar, so
// these numbers must stay equal to that enum and to what saved documents hold.
enum BarShape { kShapeCube = 0, kShapeRect = 1, kShapeCylinder = 2, kShapePyramid = 3, kShapeCone = 4,
                kShapeLine = 5, kShapeScatter = 6 };
enum Marker { kMarkerNone = 0, kMarkerSquare = 1, kMarkerCircle = 2, kMarkerTriangle = 3, kMarkerDiamond = 4 };
// The side of a point marker, in 0.1 mm.
constexpr int kMarkerSize = 16;
// How far the solids reach back, in percent of their smaller side.
constexpr int kSolidDepthPercent = 40;

}  // namespace

CDataRectangle::CDataRectangle() { m_bNoFill = 0; }

CDataRectangle::CDataRectangle(CVexelData* document, const CRect& rect, CBasicObj* parent)
    : CRectangle(document, rect.left, rect.top, rect.right, rect.bottom, parent) {
  m_bNoFill = 0;
}

bool CDataRectangle::IsPointShape(int shape) { return shape == kShapeLine || shape == kShapeScatter; }

void CDataRectangle::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    SerializeV2000(ar);
    ar << m_dValue << m_strSource << int32_t(m_nBarShape) << int32_t(m_nShowValue);
    // The marker is the only optional field, and loading knows of it only from the shape read
    // before it. Both branches must therefore keep the same order and the same condition.
    if (IsPointShape(m_nBarShape)) ar << int32_t(m_nMarker);
    return;
  }
  // Checked before any field is read, so an unknown layout is not taken for this one.
  if (ar.GetObjectSchema() != kSchema)
    throw CArchiveException(CArchiveException::badSchema, "a chart bar of an unknown schema");
  SerializeV2000(ar);
  int32_t shape = 0, show = 0;
  ar >> m_dValue >> m_strSource >> shape >> show;
  // A value the file cannot give as a number counts as none.
  if (!std::isfinite(m_dValue)) m_dValue = 0.0;
  m_nBarShape = shape;
  m_nShowValue = show;
  if (IsPointShape(m_nBarShape)) {
    int32_t marker = 0;
    ar >> marker;
    m_nMarker = marker;
  }
}

std::unique_ptr<CBasicObj> CDataRectangle::Clone() const {
  auto copy = std::make_unique<CDataRectangle>(nullptr, m_rect, m_pParent);
  copy->CopyFrom(*this);
  return copy;
}

void CDataRectangle::CopyFrom(const CBasicObj& source) {
  CRectangle::CopyFrom(source);
  // A source that is not a chart bar gives only its base part; the chart fields here then keep
  // their values.
  const auto* bar = DynamicDowncast<CDataRectangle>(&source);
  if (bar == nullptr || bar == this) return;
  m_dValue = bar->m_dValue;
  m_nShowValue = bar->m_nShowValue;
  m_strSource = bar->m_strSource;
  m_nBarShape = bar->m_nBarShape;
  m_nMarker = bar->m_nMarker;
}

int CDataRectangle::RefreshData(CViewServices*, int) { return 0; }

// Returns 1 whenever the source names the cell, even if the value read is the same as before.
int CDataRectangle::RefreshFromCell(CViewServices* view, const std::string& cellName) {
  if (!SourceNamesCell(m_strSource, cellName)) return 0;
  m_dValue = EvalNumberText(view, m_strSource);
  return 1;
}

void CDataRectangle::Draw(CViewServices* view, CDC* dc) {
  if (view == nullptr || dc == nullptr || IsLeftOutOfPrint(*this, view, dc)) return;
  if (m_nBarShape == kShapeRect) {
    CRectangle::Draw(view, dc);
    return;
  }
  CRect px = view->RectToPixels(m_rect);
  const CBrush oldBrush = dc->SelectObject(CBrush(m_crFill));
  if (IsPointShape(m_nBarShape))
    DrawMarker(view, *dc, px);
  else
    DrawSolid(view, *dc, px);
  dc->SelectObject(oldBrush);
}

// Centres the marker on the middle of the rectangle's top edge. With left 100, right 140, top 50
// and a side of 8 px, the box runs from 116 to 124 across and from 46 to 54 down.
void CDataRectangle::DrawMarker(CViewServices* view, CDC& dc, const CRect& px) {
  const int d = view->ScaleToPixels(kMarkerSize);
  const int left = (px.left + px.right) / 2 - d / 2;
  const int top = px.top - d / 2;
  const CRect box(left, top, left + d, top + d);
  int marker = m_nMarker;
  // A scatter chart has no lines: its first series would show nothing at all.
  if (marker == kMarkerNone && m_nBarShape == kShapeScatter) marker = kMarkerSquare;
  if (marker == kMarkerNone) return;
  const CPen oldPen = dc.SelectObject(CPen(PS_NULL, 0, 0));
  switch (marker) {
    case kMarkerSquare:
      dc.Rectangle(box);
      break;
    case kMarkerTriangle: {
      const std::array<CPoint, 3> points{CPoint(box.left, box.bottom), CPoint(box.left + d / 2, box.top),
                                         CPoint(box.right, box.bottom)};
      dc.Polygon(points.data(), int(points.size()));
      break;
    }
    case kMarkerDiamond: {
      const int cx = box.left + d / 2, cy = box.top + d / 2;
      const std::array<CPoint, 4> points{CPoint(cx, box.top), CPoint(box.right, cy), CPoint(cx, box.bottom),
                                         CPoint(box.left, cy)};
      dc.Polygon(points.data(), int(points.size()));
      break;
    }
    // Circles come here, and so does any marker code without a case, since loading does not limit
    // the number.
    default:
      dc.Ellipse(box);
      break;
  }
  dc.SelectObject(oldPen);
}

void CDataRectangle::DrawSolid(CViewServices* view, CDC& dc, const CRect& px) {
  const int width = px.Width(), height = px.Height();
  // The smaller side limits the depth, so a very low bar gets almost none. A bar 30 wide and 100
  // high gets dx = 12 and dy = 42 * 40 / 100 = 16; the box passed on grows by these to the right
  // and upwards.
  const int dx = std::min(width, height) * kSolidDepthPercent / 100;
  const int dy = std::min(width + dx, height) * kSolidDepthPercent / 100;
  const CBrush brush(m_crFill);
  const int l = px.left, t = px.top - dy, r = px.right + dx, b = px.bottom;
  switch (m_nBarShape) {
    case kShapeCube:
      DrawCube(dc, l, t, r, b, &brush, kSolidDepthPercent);
      break;
    case kShapeCylinder:
      DrawCylinder(dc, l, t, r, b, &brush, kSolidDepthPercent);
      break;
    case kShapePyramid:
      DrawPyramid(dc, l, t, r, b, &brush, kSolidDepthPercent);
      break;
    case kShapeCone:
      DrawCone(dc, l, t, r, b, &brush, kSolidDepthPercent);
      break;
    default:
      break;
  }
  // Calls past CRectangle, whose Draw is the one used for the flat bar shape.
  CBasicObj::Draw(view, &dc);
}

void CDataRectangle::DrawDataMark(CViewServices* view, CDC* dc) {
  // Only the flag value 1 shows the number; any other value hides it.
  if (m_nShowValue != 1 || view == nullptr || dc == nullptr) return;
  const CRect px = view->RectToPixels(m_rect);
  const std::string text = FormatDecimal(m_dValue, -1);
  const CSize size = dc->GetTextExtent(text);
  // The text is centred on the bar and ends at its top edge: with the top at 50 and text 12 high
  // it starts at 38.
  dc->TextOut((px.left + px.right) / 2 - size.cx / 2, px.top - size.cy, text);
}
