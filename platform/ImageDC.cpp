#include "platform/ImageDC.h"

#include "platform/Dib.h"
#include "platform/qt/RasterSurface_p.h"

namespace {

// A raster surface that owns its image.
class COwnedRasterSurface : public CRasterSurface {
 public:
  COwnedRasterSurface(std::unique_ptr<QImage> image, int dpi) : CRasterSurface(image.get(), dpi), m_image(std::move(image)) {}
  ~COwnedRasterSurface() override { Flush(); }

 private:
  std::unique_ptr<QImage> m_image;
};

std::unique_ptr<CDCSurface> OwnedSurface(int w, int h, COLORREF fill, int dpi) {
  auto img = std::make_unique<QImage>(std::max(w, 1), std::max(h, 1), QImage::Format_RGB32);
  // A size that cannot be allocated leaves a one-pixel image rather than none.
  if (img->isNull()) img = std::make_unique<QImage>(1, 1, QImage::Format_RGB32);
  img->fill(ToQRgb(fill));
  return std::make_unique<COwnedRasterSurface>(std::move(img), dpi);
}

std::unique_ptr<CDCSurface> DibSurface(CDib& dib, int dpi) {
  // The image shares the bitmap's buffer.
  if (dib.IsEmpty()) return OwnedSurface(1, 1, RGB(255, 255, 255), dpi);
  auto img = std::make_unique<QImage>(reinterpret_cast<uchar*>(dib.MutablePixels()), dib.Width(), dib.Height(),
                                      dib.Width() * 4, QImage::Format_RGB32);
  return std::make_unique<COwnedRasterSurface>(std::move(img), dpi);
}

}  // namespace

CImageDC::CImageDC(int width, int height, COLORREF fill, int dpi) : CDC(OwnedSurface(width, height, fill, dpi)) {}
CImageDC::CImageDC(CDib& dib, int dpi) : CDC(DibSurface(dib, dpi)) {}
CImageDC::CImageDC(std::unique_ptr<CDCSurface> surface) : CDC(std::move(surface)) {}
CImageDC::~CImageDC() = default;

int CImageDC::Width() const { return Surface()->Bounds().width(); }
int CImageDC::Height() const { return Surface()->Bounds().height(); }

CDib CImageDC::ToDib() const { return CDib::Capture(*this, CRect(0, 0, Width(), Height())); }
