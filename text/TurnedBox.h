#pragma once
// What the turned objects share (a rotated row, a rotated character): the
// object keeps its unturned box as its rectangle and is shown turned about
// that box's centre, so handles, bounds and placement follow the turn.

#include "platform/Types.h"

// An angle in 0.1 degree as placement uses it: a negative one counts from a
// full turn.
int PositiveTurn(int angle);

// Handles 1, 3, 5 and 7 on the turned corners (top-left, bottom-left,
// bottom-right, top-right); with the rotation handle shown, handle 10 half
// the box's width from the centre in the direction of the angle (whole
// degrees). Any other handle is invisible at (0, 0).
CPoint TurnedBoxHandle(const CRect& box, int angle, int handle, bool rotationHandleShown, bool& visible);

// The box is turned, never stretched, with the mouse: only the rotation
// handle answers a hit test.
int RotationHandleOnly(int hit);
