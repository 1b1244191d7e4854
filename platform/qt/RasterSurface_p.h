#pragma once
// The image target: draws into a 32-bit QImage pixel by pixel with GDI's rules
// (no antialiasing, pattern origin, raster operations); text goes through a
// QPainter on the same image.

#include <QPainter>
#include <memory>

#include "platform/qt/QtSurface_p.h"

class CRasterSurface : public CDCSurface {
 public:
  // The image must be Format_RGB32 or Format_ARGB32 and outlive the surface.
  CRasterSurface(QImage* image, int dpi);
  ~CRasterSurface() override;

  int Caps(int index) const override;
  CRect Bounds() const override { return CRect(0, 0, m_w, m_h); }
  CPixelView Pixels() const override;

  void Fill(const std::vector<CPolygonF>& polys, bool winding, const CBrush& brush, const CDCState& st) override;
  void FillRegion(const CRgn& rgn, const CBrush& brush, const CDCState& st) override;
  void Stroke(const std::vector<CStroke>& strokes, const CDCState& st) override;
  void FillAndStroke(const std::vector<CPolygonF>& polys, bool winding, const CBrush& brush,
                     const std::vector<CStroke>& strokes, const CDCState& st) override;
  void PatBlt(const CRect& rc, DWORD rop, const CDCState& st) override;
  void SetPixel(int x, int y, COLORREF color, const CDCState& st) override;
  COLORREF GetPixel(int x, int y) const override;
  void DrawText(const CTextDraw& text, const CDCState& st) override;
  void Blit(const CRect& dst, bool mirrorX, bool mirrorY, const CPixelView& src, const CRect& srcRect, DWORD rop,
            const CDCState& st) override;
  void TransparentBlit(const CRect& dst, const CPixelView& src, const CRect& srcRect, COLORREF key,
                       const CDCState& st) override;
  void AlphaBlit(const CRect& dst, const CPixelView& src, const CRect& srcRect, BLENDFUNCTION blend,
                 const CDCState& st) override;
  void PaintImage(const CPixelView& argb, CPoint at, const CDCState& st) override;

  // Ends the text painter (before the image is read by others).
  void Flush();

 private:
  // Pixel spans of a shape after clipping.
  template <typename F>
  void ForClippedSpan(int y, int x1, int x2, const CDCState& st, F&& f);
  void PaintSpan(int y, int x1, int x2, const CBrush& brush, const CDCState& st);
  // A span already within the image and the clip.
  void PaintRun(int y, int x1, int x2, const CBrush& brush, const CDCState& st);
  // The image's rectangle within the clip when the clip is one rectangle or
  // none; false for a clip of more.
  bool ClipBox(const CDCState& st, QRect& box) const;
  void PlotPen(int x, int y, bool on, const CDCState& st);
  void StrokeThin(const CStroke& s, const CDCState& st);
  // Whether the pen's current pixel is a dash (not a gap); steps the pattern.
  bool NextDashOn();
  void StrokeWide(const CStroke& s, const CDCState& st);
  bool InClip(int x, int y, const CDCState& st) const;
  uint32_t* Row(int y) { return reinterpret_cast<uint32_t*>(m_bits + qsizetype(y) * m_bpl); }
  QPainter& Painter();
  // A solid rectangle within m_clipRects.
  void FillClipped(int l, int t, int r, int b, COLORREF c);

  QImage* m_image;
  uchar* m_bits;
  qsizetype m_bpl;
  int m_w, m_h;
  int m_dpi;
  std::unique_ptr<QPainter> m_painter;
  // Pen pattern state while a stroke is drawn.
  const std::vector<int>* m_dash = nullptr;
  int m_dashIndex = 0;
  int m_dashLeft = 0;
  std::vector<QRect> m_clipRects;
  // While set, pen pixels are marked here (over the image) instead of drawn.
  std::vector<uint8_t>* m_penMask = nullptr;
  bool m_skipMasked = false;  // fills leave marked pixels alone
  const uint8_t* m_skipMaskData = nullptr;
  // While a thin stroke is drawn under a clip of one rectangle, its pixels are
  // tested against that rectangle's edges (inclusive) instead of the region.
  bool m_clipIsBox = false;
  int m_boxLeft = 0, m_boxTop = 0, m_boxRight = -1, m_boxBottom = -1;
};

// GDI's binary raster operation on 24-bit pixels (0x00RRGGBB or 0x00BBGGRR:
// the operations are bitwise).
inline uint32_t ApplyRop2(int rop2, uint32_t pen, uint32_t dst) {
  unsigned n = unsigned(rop2 - 1) & 15u;
  uint32_t r = 0;
  if (n & 1) r |= ~pen & ~dst;
  if (n & 2) r |= ~pen & dst;
  if (n & 4) r |= pen & ~dst;
  if (n & 8) r |= pen & dst;
  return r & 0x00ffffffu;
}

// GDI's ternary raster operation (index = bits 16..23 of the code).
inline uint32_t ApplyRop3(unsigned index, uint32_t p, uint32_t s, uint32_t d) {
  uint32_t r = 0;
  for (unsigned k = 0; k < 8; ++k) {
    if (!(index & (1u << k))) continue;
    uint32_t term = ((k & 4) ? p : ~p) & ((k & 2) ? s : ~s) & ((k & 1) ? d : ~d);
    r |= term;
  }
  return r & 0x00ffffffu;
}
