#pragma once
// Text laid into a rectangle by DrawText format flags: alignment within the
// rectangle, one line or a line per line feed, clipped unless told not to.
// Prefix characters are not interpreted: an "&" shows as itself.

#include <string_view>

#include "platform/Types.h"

class CDC;

inline constexpr UINT DT_TOP = 0x0000;
inline constexpr UINT DT_LEFT = 0x0000;
inline constexpr UINT DT_CENTER = 0x0001;
inline constexpr UINT DT_RIGHT = 0x0002;
inline constexpr UINT DT_VCENTER = 0x0004;
inline constexpr UINT DT_BOTTOM = 0x0008;
inline constexpr UINT DT_WORDBREAK = 0x0010;
inline constexpr UINT DT_SINGLELINE = 0x0020;
inline constexpr UINT DT_EXPANDTABS = 0x0040;
inline constexpr UINT DT_NOCLIP = 0x0100;
inline constexpr UINT DT_CALCRECT = 0x0400;
inline constexpr UINT DT_NOPREFIX = 0x0800;
inline constexpr UINT DT_END_ELLIPSIS = 0x8000;

// Draws GB2312 `text` in the DC's font and text colour (background by the
// DC's mode) and answers the height of the text drawn. With DT_CALCRECT it
// draws nothing and widens or narrows `rect` to the text from its top-left.
// DT_VCENTER and DT_BOTTOM apply to single lines, as GDI's do.
int DrawText(CDC& dc, std::string_view text, CRect& rect, UINT format);
