/*
 * Draws line ends, polygons, curves, frames and dotted rectangles with the primitives of a CDC. No
 * state is kept between calls: a function that changes the pen, brush, background colour or raster
 * operation puts the old one back before it returns. Where a view is passed, only sizes are scaled
 * by it; points are used as given, so they must already be in the units of the device context. A
 * null view leaves the sizes unscaled too.
 */
#include "base/DrawingHelpers.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/Geometry.h"
#include "base/PixelScale.h"
#include "base/StyledLines.h"
#include "platform/DC.h"
#include "platform/Gdi.h"

namespace {

int Truncate(double v) { return int(v); }

// The floor of 1 keeps a thin line from scaling down to nothing; it applies to scaled values only.
int ToPixels(const CPixelScale* view, int value) {
  return view ? std::max(1, view->ScaleToPixels(value)) : value;
}

}  // namespace

void DrawCircle(CDC& dc, CPoint centre, int radius) {
  dc.Ellipse(centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius);
}

void DrawArrowHead(const CPixelScale* view, CDC& dc, CPoint tip, double direction, int type, bool filled,
                   COLORREF color, int lineWidth) {
  if (type > 3) return;
  const CPen pen(PS_INSIDEFRAME, ToPixels(view, lineWidth), color);
  // The size comes from the unscaled line width, at least 1 so that a zero width still gets a
  // head, and is scaled afterwards.
  CSize size = ArrowHeadSize(type, std::max(1, lineWidth));
  if (view) size = CSize(view->ScaleToPixels(size.cx), view->ScaleToPixels(size.cy));
  const double a = size.cx;
  const double length = size.cy;
  const double c = std::cos(direction), s = std::sin(direction);
  // The middle of the base lies one head length from the tip along direction; the outer corners
  // lie size.cx to either side of it. Tip (100, 50), direction 0 and size 8 by 20 give (120, 58),
  // the tip and (120, 42).
  const int bx = tip.x + Truncate(length * c);
  const int by = tip.y + Truncate(length * s);
  const CPoint points[3] = {{bx - Truncate(a * s), by + Truncate(a * c)}, tip, {bx + Truncate(a * s), by - Truncate(a * c)}};
  const CPen oldPen = dc.SelectObject(pen);
  const CBrush oldBrush = dc.SelectObject(CBrush(color));
  if (filled)
    dc.Polygon(points, 3);
  else
    dc.Polyline(points, 3);
  dc.SelectObject(oldBrush);
  dc.SelectObject(oldPen);
}

void DrawLineCap(const CPixelScale* view, CDC& dc, CPoint centre, int type, COLORREF color, int lineWidth,
                 bool filled) {
  if (type < 1 || type > 6) return;
  static constexpr int kFactor[3] = {4, 6, 8};
  // Square and round types share the factors: type 5 takes index 4 % 3 = 1, so a line width of 2
  // gives a mark of 12.
  int size = kFactor[(type - 1) % 3] * lineWidth;
  if (view) size = ToPixels(view, size);
  const CRect square(centre.x - size / 2, centre.y - size / 2, centre.x + size / 2, centre.y + size / 2);
  if (type <= 3) {
    if (filled) dc.FillRect(square, CBrush(color));
    DrawRectFrame(view, dc, square, PS_SOLID, lineWidth, color);
  } else {
    DrawEllipseFrame(view, dc, square, PS_SOLID, lineWidth, color);
    if (filled) {
      const CPen oldPen = dc.SelectObject(CPen(PS_SOLID, 1, color));
      const CBrush oldBrush = dc.SelectObject(CBrush(color));
      dc.Ellipse(square);
      dc.SelectObject(oldBrush);
      dc.SelectObject(oldPen);
    }
  }
}

int DrawRegularPolygon(CDC& dc, CPoint centre, int radius, int sides, float startDegrees) {
  const auto points = MakePolygonPoints(centre, radius, sides, startDegrees);
  // Null also stands for a failed allocation, so 0 can mean that as well as a bad side count.
  if (!points) return 0;
  dc.Polygon(points.get(), sides);
  return 1;
}

void DrawSplineCurve(CDC& dc, const CPoint* points, int count, int steps, bool open) {
  if (count < 2 || steps < 1) return;
  // Phantom points before the first and after the last point give the end
  // segments their tangents; a closed curve wraps around.
  std::vector<CPoint> p;
  p.reserve(size_t(count) + 3);
  p.push_back(open ? points[0] : points[count - 1]);
  p.insert(p.end(), points, points + count);
  if (open) {
    p.push_back(points[count - 1]);
  } else {
    p.push_back(points[0]);
    // The closing segment runs from the last point to the first and needs the second one for its
    // tangent. With four points, segment 4 uses points 2, 3, 0 and 1.
    p.push_back(points[1]);
  }
  const int segments = open ? count - 1 : count;
  dc.MoveTo(points[0]);
  for (int j = 1; j <= segments; ++j) {
    const CPoint& p0 = p[size_t(j - 1)];
    const CPoint& p1 = p[size_t(j)];
    const CPoint& p2 = p[size_t(j + 1)];
    const CPoint& p3 = p[size_t(j + 2)];
    // The loop stops short of t = 1 and the segment ends with a line to p2 itself, so truncation
    // cannot make the curve miss a given point. With steps 1 only straight lines remain.
    for (int i = 1; i < steps; ++i) {
      const double t = double(i) / steps;
      const double t2 = t * t, t3 = t2 * t;
      // The four weights add up to 1; at t = 0.5 they are -0.0625, 0.5625, 0.5625 and -0.0625.
      const double b0 = (-t3 + 2 * t2 - t) / 2;
      const double b1 = (3 * t3 - 5 * t2 + 2) / 2;
      const double b2 = (-3 * t3 + 4 * t2 + t) / 2;
      const double b3 = (t3 - t2) / 2;
      dc.LineTo(Truncate(b0 * p0.x + b1 * p1.x + b2 * p2.x + b3 * p3.x),
                Truncate(b0 * p0.y + b1 * p1.y + b2 * p2.y + b3 * p3.y));
    }
    dc.LineTo(p2);
  }
}

void FillRectColor(CDC& dc, int x, int y, int width, int height, COLORREF color) {
  const COLORREF old = dc.SetBkColor(color);
  const CRect rc(x, y, x + width, y + height);
  // With empty text and ETO_OPAQUE the call only fills the rectangle in the background colour, so
  // no brush is needed.
  dc.ExtTextOut(x, y, ETO_OPAQUE, &rc, std::string_view());
  dc.SetBkColor(old);
}

void Draw3DRectWidth(CDC& dc, int x, int y, int width, int height, COLORREF topLeft, COLORREF bottomRight,
                     int band) {
  FillRectColor(dc, x, y, width - band, band, topLeft);
  FillRectColor(dc, x, y, band, height - band, topLeft);
  // A negative width or height makes the strip reach inward from the far edge: x 10, width 50 and
  // band 2 cover 58 to 60. The first two strips stop a band short, leaving the top right and
  // bottom left corners to bottomRight.
  FillRectColor(dc, x + width, y, -band, height, bottomRight);
  FillRectColor(dc, x, y + height, width, -band, bottomRight);
}

void Draw3DFrame(CDC& dc, const CRect& rect, COLORREF topLeft, COLORREF bottomRight, int band) {
  Draw3DRectWidth(dc, rect.left, rect.top, rect.Width(), rect.Height(), topLeft, bottomRight, band);
}

void DrawDottedRect(CDC& dc, const CRect& rect, int rop2, int step) {
  // A step of 0 or less would keep the loops below from ending.
  if (step < 1) step = 1;
  const int old = dc.SetROP2(rop2);
  const CPen oldPen = dc.SelectObject(CPen(PS_SOLID, 1, RGB(0, 0, 0)));
  auto dot = [&](int x, int y) {
    // A one-pixel line puts a pixel through the raster operation.
    dc.MoveTo(x, y);
    dc.LineTo(x + 1, y);
  };
  // Each side leaves out its end corner, where the next side starts, so with a real width and
  // height no pixel is hit twice; an inverting operation would otherwise undo it. The equality
  // test draws the first dot even on a side of no length.
  for (int x = rect.left; x == rect.left || x < rect.right; x += step) dot(x, rect.top);
  for (int y = rect.top; y == rect.top || y < rect.bottom; y += step) dot(rect.right, y);
  for (int x = rect.right; x == rect.right || x > rect.left; x -= step) dot(x, rect.bottom);
  for (int y = rect.bottom; y == rect.bottom || y > rect.top; y -= step) dot(rect.left, y);
  dc.SelectObject(oldPen);
  dc.SetROP2(old);
}
