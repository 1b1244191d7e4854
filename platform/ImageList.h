#pragma once
// A list of images of one size, cut side by side from bitmaps and drawn by
// index; in a masked list the pixels of the mask colour an image was added
// with are not drawn, so the cell or button beneath shows through.

#include <memory>
#include <vector>

#include "platform/Types.h"

class CDC;
class CDib;
class CImageDC;

// Create's flag for a list whose images keep a mask colour.
constexpr UINT ILC_MASK = 0x0001;

class CImageList {
 public:
  CImageList();
  ~CImageList();
  CImageList(const CImageList&) = delete;
  CImageList& operator=(const CImageList&) = delete;

  // Images width x height. False for a size that is not positive or a list
  // made already.
  bool Create(int width, int height, UINT flags);
  // Each image-wide piece of the bitmap, left to right, becomes an image (a
  // narrower rest is left out; of a taller bitmap the top rows serve). The
  // index of the first new image, or -1 when the bitmap holds none.
  int Add(const CDib& bitmap, COLORREF mask);
  int GetImageCount() const { return int(m_masks.size()); }
  // (0, 0) before Create.
  CSize GetImageSize() const { return m_size; }
  // The image with its top-left at the point; false for an index outside the
  // list, which draws nothing.
  bool Draw(CDC& dc, int image, CPoint point) const;

 private:
  CSize m_size;
  bool m_masked = false;
  // The images side by side, as the source of the device context's blits.
  std::unique_ptr<CImageDC> m_strip;
  std::vector<COLORREF> m_masks;  // one for each image
};
