/*
 * Paints edges, a drop-down arrow and centred captions out of one pixel fills and plain text
 * output. DrawBorder lays a single ring; DrawEdge nests up to two of them, and DrawScrollDownArrow
 * builds its raised button on DrawEdge. Both text functions change the DC's background mode and
 * text colour and put them back before they return.
 */
#include "platform/Edges.h"

#include <algorithm>
#include <string>

#include "platform/DC.h"
#include "platform/SystemMetrics.h"

namespace {

// One pixel wide border: top and left in one colour, bottom and right in the other.
void DrawBorder(CDC& dc, const CRect& r, COLORREF topLeft, COLORREF bottomRight) {
  // The bottom and right strips start one pixel inside the far sides, which an empty rectangle
  // does not have.
  if (r.IsRectEmpty()) return;
  dc.FillSolidRect(r.left, r.top, r.Width(), 1, topLeft);
  dc.FillSolidRect(r.left, r.top, 1, r.Height(), topLeft);
  // Drawn after the top and left strips, so the bottom-left and top-right corner pixels take this
  // second colour.
  dc.FillSolidRect(r.left, r.bottom - 1, r.Width(), 1, bottomRight);
  dc.FillSolidRect(r.right - 1, r.top, 1, r.Height(), bottomRight);
}

}  // namespace

void DrawEdge(CDC& dc, CRect& rect, UINT edge, UINT flags) {
  CRect r = rect;
  if (edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER)) {
    if (edge & BDR_RAISEDOUTER)
      DrawBorder(dc, r, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW));
    else
      DrawBorder(dc, r, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    // The inner border must fall inside the outer one. EDGE_RAISED on a 20 by 20 rectangle leaves
    // 16 by 16 in the end.
    r.DeflateRect(1, 1);
  }
  if (edge & (BDR_RAISEDINNER | BDR_SUNKENINNER)) {
    if (edge & BDR_RAISEDINNER)
      DrawBorder(dc, r, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
    else
      DrawBorder(dc, r, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT));
    r.DeflateRect(1, 1);
  }
  if (flags & BF_ADJUST) rect = r;
}

void DrawScrollDownArrow(CDC& dc, const CRect& rect, bool pushed, bool inactive) {
  CRect r = rect;
  if (pushed) {
    DrawBorder(dc, r, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW));
    r.DeflateRect(1, 1);
  } else {
    DrawEdge(dc, r, EDGE_RAISED, BF_RECT | BF_ADJUST);
  }
  dc.FillSolidRect(r, GetSysColor(COLOR_BTNFACE));
  // A triangle pointing down, as wide as a third of the button, odd.
  const int width = std::max(3, (rect.Width() / 3) | 1);
  // Each row is two pixels narrower than the one above, so an odd width ends in a single pixel. A
  // button 17 wide gives width 5 and height 3, with rows of 5, 3 and 1.
  const int height = (width + 1) / 2;
  int x = rect.left + (rect.Width() - width) / 2;
  int y = rect.top + (rect.Height() - height) / 2;
  if (pushed) {
    ++x;
    ++y;
  }
  auto triangle = [&](int dx, int dy, COLORREF color) {
    for (int row = 0; row < height; ++row)
      dc.FillSolidRect(x + dx + row, y + dy + row, width - 2 * row, 1, color);
  };
  if (inactive) {
    // The highlight goes first: the shadow triangle then covers all but the rim that shows below
    // and to the right.
    triangle(1, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    triangle(0, 0, GetSysColor(COLOR_BTNSHADOW));
  } else {
    triangle(0, 0, GetSysColor(COLOR_BTNTEXT));
  }
}

void DrawCentredText(CDC& dc, const CRect& rect, const std::string& text, COLORREF color) {
  const CSize extent = dc.GetTextExtent(text);
  const int oldMode = dc.SetBkMode(TRANSPARENT);
  const COLORREF oldColor = dc.SetTextColor(color);
  // Text larger than the rectangle hangs over both sides alike: 40 pixels in a width of 30 start 5
  // pixels left of it.
  dc.TextOut(rect.left + (rect.Width() - extent.cx) / 2, rect.top + (rect.Height() - extent.cy) / 2, text);
  dc.SetTextColor(oldColor);
  dc.SetBkMode(oldMode);
}

void DrawEmbossedText(CDC& dc, const CRect& rect, const std::string& text) {
  const CSize extent = dc.GetTextExtent(text);
  const int x = rect.left + (rect.Width() - extent.cx) / 2;
  const int y = rect.top + (rect.Height() - extent.cy) / 2;
  const int oldMode = dc.SetBkMode(TRANSPARENT);
  const COLORREF oldColor = dc.SetTextColor(GetSysColor(COLOR_BTNHIGHLIGHT));
  dc.TextOut(x + 1, y + 1, text);
  dc.SetTextColor(GetSysColor(COLOR_BTNSHADOW));
  dc.TextOut(x, y, text);
  dc.SetTextColor(oldColor);
  dc.SetBkMode(oldMode);
}
