// Bitmaps and gradients of the device context.

#include <cmath>

#include "platform/DC.h"
#include "platform/DCAccess_p.h"
#include "platform/Dib.h"

namespace {

// GDI's destination of a stretch: a negative size runs back from the start
// pixel, so (x, w) = (3, -4) covers the pixels 0 to 3.
CRect DestRect(const CDC& dc, int x, int y, int w, int h) {
  // The rectangle comes out with left <= right and top <= bottom whatever the signs of w and h, so
  // the direction is lost here. Callers work out mirroring themselves from the signs and pass it
  // on separately.
  CRect d(w < 0 ? x + w + 1 : x, h < 0 ? y + h + 1 : y, w < 0 ? x + 1 : x + w, h < 0 ? y + 1 : y + h);
  dc.LPtoDP(&d);
  return d;
}

// Maps a logical source rectangle of the source DC to its image.
bool SourceRect(const CDC* src, int xs, int ys, int ws, int hs, CRect& out) {
  // Only the corner is mapped. The logical to device mapping is a plain offset, so the size
  // carries over unchanged. A zero or negative size answers false, though out has been written by
  // then.
  CPoint p(xs, ys);
  src->LPtoDP(&p);
  out = CRect(p.x, p.y, p.x + ws, p.y + hs);
  return ws > 0 && hs > 0;
}

// Whether the source rectangle lies within the source's pixels.
bool Contains(const CPixelView& img, const CRect& rc) {
  return rc.left >= 0 && rc.top >= 0 && rc.right <= img.width && rc.bottom <= img.height;
}

}  // namespace

bool CDC::BitBlt(int x, int y, int w, int h, const CDC* src, int xs, int ys, DWORD rop) {
  Log("BitBlt", {x, y, w, h, xs, ys, int(rop)});
  unsigned index = (rop >> 16) & 0xff;
  // The operation's index is a truth table in which the source's bit splits the entries into pairs
  // two places apart. If both halves agree, the source has no effect. SRCCOPY (0xCC) gives 0x33
  // against 0x00 and needs a source; PATCOPY (0xF0) gives 0x30 against 0x30 and does not.
  bool usesSource = ((index >> 2) & 0x33) != (index & 0x33);
  CRect d(x, y, x + w, y + h);
  LPtoDP(&d);
  d.NormalizeRect();
  // Decided before src is looked at, so a pattern-only operation works with a null src. An empty
  // destination still answers true.
  if (!usesSource) {
    if (!d.IsRectEmpty()) m_surface->PatBlt(d, rop, *m_state);
    return true;
  }
  const CPixelView img = CDCAccess::SourcePixels(src);
  if (img.IsNull()) return false;
  CRect sr;
  if (!SourceRect(src, xs, ys, std::abs(w), std::abs(h), sr)) return false;
  // Only the part of the source inside its image is copied.
  CRect inside;
  // A source rectangle wholly off the image draws nothing but still counts as success.
  if (!inside.IntersectRect(sr, img.Rect())) return true;
  // The destination moves by as much as was cut from the source's left and top, so the remaining
  // pixels keep their places: with sr.left = -3, copying starts 3 pixels right of d.left.
  CRect dst(CPoint(d.left + (inside.left - sr.left), d.top + (inside.top - sr.top)), inside.Size());
  m_surface->Blit(dst, false, false, img, inside, rop, *m_state);
  return true;
}

bool CDC::StretchBlt(int x, int y, int w, int h, const CDC* src, int xs, int ys, int ws, int hs, DWORD rop) {
  Log("StretchBlt", {x, y, w, h, xs, ys, ws, hs, int(rop)});
  const CPixelView img = CDCAccess::SourcePixels(src);
  if (img.IsNull() || w == 0 || h == 0) return false;
  // Two negative sizes on the same axis cancel out; the picture is mirrored only when the signs
  // differ.
  bool mx = (w < 0) != (ws < 0), my = (h < 0) != (hs < 0);
  // A negative source size runs back from the start, so xs = 10 with ws = -4 reads from column 6.
  CPoint p(std::min(xs, xs + ws), std::min(ys, ys + hs));
  src->LPtoDP(&p);
  CRect sr(p, CSize(std::abs(ws), std::abs(hs)));
  if (!sr.IntersectRect(sr, img.Rect())) return false;
  CRect d = DestRect(*this, x, y, w, h);
  m_surface->Blit(d, mx, my, img, sr, rop, *m_state);
  return true;
}

int CDC::StretchDIBits(int x, int y, int w, int h, int xs, int ys, int ws, int hs, const CDib& dib, DWORD rop) {
  Log("StretchDIBits", {x, y, w, h, xs, ys, ws, hs, dib.Width(), dib.Height(), int(rop)});
  if (dib.IsEmpty() || w == 0 || h == 0 || ws == 0 || hs == 0) return 0;
  const CPixelView img{dib.Pixels(), dib.Width(), dib.Height(), dib.Width(), false};
  bool mx = (w < 0) != (ws < 0), my = (h < 0) != (hs < 0);
  CRect sr(CPoint(std::min(xs, xs + ws), std::min(ys, ys + hs)), CSize(std::abs(ws), std::abs(hs)));
  if (!sr.IntersectRect(sr, img.Rect())) return 0;
  CRect d = DestRect(*this, x, y, w, h);
  m_surface->Blit(d, mx, my, img, sr, rop, *m_state);
  // Success answers the height of the whole bitmap, not the number of rows taken from it; 0 means
  // nothing was drawn.
  return dib.Height();
}

bool CDC::TransparentBlt(int x, int y, int w, int h, const CDC* src, int xs, int ys, int ws, int hs, COLORREF key) {
  Log("TransparentBlt", {x, y, w, h, xs, ys, ws, hs, int(key)});
  const CPixelView img = CDCAccess::SourcePixels(src);
  if (img.IsNull() || w <= 0 || h <= 0) return false;
  CRect sr;
  // Unlike BitBlt, a source rectangle that sticks out of the image is refused instead of clipped,
  // and negative sizes do not mirror.
  if (!SourceRect(src, xs, ys, ws, hs, sr) || !Contains(img, sr)) return false;
  CRect d(x, y, x + w, y + h);
  LPtoDP(&d);
  m_surface->TransparentBlit(d, img, sr, key, *m_state);
  return true;
}

bool CDC::AlphaBlend(int x, int y, int w, int h, const CDC* src, int xs, int ys, int ws, int hs, BLENDFUNCTION bf) {
  // Only these two fields of the blend function reach the log, so recordings cannot tell apart
  // calls that differ in the others.
  Log("AlphaBlend", {x, y, w, h, xs, ys, ws, hs, bf.SourceConstantAlpha, bf.AlphaFormat});
  const CPixelView img = CDCAccess::SourcePixels(src);
  if (img.IsNull() || w <= 0 || h <= 0) return false;
  CRect sr;
  if (!SourceRect(src, xs, ys, ws, hs, sr) || !Contains(img, sr)) return false;
  CRect d(x, y, x + w, y + h);
  LPtoDP(&d);
  m_surface->AlphaBlit(d, img, sr, bf, *m_state);
  return true;
}

namespace {
// Vertex colours have 16 bits per channel; the high byte is kept, so 0x8000 becomes 128.
inline int Channel8(uint16_t c) { return c >> 8; }
// Red sits in the high colour byte here, the reverse of COLORREF, so the two must not be mixed.
inline uint32_t Opaque(int r, int g, int b) { return 0xff000000u | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b); }
}  // namespace

bool CDC::GradientFill(const TRIVERTEX* v, int nv, const GRADIENT_RECT* rects, int nr, UINT mode) {
  Log("GradientFill", {nv, nr, int(mode)});
  if (!v || !rects || (mode != GRADIENT_FILL_RECT_H && mode != GRADIENT_FILL_RECT_V)) return false;
  for (int i = 0; i < nr; ++i) {
    // Indices are checked one rectangle at a time, so a bad one answers false after the earlier
    // rectangles have been drawn.
    if (rects[i].UpperLeft >= UINT(nv) || rects[i].LowerRight >= UINT(nv)) return false;
    TRIVERTEX a = v[rects[i].UpperLeft], b = v[rects[i].LowerRight];
    CPoint pa(a.x, a.y), pb(b.x, b.y);
    LPtoDP(&pa);
    LPtoDP(&pb);
    // Corners may come in any order. The colours are exchanged only along the gradient's own axis,
    // so that a stays the colour of the left or top edge.
    if (pa.x > pb.x) { std::swap(pa.x, pb.x); if (mode == GRADIENT_FILL_RECT_H) std::swap(a, b); }
    if (pa.y > pb.y) { std::swap(pa.y, pb.y); if (mode == GRADIENT_FILL_RECT_V) std::swap(a, b); }
    int w = pb.x - pa.x, h = pb.y - pa.y;
    // The product is taken in 64 bits because w * h could overflow an int. Empty rectangles and
    // those above 64M pixels are passed over without failing the call.
    if (w <= 0 || h <= 0 || int64_t(w) * h > 64ll * 1024 * 1024) continue;
    std::vector<uint32_t> pixels(size_t(w) * size_t(h));
    int n = mode == GRADIENT_FILL_RECT_H ? w : h;
    for (int k = 0; k < n; ++k) {
      // k stops at n - 1, so the first step is exactly a's colour and the last falls one step
      // short of b's: from 0 to 200 over 4 pixels gives 0, 50, 100, 150.
      auto mix = [&](uint16_t c1, uint16_t c2) { return (Channel8(c1) * (n - k) + Channel8(c2) * k) / n; };
      const uint32_t c = Opaque(mix(a.Red, b.Red), mix(a.Green, b.Green), mix(a.Blue, b.Blue));
      if (mode == GRADIENT_FILL_RECT_H) for (int yy = 0; yy < h; ++yy) pixels[size_t(yy) * w + k] = c;
      else std::fill_n(pixels.begin() + ptrdiff_t(size_t(k) * w), w, c);
    }
    m_surface->PaintImage(CPixelView{pixels.data(), w, h, w, true}, pa, *m_state);
  }
  return true;
}

bool CDC::GradientFill(const TRIVERTEX* v, int nv, const GRADIENT_TRIANGLE* tris, int nt) {
  Log("GradientFill", {nv, nt, int(GRADIENT_FILL_TRIANGLE)});
  if (!v || !tris) return false;
  for (int i = 0; i < nt; ++i) {
    UINT idx[3] = {tris[i].Vertex1, tris[i].Vertex2, tris[i].Vertex3};
    CPoint p[3];
    for (int k = 0; k < 3; ++k) {
      if (idx[k] >= UINT(nv)) return false;
      p[k] = CPoint(v[idx[k]].x, v[idx[k]].y);
    }
    LPtoDP(p, 3);
    int minX = std::min({p[0].x, p[1].x, p[2].x}), maxX = std::max({p[0].x, p[1].x, p[2].x});
    int minY = std::min({p[0].y, p[1].y, p[2].y}), maxY = std::max({p[0].y, p[1].y, p[2].y});
    if (maxX <= minX || maxY <= minY || int64_t(maxX - minX) * (maxY - minY) > 64ll * 1024 * 1024) continue;
    const int w = maxX - minX, h = maxY - minY;
    // Pixels outside the triangle stay 0, while those inside get a top byte of 0xff from Opaque.
    std::vector<uint32_t> pixels(size_t(w) * size_t(h), 0);
    double det = double(p[1].y - p[2].y) * (p[0].x - p[2].x) + double(p[2].x - p[1].x) * (p[0].y - p[2].y);
    // The determinant is twice the signed area. Corners on a slanted line, such as (0,0), (5,5),
    // (10,10), pass the bounding box test but give 0, which the weights below would divide by.
    if (det == 0) continue;
    CPolygonF poly{{double(p[0].x), double(p[0].y)}, {double(p[1].x), double(p[1].y)}, {double(p[2].x), double(p[2].y)}};
    ScanPolygons({poly}, false, minY, maxY, [&](const CSpan& s) {
      // Clamping the span to the bounding box keeps the column index within the pixel buffer.
      for (int xx = std::max(s.x1, minX); xx < std::min(s.x2, maxX); ++xx) {
        double px = xx + 0.5, py = s.y + 0.5;
        // Barycentric weights at the pixel's centre; dividing by the signed det makes either
        // winding work. For (0,0), (4,0), (0,4), det is 16 and pixel (0,0) gets 0.75, 0.125 and
        // 0.125.
        double l0 = ((p[1].y - p[2].y) * (px - p[2].x) + (p[2].x - p[1].x) * (py - p[2].y)) / det;
        double l1 = ((p[2].y - p[0].y) * (px - p[2].x) + (p[0].x - p[2].x) * (py - p[2].y)) / det;
        double l2 = 1 - l0 - l1;
        auto ch = [&](uint16_t TRIVERTEX::*f) {
          double c = l0 * Channel8(v[idx[0]].*f) + l1 * Channel8(v[idx[1]].*f) + l2 * Channel8(v[idx[2]].*f);
          // Rounding can push a weight slightly below 0 or above 1 at an edge, so the channel is
          // clamped before it is packed.
          return std::clamp(int(c), 0, 255);
        };
        pixels[size_t(s.y - minY) * w + (xx - minX)] = Opaque(ch(&TRIVERTEX::Red), ch(&TRIVERTEX::Green), ch(&TRIVERTEX::Blue));
      }
    });
    m_surface->PaintImage(CPixelView{pixels.data(), w, h, w, true}, CPoint(minX, minY), *m_state);
  }
  return true;
}

