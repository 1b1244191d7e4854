/*
 * Keeps all images in one strip, image i starting at x = i * width, with a parallel vector of mask
 * colours. Create must come first; Add then rebuilds the strip, and Draw blits one cell from it.
 */
#include "platform/ImageList.h"

#include "platform/Dib.h"
#include "platform/ImageDC.h"

CImageList::CImageList() = default;
CImageList::~CImageList() = default;

bool CImageList::Create(int width, int height, UINT flags) {
  // A positive width marks the list as created.
  if (width <= 0 || height <= 0 || m_size.cx > 0) return false;
  m_size = CSize(width, height);
  m_masked = (flags & ILC_MASK) != 0;
  return true;
}

int CImageList::Add(const CDib& bitmap, COLORREF mask) {
  if (m_size.cx <= 0 || bitmap.Height() < m_size.cy) return -1;
  // Images 16 wide cut from a bitmap 50 wide give 3; the last 2 columns are dropped.
  const int added = bitmap.Width() / m_size.cx;
  if (added <= 0) return -1;
  const int first = GetImageCount();
  // 64-bit arithmetic keeps the size check itself from overflowing.
  const int64_t width = int64_t(first + added) * m_size.cx;
  if (uint64_t(width) * uint64_t(m_size.cy) > CDib::kMaxPixels) return -1;
  auto strip = std::make_unique<CImageDC>(int(width), m_size.cy);
  if (m_strip) strip->BitBlt(0, 0, first * m_size.cx, m_size.cy, m_strip.get(), 0, 0, SRCCOPY);
  strip->StretchDIBits(first * m_size.cx, 0, added * m_size.cx, m_size.cy, 0, 0, added * m_size.cx, m_size.cy,
                       bitmap, SRCCOPY);
  // The old strip is the source of the copy above, so it is replaced only now.
  m_strip = std::move(strip);
  m_masks.insert(m_masks.end(), size_t(added), mask);
  return first;
}

bool CImageList::Draw(CDC& dc, int image, CPoint point) const {
  if (image < 0 || image >= GetImageCount()) return false;
  const int x = image * m_size.cx;
  if (m_masked)
    return dc.TransparentBlt(point.x, point.y, m_size.cx, m_size.cy, m_strip.get(), x, 0, m_size.cx, m_size.cy,
                             m_masks[size_t(image)]);
  return dc.BitBlt(point.x, point.y, m_size.cx, m_size.cy, m_strip.get(), x, 0, SRCCOPY);
}
