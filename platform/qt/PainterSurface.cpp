/*
 * Turns the drawing primitives of a device context into QPainter calls on a paged device. A job
 * runs from Begin through one NewPage for each page to End or Abort, with the title set
 * beforehand. Drawing goes through Ready, which refuses it outside a job and applies the clip of
 * the state passed in. Brushes are built afresh from that state for each fill, while PaintText
 * does the text.
 */
#include "platform/qt/PainterSurface_p.h"

#include <QPainterPath>
#include <QPrinter>

#include "platform/qt/RgnData_p.h"

namespace {

QColor Q(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// Joins the polygons into one path, so the fill rule works across them: with the odd-even rule a
// polygon inside another leaves a hole. Empty polygons are skipped and open ones closed.
QPainterPath PathOf(const std::vector<CPolygonF>& polys, bool winding) {
  QPainterPath path;
  path.setFillRule(winding ? Qt::WindingFill : Qt::OddEvenFill);
  for (const CPolygonF& poly : polys) {
    if (poly.empty()) continue;
    path.moveTo(poly[0].x, poly[0].y);
    for (size_t i = 1; i < poly.size(); ++i) path.lineTo(poly[i].x, poly[i].y);
    path.closeSubpath();
  }
  return path;
}

}  // namespace

CPainterSurface::CPainterSurface(std::unique_ptr<QPagedPaintDevice> device, int dpi, QSize paper, QRect printable)
    : m_owned(std::move(device)), m_device(m_owned.get()), m_dpi(dpi), m_paper(paper), m_printable(printable) {}

CPainterSurface::CPainterSurface(QPagedPaintDevice& device, int dpi, QSize paper, QRect printable)
    : m_device(&device), m_dpi(dpi), m_paper(paper), m_printable(printable) {}

// Ends a job still open while the device exists.
CPainterSurface::~CPainterSurface() {
  if (m_painter.isActive()) m_painter.end();
}

int CPainterSurface::Caps(int index) const {
  return StandardCaps(index, m_dpi, CSize(m_paper.width(), m_paper.height()), true, FromQRect(m_printable));
}

void CPainterSurface::SetTitle(const QString& title) {
  // Only a QPrinter is given the name; for other devices the call does nothing.
  if (auto* printer = dynamic_cast<QPrinter*>(m_device)) printer->setDocName(title);
}

bool CPainterSurface::Begin() {
  // A second Begin within a job succeeds and leaves the page state alone.
  if (m_painter.isActive()) return true;
  if (!m_painter.begin(m_device)) return false;
  m_painter.setRenderHint(QPainter::Antialiasing, true);
  // Device coordinates start at the printable area, as GDI's printer DCs do.
  m_pageStarted = false;
  return true;
}

bool CPainterSurface::NewPage() {
  if (!m_painter.isActive()) return false;
  // Beginning the painter has already opened the first page, so the first call only notes it.
  // Three pages take three calls here but two of the device's newPage.
  if (m_pageStarted) return m_device->newPage();
  m_pageStarted = true;
  return true;
}

// Without a running job there is nothing to finish, which counts as success.
bool CPainterSurface::End() { return !m_painter.isActive() || m_painter.end(); }

void CPainterSurface::Abort() {
  // Must come before End, because ending the painter is what completes the job.
  if (auto* printer = dynamic_cast<QPrinter*>(m_device)) printer->abort();
  End();
}

// The painter keeps its clip from one call to the next, so each primitive sets or removes it again
// before drawing.
bool CPainterSurface::Ready(const CDCState& st) {
  if (!m_painter.isActive()) return false;
  if (st.hasClip) m_painter.setClipRegion(st.clip.Data().region);
  else m_painter.setClipping(false);
  return true;
}

QBrush CPainterSurface::ToQBrush(const CBrush& b, const CDCState& st) const {
  switch (b.Style()) {
    case BS_SOLID: return QBrush(Q(b.Color()));
    case BS_HATCHED: {
      // The 8-pixel hatch scaled to the printer, as screen-sized lines.
      int k = std::max(1, m_dpi / 96);
      QImage img(8 * k, 8 * k, QImage::Format_ARGB32);
      // With a background mode other than OPAQUE the gaps are fully transparent and the page shows
      // between the lines.
      img.fill(st.bkMode == OPAQUE ? Q(st.bkColor).rgb() : qRgba(0, 0, 0, 0));
      // The high bit of a row is its leftmost pixel, and a set bit becomes a block of k by k
      // pixels.
      const auto& bits = CBrush::HatchBits(b.Hatch());
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
          if (bits[y] & (0x80 >> x))
            for (int dy = 0; dy < k; ++dy)
              for (int dx = 0; dx < k; ++dx) img.setPixel(x * k + dx, y * k + dy, Q(b.Color()).rgb());
      QBrush brush(img);
      // Ties the pattern to the brush origin instead of the shape, so neighbouring fills join
      // without a seam.
      brush.setTransform(QTransform::fromTranslate(st.brushOrg.x, st.brushOrg.y));
      return brush;
    }
    case BS_PATTERN: {
      QImage img(8, 8, QImage::Format_RGB32);
      // Entries run row by row: number 10 is column 2 of row 1.
      if (const CBrush::Pattern* p = b.GetPattern())
        for (int i = 0; i < 64; ++i) img.setPixel(i % 8, i / 8, Q((*p)[i]).rgb());
      QBrush brush(img);
      brush.setTransform(QTransform::fromTranslate(st.brushOrg.x, st.brushOrg.y));
      return brush;
    }
    default: return QBrush(Qt::NoBrush);
  }
}

void CPainterSurface::Fill(const std::vector<CPolygonF>& polys, bool winding, const CBrush& brush, const CDCState& st) {
  if (brush.IsNull() || !Ready(st)) return;
  m_painter.fillPath(PathOf(polys, winding), ToQBrush(brush, st));
}

void CPainterSurface::FillRegion(const CRgn& rgn, const CBrush& brush, const CDCState& st) {
  if (brush.IsNull() || !Ready(st)) return;
  QPainterPath path;
  path.addRegion(rgn.Data().region);
  m_painter.fillPath(path, ToQBrush(brush, st));
}

void CPainterSurface::Stroke(const std::vector<CStroke>& strokes, const CDCState& st) {
  if (st.pen.IsNull() || !Ready(st)) return;
  QPen pen(Q(st.pen.Color()));
  // A width of 0 would give Qt's cosmetic pen, so 1 is the least.
  pen.setWidthF(std::max(1, st.pen.Width()));
  pen.setCapStyle(st.pen.IsThin() ? Qt::FlatCap : Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  // Qt counts dash lengths in pen widths. Flat caps keep them exact, as round ones would reach
  // into the gaps.
  if (st.pen.IsThin()) {
    switch (st.pen.Style()) {
      case PS_DASH: pen.setDashPattern({18, 6}); break;
      case PS_DOT: pen.setDashPattern({3, 3}); break;
      case PS_DASHDOT: pen.setDashPattern({9, 6, 3, 6}); break;
      case PS_DASHDOTDOT: pen.setDashPattern({9, 3, 3, 3, 3, 3}); break;
    }
  }
  m_painter.setPen(pen);
  m_painter.setBrush(Qt::NoBrush);
  for (const CStroke& s : strokes) {
    if (s.points.empty()) continue;
    QPainterPath path;
    // Pixel-index points: the pixel centre is half a unit further.
    path.moveTo(s.points[0].x + 0.5, s.points[0].y + 0.5);
    for (size_t i = 1; i < s.points.size(); ++i) path.lineTo(s.points[i].x + 0.5, s.points[i].y + 0.5);
    if (s.closed) path.closeSubpath();
    m_painter.drawPath(path);
  }
}

void CPainterSurface::PatBlt(const CRect& rcDevice, DWORD rop, const CDCState& st) {
  if (!Ready(st)) return;
  const QRect rc = ToQRect(rcDevice);
  switch (rop) {
    case PATCOPY: m_painter.fillRect(rc, ToQBrush(st.brush, st)); break;
    case BLACKNESS: m_painter.fillRect(rc, Qt::black); break;
    case WHITENESS: m_painter.fillRect(rc, Qt::white); break;
    default: break;  // needs the page's pixels
  }
}

void CPainterSurface::SetPixel(int x, int y, COLORREF color, const CDCState& st) {
  if (Ready(st)) m_painter.fillRect(QRect(x, y, 1, 1), Q(color));
}

void CPainterSurface::DrawText(const CTextDraw& t, const CDCState& st) {
  if (!Ready(st)) return;
  // PaintText clips the opaque rectangle by this region even when hasClip is false, so the whole
  // page area stands in for a missing clip.
  PaintText(m_painter, t, st.hasClip ? st.clip.Data().region : QRegion(ToQRect(Bounds())), st.hasClip);
}

void CPainterSurface::Blit(const CRect& dst, bool mirrorX, bool mirrorY, const CPixelView& src, const CRect& srcRect,
                           DWORD rop, const CDCState& st) {
  if (!Ready(st)) return;
  if (rop != SRCCOPY && rop != SRCAND && rop != SRCPAINT) return;
  // Cutting the part out first makes the mirroring turn srcRect alone; drawImage then stretches it
  // to dst.
  QImage part = ImageOf(src).copy(ToQRect(srcRect)).mirrored(mirrorX, mirrorY);
  m_painter.drawImage(ToQRect(dst), part);
}

void CPainterSurface::TransparentBlit(const CRect& dst, const CPixelView& src, const CRect& srcRect, COLORREF key,
                                      const CDCState& st) {
  if (!Ready(st)) return;
  // The pixels need an alpha channel, since a match is made transparent by setting it to 0. The
  // comparison leaves out the alpha byte.
  QImage part = ImageOf(src).copy(ToQRect(srcRect)).convertToFormat(QImage::Format_ARGB32);
  QRgb k = Q(key).rgb() & 0xffffff;
  for (int y = 0; y < part.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(part.scanLine(y));
    for (int x = 0; x < part.width(); ++x)
      if ((row[x] & 0xffffff) == k) row[x] = 0;
  }
  m_painter.drawImage(ToQRect(dst), part);
}

void CPainterSurface::AlphaBlit(const CRect& dst, const CPixelView& src, const CRect& srcRect, BLENDFUNCTION blend,
                                const CDCState& st) {
  if (!Ready(st)) return;
  m_painter.save();
  // The constant alpha applies on top of any alpha in the pixels: 255 is opaque, 51 gives 0.2.
  // Save and restore keep it from later primitives.
  m_painter.setOpacity(blend.SourceConstantAlpha / 255.0);
  QImage part = ImageOf(src).copy(ToQRect(srcRect));
  if (blend.AlphaFormat & AC_SRC_ALPHA) {
    // GDI's source is premultiplied already.
    part = part.convertToFormat(QImage::Format_ARGB32);
    // Changes only the format's label, so the colours are not multiplied by alpha a second time.
    part.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
  }
  m_painter.drawImage(ToQRect(dst), part);
  m_painter.restore();
}

void CPainterSurface::PaintImage(const CPixelView& argb, CPoint at, const CDCState& st) {
  if (Ready(st)) m_painter.drawImage(QPoint(at.x, at.y), ImageOf(argb));
}
