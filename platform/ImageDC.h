#pragma once
// A device context that draws into an image: window buffers, page bitmaps,
// tests. Pixels follow GDI's rules (see DC.h).

#include <memory>

#include "platform/DC.h"

class CDib;

class CImageDC : public CDC {
 public:
  // A new image of that size filled with the colour.
  CImageDC(int width, int height, COLORREF fill = RGB(255, 255, 255), int dpi = 96);
  // Draws into the bitmap's own pixels; the bitmap must outlive the DC and keep its size.
  explicit CImageDC(CDib& dib, int dpi = 96);
  // For the platform's windows (their retained images).
  explicit CImageDC(std::unique_ptr<CDCSurface> surface);
  ~CImageDC() override;

  int Width() const;
  int Height() const;
  // A copy of the pixels as a 32-bit bitmap.
  CDib ToDib() const;
};
