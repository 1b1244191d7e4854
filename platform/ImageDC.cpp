/*
 * Each constructor only chooses the surface given to CDC, and the size queries read that surface's
 * bounds.
 */
#include "platform/ImageDC.h"

#include "platform/Dib.h"
#include "platform/DCSurface_p.h"

CImageDC::CImageDC(int width, int height, COLORREF fill, int dpi) : CDC(CreateImageSurface(width, height, fill, dpi)) {}
CImageDC::CImageDC(CDib& dib, int dpi) : CDC(CreateDibSurface(dib, dpi)) {}
CImageDC::CImageDC(std::unique_ptr<CDCSurface> surface) : CDC(std::move(surface)) {}
CImageDC::~CImageDC() = default;

int CImageDC::Width() const { return Surface()->Bounds().Width(); }
int CImageDC::Height() const { return Surface()->Bounds().Height(); }

// Captures the whole image, since the rectangle spans the full width and height.
CDib CImageDC::ToDib() const { return CDib::Capture(*this, CRect(0, 0, Width(), Height())); }
