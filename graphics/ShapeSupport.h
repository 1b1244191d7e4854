#pragma once
// What the lines and shapes share: the printing rules of their drawing, the
// wrap block of their newer records, the click test, the XOR feedback on the
// view's client area and the property item of their context menus.

#include <memory>
#include <utility>

#include "model/BasicObj.h"
#include "model/ViewServices.h"
#include "model/XorFeedback.h"
#include "platform/DC.h"

class CArchive;

// The context-menu command that opens an object's property sheet.
constexpr UINT kObjectPropertiesCommand = 33158;

// Whether the object is left out: printing (by the view or the device
// context) an object marked not to print.
bool IsLeftOutOfPrint(const CBasicObj& obj, CViewServices* view, CDC* dc);
// Black while printing with the view's monochrome option, else the colour.
COLORREF PrintColor(CViewServices* view, CDC* dc, COLORREF color);

// The pen of the lines' and shapes' records: int32 style, colour, width.
void StorePen(CArchive& ar, int style, COLORREF color, int width);
void LoadPen(CArchive& ar, int& style, COLORREF& color, int& width);

// A 1 x 1 rectangle: the page's object-at-point search asks with one.
inline bool IsPointProbe(const CRect& rect) { return rect.Width() == 1 && rect.Height() == 1; }
// The 3 pixels a click may miss a line by, in 0.1 mm; 3 units without a view.
int ClickTolerance(CViewServices* view);

// A point or rectangle in the coordinates of `parent` (the current page when
// null) as client pixels of the view.
CPoint DocToClient(CViewServices& view, const CBasicObj* parent, CPoint point);
CRect DocToClient(CViewServices& view, const CBasicObj* parent, CRect rect);

// The same with an inverting solid pen, as circles and polygons show it.
template <class Draw>
void DrawInverted(CViewServices* view, Draw&& draw) {
  DrawOutlineFeedback(view, R2_NOT, CPen(PS_SOLID, 1, 0), std::forward<Draw>(draw));
}

// A separator and the properties item, its text the string followed by
// "(&O)...".
void AddPropertiesItem(CMenuData& menu, int textId);

// After a move or resize: a page-level object that wraps text has its page
// re-wrap.
void RewrapAfterChange(CBasicObj& obj, CViewServices* view);
