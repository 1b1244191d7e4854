/*
 * Stateless helpers with which line and shape objects draw, store their pen, test clicks and react
 * to changes. The caller passes the object, view or device context on each call, and a null view
 * pointer gets a plain fallback. Points and rectangles reach the client area through the parent
 * when there is one, otherwise from page units through pixels and layout coordinates.
 */
#include "graphics/ShapeSupport.h"

#include "model/ObjectList.h"
#include "platform/Archive.h"
#include "platform/StringTable.h"

namespace {
constexpr int kClickTolerancePx = 3;
}

bool IsLeftOutOfPrint(const CBasicObj& obj, CViewServices* view, CDC* dc) {
  // Print preview does not count as printing here, so a no-print object still shows in it.
  const bool printing = (view != nullptr && view->IsPrinting()) || (dc != nullptr && dc->IsPrinting());
  return printing && obj.IsNoPrint() != 0;
}

COLORREF PrintColor(CViewServices* view, CDC* dc, COLORREF color) {
  if (view == nullptr) return color;
  // Preview does count here, unlike in IsLeftOutOfPrint.
  const bool printing = view->IsPrinting() || view->IsPrintPreview() || (dc != nullptr && dc->IsPrinting());
  return printing && view->IsBlackPrint() ? COLORREF(0) : color;
}

void StorePen(CArchive& ar, int style, COLORREF color, int width) {
  ar << int32_t(style) << uint32_t(color) << int32_t(width);
}

void LoadPen(CArchive& ar, int& style, COLORREF& color, int& width) {
  int32_t storedStyle = 0, storedWidth = 0;
  uint32_t storedColor = 0;
  // The order and the 32-bit widths must match StorePen.
  ar >> storedStyle >> storedColor >> storedWidth;
  style = storedStyle;
  color = storedColor;
  width = storedWidth;
}

int ClickTolerance(CViewServices* view) {
  return view != nullptr ? view->ScaleToDoc(kClickTolerancePx) : kClickTolerancePx;
}

CPoint DocToClient(CViewServices& view, const CBasicObj* parent, CPoint point) {
  if (parent != nullptr) {
    ObjPointToClient(view, *parent, point);
    return point;
  }
  // Each step takes the units the previous one returns, so the order is fixed.
  return view.LayoutToClientPoint(view.PageToLayoutPoint(view.PointToPixels(point)));
}

CRect DocToClient(CViewServices& view, const CBasicObj* parent, CRect rect) {
  if (parent != nullptr) {
    ObjRectToClient(view, *parent, rect);
    return rect;
  }
  return view.LayoutToClientRect(view.PageToLayoutRect(view.RectToPixels(rect)));
}

void AddPropertiesItem(CMenuData& menu, int textId) {
  menu.push_back(CMenuItem::Separator());
  menu.push_back(CMenuItem{kObjectPropertiesCommand, LoadStringRes(textId) + "(&O)...", MF_STRING, {}});
}

void RewrapAfterChange(CBasicObj& obj, CViewServices* view) {
  if (view == nullptr || obj.GetParent() != nullptr || obj.GetWrapType() == kWrapNone) return;
  if (CTablePage* page = obj.GetPage(view)) view->RewrapPageText(page);
}
