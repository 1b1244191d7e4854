/*
 * Paints text with effects in two ways. Shadow, raised and engraved text is output more than once,
 * the shifted copies first and the text itself last, with the clip rectangle shifting along with
 * each copy. Hollow and extruded text goes through a device context path instead, so that the
 * outlines can be stroked and filled. For an extrusion each layer calls WarpTextPath, which
 * records the outline, maps its points between two edges and leaves the replayed path for the
 * caller to paint.
 */
#include "text/TextEffects.h"

#include <algorithm>
#include <vector>

#include "platform/DC.h"
#include "platform/Gb2312.h"
#include "platform/Gdi.h"

namespace {

// The clip rectangle of a text output, moved with the copies of an effect.
class CMovingClip {
 public:
  explicit CMovingClip(const CRect* clip) : m_has(clip != nullptr) {
    // Works on a copy, so the shifts never reach the caller's rectangle; a null clip stays null in
    // Get whatever the offset.
    if (clip) m_rect = *clip;
  }
  void Offset(int dx, int dy) { m_rect.OffsetRect(dx, dy); }
  const CRect* Get() const { return m_has ? &m_rect : nullptr; }

 private:
  bool m_has;
  CRect m_rect;
};

// Copies of the text in the shade, stepping one pixel from (x + n*dir, y + n*dir)
// towards the text, then the text itself in its own colour.
void DrawShadeCopies(CDC& dc, int x, int y, UINT options, const CRect* clip, const char* text, int nByte,
                     const int* advances, int height, COLORREF shade, int dir) {
  // A height of 120 gives n = 2: copies at offsets 2 and 1 times dir, then the text at 0. Heights
  // below 100 give a single copy.
  const int n = std::max(1, height / 50);
  const COLORREF old = dc.SetTextColor(shade);
  CMovingClip rc(clip);
  rc.Offset(n * dir, n * dir);
  for (int i = 0; i < n; ++i) {
    dc.ExtTextOut(x + (n - i) * dir, y + (n - i) * dir, options, rc.Get(), text, nByte, advances);
    // After n steps these shifts have undone the first offset, so the text itself is output with
    // the caller's own clip.
    rc.Offset(-dir, -dir);
  }
  dc.SetTextColor(old);
  dc.ExtTextOut(x, y, options, rc.Get(), text, nByte, advances);
}

// Cubic Bezier by its four weights, which add up to 1: at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8,
// and at t = 1 the result is exactly p3. Fractions are cut off towards zero.
CPoint BezierPoint(CPoint p0, CPoint p1, CPoint p2, CPoint p3, double t) {
  const double s = 1 - t;
  const double a = s * s * s, b = 3 * s * s * t, c = 3 * s * t * t, d = t * t * t;
  return CPoint(int(a * p0.x + b * p1.x + c * p2.x + d * p3.x), int(a * p0.y + b * p1.y + c * p2.y + d * p3.y));
}

}  // namespace

void DrawShadowText(CDC& dc, int x, int y, UINT options, const CRect* clip, const char* text, int nByte,
                    const int* advances, int height) {
  // A height of 72 gives an offset of 4; below 54 the minimum of 2 applies.
  const int d = std::max(2, height / 18);
  CMovingClip rc(clip);
  rc.Offset(d, d);
  const COLORREF old = dc.SetTextColor(kShadowShade);
  dc.ExtTextOut(x + d, y + d, options, rc.Get(), text, nByte, advances);
  dc.SetTextColor(old);
  rc.Offset(-d, -d);
  dc.ExtTextOut(x, y, options, rc.Get(), text, nByte, advances);
}

void DrawRaisedText(CDC& dc, int x, int y, UINT options, const CRect* clip, const char* text, int nByte,
                    const int* advances, int height, COLORREF shade) {
  DrawShadeCopies(dc, x, y, options, clip, text, nByte, advances, height, shade, 1);
}

void DrawEngravedText(CDC& dc, int x, int y, UINT options, const CRect* clip, const char* text, int nByte,
                      const int* advances, int height, COLORREF shade) {
  DrawShadeCopies(dc, x, y, options, clip, text, nByte, advances, height, shade, -1);
}

void DrawHollowText(CDC& dc, int x, int y, UINT options, const CRect* clip, const char* text, int nByte,
                    const int* advances) {
  (void)options;
  (void)clip;
  if (text == nullptr || nByte <= 0) return;
  if (advances == nullptr) {
    dc.TextOut(x, y, std::string_view(text, size_t(nByte)));
    return;
  }
  // The path is stroked with the selected pen, which does not follow the text colour, so a pen of
  // that colour is selected for the stroke.
  const CPen old = dc.SelectObject(CPen(PS_SOLID, 0, dc.GetTextColor()));
  dc.BeginPath();
  int cx = x;
  for (int i = 0; i < nByte;) {
    const int len = IsLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
    if (i + len > nByte) break;  // a lead byte without its second byte
    dc.ExtTextOut(cx, y, 0, nullptr, text + i, len, advances + i);
    // A two-byte character owns two entries of advances and moves on by their sum: entries of 8
    // and 8 give 16.
    cx += advances[i] + (len == 2 ? advances[i + 1] : 0);
    i += len;
  }
  dc.EndPath();
  dc.StrokeAndFillPath();
  dc.SelectObject(old);
}

void Draw3DText(CDC& dc, std::string_view character, const CRect& cell, COLORREF color, const CBrush* front,
                int depthFactor) {
  const int w = cell.right - cell.left;
  const int h = cell.bottom - cell.top;
  if (front == nullptr || w <= 0 || h <= 0) return;
  // The division comes first: a height of 100 with factor 2 gives 5 * 2 = 10 layers, while any
  // height below 20 gives 0 and so the minimum of 5.
  const int d = std::max(5, (h / 20) * depthFactor);
  CRect rc = cell;
  rc.OffsetRect(d, d);
  const CBrush oldBrush = dc.SelectObject(CBrush(color));
  const CPen oldPen = dc.SelectObject(CPen(PS_SOLID, 0, color));
  std::vector<CPoint> top(static_cast<size_t>(w)), bottom(static_cast<size_t>(w));
  for (int layer = 0; layer < d; ++layer) {
    // Layers are painted from back to front. The first lies d - 1 pixels off and the last exactly
    // on the cell, covering those before it.
    rc.OffsetRect(-1, -1);
    for (int j = 0; j < w; ++j) {
      top[size_t(j)] = CPoint(rc.left + j, rc.top);
      bottom[size_t(j)] = CPoint(rc.left + j, rc.bottom);
    }
    // A layer whose outline could not be built is left out rather than
    // filling whatever path the device context held before.
    if (!WarpTextPath(dc, top.data(), bottom.data(), w, w, character)) continue;
    // Only the front layer takes the caller's brush; the pen keeps the extrusion colour, so the
    // front face is outlined in it.
    if (layer == d - 1) dc.SelectObject(*front);
    dc.StrokeAndFillPath();
  }
  dc.SelectObject(oldPen);
  dc.SelectObject(oldBrush);
}

int WarpTextPath(CDC& dc, const CPoint* top, const CPoint* bottom, int nTop, int nBottom, std::string_view text) {
  dc.SetBkMode(TRANSPARENT);
  dc.BeginPath();
  dc.TextOut(0, 0, text);
  dc.EndPath();
  std::vector<CPoint> points;
  std::vector<BYTE> types;
  const int n = dc.GetPath(&points, &types);
  if (n <= 0 || top == nullptr || bottom == nullptr || nTop <= 0 || nBottom <= 0) {
    dc.AbortPath();
    return 0;
  }
  const CSize extent = GetPathExtent(points.data(), n);
  for (CPoint& p : points) {
    // An extent of 0 (an outline that lies on an axis) maps to the edge's
    // start instead of dividing by zero.
    const double u = extent.cx > 0 ? double(p.x) / extent.cx : 0;
    const double v = extent.cy > 0 ? double(p.y) / extent.cy : 0;
    // Points left of the origin make u negative, so the index is clamped to stay inside the edge.
    // With 101 edge points, u = 0.5 picks point 50.
    const int iT = std::clamp(int((nTop - 1) * u), 0, nTop - 1);
    const int iB = std::clamp(int((nBottom - 1) * u), 0, nBottom - 1);
    // Blends linearly from the top edge (v = 0) to the bottom edge (v = 1): v = 0.25 between y =
    // 10 and y = 50 gives 20.
    p.x = int((1 - v) * top[iT].x + v * bottom[iB].x);
    p.y = int((1 - v) * top[iT].y + v * bottom[iB].y);
  }
  // Curves are replayed as short lines: the path continues the figure from
  // the current point, which a Bezier call of its own would restart.
  constexpr int kCurveSteps = 8;
  dc.BeginPath();
  CPoint current;
  for (int i = 0; i < n; ++i) {
    // The close flag is combined with the type of a figure's last point and would make the
    // comparisons below fail.
    const BYTE type = types[size_t(i)] & BYTE(~PT_CLOSEFIGURE);
    const CPoint p = points[size_t(i)];
    if (type == PT_MOVETO) {
      dc.MoveTo(p);
      current = p;
    } else if (type == PT_BEZIERTO && i + 2 < n) {
      // Bezier points come in threes, two controls and an end, starting from the current point.
      // All three are consumed here, and the last step, t = 1, lands on the end.
      const CPoint c2 = points[size_t(i) + 1], end = points[size_t(i) + 2];
      for (int s = 1; s <= kCurveSteps; ++s) dc.LineTo(BezierPoint(current, p, c2, end, double(s) / kCurveSteps));
      current = end;
      i += 2;
    } else {
      dc.LineTo(p);
      current = p;
    }
  }
  dc.CloseFigure();
  dc.EndPath();
  return 1;
}

// Measured from the origin, not from the leftmost or topmost point: x values from 3 to 40 give a
// width of 40. A null array gives 0 by 0.
CSize GetPathExtent(const CPoint* points, int count) {
  CSize extent(0, 0);
  for (int i = 0; points != nullptr && i < count; ++i) {
    extent.cx = std::max(extent.cx, points[i].x);
    extent.cy = std::max(extent.cy, points[i].y);
  }
  return extent;
}
