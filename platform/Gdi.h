#pragma once
// Drawing constants and the small drawing objects (pens, brushes) that device
// contexts select. The values are the GDI ones, so stored styles and hatch
// codes mean here what they meant where the documents were made.

#include <array>
#include <cstdint>
#include <memory>

#include "platform/Types.h"

// Pen styles.
constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;        // 18 on, 6 off
constexpr int PS_DOT = 2;         // 3 on, 3 off
constexpr int PS_DASHDOT = 3;     // 9, 6, 3, 6
constexpr int PS_DASHDOTDOT = 4;  // 9, 3, 3, 3, 3, 3
constexpr int PS_NULL = 5;
constexpr int PS_INSIDEFRAME = 6;

// Brush styles and hatch codes.
constexpr int BS_SOLID = 0;
constexpr int BS_NULL = 1;
constexpr int BS_HOLLOW = BS_NULL;
constexpr int BS_HATCHED = 2;
constexpr int BS_PATTERN = 3;
constexpr int HS_HORIZONTAL = 0;
constexpr int HS_VERTICAL = 1;
constexpr int HS_FDIAGONAL = 2;  // "\\\\"
constexpr int HS_BDIAGONAL = 3;  // "////"
constexpr int HS_CROSS = 4;
constexpr int HS_DIAGCROSS = 5;

// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// Polygon fill modes.
constexpr int ALTERNATE = 1;
constexpr int WINDING = 2;

// Binary raster operations (pen and brush against the destination).
constexpr int R2_BLACK = 1;
constexpr int R2_NOTMERGEPEN = 2;
constexpr int R2_MASKNOTPEN = 3;
constexpr int R2_NOTCOPYPEN = 4;
constexpr int R2_MASKPENNOT = 5;
constexpr int R2_NOT = 6;
constexpr int R2_XORPEN = 7;
constexpr int R2_NOTMASKPEN = 8;
constexpr int R2_MASKPEN = 9;
constexpr int R2_NOTXORPEN = 10;
constexpr int R2_NOP = 11;
constexpr int R2_MERGENOTPEN = 12;
constexpr int R2_COPYPEN = 13;
constexpr int R2_MERGEPENNOT = 14;
constexpr int R2_MERGEPEN = 15;
constexpr int R2_WHITE = 16;

// Ternary raster operations (pattern, source, destination).
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr DWORD SRCPAINT = 0x00EE0086;
constexpr DWORD SRCAND = 0x008800C6;
constexpr DWORD SRCINVERT = 0x00660046;
constexpr DWORD SRCERASE = 0x00440328;
constexpr DWORD NOTSRCCOPY = 0x00330008;
constexpr DWORD NOTSRCERASE = 0x001100A6;
constexpr DWORD MERGECOPY = 0x00C000CA;
constexpr DWORD MERGEPAINT = 0x00BB0226;
constexpr DWORD PATCOPY = 0x00F00021;
constexpr DWORD PATPAINT = 0x00FB0A09;
constexpr DWORD PATINVERT = 0x005A0049;
constexpr DWORD DSTINVERT = 0x00550009;
constexpr DWORD BLACKNESS = 0x00000042;
constexpr DWORD WHITENESS = 0x00FF0062;

// Text output options and alignment.
constexpr UINT ETO_OPAQUE = 0x0002;
constexpr UINT ETO_CLIPPED = 0x0004;
constexpr UINT TA_NOUPDATECP = 0;
constexpr UINT TA_UPDATECP = 1;
constexpr UINT TA_LEFT = 0;
constexpr UINT TA_RIGHT = 2;
constexpr UINT TA_CENTER = 6;
constexpr UINT TA_TOP = 0;
constexpr UINT TA_BOTTOM = 8;
constexpr UINT TA_BASELINE = 24;

// Path point types.
constexpr BYTE PT_CLOSEFIGURE = 0x01;
constexpr BYTE PT_LINETO = 0x02;
constexpr BYTE PT_BEZIERTO = 0x04;
constexpr BYTE PT_MOVETO = 0x06;

// Region combination modes and region kinds.
constexpr int RGN_AND = 1;
constexpr int RGN_OR = 2;
constexpr int RGN_XOR = 3;
constexpr int RGN_DIFF = 4;
constexpr int RGN_COPY = 5;
constexpr int RGN_ERROR = 0;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;
constexpr int ERROR = 0;

// Device capability indexes.
constexpr int HORZSIZE = 4;      // mm
constexpr int VERTSIZE = 6;      // mm
constexpr int HORZRES = 8;       // pixels
constexpr int VERTRES = 10;      // pixels
constexpr int BITSPIXEL = 12;
constexpr int TECHNOLOGY = 2;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;
constexpr int PHYSICALWIDTH = 110;
constexpr int PHYSICALHEIGHT = 111;
constexpr int PHYSICALOFFSETX = 112;
constexpr int PHYSICALOFFSETY = 113;
constexpr int DT_RASDISPLAY = 1;
constexpr int DT_RASPRINTER = 2;

// Gradient fill modes.
constexpr UINT GRADIENT_FILL_RECT_H = 0;
constexpr UINT GRADIENT_FILL_RECT_V = 1;
constexpr UINT GRADIENT_FILL_TRIANGLE = 2;

// Alpha blending.
constexpr BYTE AC_SRC_OVER = 0;
constexpr BYTE AC_SRC_ALPHA = 1;

// Stock objects.
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;

struct BLENDFUNCTION {
  BYTE BlendOp = AC_SRC_OVER;
  BYTE BlendFlags = 0;
  BYTE SourceConstantAlpha = 255;
  BYTE AlphaFormat = 0;  // AC_SRC_ALPHA: the source has premultiplied alpha
};

// Colour channels are 16 bits as GDI has them (0xff00 is full).
struct TRIVERTEX {
  int x = 0;
  int y = 0;
  uint16_t Red = 0;
  uint16_t Green = 0;
  uint16_t Blue = 0;
  uint16_t Alpha = 0;
};
struct GRADIENT_RECT {
  UINT UpperLeft = 0;
  UINT LowerRight = 0;
};
struct GRADIENT_TRIANGLE {
  UINT Vertex1 = 0;
  UINT Vertex2 = 0;
  UINT Vertex3 = 0;
};

// A pen is a value: copying it is cheap and selecting one returns the previous.
// Dashed styles draw dashed only while the pen is at most one pixel wide, as
// GDI does; wider dashed pens draw solid.
class CPen {
 public:
  CPen() = default;
  CPen(int style, int width, COLORREF color) : m_style(style), m_width(width), m_color(color) {}
  static CPen Stock(int stockObject);

  int Style() const { return m_style; }
  int Width() const { return m_width; }
  COLORREF Color() const { return m_color; }
  bool IsNull() const { return m_style == PS_NULL; }
  bool IsInsideFrame() const { return m_style == PS_INSIDEFRAME; }
  // One pixel or less: drawn pixel by pixel with the dash pattern.
  bool IsThin() const { return m_width <= 1; }
  friend bool operator==(const CPen&, const CPen&) = default;

 private:
  int m_style = PS_SOLID;
  int m_width = 0;
  COLORREF m_color = 0;
};

// A brush: solid, null, hatched (8-pixel pattern in the brush colour, the gaps
// in the background colour when the background mode is opaque), or an 8x8
// colour pattern. Patterns are aligned to the device origin.
class CBrush {
 public:
  using Pattern = std::array<COLORREF, 64>;  // row by row, top row first

  CBrush() = default;
  explicit CBrush(COLORREF color) : m_style(BS_SOLID), m_color(color) {}
  CBrush(int hatch, COLORREF color) : m_style(BS_HATCHED), m_color(color), m_hatch(hatch) {}
  static CBrush Null() { CBrush b; b.m_style = BS_NULL; return b; }
  static CBrush FromPattern(const Pattern& pattern);
  static CBrush Stock(int stockObject);

  int Style() const { return m_style; }
  COLORREF Color() const { return m_color; }
  int Hatch() const { return m_hatch; }
  const Pattern* GetPattern() const { return m_pattern.get(); }
  bool IsNull() const { return m_style == BS_NULL; }
  bool operator==(const CBrush& o) const;

  // The 8x8 hatch bitmap: bit 0x80 of row y is the pixel (0, y).
  static const std::array<uint8_t, 8>& HatchBits(int hatch);

 private:
  int m_style = BS_SOLID;
  COLORREF m_color = RGB(255, 255, 255);
  int m_hatch = HS_HORIZONTAL;
  std::shared_ptr<const Pattern> m_pattern;
};
