/*
 * Draws simple solid bodies from a few GDI polygons, ellipses and arcs, and a thin shadow beside a
 * rectangle. A body first turns the percentage into a depth in pixels and fits itself inside the
 * given bounds. Cube and pyramid let Polygon fill and outline each face under a temporarily
 * selected brush. Cylinder and cone instead fill one combined region and then stroke the visible
 * edges over it with the pen already selected.
 */
#include "base/SolidShapes.h"

#include <algorithm>

#include "platform/DC.h"
#include "platform/Gdi.h"
#include "platform/Region.h"

namespace {

// Truncates to whole pixels: 25 percent of a 40 by 90 box gives 10.
int Depth(int left, int top, int right, int bottom, int percent) {
  return percent * std::min(right - left, bottom - top) / 100;
}

// Selects the brush, or the hollow stock brush, and puts the old one back.
class CBrushScope {
 public:
  CBrushScope(CDC& dc, const CBrush* brush)
      : m_dc(dc), m_old(brush ? dc.SelectObject(*brush) : dc.SelectStockBrush(HOLLOW_BRUSH)) {}
  // Restoring here covers each way out of the drawing function, so the caller's brush is selected
  // again afterwards.
  ~CBrushScope() { m_dc.SelectObject(m_old); }
  CBrushScope(const CBrushScope&) = delete;
  CBrushScope& operator=(const CBrushScope&) = delete;

 private:
  CDC& m_dc;
  CBrush m_old;
};

}  // namespace

// The front face is the box less e at the top and right; the side and the lid reach back over that
// margin and share its edges.
void DrawCube(CDC& dc, int left, int top, int right, int bottom, const CBrush* brush, int depthPercent) {
  const int e = Depth(left, top, right, bottom, depthPercent);
  CBrushScope scope(dc, brush);
  const CPoint front[4] = {{left, top + e}, {right - e, top + e}, {right - e, bottom}, {left, bottom}};
  const CPoint side[4] = {{right - e, top + e}, {right - e, bottom}, {right, bottom - e}, {right, top}};
  const CPoint lid[4] = {{left, top + e}, {right - e, top + e}, {right, top}, {left + e, top}};
  dc.Polygon(front, 4);
  dc.Polygon(side, 4);
  dc.Polygon(lid, 4);
}

void DrawCylinder(CDC& dc, int left, int top, int right, int bottom, const CBrush* brush, int depthPercent) {
  const int minSide = std::min(right - left, bottom - top);
  const int c = Depth(left, top, right, bottom, depthPercent);
  // a and z are the mid-heights of the top and bottom ellipses, where the straight sides meet
  // them.
  const int a = top + depthPercent * minSide / 200;
  const int z = bottom - depthPercent * minSide / 200;
  if (brush) {
    // An ellipse leaves out its right bound, so the right side lies at right - 1.
    const CPoint body[4] = {{left, a}, {left, z}, {right - 1, z + 1}, {right - 1, a}};
    // The parts are joined before filling, so the brush paints one area without seams or inner
    // outlines.
    CRgn area = CRgn::FromEllipse(CRect(left, top, right, top + c));
    area.CombineRgn(area, CRgn::FromEllipse(CRect(left, bottom - c, right, bottom)), RGN_OR);
    area.CombineRgn(area, CRgn::FromPolygon(body, 4, ALTERNATE), RGN_OR);
    dc.FillRgn(area, *brush);
  }
  dc.Ellipse(left, top, right, top + c);
  dc.MoveTo(left, a);
  dc.LineTo(left, z);
  dc.MoveTo(right - 1, a);
  dc.LineTo(right - 1, z + 1);
  // In the default counter-clockwise direction the arc from left to right passes through the
  // bottom, so only the front rim of the base is drawn.
  dc.Arc(left, bottom - c, right, bottom, left, z, right, z);
}

void DrawCone(CDC& dc, int left, int top, int right, int bottom, const CBrush* brush, int depthPercent) {
  const int e = Depth(left, top, right, bottom, depthPercent);
  const int w = right - left;
  const CPoint apex(right - w / 2, top);
  const int z = bottom - e / 2;
  if (brush) {
    const CPoint side[3] = {{left, z}, apex, {right - 1, z + 1}};
    CRgn area = CRgn::FromEllipse(CRect(left, bottom - e, right, bottom));
    area.CombineRgn(area, CRgn::FromPolygon(side, 3, ALTERNATE), RGN_OR);
    dc.FillRgn(area, *brush);
  }
  // The slopes start at z, the mid-height of the base ellipse, and meet its front arc there.
  dc.MoveTo(left, z);
  dc.LineTo(apex);
  dc.LineTo(right - 1, z + 1);
  dc.Arc(left, bottom - e, right, bottom, left, z, right, z);
}

void DrawPyramid(CDC& dc, int left, int top, int right, int bottom, const CBrush* brush, int depthPercent) {
  const int e = Depth(left, top, right, bottom, depthPercent);
  const int m = left + (right - left) / 2;
  CBrushScope scope(dc, brush);
  // Both faces share the edge from the apex to (right - e, bottom); the side face rises by e to
  // the right bound.
  const CPoint front[3] = {{left, bottom}, {m, top}, {right - e, bottom}};
  const CPoint side[3] = {{right - e, bottom}, {m, top}, {right, bottom - e}};
  dc.Polygon(front, 3);
  dc.Polygon(side, 3);
}

void FillRegionRect(CDC& dc, const CRect& rect, COLORREF color) {
  // Regions are in device coordinates; the rectangle is logical.
  CRect moved = rect;
  dc.LPtoDP(&moved);
  const CRect device = moved;
  // The shift comes after the conversion, so the shadow is one device pixel wide at any mapping.
  moved.OffsetRect(1, 1);
  CRgn shadow;
  // Subtracting the rectangle leaves an L: for device bounds 10 to 20 both ways, column 20 and row
  // 20, each from 11 to 20.
  shadow.CombineRgn(CRgn::FromRect(moved), CRgn::FromRect(device), RGN_DIFF);
  dc.FillRgn(shadow, CBrush(color));
}
