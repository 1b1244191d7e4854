#pragma once
// Device contexts on a window's retained image: CPaintDC inside WM_PAINT,
// clipped to the area being painted; CClientDC outside painting, which copies
// the image to the screen when it goes.

#include "platform/ImageDC.h"

class CWnd;

class CPaintDC : public CImageDC {
 public:
  // Outside WM_PAINT it takes (and validates) the window's update region.
  explicit CPaintDC(CWnd* wnd);
  // The box of the area being painted.
  const CRect& PaintRect() const { return m_rcPaint; }

 private:
  CRect m_rcPaint;
};

class CClientDC : public CImageDC {
 public:
  explicit CClientDC(CWnd* wnd);
  ~CClientDC() override;

 private:
  CWnd* m_pWnd;
};
