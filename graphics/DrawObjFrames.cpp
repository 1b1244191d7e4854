// The frames of the preset shapes: drawn from the outline points by shape
// type, or computed from the rectangle.

#include <algorithm>
#include <vector>

#include "base/DrawingHelpers.h"
#include "base/SolidShapes.h"
#include "base/StyledLines.h"
#include "graphics/DrawObj.h"
#include "model/ViewServices.h"
#include "platform/DC.h"

namespace {
// In document units, scaled to pixels when drawn. The depths below are percentages of the shorter
// side of the box.
constexpr int kRoundCorner = 50;
constexpr int kCurveSteps = 10;
constexpr int kDrumDepthPercent = 40;
constexpr int kCylinderDepthPercent = 40;
constexpr int kDisplayDepthPercent = 50;
constexpr int kDelayDepthPercent = 50;
constexpr int kStoredDataDepthPercent = 40;

// The parts of a point-drawn frame.
enum class Part { kPolygon, kPolyline, kSegment, kCurve };
// Both ends are included, so a part from 5 to 6 has two points.
struct SPart {
  Part kind;
  int first;
  int last;
};

// Splits the outline into index ranges; an empty list means one closed polygon through all points.
// A changed range needs the same change in PointsDrawnBy, which guards the reads. Unlike that
// single polygon, the frame of a polygon part gets no closing point, so its last stored point has
// to repeat its first for the frame to close.
std::vector<SPart> PartsOf(int type) {
  switch (type) {
    case CDrawObj::kShapeBoxWithLines:
    case CDrawObj::kShapeBoxWithLines2:
      return {{Part::kPolygon, 0, 4}, {Part::kSegment, 5, 6}, {Part::kSegment, 7, 8}};
    case CDrawObj::kShapeCurvedNote: return {{Part::kPolyline, 0, 3}, {Part::kCurve, 4, 13}};
    case CDrawObj::kShapeCurvedNotes:
      return {{Part::kPolyline, 0, 3}, {Part::kPolyline, 4, 8}, {Part::kPolyline, 9, 13}, {Part::kCurve, 14, 23}};
    case CDrawObj::kShapeTwoCurves:
      return {{Part::kSegment, 0, 1}, {Part::kSegment, 2, 3}, {Part::kCurve, 4, 20}, {Part::kCurve, 21, 37}};
    case CDrawObj::kShapeTwoTriangles:
    case CDrawObj::kShapeTwoTriangles2: return {{Part::kPolygon, 0, 3}, {Part::kPolygon, 4, 7}};
    case CDrawObj::kShapeThreePolygons:
      return {{Part::kPolygon, 0, 4}, {Part::kPolygon, 5, 9}, {Part::kPolygon, 10, 17}};
    case CDrawObj::kShapeLinesAndCurves:
      return {{Part::kPolyline, 0, 3}, {Part::kPolyline, 10, 16}, {Part::kCurve, 4, 9}, {Part::kCurve, 17, 25}};
    default: return {};
  }
}

// The pen of the computed shapes: solid, as wide as the style's special width.
CPen ComputedPen(const CViewServices& view, int style, COLORREF color) {
  // At least one pixel, however small the scale. The width follows from the style; m_nLineWidth
  // plays no part for computed shapes.
  return CPen(PS_SOLID, std::max(1, view.ScaleToPixels(GetSpecialPenWidth(style))), color);
}

CRgn Ellipse(int l, int t, int r, int b) { return CRgn::FromEllipse(CRect(l, t, r, b)); }

CRgn Union(const CRgn& a, const CRgn& b) {
  CRgn u;
  u.CombineRgn(a, b, RGN_OR);
  return u;
}

// The area of a computed shape in the rectangle (pixels, logical).
CRgn ComputedArea(int type, const CRect& rc) {
  const int l = rc.left, t = rc.top, r = rc.right, b = rc.bottom;
  // Depth is measured on the shorter side, so the curved ends keep their proportion in long boxes.
  // A drum of 200 by 100 gets d = 40: ellipses 40 wide at both ends and a rectangle from 20 to 180
  // between their centres.
  const int side = std::min(r - l, b - t);
  switch (type) {
    case CDrawObj::kShapeDrum: {
      const int d = kDrumDepthPercent * side / 100;
      return Union(Union(CRgn::FromRect(CRect(l + d / 2, t, r - d / 2, b)), Ellipse(l, t, l + d, b)),
                   Ellipse(r - d, t, r, b));
    }
    case CDrawObj::kShapeDisplay: {
      const int d = kDisplayDepthPercent * side / 100;
      // The left side comes to a point at half height; the ellipse rounds the right side.
      const CPoint body[] = {{l, (t + b) / 2}, {l + d / 2, t}, {r - d / 2, t}, {r - d / 2, b}, {l + d / 2, b}};
      return Union(CRgn::FromPolygon(body, 5, ALTERNATE), Ellipse(r - d, t, r, b));
    }
    case CDrawObj::kShapeDelay: {
      const int d = kDelayDepthPercent * side / 100;
      return Union(CRgn::FromRect(CRect(l, t, r - d / 2, b)), Ellipse(r - d, t, r, b));
    }
    case CDrawObj::kShapeStoredData: {
      const int d = kStoredDataDepthPercent * side / 100;
      CRgn area;
      // The left ellipse is added and the right one taken away, so the right edge curves inwards.
      // In a box 200 wide and 100 high it reaches in to x = 160 at half height.
      area.CombineRgn(Union(CRgn::FromRect(CRect(l + d / 2, t, r - d / 2, b)), Ellipse(l, t, l + d, b)),
                      Ellipse(r - d, t, r, b), RGN_DIFF);
      return area;
    }
    // The cylinder also ends here; DrawComputedFrame paints it through DrawCylinder and does not
    // ask for its area.
    default: return {};
  }
}

// The outline of a computed shape with the current pen.
void ComputedOutline(CDC& dc, int type, const CRect& rc) {
  const int l = rc.left, t = rc.top, r = rc.right, b = rc.bottom;
  // The depths repeat the arithmetic of ComputedArea. Both have to change together, or the fill
  // and its outline no longer meet.
  const int side = std::min(r - l, b - t);
  switch (type) {
    case CDrawObj::kShapeDrum: {
      const int d = kDrumDepthPercent * side / 100;
      // The right end shows its whole ellipse, the left end only its outer half. Ellipse also
      // fills with the current brush, which is why DrawComputedFrame selects the null brush first.
      dc.Ellipse(r - d, t, r, b);
      dc.MoveTo(l + d / 2, t);
      dc.LineTo(r - d / 2, t);
      dc.MoveTo(r - d / 2, b);
      dc.LineTo(l + d / 2, b);
      // GDI arcs run counterclockwise by default, so going from the top to the bottom passes
      // through the left side.
      dc.Arc(l, t, l + d, b, l + d / 2, t, l + d / 2, b);
      break;
    }
    case CDrawObj::kShapeDisplay: {
      const int d = kDisplayDepthPercent * side / 100;
      const CPoint edges[] = {{l + d / 2, b}, {l, (t + b) / 2}, {l + d / 2, t}, {r - d / 2, t}};
      dc.Polyline(edges, 4);
      dc.MoveTo(l + d / 2, b);
      dc.LineTo(r - d / 2, b);
      // From the bottom to the top, counterclockwise, gives the right half.
      dc.Arc(r - d, t, r, b, r - d / 2, b, r - d / 2, t);
      break;
    }
    case CDrawObj::kShapeDelay: {
      const int d = kDelayDepthPercent * side / 100;
      const CPoint edges[] = {{r - d / 2, t}, {l, t}, {l, b}, {r - d / 2, b}};
      dc.Polyline(edges, 4);
      dc.Arc(r - d, t, r, b, r - d / 2, b, r - d / 2, t);
      break;
    }
    case CDrawObj::kShapeStoredData: {
      const int d = kStoredDataDepthPercent * side / 100;
      dc.Arc(l, t, l + d, b, l + d / 2, t, l + d / 2, b);
      dc.MoveTo(l + d / 2, t);
      dc.LineTo(r - d / 2, t);
      dc.MoveTo(l + d / 2, b);
      dc.LineTo(r - d / 2, b);
      // The same top to bottom order as at the left end, so this is the left half of the right
      // ellipse: the inward edge that ComputedArea cuts out.
      dc.Arc(r - d, t, r, b, r - d / 2, t, r - d / 2, b);
      break;
    }
    default: break;
  }
}
}  // namespace

void CDrawObj::Draw(CViewServices* view, CDC* dc) {
  if (view == nullptr || dc == nullptr) return;
  const bool printing = view->IsPrinting() || dc->IsPrinting();
  // Leaves before the text object's drawing as well, so neither frame nor text is printed.
  if (printing && IsNoPrint()) return;
  // Black replaces only the frame's colour here; the stored line colour is not changed.
  const COLORREF color = printing && view->IsBlackPrint() ? COLORREF(0) : m_crLineColor;
  const CRect px = view->RectToPixels(m_rect);
  switch (m_nShapeType) {
    case kShapeRoundRect: {
      const int cw = view->ScaleToPixels(kRoundCorner);
      const int ch = view->ScaleToPixels(kRoundCorner);
      FillRoundRect(view, *dc, px.left, px.top, px.right, px.bottom, cw, ch);
      DrawRoundRectFrame(view, *dc, px, cw, ch, m_nLineStyle, m_nLineWidth, color);
      break;
    }
    case kShapeEllipse:
    case kShapeCrossedEllipse:
      // The fill goes first, or it would cover the inner part of the frame and the crossing lines.
      FillEllipse(view, *dc);
      DrawEllipseFrame(view, *dc, px, m_nLineStyle, m_nLineWidth, color);
      if (m_nShapeType == kShapeCrossedEllipse) {
        const CPoint centre = px.CenterPoint();
        DrawStyledLine(view, *dc, CPoint(centre.x, px.top), CPoint(centre.x, px.bottom), m_nLineStyle, m_nLineWidth,
                       color);
        DrawStyledLine(view, *dc, CPoint(px.left, centre.y), CPoint(px.right, centre.y), m_nLineStyle, m_nLineWidth,
                       color);
      }
      break;
    case kShapeTextOnly: break;
    default:
      if (IsComputedType(m_nShapeType))
        DrawComputedFrame(view, *dc, color);
      else
        DrawPointFrame(view, *dc, color);
      break;
  }
  // Drawn after the frame, whose fill would otherwise hide the text. kShapeTextOnly comes straight
  // here.
  CTextObj::Draw(view, dc);
}

void CDrawObj::DrawPointFrame(CViewServices* view, CDC& dc, COLORREF color) {
  const int count = int(m_points.size());
  // A frame whose drawing would read points the outline lacks is left out.
  if (count < PointsDrawnBy(m_nShapeType)) return;
  const CRect px = view->RectToPixels(m_rect);
  // The points count from the box's corner, so the viewport origin is moved there: with the box at
  // pixel (120, 80), point (0, 0) lands on that spot. The early return above comes before this
  // shift; any later one would have to restore the origin first.
  const CPoint origin = dc.OffsetViewportOrg(px.left, px.top);
  const std::vector<CPoint> points = OutlinePoints();
  std::vector<SPart> parts = PartsOf(m_nShapeType);
  if (parts.empty()) {
    // Every other type: one closed polygon.
    FillPolygon(view, dc, points.data(), count);
    std::vector<CPoint> closed = points;
    closed.push_back(points.front());
    DrawPolylineFrame(view, dc, closed.data(), int(closed.size()), m_nLineStyle, m_nLineWidth, color);
  }
  for (const SPart& part : parts) {
    const CPoint* first = points.data() + part.first;
    const int n = part.last - part.first + 1;
    switch (part.kind) {
      case Part::kPolygon:
        // Filled first and then framed by falling through, so the line lies on top of the fill.
        FillPolygon(view, dc, first, n);
        [[fallthrough]];
      case Part::kPolyline:
      case Part::kSegment: DrawPolylineFrame(view, dc, first, n, m_nLineStyle, m_nLineWidth, color); break;
      case Part::kCurve: {
        std::vector<CPoint> curve(first, first + n);
        // DrawCurve expects pixels, while the polygon and polyline helpers are given document
        // units.
        for (CPoint& p : curve) p = view->PointToPixels(p);
        DrawCurve(view, dc, curve.data(), n, color);
        break;
      }
    }
  }
  dc.SetViewportOrg(origin);
}

void CDrawObj::DrawCurve(CViewServices* view, CDC& dc, const CPoint* pointsPx, int count, COLORREF color) const {
  // Heavy styles draw solid at their own width, dashes one pixel wide, the
  // rest in their style 2 units wide; the multi-line styles draw one line.
  int style = m_nLineStyle;
  int widthPx = view->ScaleToPixels(2);
  // Tested before the ranges below, so that no later branch can replace the heavy width. The
  // comparisons depend on the numeric order of the kLine values, and a style left unchanged is
  // handed to the pen as its PS_ value.
  if (style == kLineHeavy || style == kLineHeavier) {
    widthPx = view->ScaleToPixels(GetSpecialPenWidth(style));
    style = PS_SOLID;
  } else if (style >= kLineDash && style <= kLineDashDotDot) {
    // GDI draws dashed and dotted pens made by style and width as solid lines once they are wider
    // than one pixel.
    widthPx = 1;
  } else if (style > kLineNone) {
    style = PS_SOLID;
  }
  const CPen oldPen = dc.SelectObject(CPen(style, std::max(widthPx, 1), color));
  DrawSplineCurve(dc, pointsPx, count, kCurveSteps, true);
  dc.SelectObject(oldPen);
}

void CDrawObj::DrawComputedFrame(CViewServices* view, CDC& dc, COLORREF color) {
  const CRect px = view->RectToPixels(m_rect);
  const CPen oldPen = dc.SelectObject(ComputedPen(*view, m_nLineStyle, color));
  // Keeps the outline calls from painting over the area filled before them.
  const CBrush oldBrush = dc.SelectObject(CBrush::Null());
  std::vector<CBrush> brushes;
  // A fill counts only when its top byte is zero, as in a plain RGB value: 0x00FF0000 gives a
  // brush, 0xFFFFFFFF none. The solid brush goes in before the hatch, so the hatch is painted over
  // it.
  if (m_bNoFill == 0 && (m_crFill & 0xff000000u) == 0) brushes.emplace_back(m_crFill);
  if (m_nHatchStyle != kNoHatch && m_nHatchStyle >= HS_HORIZONTAL && m_nHatchStyle <= HS_DIAGCROSS) brushes.emplace_back(m_nHatchStyle, m_crHatch);
  if (m_nShapeType == kShapeCylinder) {
    for (const CBrush& brush : brushes) DrawCylinder(dc, px.left, px.top, px.right, px.bottom, &brush, kCylinderDepthPercent);
    // With no fill and no hatch the loop above draws nothing, so the cylinder is drawn once
    // without a brush to show its outline.
    if (brushes.empty()) DrawCylinder(dc, px.left, px.top, px.right, px.bottom, nullptr, kCylinderDepthPercent);
  } else {
    if (!brushes.empty()) {
      // Regions are device coordinates.
      CRgn area = ComputedArea(m_nShapeType, px);
      const CPoint device = [&] {
        CPoint p;
        dc.LPtoDP(&p);
        return p;
      }();
      // FillRgn ignores the shifted origin that the outline calls follow, so the area is moved by
      // the device position of the logical origin: an origin at (30, 40) moves it by 30 and 40.
      // This allows for a shift only, not for a mapping that scales.
      area.OffsetRgn(device.x, device.y);
      for (const CBrush& brush : brushes) dc.FillRgn(area, brush);
    }
    // Comes after the fills and runs without them too, so an unfilled shape still has its frame.
    ComputedOutline(dc, m_nShapeType, px);
  }
  dc.SelectObject(oldBrush);
  dc.SelectObject(oldPen);
}
