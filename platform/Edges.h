#pragma once
// The system's three-dimensional edges and frame controls, drawn with the
// fixed system colours: buttons, pickers and popups look as the desktop's.

#include <string>

#include "platform/Types.h"

class CDC;

inline constexpr UINT BDR_RAISEDOUTER = 0x0001;
inline constexpr UINT BDR_SUNKENOUTER = 0x0002;
inline constexpr UINT BDR_RAISEDINNER = 0x0004;
inline constexpr UINT BDR_SUNKENINNER = 0x0008;
inline constexpr UINT EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER;
inline constexpr UINT EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER;

inline constexpr UINT BF_RECT = 0x000F;
// Shrinks the rectangle by the edge drawn.
inline constexpr UINT BF_ADJUST = 0x2000;

// Draws the edge's outer and inner borders (BF_RECT: all four sides).
void DrawEdge(CDC& dc, CRect& rect, UINT edge, UINT flags);

// A scroll bar's down arrow as a frame control: a raised button (flat when
// pushed, its arrow one pixel down and right), the arrow embossed when inactive.
void DrawScrollDownArrow(CDC& dc, const CRect& rect, bool pushed, bool inactive);

// One line of text centred in `rect` on a transparent ground.
void DrawCentredText(CDC& dc, const CRect& rect, const std::string& text, COLORREF color);
// The same, embossed as disabled text is: the
// highlight one pixel down and right under the shadow.
void DrawEmbossedText(CDC& dc, const CRect& rect, const std::string& text);
