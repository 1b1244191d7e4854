#pragma once
// The placement of a seal's characters when the seal is not square: a walk
// along the ellipse inside the ring.

#include "model/ObjectList.h"
#include "platform/Types.h"

enum class EllipseHalf { kUpper, kLower };

// Centres the objects one after the other on the ellipse of semi-axes
// a = radius and b = radius * h / w around the middle of a seal of that
// size. The first sits at the start angle (degrees); each next one is found
// by walking from the previous one in steps of one unit in x until the
// straight distance reaches step / 10 less 2, or after 10,000 steps. The
// upper half is walked as stored (towards smaller x while on the upper half,
// turning back at the ends); the lower half takes the same points mirrored
// below the middle. Objects that can rotate turn to follow the ellipse.
// Nothing is placed for a seal of width or height 0.
void PlaceOnEllipse(ObjectSpan objects, CSize sealSize, int radius, int step, int startDegrees, EllipseHalf half);
