#pragma once
// Scan conversion of polygons with GDI's pixel rule: a pixel belongs to a shape
// when its centre is inside, so the right and bottom edges of a rectangle with
// integer corners stay outside. Shapes are flattened to polygons first.

#include <functional>
#include <vector>

#include "platform/Types.h"

struct CPointF {
  double x = 0;
  double y = 0;
};
using CPolygonF = std::vector<CPointF>;

// One horizontal run of pixels: x1 <= x < x2 on row y.
struct CSpan {
  int y;
  int x1;
  int x2;
};

class CRgn;
// The region of these spans, sorted by row, then by x.
CRgn RgnFromSpans(const std::vector<CSpan>& spans);

// Calls emit for each span of the polygons (all edges together, ALTERNATE or
// WINDING), rows ascending and spans left to right within a row. Rows outside
// [yMin, yMax) are skipped.
void ScanPolygons(const std::vector<CPolygonF>& polys, bool winding, int yMin, int yMax,
                  const std::function<void(const CSpan&)>& emit);

// Flattened curves. Points are in device pixels with pixel centres at .5.
// A curve takes the steps of one whose radii are at most stepRadius: a figure
// far larger than what it can reach on the device is not worth more points
// than one that fills it.
inline constexpr double kAnyRadius = 1e300;
CPolygonF EllipsePolygon(double l, double t, double r, double b, double stepRadius = kAnyRadius);
// The arc of the ellipse in (l, t, r, b) from the radial through start to the
// radial through end, counter-clockwise on the screen; a full turn when the
// two radials coincide.
CPolygonF ArcPolygon(double l, double t, double r, double b, CPointF start, CPointF end,
                     double stepRadius = kAnyRadius);
CPolygonF RoundRectPolygon(double l, double t, double r, double b, double cw, double ch,
                           double stepRadius = kAnyRadius);
CPolygonF BezierPolygon(CPointF p0, CPointF p1, CPointF p2, CPointF p3);

// The area a pen of this width covers along the points with round joins and
// round caps, as pieces of one orientation: filled together with the WINDING
// rule they give their union. Building it from the segments' quads and the
// joins' fans costs a few edges per point, where a general stroker's outline
// of a flattened curve grows a round join at every one of its points.
std::vector<CPolygonF> WideStrokePieces(const CPolygonF& points, bool closed, double width);
