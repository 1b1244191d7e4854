/*
 * Declares a surface that keeps its job state in the QPainter itself: Active is true from a
 * successful Begin until End. The two constructors differ only in who owns the device, and the
 * rest of the class reaches it through m_device either way. Drawing methods take the whole device
 * context state with each call, so the class stores none of it.
 */
#pragma once
// The printer target: every primitive through a QPainter on a paint device.

#include <QPagedPaintDevice>
#include <QPainter>
#include <memory>

#include "platform/qt/PagedSurface_p.h"
#include "platform/qt/QtSurface_p.h"

class CPainterSurface : public CPagedSurface {
 public:
  // The device belongs to the surface.
  CPainterSurface(std::unique_ptr<QPagedPaintDevice> device, int dpi, QSize paperPx, QRect printablePx);
  // A device another owns (a preview's printer), which outlives the surface.
  CPainterSurface(QPagedPaintDevice& device, int dpi, QSize paperPx, QRect printablePx);
  ~CPainterSurface() override;

  int Caps(int index) const override;
  // Starts at 0,0 whatever the margins are, as only the size of the printable area is used.
  CRect Bounds() const override { return CRect(0, 0, m_printable.width(), m_printable.height()); }

  void Fill(const std::vector<CPolygonF>& polys, bool winding, const CBrush& brush, const CDCState& st) override;
  void FillRegion(const CRgn& rgn, const CBrush& brush, const CDCState& st) override;
  void Stroke(const std::vector<CStroke>& strokes, const CDCState& st) override;
  void PatBlt(const CRect& rc, DWORD rop, const CDCState& st) override;
  void SetPixel(int x, int y, COLORREF color, const CDCState& st) override;
  void DrawText(const CTextDraw& text, const CDCState& st) override;
  void Blit(const CRect& dst, bool mirrorX, bool mirrorY, const CPixelView& src, const CRect& srcRect, DWORD rop,
            const CDCState& st) override;
  void TransparentBlit(const CRect& dst, const CPixelView& src, const CRect& srcRect, COLORREF key,
                       const CDCState& st) override;
  void AlphaBlit(const CRect& dst, const CPixelView& src, const CRect& srcRect, BLENDFUNCTION blend,
                 const CDCState& st) override;
  void PaintImage(const CPixelView& argb, CPoint at, const CDCState& st) override;

  void SetTitle(const QString& title) override;
  bool Begin() override;
  bool NewPage() override;
  bool End() override;
  void Abort() override;
  bool Active() const override { return m_painter.isActive(); }

 private:
  // False outside a job; otherwise the painter carries the clip of st.
  bool Ready(const CDCState& st);
  QBrush ToQBrush(const CBrush& b, const CDCState& st) const;

  // Null when another owns the device. It stands before m_device, which is initialised from it,
  // and before m_painter, which is therefore destroyed first.
  std::unique_ptr<QPagedPaintDevice> m_owned;
  QPagedPaintDevice* m_device;
  QPainter m_painter;
  int m_dpi;
  QSize m_paper;
  QRect m_printable;
  // Set by the first NewPage of a job and cleared by Begin.
  bool m_pageStarted = false;
};
