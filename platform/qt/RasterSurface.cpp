/*
 * Draws fills, pens, text and bitmaps into the rows of a 32-bit image, setting the top byte of the
 * pixels it writes itself to 0xff. Shapes become horizontal half-open spans that are clipped and
 * end in PaintRun, where the brush and raster operation meet the pixel; wide pens take the same
 * path as polygons, while thin pens plot point by point. FillAndStroke steers both paths through
 * shared mask members, so the order in which it sets and clears them matters. Upright text is
 * blitted from glyph masks within m_clipRects, while turned or stretched text goes to a QPainter
 * kept open until Flush. The functions at the end build surfaces that own their image.
 */
#include "platform/qt/RasterSurface_p.h"

#include <QGlyphRun>
#include <cmath>

#include "platform/Dib.h"
#include "platform/qt/QtFont_p.h"
#include "platform/qt/RgnData_p.h"

namespace {

// GDI's dash lengths for one-pixel pens, on and off alternately.
const std::vector<int>* DashPattern(int style) {
  // Static, because the caller keeps a pointer to the list for the length of a stroke. Each list
  // has an even number of entries, so an even index is a dash and an odd one a gap, also after
  // wrapping round.
  static const std::vector<int> dash{18, 6}, dot{3, 3}, dashDot{9, 6, 3, 6}, dashDotDot{9, 3, 3, 3, 3, 3};
  switch (style) {
    case PS_DASH: return &dash;
    case PS_DOT: return &dot;
    case PS_DASHDOT: return &dashDot;
    case PS_DASHDOTDOT: return &dashDotDot;
    // Null means an unbroken line; StrokeThin then never steps a pattern.
    default: return nullptr;
  }
}

// COLORREF 0x00BBGGRR to the image's 0x00RRGGBB.
inline uint32_t Px(COLORREF c) { return ((c & 0xff) << 16) | (c & 0xff00) | ((c >> 16) & 0xff); }
// The inverse of Px; the pixel's top byte is dropped.
inline COLORREF FromPx(uint32_t p) { return ((p >> 16) & 0xff) | (p & 0xff00) | ((p & 0xff) << 16); }

// The brush's pixel at a device position; false where the brush leaves the
// pixel alone (null brush, transparent hatch gaps).
inline bool BrushPixel(const CBrush& b, int x, int y, const CDCState& st, uint32_t& out) {
  // Hatches and patterns repeat every 8 pixels from the brush origin, not from the shape, so
  // neighbouring fills join without a seam. The unsigned subtraction keeps the index in 0..7 left
  // of or above the origin too: x - origin = -1 gives 7, the last column.
  switch (b.Style()) {
    case BS_SOLID: out = Px(b.Color()); return true;
    case BS_HATCHED: {
      const auto& bits = CBrush::HatchBits(b.Hatch());
      // The leftmost pixel of a hatch row is its highest bit: column 0 tests 0x80, column 7 tests
      // 0x01.
      bool on = bits[unsigned(y - st.brushOrg.y) & 7u] & (0x80u >> (unsigned(x - st.brushOrg.x) & 7u));
      if (on) { out = Px(b.Color()); return true; }
      if (st.bkMode == OPAQUE) { out = Px(st.bkColor); return true; }
      return false;
    }
    case BS_PATTERN: {
      const CBrush::Pattern* p = b.GetPattern();
      if (!p) return false;
      out = Px((*p)[(unsigned(y - st.brushOrg.y) & 7u) * 8 + (unsigned(x - st.brushOrg.x) & 7u)]);
      return true;
    }
    default: return false;
  }
}

}  // namespace

// bits() detaches a shared QImage, so the pointer taken here belongs to this image alone. It is
// kept for the surface's whole life; anything that made the image move to another buffer would
// leave m_bits pointing at the old one.
CRasterSurface::CRasterSurface(QImage* image, int dpi)
    : m_image(image), m_bits(image->bits()), m_bpl(image->bytesPerLine()), m_w(image->width()),
      m_h(image->height()), m_dpi(dpi) {}

// An open painter has to end while its image still exists.
CRasterSurface::~CRasterSurface() { Flush(); }

// Does nothing when no painter is open. Drawing may go on afterwards, as Painter opens a new one
// on demand.
void CRasterSurface::Flush() {
  if (m_painter) {
    m_painter->end();
    m_painter.reset();
  }
}

// Opened at the first text that needs it and then reused, so the cost of starting a painter is not
// paid for each string.
QPainter& CRasterSurface::Painter() {
  if (!m_painter) {
    m_painter = std::make_unique<QPainter>(m_image);
    m_painter->setRenderHint(QPainter::Antialiasing, false);
  }
  return *m_painter;
}

int CRasterSurface::Caps(int index) const { return StandardCaps(index, m_dpi, CSize(m_w, m_h), false, Bounds()); }

// A view of the live pixels, not a copy. The stride is counted in pixels, not bytes: 40 bytes per
// line give 10.
CPixelView CRasterSurface::Pixels() const {
  return CPixelView{reinterpret_cast<const uint32_t*>(m_bits), m_w, m_h, int(m_bpl / 4),
                    m_image->format() == QImage::Format_ARGB32};
}

// The image's edges come first, since a clip region may reach beyond them and the callers index
// the row directly afterwards.
bool CRasterSurface::InClip(int x, int y, const CDCState& st) const {
  if (x < 0 || y < 0 || x >= m_w || y >= m_h) return false;
  if (m_clipIsBox) return x >= m_boxLeft && x <= m_boxRight && y >= m_boxTop && y <= m_boxBottom;
  return !st.hasClip || st.clip.Data().region.contains(QPoint(x, y));
}

// Calls f with half-open runs [a, b) that lie within the image and the clip, possibly several for
// one row. The rectangles of a QRegion do not overlap, so no pixel is handed out twice, which an
// inverting operation would show. QRect::right() is inclusive, hence the + 1: a span 0..10 under a
// rectangle from 4 to 6 gives f(4, 7).
template <typename F>
void CRasterSurface::ForClippedSpan(int y, int x1, int x2, const CDCState& st, F&& f) {
  if (y < 0 || y >= m_h) return;
  x1 = std::max(x1, 0);
  x2 = std::min(x2, m_w);
  if (x1 >= x2) return;
  if (!st.hasClip) {
    f(x1, x2);
    return;
  }
  const QRegion& rgn = st.clip.Data().region;
  for (const QRect& r : rgn) {
    if (y < r.top() || y > r.bottom()) continue;
    int a = std::max(x1, r.left()), b = std::min(x2, r.right() + 1);
    if (a < b) f(a, b);
  }
}

void CRasterSurface::PaintSpan(int y, int x1, int x2, const CBrush& brush, const CDCState& st) {
  if (brush.IsNull()) return;
  ForClippedSpan(y, x1, x2, st, [&](int a, int b) { PaintRun(y, a, b, brush, st); });
}

// The box starts as the whole image, so the result needs no further bounds check. An empty clip
// region also returns true, with an empty box, and the caller then paints nothing.
bool CRasterSurface::ClipBox(const CDCState& st, QRect& box) const {
  box = QRect(0, 0, m_w, m_h);
  if (!st.hasClip) return true;
  const QRegion& rgn = st.clip.Data().region;
  if (rgn.rectCount() > 1) return false;
  box &= rgn.boundingRect();
  return true;
}

// Where every fill ends, in one of three modes. With m_penMask set it marks pixels and leaves the
// image alone; with m_skipMasked it paints around the marks; otherwise it paints all of [a, b). It
// checks no bounds, so callers must clip first.
void CRasterSurface::PaintRun(int y, int a, int b, const CBrush& brush, const CDCState& st) {
  if (m_penMask) {
    std::fill(m_penMask->begin() + qsizetype(y) * m_w + a, m_penMask->begin() + qsizetype(y) * m_w + b, 1);
    return;
  }
  uint32_t* row = Row(y);
  if (m_skipMasked) {
    // The mask holds one byte per pixel with m_w bytes to a row, whatever the image's own line
    // length.
    const uint8_t* mask = m_skipMaskData + size_t(y) * m_w;
    for (int x = a; x < b; ++x) {
      uint32_t p;
      if (mask[x] || !BrushPixel(brush, x, y, st, p)) continue;
      row[x] = ApplyRop2(st.rop2, p, row[x]) | 0xff000000u;
    }
    return;
  }
  // A plain copy does not depend on the old pixel, so the run can be filled without reading it.
  if (brush.Style() == BS_SOLID && st.rop2 == R2_COPYPEN) {
    uint32_t c = Px(brush.Color()) | 0xff000000u;
    std::fill(row + a, row + b, c);
    return;
  }
  if (brush.Style() == BS_HATCHED && st.rop2 == R2_COPYPEN) {
    // The hatch's row once per span, not once per pixel.
    const unsigned bits = CBrush::HatchBits(brush.Hatch())[unsigned(y - st.brushOrg.y) & 7u];
    // ApplyRop2 and Px give 24 bits, so the top byte is added here, once for both colours.
    const uint32_t on = Px(brush.Color()) | 0xff000000u, off = Px(st.bkColor) | 0xff000000u;
    const bool opaque = st.bkMode == OPAQUE;
    for (int x = a; x < b; ++x) {
      if (bits & (0x80u >> (unsigned(x - st.brushOrg.x) & 7u))) row[x] = on;
      else if (opaque) row[x] = off;
    }
    return;
  }
  // The general case: a pattern brush, or an operation that needs the old pixel. Pixels the brush
  // does not cover keep their value.
  for (int x = a; x < b; ++x) {
    uint32_t p;
    if (!BrushPixel(brush, x, y, st, p)) continue;
    row[x] = ApplyRop2(st.rop2, p, row[x]) | (row[x] & 0xff000000u) | 0xff000000u;
  }
}

// Takes a shortcut for one upright rectangle and leaves other shapes to ScanPolygons. The winding
// flag does not matter for the shortcut, as a single rectangle covers its inside once.
void CRasterSurface::Fill(const std::vector<CPolygonF>& polys, bool winding, const CBrush& brush,
                          const CDCState& st) {
  if (brush.IsNull()) return;
  // Whole-pixel rectangles (the commonest fill) need no scan conversion.
  if (polys.size() == 1 && polys[0].size() == 4) {
    const CPolygonF& p = polys[0];
    // Matches corners listed with a horizontal edge first; other orders take the general path. The
    // right and bottom edges are left out: (2,3) (5,3) (5,7) (2,7) fills columns 2 to 4 and rows 3
    // to 6.
    bool rect = p[0].y == p[1].y && p[1].x == p[2].x && p[2].y == p[3].y && p[3].x == p[0].x;
    for (const CPointF& q : p) rect = rect && q.x == std::floor(q.x) && q.y == std::floor(q.y);
    if (rect) {
      int l = int(std::min(p[0].x, p[1].x)), r = int(std::max(p[0].x, p[1].x));
      int t = int(std::min(p[0].y, p[2].y)), b = int(std::max(p[0].y, p[2].y));
      // Clipped once for all its rows when the clip is a box.
      if (QRect box; ClipBox(st, box)) {
        // PaintRun does not clip, so columns and rows are cut to the box here. The box's edges are
        // inclusive while l..r and t..b are half-open.
        l = std::max(l, box.left());
        r = std::min(r, box.right() + 1);
        if (l >= r) return;
        for (int y = std::max(t, box.top()); y < std::min(b, box.bottom() + 1); ++y) PaintRun(y, l, r, brush, st);
        return;
      }
      // A clip of several rectangles has to be looked up row by row.
      for (int y = std::max(t, 0); y < std::min(b, m_h); ++y) PaintSpan(y, l, r, brush, st);
      return;
    }
  }
  ScanPolygons(polys, winding, 0, m_h, [&](const CSpan& s) { PaintSpan(s.y, s.x1, s.x2, brush, st); });
}

// QRect's edges are inclusive, so the last row is part of the loop and the right end gets + 1.
void CRasterSurface::FillRegion(const CRgn& rgnIn, const CBrush& brush, const CDCState& st) {
  for (const QRect& r : rgnIn.Data().region)
    for (int y = r.top(); y <= r.bottom(); ++y) PaintSpan(y, r.left(), r.right() + 1, brush, st);
}

// Draws one pen pixel; on tells a dash from a gap, and a gap is painted in the background colour
// only in OPAQUE mode. While a mask is recorded, the clip is not consulted: marking a pixel
// outside it does no harm, because the later fill and stroke clip for themselves.
void CRasterSurface::PlotPen(int x, int y, bool on, const CDCState& st) {
  if (m_penMask) {
    if (x >= 0 && y >= 0 && x < m_w && y < m_h && (on || st.bkMode == OPAQUE)) (*m_penMask)[size_t(y) * m_w + x] = 1;
    return;
  }
  uint32_t p;
  if (on) p = Px(st.pen.Color());
  else if (st.bkMode == OPAQUE) p = Px(st.bkColor);
  else return;
  if (!InClip(x, y, st)) return;
  uint32_t& d = Row(y)[x];
  d = ApplyRop2(st.rop2, p, d) | 0xff000000u;
}

// Needs m_dash set. With the pattern {3, 3} the first three calls return true, the next three
// false, and then the index wraps to 0.
bool CRasterSurface::NextDashOn() {
  const bool on = (m_dashIndex % 2) == 0;
  if (--m_dashLeft <= 0) {
    m_dashIndex = (m_dashIndex + 1) % int(m_dash->size());
    m_dashLeft = (*m_dash)[m_dashIndex];
  }
  return on;
}

// Sets up the box clip and the dash state, traces the points, and resets both at the end. The
// pattern starts afresh for each stroke but runs on across the corners within it.
void CRasterSurface::StrokeThin(const CStroke& s, const CDCState& st) {
  size_t n = s.points.size();
  if (n == 0) return;
  if (st.hasClip && st.clip.Data().region.rectCount() == 1) {
    const QRect box = st.clip.Data().region.boundingRect();
    m_clipIsBox = true;
    m_boxLeft = box.left();
    m_boxTop = box.top();
    m_boxRight = box.right();
    m_boxBottom = box.bottom();
  }
  m_dash = DashPattern(st.pen.Style());
  m_dashIndex = 0;
  m_dashLeft = m_dash ? (*m_dash)[0] : 0;
  // Halves normally round up, which would shift one side of a symmetric shape. Beyond the centre
  // they round down instead, so both sides move inwards alike: around centre 5, 2.5 becomes 3 and
  // 7.5 becomes 7, each 2 away.
  auto round = [&](double v, double c) {
    if (s.symmetric && v > c) return int(std::ceil(v - 0.5));
    return int(std::floor(v + 0.5));
  };
  auto trace = [&](auto&& plot) {
    // A closed stroke has one more segment, back to the first point through the % n below. A
    // single point gives no pixels either way.
    size_t segs = s.closed ? n : n - 1;
    for (size_t i = 0; i < segs; ++i) {
      const CPointF& a = s.points[i];
      const CPointF& b = s.points[(i + 1) % n];
      int x0 = round(a.x, s.centre.x), y0 = round(a.y, s.centre.y);
      int x1 = round(b.x, s.centre.x), y1 = round(b.y, s.centre.y);
      // Bresenham; the end point belongs to the next segment (or is left out).
      int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
      int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
      // From (0,0) to (4,2), err starts at 4 - 2 = 2 and the loop plots (0,0), (1,1), (2,1),
      // (3,2), then stops at the end point. Leaving that out keeps a corner from being drawn
      // twice, which an XOR pen would undo and which would advance the dashes one step too far.
      int err = dx + dy;
      while (!(x0 == x1 && y0 == y1)) {
        plot(x0, y0);
        int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x0 += sx; }
        if (e2 <= dx) { err += dx; y0 += sy; }
      }
    }
  };
  if (!m_penMask && st.rop2 == R2_COPYPEN && (!st.hasClip || m_clipIsBox)) {
    // The common pen: straight into the rows.
    const int left = m_clipIsBox ? std::max(m_boxLeft, 0) : 0;
    // Box and image are both reduced to inclusive limits here, so the loops below need a single
    // range test per pixel.
    const int top = m_clipIsBox ? std::max(m_boxTop, 0) : 0;
    const int right = m_clipIsBox ? std::min(m_boxRight, m_w - 1) : m_w - 1;
    const int bottom = m_clipIsBox ? std::min(m_boxBottom, m_h - 1) : m_h - 1;
    const uint32_t colour = Px(st.pen.Color()) | 0xff000000u;
    if (!m_dash) {
      trace([&](int x, int y) {
        if (x >= left && x <= right && y >= top && y <= bottom) Row(y)[x] = colour;
      });
    } else {
      const uint32_t gap = Px(st.bkColor) | 0xff000000u;
      const bool opaque = st.bkMode == OPAQUE;
      trace([&](int x, int y) {
        // Steps the pattern before the range test, so that dashes outside the visible part are
        // counted too and the pattern does not shift with the clip.
        const bool on = NextDashOn();
        if ((on || opaque) && x >= left && x <= right && y >= top && y <= bottom) Row(y)[x] = on ? colour : gap;
      });
    }
  } else {
    trace([&](int x, int y) {
      // The short circuit matters: NextDashOn reads through m_dash, which is null for an unbroken
      // pen.
      PlotPen(x, y, !m_dash || NextDashOn(), st);
    });
  }
  // InClip would otherwise go on testing later pixels, such as those of SetPixel, against this
  // stroke's box.
  m_dash = nullptr;
  m_clipIsBox = false;
}

// Turns the line into polygons and fills them with the pen's colour, so clip, raster operation and
// the mask modes of PaintRun apply without code of their own. The pieces go in together under the
// winding rule; with the alternate rule, a place covered by two of them would stay open.
void CRasterSurface::StrokeWide(const CStroke& s, const CDCState& st) {
  if (s.points.empty()) return;
  CPolygonF centred;
  centred.reserve(s.points.size());
  // Moves the line from pixel corners to pixel centres: coordinate 3 becomes 3.5, the middle of
  // pixel 3.
  for (const CPointF& p : s.points) centred.push_back({p.x + 0.5, p.y + 0.5});
  Fill(WideStrokePieces(centred, s.closed, st.pen.Width()), true, CBrush(st.pen.Color()), st);
}

void CRasterSurface::Stroke(const std::vector<CStroke>& strokes, const CDCState& st) {
  if (st.pen.IsNull()) return;
  for (const CStroke& s : strokes) {
    if (st.pen.IsThin()) StrokeThin(s, st);
    else StrokeWide(s, st);
  }
}

namespace {
// True when drawing twice gives what drawing once gives, for every pen and
// destination: then the inside may be painted under the outline.
bool Idempotent(int rop2) {
  // The operations work bit by bit, so all-zero and all-one values cover every case. XOR fails:
  // pen 1 on 0 gives 1, and a second time gives 0. A plain copy passes.
  for (uint32_t p : {0u, 0xffffffu})
    for (uint32_t d : {0u, 0xffffffu}) {
      uint32_t once = ApplyRop2(rop2, p, d);
      if (ApplyRop2(rop2, p, once) != once) return false;
    }
  return true;
}
}  // namespace

// With an operation such as XOR, an outline drawn over the fill would combine with it. So the
// outline's pixels are first recorded in a mask, the inside is filled around them, and the outline
// is then drawn on untouched pixels.
void CRasterSurface::FillAndStroke(const std::vector<CPolygonF>& polys, bool winding, const CBrush& brush,
                                   const std::vector<CStroke>& strokes, const CDCState& st) {
  if (Idempotent(st.rop2)) {
    Fill(polys, winding, brush, st);
    Stroke(strokes, st);
    return;
  }
  std::vector<uint8_t> mask(size_t(m_w) * m_h, 0);
  m_penMask = &mask;
  Stroke(strokes, st);
  // Must be cleared before Fill, or PaintRun would mark the inside as well instead of painting it.
  m_penMask = nullptr;
  m_skipMasked = true;
  m_skipMaskData = mask.data();
  Fill(polys, winding, brush, st);
  // Must be cleared before the last Stroke: a wide pen is itself painted through Fill and would
  // skip exactly the pixels it marked.
  m_skipMasked = false;
  m_skipMaskData = nullptr;
  Stroke(strokes, st);
}

// Applies a ternary operation with the brush as pattern and 0 as source, so it suits codes that do
// not use a source.
void CRasterSurface::PatBlt(const CRect& rcIn, DWORD rop, const CDCState& st) {
  const QRect rc = ToQRect(rcIn);
  unsigned index = (rop >> 16) & 0xff;
  for (int y = rc.top(); y <= rc.bottom(); ++y) {
    ForClippedSpan(y, rc.left(), rc.right() + 1, st, [&](int a, int b) {
      uint32_t* row = Row(y);
      for (int x = a; x < b; ++x) {
        uint32_t p = 0;
        bool hasP = BrushPixel(st.brush, x, y, st, p);
        // The high half of the index holds the results for pattern bit 1, the low half those for
        // 0; equal halves mean the pattern has no influence. DSTINVERT (0x55) therefore works with
        // a null brush, while PATCOPY (0xF0) leaves the pixel alone.
        if (!hasP && ((index >> 4) & 0xf) != (index & 0xf)) continue;  // the result depends on a missing pattern pixel
        row[x] = ApplyRop3(index, p, 0, row[x]) | 0xff000000u;
      }
    });
  }
}

// Honours the clip but not the raster operation: the colour replaces the pixel.
void CRasterSurface::SetPixel(int x, int y, COLORREF color, const CDCState& st) {
  if (!InClip(x, y, st)) return;
  Row(y)[x] = Px(color) | 0xff000000u;
}

// Ignores the clip; a position outside the image gives kNoColor.
COLORREF CRasterSurface::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_w || y >= m_h) return kNoColor;
  const uint32_t* row = reinterpret_cast<const uint32_t*>(m_bits + qsizetype(y) * m_bpl);
  return FromPx(row[x] & 0xffffffu);
}

// The rectangles in m_clipRects must already lie within the image. Brush and raster operation play
// no part.
void CRasterSurface::FillClipped(int l, int t, int r, int b, COLORREF c) {
  const uint32_t px = Px(c) | 0xff000000u;
  for (const QRect& clip : m_clipRects) {
    int x1 = std::max(l, clip.left()), x2 = std::min(r, clip.right() + 1);
    int y1 = std::max(t, clip.top()), y2 = std::min(b, clip.bottom() + 1);
    // The max turns a clip that misses the rectangle sideways into an empty range; without it the
    // end would come before the start.
    for (int y = y1; y < y2; ++y) std::fill(Row(y) + x1, Row(y) + std::max(x1, x2), px);
  }
}

// Paints back to front: opaque rectangle, text background, glyphs, then underline and strikeout.
// m_clipRects is rebuilt on each upright call and limits all of these.
void CRasterSurface::DrawText(const CTextDraw& t, const CDCState& st) {
  const CQtFontFace& face = QtFontFace(t.font());
  if (t.angleDeg != 0 || face.Stretch() != 1.0) {
    QPainter& p = Painter();
    QRegion clip = st.hasClip ? st.clip.Data().region : QRegion(ToQRect(Bounds()));
    PaintText(p, t, clip, st.hasClip);
    return;
  }
  // Upright text: cached glyph masks blitted at whole pixels, as GDI places
  // them. First the visible rectangles.
  m_clipRects.clear();
  if (st.hasClip) {
    for (const QRect& r : st.clip.Data().region) {
      QRect v = r.intersected(ToQRect(Bounds()));
      if (!v.isEmpty()) m_clipRects.push_back(v);
    }
  } else {
    m_clipRects.push_back(ToQRect(Bounds()));
  }
  if (t.hasOpaqueRect)
    FillClipped(t.opaqueRect.left, t.opaqueRect.top, t.opaqueRect.right, t.opaqueRect.bottom, t.bkColor);
  // The opaque rectangle is already painted at this point, so an empty string still fills it, and
  // t.clipRect, applied next, does not cut it.
  if (t.chars.empty()) return;
  if (t.hasClipRect) {
    // Compacts the list in place. keep never runs ahead of the rectangle being read, so nothing is
    // overwritten before its turn.
    size_t keep = 0;
    for (const QRect& r : m_clipRects) {
      QRect v = r.intersected(ToQRect(t.clipRect));
      if (!v.isEmpty()) m_clipRects[keep++] = v;
    }
    m_clipRects.resize(keep);
  }
  // Rounded once for the whole line, so background, glyphs and underline share one baseline.
  const int ox = int(std::lround(t.originX + t.startX)), baseline = int(std::lround(t.originY + t.baselineY));
  const int x2 = ox + int(std::lround(t.totalAdvance));
  if (t.opaqueBackground) FillClipped(ox, baseline - t.ascent, x2, baseline + t.descent, t.bkColor);
  const uint32_t color = Px(t.color);
  const bool symbol = face.IsSymbol();
  // A glyph stays within an em of its cell (slant and overhang included); one
  // that cannot reach the visible area needs no mask, which for a huge font
  // is megabytes.
  QRect visible;
  for (const QRect& r : m_clipRects) visible = visible.united(r);
  const int em = std::max(1, t.ascent + t.descent);
  for (size_t i = 0; i < t.chars.size(); ++i) {
    char32_t ch = t.chars[i];
    // Control characters have no picture, except in symbol fonts, where these codes may hold
    // glyphs.
    if (ch < 32 && !symbol) continue;
    const int cellX = int(std::lround(t.originX + t.positions[i]));
    // Allows one em to the left and two to the right of the cell's start. With em 20 and the
    // visible area starting at 0, a cell at -50 ends by -10 and is skipped; one at -30 may reach
    // 10 and is kept.
    if (cellX + 2 * em <= visible.left() || cellX - em > visible.right() || baseline + 2 * em <= visible.top() ||
        baseline - 2 * em > visible.bottom())
      continue;
    const CGlyphMask& m = face.MaskForChar(ch);
    if (m.width == 0) continue;
    // The mask's top left corner on the surface; m.left and m.top are offsets from the cell's
    // start and the baseline.
    const int gx = int(std::lround(t.originX + t.positions[i])) + m.left, gy = baseline + m.top;
    for (const QRect& clip : m_clipRects) {
      const int vx1 = std::max(gx, clip.left()), vx2 = std::min(gx + m.width, clip.right() + 1);
      const int vy1 = std::max(gy, clip.top()), vy2 = std::min(gy + m.height, clip.bottom() + 1);
      if (vx1 >= vx2 || vy1 >= vy2) continue;
      if (m.binary) {
        const uint32_t px = color | 0xff000000u;
        // Runs are half-open and relative to the mask's corner, so they are shifted by gx and gy
        // before being cut to the visible part.
        for (const CGlyphMask::Run& r : m.runs) {
          int y = gy + r.y;
          if (y < vy1 || y >= vy2) continue;
          int a = std::max(gx + r.x1, vx1), b = std::min(gx + r.x2, vx2);
          if (a < b) std::fill(Row(y) + a, Row(y) + b, px);
        }
        continue;
      }
      for (int y = vy1; y < vy2; ++y) {
        uint32_t* row = Row(y);
        // Shifted back by gx so that the surface's own x can index it: cov[gx] is the first byte
        // of the mask's row.
        const uint8_t* cov = m.coverage.data() + size_t(y - gy) * m.width - gx;
        for (int x = vx1; x < vx2; ++x) {
          unsigned a = cov[x];
          if (a == 0) continue;
          if (a == 255) {
            row[x] = color | 0xff000000u;
            continue;
          }
          uint32_t d = row[x];
          uint32_t rb = (((color & 0xff00ffu) * a + (d & 0xff00ffu) * (255 - a)) / 255) & 0xff00ffu;
          uint32_t g = (((color & 0xff00u) * a + (d & 0xff00u) * (255 - a)) / 255) & 0xff00u;
          row[x] = rb | g | 0xff000000u;
        }
      }
    }
  }
  if (t.font().lfUnderline || t.font().lfStrikeOut) {
    // A sixteenth of the em, but at least one pixel: an em of 32 gives 2. The underline also
    // starts at least one pixel below the baseline; a descent of 7 puts it 4 below.
    int thick = std::max(1, int(std::lround(face.EmPx() / 16)));
    if (t.font().lfUnderline) {
      int uy = baseline + std::max(1, int(std::lround(t.descent / 2.0)));
      FillClipped(ox, uy, x2, uy + thick, t.color);
    }
    if (t.font().lfStrikeOut) {
      int sy = baseline - int(std::lround(t.ascent / 3.0));
      FillClipped(ox, sy, x2, sy + thick, t.color);
    }
  }
}

// Copies with scaling and mirroring by taking the nearest earlier source pixel, without smoothing.
// srcRc must lie within the source, as its rows and columns are read unchecked.
void CRasterSurface::Blit(const CRect& dstIn, bool mirrorX, bool mirrorY, const CPixelView& srcPixels, const CRect& srcRc,
                          DWORD rop, const CDCState& st) {
  const QRect dst = ToQRect(dstIn), srcRect = ToQRect(srcRc);
  const QImage src = ImageOf(srcPixels);
  if (dst.isEmpty() || srcRect.isEmpty()) return;
  unsigned index = (rop >> 16) & 0xff;
  const int dw = dst.width(), dh = dst.height(), sw = srcRect.width(), sh = srcRect.height();
  QImage conv;
  const QImage* s = &src;
  // The loop reads 32-bit words, so other formats are converted first; conv keeps the converted
  // image alive while s points to it.
  if (src.format() != QImage::Format_RGB32 && src.format() != QImage::Format_ARGB32) {
    conv = src.convertToFormat(QImage::Format_RGB32);
    s = &conv;
  }
  for (int dy = 0; dy < dh; ++dy) {
    int y = dst.top() + dy;
    int sy = srcRect.top() + int(int64_t(mirrorY ? dh - 1 - dy : dy) * sh / dh);
    const uint32_t* srow = reinterpret_cast<const uint32_t*>(s->constScanLine(sy));
    ForClippedSpan(y, dst.left(), dst.left() + dw, st, [&](int a, int b) {
      uint32_t* row = Row(y);
      for (int x = a; x < b; ++x) {
        int dx = x - dst.left();
        // Two source columns on four target columns give 0, 0, 1, 1, mirrored 1, 1, 0, 0. The
        // product is formed in 64 bits so that large sizes do not overflow.
        int sx = srcRect.left() + int(int64_t(mirrorX ? dw - 1 - dx : dx) * sw / dw);
        uint32_t sp = srow[sx] & 0xffffffu;
        if (rop == SRCCOPY) { row[x] = sp | 0xff000000u; continue; }
        uint32_t p = 0;
        // Where the brush has no pixel, p stays 0 and the operation still runs.
        BrushPixel(st.brush, x, y, st, p);
        row[x] = ApplyRop3(index, p, sp, row[x]) | 0xff000000u;
      }
    });
  }
}

// Scales as Blit does, without mirroring, and leaves the target alone where the source matches the
// key.
void CRasterSurface::TransparentBlit(const CRect& dstIn, const CPixelView& srcPixels, const CRect& srcRc, COLORREF key,
                                     const CDCState& st) {
  const QRect dst = ToQRect(dstIn), srcRect = ToQRect(srcRc);
  const QImage src = ImageOf(srcPixels);
  if (dst.isEmpty() || srcRect.isEmpty()) return;
  QImage s = src.format() == QImage::Format_RGB32 || src.format() == QImage::Format_ARGB32
                 ? src : src.convertToFormat(QImage::Format_RGB32);
  // Converted once to the image's channel order. Both sides of the comparison are 24 bits, so a
  // source's alpha does not affect the match.
  uint32_t k = Px(key);
  for (int dy = 0; dy < dst.height(); ++dy) {
    int y = dst.top() + dy;
    int sy = srcRect.top() + int(int64_t(dy) * srcRect.height() / dst.height());
    const uint32_t* srow = reinterpret_cast<const uint32_t*>(s.constScanLine(sy));
    ForClippedSpan(y, dst.left(), dst.right() + 1, st, [&](int a, int b) {
      uint32_t* row = Row(y);
      for (int x = a; x < b; ++x) {
        int sx = srcRect.left() + int(int64_t(x - dst.left()) * srcRect.width() / dst.width());
        uint32_t sp = srow[sx] & 0xffffffu;
        if (sp != k) row[x] = sp | 0xff000000u;
      }
    });
  }
}

void CRasterSurface::AlphaBlit(const CRect& dstIn, const CPixelView& srcPixels, const CRect& srcRc, BLENDFUNCTION blend,
                               const CDCState& st) {
  const QRect dst = ToQRect(dstIn), srcRect = ToQRect(srcRc);
  const QImage src = ImageOf(srcPixels);
  if (dst.isEmpty() || srcRect.isEmpty()) return;
  QImage s = src.format() == QImage::Format_ARGB32 || src.format() == QImage::Format_RGB32
                 ? src : src.convertToFormat(QImage::Format_ARGB32);
  // An RGB32 source has no meaningful alpha byte, so even with AC_SRC_ALPHA it is blended by the
  // constant alone.
  const bool perPixel = (blend.AlphaFormat & AC_SRC_ALPHA) && s.format() == QImage::Format_ARGB32;
  const unsigned ca = blend.SourceConstantAlpha;
  for (int dy = 0; dy < dst.height(); ++dy) {
    int y = dst.top() + dy;
    int sy = srcRect.top() + int(int64_t(dy) * srcRect.height() / dst.height());
    const uint32_t* srow = reinterpret_cast<const uint32_t*>(s.constScanLine(sy));
    ForClippedSpan(y, dst.left(), dst.right() + 1, st, [&](int a, int b) {
      uint32_t* row = Row(y);
      for (int x = a; x < b; ++x) {
        int sx = srcRect.left() + int(int64_t(x - dst.left()) * srcRect.width() / dst.width());
        uint32_t sp = srow[sx];
        uint32_t d = row[x];
        // GDI: dst = src * SCA / 255 + dst * (1 - srcAlpha * SCA / 255 / 255),
        // the source premultiplied when it carries alpha.
        unsigned sa = perPixel ? (sp >> 24) * ca / 255 : ca;
        uint32_t out = 0;
        for (int sh = 0; sh <= 16; sh += 8) {
          unsigned sc = (sp >> sh) & 0xff, dc = (d >> sh) & 0xff;
          // Adding 127 rounds to nearest. With a constant of 128, source 200 over 100 gives (25600
          // + 12700 + 127) / 255 = 150. The cap below matters when a source channel exceeds its
          // alpha, where the sum can pass 255.
          unsigned v = perPixel ? (sc * ca + dc * (255 - sa) + 127) / 255 : (sc * ca + dc * (255 - ca) + 127) / 255;
          out |= std::min(v, 255u) << sh;
        }
        row[x] = out | 0xff000000u;
      }
    });
  }
}

// Alpha works as a switch here: 0 leaves the target pixel, and anything else replaces it
// completely without blending. Nothing is scaled, and the source stride is in pixels.
void CRasterSurface::PaintImage(const CPixelView& argb, CPoint at, const CDCState& st) {
  for (int iy = 0; iy < argb.height; ++iy) {
    int y = at.y + iy;
    const uint32_t* srow = argb.bits + size_t(iy) * size_t(argb.stride);
    ForClippedSpan(y, at.x, at.x + argb.width, st, [&](int a, int b) {
      uint32_t* row = Row(y);
      for (int x = a; x < b; ++x) {
        uint32_t sp = srow[x - at.x];
        if (sp >> 24) row[x] = sp | 0xff000000u;
      }
    });
  }
}

// ---- the image targets ----

namespace {

// A raster surface that owns its image.
class COwnedRasterSurface : public CRasterSurface {
 public:
  // The base is built first and takes the raw pointer before the move. Moving the unique_ptr
  // leaves the QImage where it is, so that pointer stays valid.
  COwnedRasterSurface(std::unique_ptr<QImage> image, int dpi) : CRasterSurface(image.get(), dpi), m_image(std::move(image)) {}
  // The image member is destroyed before the base destructor runs, so the painter has to end here;
  // the base's own Flush then finds nothing to do.
  ~COwnedRasterSurface() override { Flush(); }

 private:
  std::unique_ptr<QImage> m_image;
};

}  // namespace

// Sizes below 1 are raised to 1, so a surface always has a pixel to draw on.
std::unique_ptr<CDCSurface> CreateImageSurface(int w, int h, COLORREF fill, int dpi) {
  auto img = std::make_unique<QImage>(std::max(w, 1), std::max(h, 1), QImage::Format_RGB32);
  // A size that cannot be allocated leaves a one-pixel image rather than none.
  if (img->isNull()) img = std::make_unique<QImage>(1, 1, QImage::Format_RGB32);
  img->fill(ToQRgb(fill));
  return std::make_unique<COwnedRasterSurface>(std::move(img), dpi);
}

std::unique_ptr<CDCSurface> CreateDibSurface(CDib& dib, int dpi) {
  // The image shares the bitmap's buffer.
  if (dib.IsEmpty()) return CreateImageSurface(1, 1, RGB(255, 255, 255), dpi);
  // This QImage constructor neither copies nor owns the pixels: drawing changes the bitmap
  // directly, and its buffer must stay in place until the surface is gone.
  auto img = std::make_unique<QImage>(reinterpret_cast<uchar*>(dib.MutablePixels()), dib.Width(), dib.Height(),
                                      dib.Width() * 4, QImage::Format_RGB32);
  return std::make_unique<COwnedRasterSurface>(std::move(img), dpi);
}
