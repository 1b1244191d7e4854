#pragma once
// Record types and fixed values of enhanced metafiles, with the numbers the
// files store.

#include <cstdint>

enum class EmfRecord : uint32_t {
  Header = 1, PolyBezier = 2, Polygon = 3, Polyline = 4, PolyBezierTo = 5, PolylineTo = 6, PolyPolyline = 7,
  PolyPolygon = 8, SetWindowExtEx = 9, SetWindowOrgEx = 10, SetViewportExtEx = 11, SetViewportOrgEx = 12,
  SetBrushOrgEx = 13, Eof = 14, SetPixelV = 15, SetMapperFlags = 16, SetMapMode = 17, SetBkMode = 18,
  SetPolyFillMode = 19, SetRop2 = 20, SetStretchBltMode = 21, SetTextAlign = 22, SetTextColor = 24,
  SetBkColor = 25, OffsetClipRgn = 26, MoveToEx = 27, ExcludeClipRect = 29, IntersectClipRect = 30,
  ScaleViewportExtEx = 31, ScaleWindowExtEx = 32, SaveDC = 33, RestoreDC = 34, SetWorldTransform = 35,
  ModifyWorldTransform = 36, SelectObject = 37, CreatePen = 38, CreateBrushIndirect = 39, DeleteObject = 40,
  Ellipse = 42, Rectangle = 43, RoundRect = 44, Arc = 45, Chord = 46, Pie = 47, SelectPalette = 48,
  CreatePalette = 49, LineTo = 54, ArcTo = 55, SetArcDirection = 57, BeginPath = 59, EndPath = 60,
  CloseFigure = 61, FillPath = 62, StrokeAndFillPath = 63, StrokePath = 64, FlattenPath = 65, WidenPath = 66,
  SelectClipPath = 67, AbortPath = 68, GdiComment = 70, FillRgn = 71, FrameRgn = 72, InvertRgn = 73,
  PaintRgn = 74, ExtSelectClipRgn = 75, BitBlt = 76, StretchBlt = 77, SetDIBitsToDevice = 80,
  StretchDIBits = 81, ExtCreateFontIndirectW = 82, ExtTextOutA = 83, ExtTextOutW = 84, PolyBezier16 = 85,
  Polygon16 = 86, Polyline16 = 87, PolyBezierTo16 = 88, PolylineTo16 = 89, PolyPolyline16 = 90,
  PolyPolygon16 = 91, CreateMonoBrush = 93, CreateDIBPatternBrushPt = 94, ExtCreatePen = 95,
  SetTextJustification = 120,
};

constexpr uint32_t kEmfSignature = 0x464D4520;  // " EMF"
constexpr uint32_t kEmfVersion = 0x00010000;
// The comment identifier and kind that carry the Windows metafile an
// enhanced metafile was converted from.
constexpr uint32_t kEmfCommentIdentifier = 0x43494447;  // "GDIC"
constexpr uint32_t kEmrCommentWindowsMetafile = 0x80000001;
// Stock objects are selected by this bit and their number.
constexpr uint32_t kEmfStockObject = 0x80000000;

// Mapping modes.
constexpr int MM_TEXT = 1;
constexpr int MM_LOMETRIC = 2;
constexpr int MM_HIMETRIC = 3;
constexpr int MM_LOENGLISH = 4;
constexpr int MM_HIENGLISH = 5;
constexpr int MM_TWIPS = 6;
constexpr int MM_ISOTROPIC = 7;
constexpr int MM_ANISOTROPIC = 8;

// World transform changes.
constexpr uint32_t MWT_IDENTITY = 1;
constexpr uint32_t MWT_LEFTMULTIPLY = 2;
constexpr uint32_t MWT_RIGHTMULTIPLY = 3;
constexpr uint32_t MWT_SET = 4;

// Brush styles beyond the device context's own.
constexpr uint32_t BS_INDEXED = 4;
constexpr uint32_t BS_DIBPATTERN = 5;
constexpr uint32_t BS_DIBPATTERNPT = 6;

// Text output without a rectangle in the record.
constexpr uint32_t ETO_NO_RECT = 0x0100;
