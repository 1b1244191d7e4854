#pragma once
// Line ends, regular polygons, smooth curves, 3-D frames and XOR feedback.

#include "platform/Types.h"

class CDC;
class CPixelScale;

void DrawCircle(CDC& dc, CPoint centre, int radius);
// An arrow head at the tip; direction in radians points from the tip back
// along the line. Types 1-3; filled draws a triangle, else two strokes.
void DrawArrowHead(const CPixelScale* view, CDC& dc, CPoint tip, double direction, int type, bool filled,
                   COLORREF color, int lineWidth);
// A square (types 1-3) or round (4-6) mark centred on a line end.
void DrawLineCap(const CPixelScale* view, CDC& dc, CPoint centre, int type, COLORREF color, int lineWidth,
                 bool filled);
// 0 when nothing is drawn (a side count outside 3..1024).
int DrawRegularPolygon(CDC& dc, CPoint centre, int radius, int sides, float startDegrees);
// A uniform Catmull-Rom curve through all points, steps pieces per segment.
void DrawSplineCurve(CDC& dc, const CPoint* points, int count, int steps, bool open);
void FillRectColor(CDC& dc, int x, int y, int width, int height, COLORREF color);
void Draw3DRectWidth(CDC& dc, int x, int y, int width, int height, COLORREF topLeft, COLORREF bottomRight,
                     int band);
void Draw3DFrame(CDC& dc, const CRect& rect, COLORREF topLeft, COLORREF bottomRight, int band);
// Single pixels every step pixels around the rectangle, with the raster operation.
void DrawDottedRect(CDC& dc, const CRect& rect, int rop2, int step);
