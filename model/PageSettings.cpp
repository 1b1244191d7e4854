/*
 * Checks a page setup and derives its printable rectangle.
 */
#include "model/PageSettings.h"

bool SPageSetup::IsPossible() const {
  if (width <= 0 || height <= 0) return false;
  if (margins.left < 0 || margins.top < 0 || margins.right < 0 || margins.bottom < 0) return false;
  // In 64 bits, since large margins could overflow int. Default width: 2100 - 200 - 200 = 1700.
  return int64_t(width) - margins.left - margins.right >= kMinPrintableExtent &&
         int64_t(height) - margins.top - margins.bottom >= kMinPrintableExtent;
}

CRect SPageSetup::PrintRect() const {
  return CRect(margins.left, margins.top, width - margins.right, height - margins.bottom);
}
