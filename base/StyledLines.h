#pragma once
// Outlines in the component's line styles: 0-4 the dash styles, 5 no line,
// 100 and 101 thick solid lines, 102-106 double, thick-thin, thin-thick and
// triple lines. With a view, widths in 0.1 mm become pixels (at least 1) and
// the dashed styles are 1 pixel wide, as the system draws dashes only thin;
// without one (printing, previews) the values are device units.

#include "platform/Types.h"

class CDC;
class CPen;
class CPixelScale;

// The pen of a style: 100 and 101 become solid with their widths; the
// multi-line codes draw as one solid line where only one line is drawn.
CPen MakeStylePen(const CPixelScale* view, int style, int width, COLORREF color);

void DrawStyledLine(const CPixelScale* view, CDC& dc, CPoint from, CPoint to, int style, int width, COLORREF color);
void DrawRectFrame(const CPixelScale* view, CDC& dc, const CRect& rect, int style, int width, COLORREF color);
void DrawRoundRectFrame(const CPixelScale* view, CDC& dc, const CRect& rect, int cornerWidth, int cornerHeight,
                        int style, int width, COLORREF color);
void DrawPolylineFrame(const CPixelScale* view, CDC& dc, const CPoint* points, int count, int style, int width,
                       COLORREF color);
// Concentric outlines for the multi-line styles.
void DrawEllipseFrame(const CPixelScale* view, CDC& dc, const CRect& rect, int style, int width, COLORREF color);
void DrawPieShape(const CPixelScale* view, CDC& dc, const CRect& rect, CPoint start, CPoint end, int style, int width,
                  COLORREF color);
void DrawArcShape(const CPixelScale* view, CDC& dc, const CRect& rect, CPoint start, CPoint end, int style, int width,
                  COLORREF color);
void DrawChordShape(const CPixelScale* view, CDC& dc, const CRect& rect, CPoint start, CPoint end, int style,
                    int width, COLORREF color);
// The line-style picker's sample of styles 100-106, in pixels.
void DrawLineStyleSample(CDC& dc, CPoint from, CPoint to, int style, COLORREF color);
