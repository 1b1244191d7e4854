/*
 * Draws the predefined shapes, stores and loads their records, and copies them. The shape code
 * picks the branch in Draw: most branches fill first and frame afterwards, while the solids go
 * through one of four painter functions that share a pen and brush setup. Stars and crosses are
 * built as closed point lists and take a common fill-and-frame path. The pen setters store a value
 * and ask the view for a repaint, so the next Draw picks the value up. The base class keeps the
 * rectangle, fill and hatch, and its own Draw runs last.
 */
#include "graphics/DrawRect.h"

#include <algorithm>
#include <cmath>

#include "base/Geometry.h"
#include "base/LineStyles.h"
#include "base/SolidShapes.h"
#include "base/StyledLines.h"
#include "graphics/ObjectProperties.h"
#include "graphics/ShapeSupport.h"
#include "platform/Archive.h"

IMPLEMENT_SERIAL(CDrawRect, CFilledObj, CDrawRect::kSchema)

namespace {
constexpr int IDS_OBJECT_PROPERTIES = 41539;
// The solids' pen: 2 (0.1 mm), 4 and 8 for the heavy styles; without a view
// 2, 2 and 3 device units.
constexpr int kSolidPenWidth = 2;
constexpr int kSolidDeviceWidth = 2;
constexpr int kHeavySolidDeviceWidth = 2;
constexpr int kHeavierSolidDeviceWidth = 3;

// The solids take their pen width from the style alone; the object's line width plays no part. The
// lighter styles are held at one pixel or more, so a zoom that scales 2 down to 0 still gives a
// pen of width 1.
int SolidPenWidth(CViewServices* view, int style) {
  if (style == kLineHeavy || style == kLineHeavier) {
    if (view == nullptr) return style == kLineHeavier ? kHeavierSolidDeviceWidth : kHeavySolidDeviceWidth;
    return view->ScaleToPixels(GetSpecialPenWidth(style));
  }
  return view != nullptr ? std::max(1, view->ScaleToPixels(kSolidPenWidth)) : kSolidDeviceWidth;
}

using SolidPainter = void (*)(CDC&, int, int, int, int, const CBrush*, int);

// Draw sends only the four solid codes here, so the default case stands for kPyramid. A new solid
// needs a case both here and in Draw.
SolidPainter SolidOf(int shape) {
  switch (shape) {
    case CDrawRect::kCylinder: return DrawCylinder;
    case CDrawRect::kCube: return DrawCube;
    case CDrawRect::kCone: return DrawCone;
    default: return DrawPyramid;
  }
}
}  // namespace

// The document pointer is ignored, which is why Clone can pass nullptr.
CDrawRect::CDrawRect(CVexelData*, int left, int top, int right, int bottom)
    : CFilledObj(CRect(left, top, right, bottom)) {}

void CDrawRect::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    CFilledObj::Serialize(ar);
    ar << uint16_t(m_nShape) << int32_t(m_nCornerWidth) << int32_t(m_nCornerHeight);
    StorePen(ar, m_nLineStyle, m_crLineColor, m_nLineWidth);
    WriteWrapBlock(ar);
    ar << m_strFieldName;
    return;
  }
  // The schema is checked before any field is read, so an unknown layout throws while the object
  // still has its old values.
  const int schema = ar.GetObjectSchema();
  if (schema < kSchemaWithoutWrap || schema > kSchema)
    throw CArchiveException(CArchiveException::badSchema, "a shape of an unknown schema");
  CFilledObj::Serialize(ar);
  // The locals have the exact widths used when storing, 16 bits for the shape and 32 for each
  // corner size. Their order must match the storing branch too.
  uint16_t shape = 0;
  int32_t cornerWidth = 0, cornerHeight = 0;
  ar >> shape >> cornerWidth >> cornerHeight;
  m_nShape = shape;
  m_nCornerWidth = cornerWidth;
  m_nCornerHeight = cornerHeight;
  LoadPen(ar, m_nLineStyle, m_crLineColor, m_nLineWidth);
  // Newer layouts only add at the end: 2000 stops after the pen, 2001 adds the wrap block and 2002
  // the field name. What a record lacks keeps the value the object already had.
  if (schema >= kSchemaWithoutField) ReadWrapBlock(ar);
  if (schema >= kSchema) ar >> m_strFieldName;
}

std::unique_ptr<CBasicObj> CDrawRect::Clone() const {
  auto copy = std::make_unique<CDrawRect>(nullptr, m_rect.left, m_rect.top, m_rect.right, m_rect.bottom);
  copy->CopyFrom(*this);
  return copy;
}

void CDrawRect::CopyFrom(const CBasicObj& source) {
  CFilledObj::CopyFrom(source);
  const auto* shape = DynamicDowncast<CDrawRect>(&source);
  // A source of another class still gives its base part, copied above; only the shape's own values
  // are left alone.
  if (shape == nullptr || shape == this) return;
  m_nShape = shape->m_nShape;
  m_nCornerWidth = shape->m_nCornerWidth;
  m_nCornerHeight = shape->m_nCornerHeight;
  m_nLineStyle = shape->m_nLineStyle;
  m_crLineColor = shape->m_crLineColor;
  m_nLineWidth = shape->m_nLineWidth;
}

// Even indexes hold the outer points and odd ones the inner points. Only the right half is
// calculated; the left is mirrored about cx, so rounding cannot make the star lopsided. For n = 5
// and a rectangle from 0,0 to 100,100 the centre is 50,50 and both radii are 51: point 0 is
// (50,-1), point 2 is (98,34) and its mirror, point 8, is (2,34).
std::vector<CPoint> CDrawRect::StarPoints(const CRect& rect, int n) {
  CRect r = rect;
  r.InflateRect(1, 1);
  const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  const int rx = (r.right - r.left) / 2, ry = (r.bottom - r.top) / 2;
  std::vector<CPoint> p(size_t(2 * n + 1));
  auto at = [&p](int i) -> CPoint& { return p[size_t(i)]; };
  // The outer points, the first straight above the centre, and their mirrors.
  for (int i = 0; i <= (n + 2) / 2 - 1; ++i) {
    const double theta = i * 2 * M_PI / n - M_PI / 2;
    at(2 * i) = {int(std::trunc(cx + rx * std::cos(theta))), int(std::trunc(cy + ry * std::sin(theta)))};
    at(2 * n - 2 * i) = {2 * cx - at(2 * i).x, at(2 * i).y};
  }
  // The inner points pulled from the midpoints of the outer ones towards the centre.
  for (int j = 1; j <= (n + 1) / 2; ++j) {
    // With the star above, j = 1 takes the midpoint (74,16) of points 0 and 2 and pulls it to
    // (61,34). For odd n the last j gives the bottom inner point, which is its own mirror.
    const CPoint m((at(2 * j - 2).x + at(2 * j).x) / 2, (at(2 * j - 2).y + at(2 * j).y) / 2);
    at(2 * j - 1) = {int(std::lround(cx + (m.x - cx) * kStarInnerPercent / 100.0)),
                     int(std::lround(cy + (m.y - cy) * kStarInnerPercent / 100.0))};
    at(2 * n - 2 * j + 1) = {2 * cx - at(2 * j - 1).x, at(2 * j - 1).y};
  }
  at(2 * n) = at(0);
  return p;
}

// Runs clockwise from the left end of the top arm. With w = h = 100 and a = c = 30 each arm is 40
// wide. The points start from 0,0, so the caller has to shift the origin to the shape's corner.
std::vector<CPoint> CDrawRect::CrossPoints(int w, int h, int a, int c) {
  return {{a, 0},     {w - a, 0}, {w - a, c}, {w, c}, {w, h - c}, {w - a, h - c}, {w - a, h},
          {a, h},     {a, h - c}, {0, h - c}, {0, c}, {a, c},     {a, 0}};
}

void CDrawRect::DrawOutlinedPolygon(CViewServices* view, CDC& dc, const std::vector<CPoint>& points, COLORREF color) {
  // The fill comes first so that it cannot cover the frame. Both callers repeat the first point at
  // the end, which lets the polyline close the outline.
  FillPolygon(view, dc, points.data(), int(points.size()));
  if (m_nLineStyle != kLineNone)
    DrawPolylineFrame(view, dc, points.data(), int(points.size()), m_nLineStyle, m_nLineWidth, color);
}

void CDrawRect::DrawSolid(CViewServices* view, CDC& dc, const CRect& px, COLORREF color) {
  const CPen oldPen = dc.SelectObject(CPen(PS_SOLID, SolidPenWidth(view, m_nLineStyle), color));
  // In transparent mode the gaps between hatch lines leave the plain fill of the first pass
  // visible.
  const int oldMode = dc.SetBkMode(TRANSPARENT);
  const SolidPainter paint = SolidOf(m_nShape);
  const bool hatched = m_nHatchStyle != kNoHatch;
  if (m_bNoFill == 0) {
    const CBrush brush(m_crFill);
    paint(dc, px.left, px.top, px.right, px.bottom, &brush, kSolidDepth);
  }
  if (hatched) {
    const CBrush brush(m_nHatchStyle, m_crHatch);
    paint(dc, px.left, px.top, px.right, px.bottom, &brush, kSolidDepth);
  }
  // With neither fill nor hatch no pass has run yet; the null brush draws the solid with an empty
  // inside.
  if (m_bNoFill != 0 && !hatched) {
    const CBrush brush = CBrush::Null();
    paint(dc, px.left, px.top, px.right, px.bottom, &brush, kSolidDepth);
  }
  dc.SetBkMode(oldMode);
  dc.SelectObject(oldPen);
}

void CDrawRect::Draw(CViewServices* view, CDC* dc) {
  if (view == nullptr || dc == nullptr || IsLeftOutOfPrint(*this, view, dc)) return;
  const COLORREF color = PrintColor(view, dc, m_crLineColor);
  const CRect px = view->RectToPixels(m_rect);
  const bool outlined = m_nLineStyle != kLineNone;
  switch (m_nShape) {
    case kRectOutline:
      if (outlined) DrawRectFrame(view, *dc, px, m_nLineStyle, m_nLineWidth, color);
      break;
    case kRoundRect: {
      const int cw = view->ScaleToPixels(m_nCornerWidth), ch = view->ScaleToPixels(m_nCornerHeight);
      FillRoundRect(view, *dc, px.left, px.top, px.right, px.bottom, cw, ch);
      if (outlined) DrawRoundRectFrame(view, *dc, px, cw, ch, m_nLineStyle, m_nLineWidth, color);
      break;
    }
    case kEllipse:
      FillEllipse(view, *dc);
      if (outlined) DrawEllipseFrame(view, *dc, px, m_nLineStyle, m_nLineWidth, color);
      break;
    case kDiagonal:
      DrawStyledLine(view, *dc, px.TopLeft(), px.BottomRight(), m_nLineStyle, m_nLineWidth, color);
      break;
    case kCross: {
      // The cross has points relative to its own corner, so the origin moves there. The stars need
      // no shift, as StarPoints works from m_rect itself. The old origin must be back before the
      // base class draws.
      const CPoint oldOrg = dc->OffsetViewportOrg(px.left, px.top);
      DrawOutlinedPolygon(view, *dc,
                          CrossPoints(m_rect.right - m_rect.left, m_rect.bottom - m_rect.top, m_nCornerWidth,
                                      m_nCornerHeight),
                          color);
      dc->SetViewportOrg(oldOrg);
      break;
    }
    case kFivePointStar:
    case kFourPointStar:
      DrawOutlinedPolygon(view, *dc, StarPoints(m_rect, m_nShape == kFivePointStar ? 5 : 4), color);
      break;
    case kCylinder:
    case kCube:
    case kCone:
    case kPyramid:
      DrawSolid(view, *dc, px, color);
      break;
    // Serialize accepts any shape code, so an unknown one can arrive here; it draws nothing of its
    // own.
    default:
      break;
  }
  CFilledObj::Draw(view, dc);
}

void CDrawRect::Repaint(CViewServices* view) {
  if (view != nullptr) view->InvalidateObject(this, 0);
}

// The last argument is ignored here and in the next two setters, as the shape has a single pen.
// Without a view the value is still stored.
void CDrawRect::SetLineStyle(CViewServices* view, int style, int) {
  m_nLineStyle = style;
  Repaint(view);
}

void CDrawRect::SetLineColor(CViewServices* view, COLORREF color, int) {
  m_crLineColor = color;
  Repaint(view);
}

void CDrawRect::SetLineWidth(CViewServices* view, int width, int) {
  m_nLineWidth = width;
  Repaint(view);
}

void CDrawRect::AddMenuItems(CMenuData& menu) { AddPropertiesItem(menu, IDS_OBJECT_PROPERTIES); }

void CDrawRect::ShowProperties(CViewServices* view) {
  ShowObjectProperties(view, *this, m_nShape == kRectOutline ? ObjectSheetKind::kPlainShape : ObjectSheetKind::kShape);
}
