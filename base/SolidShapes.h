#pragma once
// Simple 3-D bodies of the preset shapes and chart bars, in pixels, with a
// depth given as a percentage of the smaller side. The caller's pen draws the
// outlines; without a brush only outlines appear.

#include "platform/Types.h"

class CDC;
class CBrush;

void DrawCube(CDC& dc, int left, int top, int right, int bottom, const CBrush* brush, int depthPercent);
void DrawCylinder(CDC& dc, int left, int top, int right, int bottom, const CBrush* brush, int depthPercent);
void DrawCone(CDC& dc, int left, int top, int right, int bottom, const CBrush* brush, int depthPercent);
void DrawPyramid(CDC& dc, int left, int top, int right, int bottom, const CBrush* brush, int depthPercent);
// A one-pixel shadow just right of and below the rectangle.
void FillRegionRect(CDC& dc, const CRect& rect, COLORREF color);
