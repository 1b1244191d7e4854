#pragma once

#include "platform/Types.h"

// What the outline helpers need of a view: a length in 0.1 mm as pixels at
// the view's zoom and resolution. The editing view implements it; printing
// and previews pass none and draw in device units.
class CPixelScale {
 public:
  virtual ~CPixelScale() = default;
  virtual int ScaleToPixels(int value) const = 0;
  // A point in document units as a pixel position of the view.
  virtual CPoint PointToPixels(CPoint point) const = 0;
};
