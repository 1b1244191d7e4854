#pragma once
// Painters of the text effects: shadow, 3-D extrusion, hollow, raised and
// engraved text. They draw in pixels with the font, text colour and
// background mode the caller has selected, and restore what they change.
//
// The text-output arguments: origin (x, y), the ExtTextOut options, the clip
// rectangle, the GB2312 bytes, one advance per byte (or null for the font's
// own), and the height of the text cell in pixels.

#include <string_view>

#include "platform/Types.h"

class CDC;
class CBrush;

inline constexpr COLORREF kShadowShade = 0xC0C0C0;
inline constexpr COLORREF kLightShade = 0xAAAAAA;
inline constexpr COLORREF kDarkShade = 0x000000;

// One copy in light grey offset by height / 18 pixels (at least 2), the text on top.
void DrawShadowText(CDC& dc, int x, int y, UINT options, const CRect* clip, const char* text, int nByte,
                    const int* advances, int height);
// height / 50 copies (at least 1) in the shade, one pixel apart towards the
// lower right, the text on top.
void DrawRaisedText(CDC& dc, int x, int y, UINT options, const CRect* clip, const char* text, int nByte,
                    const int* advances, int height, COLORREF shade);
// As raised text, the copies towards the upper left.
void DrawEngravedText(CDC& dc, int x, int y, UINT options, const CRect* clip, const char* text, int nByte,
                      const int* advances, int height, COLORREF shade);
// The outlines of the characters stroked in the text colour and filled with
// the selected brush; without advances plain text.
void DrawHollowText(CDC& dc, int x, int y, UINT options, const CRect* clip, const char* text, int nByte,
                    const int* advances);
// One character extruded towards the lower right in the colour, its front
// face in the brush, fitted into the cell (pixels). Nothing without a front
// brush or on an empty cell.
void Draw3DText(CDC& dc, std::string_view character, const CRect& cell, COLORREF color, const CBrush* front,
                int depthFactor);
// Leaves in the device context the outline of the text fitted between the
// top and bottom edges (points in logical units); 1 on success, 0 when the
// path could not be built.
int WarpTextPath(CDC& dc, const CPoint* top, const CPoint* bottom, int nTop, int nBottom, std::string_view text);
// The largest x and y of the points (0 when all are negative).
CSize GetPathExtent(const CPoint* points, int count);
