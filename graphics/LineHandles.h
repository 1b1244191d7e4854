#pragma once
// How a line's end points follow a dragged handle: 1 and 5 move the start and
// the end, the others one coordinate of each as the handle's edge suggests.
// Lines, diagonal shapes and their feedback share it.

#include "platform/Types.h"

// The rectangle holds (start x, start y, end x, end y), unnormalised.
CRect MovedLinePoints(const CRect& points, int handle, CPoint point);
