/*
 * Strokes lines, frames, ellipses and arcs from line style codes, and paints the samples that show
 * those styles. The usual path is to leave at once for kLineNone, build a pen with MakeStylePen,
 * hold it in a COutlineScope and issue one GDI call. A view scales pen widths and, for polylines,
 * the points; other coordinates reach the device context as given. DrawEllipseFrame and
 * DrawLineStyleSample split the double and triple codes into several strokes, while the other
 * frames draw them as one solid line.
 */
#include "base/StyledLines.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/Geometry.h"
#include "base/LineStyles.h"
#include "base/PixelScale.h"
#include "platform/DC.h"
#include "platform/Gdi.h"

namespace {

// With a view the result is at least 1, so a thin line does not vanish at small zoom; without one
// the value already counts device units.
int ToPixels(const CPixelScale* view, int value) {
  return view ? std::max(1, view->ScaleToPixels(value)) : value;
}

// Selects a pen (and optionally the hollow brush) with a transparent
// background for the drawing, and restores all three.
class COutlineScope {
 public:
  COutlineScope(CDC& dc, const CPen& pen, bool hollow)
      : m_dc(dc), m_oldPen(dc.SelectObject(pen)), m_oldBkMode(dc.SetBkMode(TRANSPARENT)), m_hollow(hollow) {
    if (hollow) m_oldBrush = dc.SelectStockBrush(HOLLOW_BRUSH);
  }
  // The old brush is put back only if one was taken out; otherwise m_oldBrush was never filled
  // from the device context.
  ~COutlineScope() {
    if (m_hollow) m_dc.SelectObject(m_oldBrush);
    m_dc.SetBkMode(m_oldBkMode);
    m_dc.SelectObject(m_oldPen);
  }
  COutlineScope(const COutlineScope&) = delete;
  COutlineScope& operator=(const COutlineScope&) = delete;

 private:
  CDC& m_dc;
  CPen m_oldPen;
  CBrush m_oldBrush;
  int m_oldBkMode;
  bool m_hollow;
};

}  // namespace

// The heavy codes ignore the width passed in. Their widths with a view are in 0.1 mm and still go
// through ToPixels below; without one they are device units.
CPen MakeStylePen(const CPixelScale* view, int style, int width, COLORREF color) {
  if (style == kLineHeavy) {
    style = PS_SOLID;
    width = view ? 4 : 2;
  } else if (style == kLineHeavier) {
    style = PS_SOLID;
    // kLineNone has the value of PS_NULL and so passes the range test below unchanged.
    width = view ? 8 : 3;
  } else if (style < 0 || style > PS_INSIDEFRAME) {
    // Multi-line codes drawn as one line, and unknown codes, draw solid.
    style = PS_SOLID;
  }
  if (view) {
    width = ToPixels(view, width);
    // GDI draws dash patterns only with pens one pixel wide; a wider pen would come out solid.
    if (style >= PS_DASH && style <= PS_DASHDOTDOT) width = 1;
  }
  return CPen(style, width, color);
}

void DrawStyledLine(const CPixelScale* view, CDC& dc, CPoint from, CPoint to, int style, int width, COLORREF color) {
  if (style == kLineNone) return;
  COutlineScope scope(dc, MakeStylePen(view, style, width, color), false);
  dc.MoveTo(from);
  dc.LineTo(to);
}

void DrawRectFrame(const CPixelScale* view, CDC& dc, const CRect& rect, int style, int width, COLORREF color) {
  if (style == kLineNone) return;
  COutlineScope scope(dc, MakeStylePen(view, style, width, color), true);
  dc.Rectangle(rect);
}

// Only the pen width is scaled; the corner sizes, like the rectangle, must already suit the device
// context.
void DrawRoundRectFrame(const CPixelScale* view, CDC& dc, const CRect& rect, int cornerWidth, int cornerHeight,
                        int style, int width, COLORREF color) {
  if (style == kLineNone) return;
  COutlineScope scope(dc, MakeStylePen(view, style, width, color), true);
  dc.RoundRect(rect.left, rect.top, rect.right, rect.bottom, cornerWidth, cornerHeight);
}

void DrawPolylineFrame(const CPixelScale* view, CDC& dc, const CPoint* points, int count, int style, int width,
                       COLORREF color) {
  // Leaving early for fewer than two points also keeps a negative count away from the copy below.
  if (style == kLineNone || count < 2) return;
  // The caller's points stay in document units: pixels go into a copy, so no
  // round trip can drift them.
  std::vector<CPoint> pixels(points, points + count);
  if (view)
    for (CPoint& p : pixels) p = view->PointToPixels(p);
  COutlineScope scope(dc, MakeStylePen(view, style, width, color), false);
  dc.Polyline(pixels.data(), count);
}

void DrawEllipseFrame(const CPixelScale* view, CDC& dc, const CRect& rect, int style, int width, COLORREF color) {
  if (style == kLineNone) return;
  if (!IsMultiLineStyle(style)) {
    COutlineScope scope(dc, MakeStylePen(view, style, width, color), true);
    dc.Ellipse(rect);
    return;
  }
  // Indexed by style minus kBorderDouble, so the codes from 102 to 106 must stay consecutive.
  // kBorderThickThin, 104, takes index 2: outer 2, inner 1.
  static constexpr int kOuter[5] = {1, 2, 2, 1, 1};
  static constexpr int kInner[5] = {1, 2, 1, 2, 2};
  int outer = kOuter[style - kBorderDouble];
  int inner = kInner[style - kBorderDouble];
  int gap = 2;
  if (view) {
    // With a view the table widths are doubled and read as 0.1 mm, and the gap of 10 is 1 mm
    // before scaling.
    outer = ToPixels(view, outer * 2);
    inner = ToPixels(view, inner * 2);
    gap = ToPixels(view, 10);
  }
  CRect r = rect;
  {
    COutlineScope scope(dc, CPen(PS_SOLID, outer, color), true);
    dc.Ellipse(r);
  }
  r.DeflateRect(gap, gap);
  {
    COutlineScope scope(dc, CPen(PS_SOLID, inner, color), true);
    dc.Ellipse(r);
  }
  // The third ring lies two gaps in and reuses the outer width, giving thin, thick, thin.
  if (style == kBorderTriple) {
    r.DeflateRect(gap, gap);
    COutlineScope scope(dc, CPen(PS_SOLID, outer, color), true);
    dc.Ellipse(r);
  }
}

void DrawPieShape(const CPixelScale* view, CDC& dc, const CRect& rect, CPoint start, CPoint end, int style, int width,
                  COLORREF color) {
  if (style == kLineNone) return;
  // The hollow brush leaves the inside of the slice unpainted; the same holds for the chord below.
  COutlineScope scope(dc, MakeStylePen(view, style, width, color), true);
  dc.Pie(rect.left, rect.top, rect.right, rect.bottom, start.x, start.y, end.x, end.y);
}

void DrawArcShape(const CPixelScale* view, CDC& dc, const CRect& rect, CPoint start, CPoint end, int style, int width,
                  COLORREF color) {
  if (style == kLineNone) return;
  COutlineScope scope(dc, MakeStylePen(view, style, width, color), true);
  dc.Arc(rect.left, rect.top, rect.right, rect.bottom, start.x, start.y, end.x, end.y);
}

void DrawChordShape(const CPixelScale* view, CDC& dc, const CRect& rect, CPoint start, CPoint end, int style,
                    int width, COLORREF color) {
  if (style == kLineNone) return;
  COutlineScope scope(dc, MakeStylePen(view, style, width, color), true);
  dc.Chord(rect.left, rect.top, rect.right, rect.bottom, start.x, start.y, end.x, end.y);
}

void DrawLineStyleSample(CDC& dc, CPoint from, CPoint to, int style, COLORREF color) {
  // Each call selects a pen of its own and restores the old one, so strokes of different widths
  // can follow one another.
  auto line = [&](int penWidth, int shiftX, int shiftY) {
    COutlineScope scope(dc, CPen(PS_INSIDEFRAME, penWidth, color), false);
    dc.MoveTo(from.x + shiftX, from.y + shiftY);
    dc.LineTo(to.x + shiftX, to.y + shiftY);
  };
  switch (style) {
    case kLineHeavy: line(2, 0, 0); break;
    case kLineHeavier: line(3, 0, 0); break;
    case kBorderDouble:
    case kBorderDoubleThick: {
      // At least 1, because the length divides below and both ends may coincide.
      const int length = std::max(1, PointDistance(from.x, from.y, to.x, to.y));
      const int dx = to.x - from.x;
      const int dy = to.y - from.y;
      const int k = style == kBorderDouble ? 2 : 3;
      const int sx = (dx != 0 && dy != 0) ? (dx > 0 ? 1 : -1) : 0;
      const int sy = (dx != 0 && dy != 0) ? (dy > 0 ? 1 : -1) : 0;
      const int ox = int((k * dx / length) + sx * 0.5);
      const int oy = -int((k * dy / length) + sy * 0.5);
      const int width = style == kBorderDouble ? 1 : 2;
      line(width, -oy, -ox);
      line(width, oy, ox);
      break;
    }
    // These styles shift in y only, by fixed amounts that set the strokes apart on a horizontal
    // sample.
    case kBorderThickThin: line(2, 0, -2); line(1, 0, 1); break;
    case kBorderThinThick: line(1, 0, -3); line(2, 0, 1); break;
    case kBorderTriple: line(1, 0, -2); line(2, 0, 0); line(1, 0, 1); break;
    // Solid, dashed and empty styles paint nothing here.
    default: break;
  }
}
