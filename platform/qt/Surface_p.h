#pragma once
// The back end of a device context: drawing primitives in device pixels. The
// device context turns logical figures into these; each target implements them
// (the image target pixel by pixel with GDI's rules, the printer through
// QPainter, the recording target not at all).

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QString>
#include <vector>

#include "platform/Gdi.h"
#include "platform/LogFont.h"
#include "platform/Region.h"
#include "platform/qt/ScanConvert_p.h"

struct CDCState {
  CPen pen = CPen(PS_SOLID, 0, 0);
  CBrush brush = CBrush(RGB(255, 255, 255));
  CFont font;
  int bkMode = OPAQUE;
  COLORREF bkColor = RGB(255, 255, 255);
  COLORREF textColor = 0;
  int rop2 = R2_COPYPEN;
  int polyFillMode = ALTERNATE;
  UINT textAlign = 0;
  int charExtra = 0;
  CPoint brushOrg;
  CPoint viewportOrg;
  CPoint windowOrg;
  CPoint current;
  bool hasClip = false;
  CRgn clip;  // device coordinates
};

// A stroke: points in pixel-index space (the point (x, y) is the pixel x, y);
// the dash pattern runs on along the whole stroke.
struct CStroke {
  CStroke(CPolygonF pts, bool isClosed, bool isSymmetric = false, CPointF c = {})
      : points(std::move(pts)), closed(isClosed), symmetric(isSymmetric), centre(c) {}
  CPolygonF points;
  bool closed = false;
  // Curves round their points towards this centre, so that symmetric shapes
  // get symmetric pixels.
  bool symmetric = false;
  CPointF centre;
};

// Text ready to draw: characters with their pen positions along the baseline,
// relative to the origin, in device pixels before rotation.
struct CTextDraw {
  const LOGFONT* fontRecord = nullptr;  // the selected font, alive for the call
  const LOGFONT& font() const { return *fontRecord; }
  double originX = 0;  // the reference point: rotation turns about it
  double originY = 0;
  double angleDeg = 0;  // counter-clockwise
  double startX = 0;     // from the reference point to the text's start (alignment)
  double baselineY = 0;  // from the reference point to the baseline
  std::vector<char32_t> chars;
  std::vector<double> positions;  // pen position of each character, from the reference point
  double totalAdvance = 0;
  int ascent = 0;
  int descent = 0;
  COLORREF color = 0;
  bool opaqueBackground = false;  // fill the text cell with the background colour
  COLORREF bkColor = 0;
  bool hasClipRect = false;  // ETO_CLIPPED rectangle, device
  QRect clipRect;
  bool hasOpaqueRect = false;  // ETO_OPAQUE rectangle, device
  QRect opaqueRect;

  // Back to the defaults, keeping the buffers' storage.
  void Reset() {
    std::vector<char32_t> c = std::move(chars);
    std::vector<double> p = std::move(positions);
    *this = CTextDraw{};
    c.clear();
    p.clear();
    chars = std::move(c);
    positions = std::move(p);
  }
};

class CDCSurface {
 public:
  virtual ~CDCSurface() = default;
  virtual int Caps(int index) const = 0;
  virtual bool IsPrinter() const { return false; }
  // The pixels that exist, for clip boxes.
  virtual QRect Bounds() const = 0;
  // Raster targets answer their image.
  virtual QImage* Image() { return nullptr; }

  virtual void Fill(const std::vector<CPolygonF>& polys, bool winding, const CBrush& brush, const CDCState& st) = 0;
  virtual void FillRegion(const QRegion& rgn, const CBrush& brush, const CDCState& st) = 0;
  virtual void Stroke(const std::vector<CStroke>& strokes, const CDCState& st) = 0;
  // A figure's inside and outline; the inside leaves out the outline's pixels,
  // as GDI fills only within the frame (it matters for XOR and invert).
  virtual void FillAndStroke(const std::vector<CPolygonF>& polys, bool winding, const CBrush& brush,
                             const std::vector<CStroke>& strokes, const CDCState& st) {
    Fill(polys, winding, brush, st);
    Stroke(strokes, st);
  }
  virtual void PatBlt(const QRect& rc, DWORD rop, const CDCState& st) = 0;
  virtual void SetPixel(int x, int y, COLORREF color, const CDCState& st) = 0;
  virtual COLORREF GetPixel(int, int) const { return kNoColor; }
  virtual void DrawText(const CTextDraw& text, const CDCState& st) = 0;
  // dst may have negative sizes (mirror). srcRect is within src.
  virtual void Blit(const QRect& dst, bool mirrorX, bool mirrorY, const QImage& src, const QRect& srcRect,
                    DWORD rop, const CDCState& st) = 0;
  virtual void TransparentBlit(const QRect& dst, const QImage& src, const QRect& srcRect, COLORREF key,
                               const CDCState& st) = 0;
  virtual void AlphaBlit(const QRect& dst, const QImage& src, const QRect& srcRect, BLENDFUNCTION blend,
                         const CDCState& st) = 0;
  // A prepared colour image with a mask of the pixels to set (gradients).
  virtual void PaintImage(const QImage& argb, const QPoint& at, const CDCState& st) = 0;
};

// A surface with no pixels, for recording.
class CNullSurface : public CDCSurface {
 public:
  CNullSurface(int dpi, bool printer, QSize size) : m_dpi(dpi), m_printer(printer), m_size(size) {}
  int Caps(int index) const override;
  bool IsPrinter() const override { return m_printer; }
  QRect Bounds() const override { return QRect(QPoint(0, 0), m_size); }
  void Fill(const std::vector<CPolygonF>&, bool, const CBrush&, const CDCState&) override {}
  void FillRegion(const QRegion&, const CBrush&, const CDCState&) override {}
  void Stroke(const std::vector<CStroke>&, const CDCState&) override {}
  void PatBlt(const QRect&, DWORD, const CDCState&) override {}
  void SetPixel(int, int, COLORREF, const CDCState&) override {}
  void DrawText(const CTextDraw&, const CDCState&) override {}
  void Blit(const QRect&, bool, bool, const QImage&, const QRect&, DWORD, const CDCState&) override {}
  void TransparentBlit(const QRect&, const QImage&, const QRect&, COLORREF, const CDCState&) override {}
  void AlphaBlit(const QRect&, const QImage&, const QRect&, BLENDFUNCTION, const CDCState&) override {}
  void PaintImage(const QImage&, const QPoint&, const CDCState&) override {}

 private:
  int m_dpi;
  bool m_printer;
  QSize m_size;
};

class QPainter;
// Draws prepared text; clip is the device context's visible area.
void PaintText(QPainter& p, const CTextDraw& text, QRegion clip, bool hasClip);

// Device capabilities of a surface of this size and resolution.
int StandardCaps(int index, int dpi, QSize sizePx, bool printer, QRect printable);

inline QRgb ToQRgb(COLORREF c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)); }
inline COLORREF FromQRgb(QRgb p) { return RGB(qRed(p), qGreen(p), qBlue(p)); }
