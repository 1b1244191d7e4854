#pragma once
// The move and size feedback of objects: an outline drawn by XOR with a
// dotted one-pixel black pen and no fill. Where the pen's dots fall nothing
// changes; its gaps are drawn in the background colour and so invert, and a
// second call erases what the first drew.

#include <memory>
#include <utility>

#include "model/ViewServices.h"
#include "platform/DC.h"

// Runs draw on the view's client DC in the raster mode with the pen and no
// brush, and puts the DC back as it was.
template <class Draw>
void DrawOutlineFeedback(CViewServices* view, int rop, const CPen& pen, Draw&& draw) {
  if (view == nullptr) return;
  std::unique_ptr<CDC> dc = view->GetClientDC();
  if (!dc) return;
  const int oldRop = dc->SetROP2(rop);
  const CPen oldPen = dc->SelectObject(pen);
  const CBrush oldBrush = dc->SelectObject(CBrush::Null());
  draw(*dc);
  dc->SelectObject(oldBrush);
  dc->SelectObject(oldPen);
  dc->SetROP2(oldRop);
}

template <class Draw>
void DrawXorDotted(CViewServices* view, Draw&& draw) {
  DrawOutlineFeedback(view, R2_XORPEN, CPen(PS_DOT, 1, 0), std::forward<Draw>(draw));
}
