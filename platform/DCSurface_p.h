#pragma once
// The back end of a device context: drawing primitives in device pixels. The
// device context turns logical figures into these; each target implements them
// (the image target pixel by pixel with GDI's rules, the printer through the
// back end's painter, the recording target not at all). Rectangles exclude
// their right and bottom edges, as everywhere in the platform.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Gdi.h"
#include "platform/LogFont.h"
#include "platform/Region.h"
#include "platform/ScanConvert_p.h"

class CDib;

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
  CRect clipRect;
  bool hasOpaqueRect = false;  // ETO_OPAQUE rectangle, device
  CRect opaqueRect;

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

// Pixels that a blit reads or an image paints: 32-bit rows of 0xAARRGGBB,
// owned elsewhere and valid for the call.
struct CPixelView {
  const uint32_t* bits = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;      // pixels from one row to the next
  bool alpha = false;  // the top byte is alpha; otherwise every pixel is opaque
  bool IsNull() const { return bits == nullptr; }
  CRect Rect() const { return CRect(0, 0, width, height); }
};

class CDCSurface {
 public:
  virtual ~CDCSurface() = default;
  virtual int Caps(int index) const = 0;
  virtual bool IsPrinter() const { return false; }
  // The pixels that exist, for clip boxes.
  virtual CRect Bounds() const = 0;
  // Raster targets answer their pixels; they stay valid while the surface lives
  // and keeps its size, and show what later drawing puts there.
  virtual CPixelView Pixels() const { return {}; }

  virtual void Fill(const std::vector<CPolygonF>& polys, bool winding, const CBrush& brush, const CDCState& st) = 0;
  virtual void FillRegion(const CRgn& rgn, const CBrush& brush, const CDCState& st) = 0;
  virtual void Stroke(const std::vector<CStroke>& strokes, const CDCState& st) = 0;
  // A figure's inside and outline; the inside leaves out the outline's pixels,
  // as GDI fills only within the frame (it matters for XOR and invert).
  virtual void FillAndStroke(const std::vector<CPolygonF>& polys, bool winding, const CBrush& brush,
                             const std::vector<CStroke>& strokes, const CDCState& st) {
    Fill(polys, winding, brush, st);
    Stroke(strokes, st);
  }
  virtual void PatBlt(const CRect& rc, DWORD rop, const CDCState& st) = 0;
  virtual void SetPixel(int x, int y, COLORREF color, const CDCState& st) = 0;
  virtual COLORREF GetPixel(int, int) const { return kNoColor; }
  virtual void DrawText(const CTextDraw& text, const CDCState& st) = 0;
  // dst may have negative sizes (mirror). srcRect is within src.
  virtual void Blit(const CRect& dst, bool mirrorX, bool mirrorY, const CPixelView& src, const CRect& srcRect,
                    DWORD rop, const CDCState& st) = 0;
  virtual void TransparentBlit(const CRect& dst, const CPixelView& src, const CRect& srcRect, COLORREF key,
                               const CDCState& st) = 0;
  virtual void AlphaBlit(const CRect& dst, const CPixelView& src, const CRect& srcRect, BLENDFUNCTION blend,
                         const CDCState& st) = 0;
  // A prepared colour image with alpha: the pixels to set have alpha 255
  // (gradients).
  virtual void PaintImage(const CPixelView& argb, CPoint at, const CDCState& st) = 0;
};

// A surface with no pixels, for recording.
class CNullSurface : public CDCSurface {
 public:
  CNullSurface(int dpi, bool printer, CSize size) : m_dpi(dpi), m_printer(printer), m_size(size) {}
  int Caps(int index) const override;
  bool IsPrinter() const override { return m_printer; }
  CRect Bounds() const override { return CRect(CPoint(0, 0), m_size); }
  void Fill(const std::vector<CPolygonF>&, bool, const CBrush&, const CDCState&) override {}
  void FillRegion(const CRgn&, const CBrush&, const CDCState&) override {}
  void Stroke(const std::vector<CStroke>&, const CDCState&) override {}
  void PatBlt(const CRect&, DWORD, const CDCState&) override {}
  void SetPixel(int, int, COLORREF, const CDCState&) override {}
  void DrawText(const CTextDraw&, const CDCState&) override {}
  void Blit(const CRect&, bool, bool, const CPixelView&, const CRect&, DWORD, const CDCState&) override {}
  void TransparentBlit(const CRect&, const CPixelView&, const CRect&, COLORREF, const CDCState&) override {}
  void AlphaBlit(const CRect&, const CPixelView&, const CRect&, BLENDFUNCTION, const CDCState&) override {}
  void PaintImage(const CPixelView&, CPoint, const CDCState&) override {}

 private:
  int m_dpi;
  bool m_printer;
  CSize m_size;
};

// Device capabilities of a surface of this size and resolution.
int StandardCaps(int index, int dpi, CSize sizePx, bool printer, const CRect& printable);

// The image targets of the back end: a new image filled with a colour (a size
// that cannot be allocated gives one pixel), and the pixels of a bitmap, which
// must outlive the surface and keep its size.
std::unique_ptr<CDCSurface> CreateImageSurface(int width, int height, COLORREF fill, int dpi);
std::unique_ptr<CDCSurface> CreateDibSurface(CDib& dib, int dpi);
