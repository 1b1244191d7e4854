/*
 * Lays out and draws a bitmap inside an object's rectangle. Drawing first measures the bitmap's
 * natural size from its pixels and the view's resolution, then LayoutPicture turns the display
 * mode and that size into pairs of destination and source rectangles, and DrawPicture blits each
 * pair. Centred and tiled layouts depend on the natural size, so UpdateNaturalSize has to run with
 * a view before they yield a piece; stretching needs the pixels alone.
 */
#include "graphics/Image.h"

#include <algorithm>
#include <cstdlib>

#include "model/ViewServices.h"
#include "platform/Archive.h"
#include "platform/DC.h"
#include "platform/Gdi.h"

IMPLEMENT_SERIAL(CImage, CBasicObj, 2000)

namespace {

constexpr int kDocUnitsPerInch = 254;
constexpr int kFullZoom = 100;

// Document units of pixels at the resolution and 100 % zoom, as the view
// converts them, without touching the view's zoom.
int PixelsToDoc(int pixels, int dpi) { return MulDiv(pixels, kDocUnitsPerInch * kFullZoom, kFullZoom * dpi); }

// Each axis is handled on its own: a picture larger than the rectangle is cut equally on both
// sides, a smaller one is set in the middle. Natural 300 wide from 600 pixels in a width of 100
// skips ox = 100 units, so the source starts at pixel 200 and is 200 pixels wide.
std::vector<CImage::SPart> Centred(CSize rect, CSize natural, CSize pixels) {
  const int W = rect.cx, H = rect.cy, nw = natural.cx, nh = natural.cy;
  const int dw = std::min(nw, W), dh = std::min(nh, H);
  const int ox = nw > W ? std::abs((W - nw) / 2) : 0;
  const int oy = nh > H ? std::abs((H - nh) / 2) : 0;
  const CRect source(CPoint(MulDiv(ox, pixels.cx, nw), MulDiv(oy, pixels.cy, nh)),
                     CSize(MulDiv(dw, pixels.cx, nw), MulDiv(dh, pixels.cy, nh)));
  // The margin applies where the picture is smaller: 100 units in a width of 300 start at x0 =
  // 100.
  const int x0 = dw < W ? (W - dw) / 2 : 0, y0 = dh < H ? (H - dh) / 2 : 0;
  return {{CRect(x0, y0, x0 + dw, y0 + dh), source}};
}

// Needs a natural size of at least 1 x 1, since both loop limits divide by it; LayoutPicture
// checks that first.
std::vector<CImage::SPart> Tiled(CSize rect, CSize natural, CSize pixels) {
  const int W = rect.cx, H = rect.cy, nw = natural.cx, nh = natural.cy;
  std::vector<CImage::SPart> parts;
  for (int row = 0, y = 0; row <= H / nh; ++row, y += nh) {
    const int height = std::min(nh, H - y);
    const int sourceHeight = height < nh ? MulDiv(height, pixels.cy, nh) : pixels.cy;
    // The limit is inclusive to reach the cut last column: a width of 250 with tiles of 100 gives
    // 100, 100 and 50, the last showing half of the pixel columns.
    for (int column = 0, x = 0; column <= W / nw; ++column, x += nw) {
      const int width = std::min(nw, W - x);
      // When the tiles fit exactly, the extra column or row has no size left and is dropped.
      if (width <= 0 || height <= 0) continue;
      const int sourceWidth = width < nw ? MulDiv(width, pixels.cx, nw) : pixels.cx;
      parts.push_back({CRect(x, y, x + width, y + height), CRect(0, 0, sourceWidth, sourceHeight)});
    }
  }
  return parts;
}

}  // namespace

// Even an empty picture owns a bitmap object, because Serialize, CopyFrom and GetDib dereference
// the pointer unchecked.
CImage::CImage() : m_pDib(std::make_unique<CDibmap>()) {}

CImage::CImage(const CRect& rect, CBasicObj* parent) : CBasicObj(rect, parent), m_pDib(std::make_unique<CDibmap>()) {}

CImage::CImage(const CRect& rect, CBasicObj* parent, std::unique_ptr<CDibmap> dib)
    : CBasicObj(rect, parent), m_pDib(dib ? std::move(dib) : std::make_unique<CDibmap>()) {}

CImage::~CImage() = default;

// The natural size is not part of the record: a freshly loaded picture has 0 x 0 until it is
// measured with a view.
void CImage::Serialize(CArchive& ar) {
  CBasicObj::Serialize(ar);
  m_pDib->Serialize(ar);
  if (ar.IsStoring())
    ar << int32_t(m_nDisplayMode);
  else
    ar >> m_nDisplayMode;
}

std::unique_ptr<CBasicObj> CImage::Clone() const {
  auto copy = std::make_unique<CImage>(m_rect);
  copy->CopyFrom(*this);
  return copy;
}

void CImage::CopyFrom(const CBasicObj& source) {
  CBasicObj::CopyFrom(source);
  const CImage* image = DynamicDowncast<CImage>(&source);
  if (image == nullptr || image == this) return;
  m_nDisplayMode = image->m_nDisplayMode;
  // A deep copy, so the two pictures never share a bitmap.
  m_pDib = std::make_unique<CDibmap>(*image->m_pDib);
}

void CImage::Draw(CViewServices* view, CDC* dc) {
  if (dc == nullptr) return;
  // Printing keeps the natural size last computed.
  if (!dc->IsPrinting()) UpdateNaturalSize(view);
  DrawPicture(view, dc);
  if (view != nullptr) CBasicObj::Draw(view, dc);
}

void CImage::SetDib(CViewServices* view, const CDibmap* dib) {
  if (dib == nullptr) return;
  m_pDib = std::make_unique<CDibmap>(*dib);
  UpdateNaturalSize(view);
}

// At 96 dots per inch, 96 pixels become 254 units. Without a view or a positive resolution the
// previous size stays.
void CImage::UpdateNaturalSize(CViewServices* view) {
  if (view == nullptr || view->GetResolution() <= 0) return;
  m_nNaturalWidth = PixelsToDoc(m_pDib->GetWidth(), view->GetResolution());
  m_nNaturalHeight = PixelsToDoc(m_pDib->GetHeight(), view->GetResolution());
}

void CImage::RestoreOriginalSize(CViewServices* view) {
  UpdateNaturalSize(view);
  m_rect.right = m_rect.left + m_nNaturalWidth;
  m_rect.bottom = m_rect.top + m_nNaturalHeight;
}

std::vector<CImage::SPart> CImage::LayoutPicture(int mode, CSize rect, CSize natural, CSize pixels) {
  if (pixels.cx <= 0 || pixels.cy <= 0) return {};
  if (mode == kCentred) {
    if (natural.cx <= 0 || natural.cy <= 0) return {};
    return Centred(rect, natural, pixels);
  }
  if (mode == kTiled) {
    if (natural.cx < 1 || natural.cy < 1) return {};
    return Tiled(rect, natural, pixels);
  }
  return {{CRect(CPoint(0, 0), rect), CRect(0, 0, pixels.cx, pixels.cy)}};
}

void CImage::DrawPicture(CViewServices* view, CDC* dc) {
  const CDib* pixels = m_pDib->Decoded();
  if (dc == nullptr || pixels == nullptr) return;
  // An unknown stored mode counts as stretched, here as in LayoutPicture, so that the test for a
  // missing view treats it alike.
  const int mode = m_nDisplayMode == kCentred || m_nDisplayMode == kTiled ? m_nDisplayMode : kStretched;
  if (view == nullptr && mode != kStretched) return;
  const std::vector<SPart> parts = LayoutPicture(mode, GetSize(), GetNaturalSize(), CSize(pixels->Width(), pixels->Height()));
  CPoint oldOrg;
  // The pieces are relative to the object's corner, so the origin moves there for the blits and is
  // put back afterwards.
  if (view != nullptr) {
    const CRect px = view->RectToPixels(m_rect);
    oldOrg = dc->OffsetViewportOrg(px.left, px.top);
  }
  for (const SPart& part : parts) {
    const CRect d = view != nullptr ? view->RectToPixels(part.dest) : part.dest;
    m_pDib->DrawPart(*dc, d.left, d.top, d.right, d.bottom, part.source.left, part.source.top, part.source.right,
                     part.source.bottom, SRCCOPY);
  }
  if (view != nullptr) dc->SetViewportOrg(oldOrg);
}
