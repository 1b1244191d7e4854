#pragma once
// What the lines and shapes share: the printing rules of their drawing, the
// wrap block of their newer records, the click test, the XOR feedback on the
// view's client area and the property item of their context menus.

#include <memory>

#include "model/BasicObj.h"
#include "model/ViewServices.h"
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

// Runs draw on the view's client DC with an XOR dotted one-pixel black pen and
// no brush, so that a second call erases what the first drew.
template <class Draw>
void DrawXorDotted(CViewServices* view, Draw&& draw) {
  if (view == nullptr) return;
  std::unique_ptr<CDC> dc = view->GetClientDC();
  if (!dc) return;
  const int oldRop = dc->SetROP2(R2_XORPEN);
  const CPen oldPen = dc->SelectObject(CPen(PS_DOT, 1, 0));
  const CBrush oldBrush = dc->SelectObject(CBrush::Null());
  draw(*dc);
  dc->SelectObject(oldBrush);
  dc->SelectObject(oldPen);
  dc->SetROP2(oldRop);
}

// The same with an inverting solid pen, as circles and polygons show it.
template <class Draw>
void DrawInverted(CViewServices* view, Draw&& draw) {
  if (view == nullptr) return;
  std::unique_ptr<CDC> dc = view->GetClientDC();
  if (!dc) return;
  const int oldRop = dc->SetROP2(R2_NOT);
  const CPen oldPen = dc->SelectObject(CPen(PS_SOLID, 1, 0));
  const CBrush oldBrush = dc->SelectObject(CBrush::Null());
  draw(*dc);
  dc->SelectObject(oldBrush);
  dc->SelectObject(oldPen);
  dc->SetROP2(oldRop);
}

// A separator and the properties item, its text the string followed by
// "(&O)...".
void AddPropertiesItem(CMenuData& menu, int textId);

// After a move or resize: a page-level object that wraps text has its page
// re-wrap.
void RewrapAfterChange(CBasicObj& obj, CViewServices* view);
