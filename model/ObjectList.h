#pragma once
// Bounds, origin and movement of a list of document objects (the selection,
// a pasted group, the characters of a seal), and the conversion of an
// object's point or rectangle to the view's client pixels.

#include <span>

#include "platform/Types.h"

class CBasicObj;
class CViewServices;

using ObjectSpan = std::span<CBasicObj* const>;

// The union of the bound rectangles; the first is made at least 1 unit wide
// and high and later empty ones do not extend it; (0, 0, 0, 0) for none.
CRect GetObjectsBounds(ObjectSpan objects);
// The smallest left and the smallest top of the bound rectangles; (0, 0) for none.
CPoint GetObjectsOrigin(ObjectSpan objects);
// Each object's own move (repaint, re-wrap, modified flag; a locked object
// stays); nothing for dx = dy = 0.
void MoveObjects(CViewServices* view, ObjectSpan objects, int dx, int dy);
// The same, also for locked objects: the lock is lifted for the move and put back.
void ShiftObjects(CViewServices* view, ObjectSpan objects, CPoint offset);

// A point or rectangle relative to the object, as client pixels of the view:
// the object's and its parents' left-top corners are added, then the result
// is taken to pixels, to the layout at the current page's origin and to the
// client area.
void ObjPointToClient(const CViewServices& view, const CBasicObj& obj, CPoint& point);
void ObjRectToClient(const CViewServices& view, const CBasicObj& obj, CRect& rect);

// Lays the objects on a circle one after the other, `step` tenths of a degree
// apart, centred on the top (0), bottom (1), left (2) or right (3) of the
// circle; objects that can rotate turn to follow it. Nothing for another
// direction.
void ArrangeOnArc(ObjectSpan objects, CPoint centre, int radius, int step, int direction);
