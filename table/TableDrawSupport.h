#pragma once
// What the table's and the cells' drawing share.

#include "model/ViewServices.h"
#include "platform/DC.h"

// Print and print preview draw alike: without screen-only marks.
inline bool IsPrintingIn(const CViewServices& view, const CDC& dc) {
  return view.IsPrinting() || view.IsPrintPreview() || dc.IsPrinting();
}
