#pragma once
// A GDI-shaped device context. Drawing code above the platform is written
// against this class the way it would be against CDC: select a pen, brush or
// font (SelectObject answers the previous one, so the caller can put it back),
// set modes and colours, draw in logical coordinates (device = logical - window
// origin + viewport origin).
//
// Pixel rules on image targets are GDI's: no antialiasing, rectangles exclude
// their right and bottom edges, LineTo leaves out its last pixel, a figure drawn
// with the null pen fills one pixel less to the right and below, hatches and
// patterns are aligned to the device origin (moved by SetBrushOrg).
//
// Text is GB2312 bytes. ExtTextOut takes one advance per byte; a double-byte
// character advances by the sum of its two entries (so both "full width, 0" and
// "half, half" place it the same way). Widths and metrics come from the
// process-wide font metrics provider. Upright text lands on whole pixels and is
// not antialiased unless the font record asks for ANTIALIASED_QUALITY; text
// ignores the mix mode (ROP2), as GDI's does. A font's escapement turns its text
// counter-clockwise about the reference point (the top-left of the first cell
// for TA_TOP | TA_LEFT). Symbol faces ("Wingdings", "Wingdings 2", "Symbol")
// take every byte as one symbol code.
//
// Targets: CImageDC (image buffers), CPrinterDC (print and PDF), CRecordingDC
// (logs every call for tests). Any DC can also log its calls (SetRecorder).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Gdi.h"
#include "platform/LogFont.h"
#include "platform/Region.h"
#include "platform/Types.h"

class CDib;
class CDCSurface;
struct CDCState;

// One call as a recording logs it: name, integer arguments in call order
// (colours as their COLORREF values, rectangles as left, top, right, bottom),
// and the text bytes of text calls.
struct CDCCall {
  std::string name;
  std::vector<int> args;
  std::string text;
  // "Rectangle(1,2,3,4)"; text calls append ",\"bytes\"".
  std::string ToString() const;
  friend bool operator==(const CDCCall&, const CDCCall&) = default;
};

class CDC {
 public:
  virtual ~CDC();
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;

  // ---- device ----
  int GetDeviceCaps(int index) const;
  bool IsPrinting() const;

  // ---- state ----
  // Saves the whole state (objects, modes, colours, origins, clip region,
  // current position); answers the new save level (1 for the first).
  int SaveDC();
  // A positive level restores that saved state, -1 the last one; the states
  // saved after it are dropped. False for a level that was never saved.
  bool RestoreDC(int savedDC);

  CPen SelectObject(const CPen& pen);
  CBrush SelectObject(const CBrush& brush);
  CFont SelectObject(const CFont& font);
  // Selects a copy of the region as the clip region (as SelectClipRgn).
  int SelectObject(const CRgn& rgn);
  CPen SelectStockPen(int stockObject) { return SelectObject(CPen::Stock(stockObject)); }
  CBrush SelectStockBrush(int stockObject) { return SelectObject(CBrush::Stock(stockObject)); }
  const CPen& GetCurrentPen() const;
  const CBrush& GetCurrentBrush() const;
  const CFont& GetCurrentFont() const;

  int SetBkMode(int mode);
  int GetBkMode() const;
  COLORREF SetBkColor(COLORREF color);
  COLORREF GetBkColor() const;
  COLORREF SetTextColor(COLORREF color);
  COLORREF GetTextColor() const;
  int SetROP2(int rop2);
  int GetROP2() const;
  int SetPolyFillMode(int mode);
  int GetPolyFillMode() const;
  UINT SetTextAlign(UINT align);
  UINT GetTextAlign() const;
  // Extra space added after every character by text output and extents.
  int SetTextCharacterExtra(int extra);
  int GetTextCharacterExtra() const;
  // In device pixels; hatches and patterns start at this point.
  CPoint SetBrushOrg(int x, int y);
  CPoint GetBrushOrg() const;

  CPoint SetViewportOrg(int x, int y);
  CPoint SetViewportOrg(CPoint p) { return SetViewportOrg(p.x, p.y); }
  CPoint OffsetViewportOrg(int dx, int dy);
  CPoint GetViewportOrg() const;
  CPoint SetWindowOrg(int x, int y);
  CPoint SetWindowOrg(CPoint p) { return SetWindowOrg(p.x, p.y); }
  CPoint OffsetWindowOrg(int dx, int dy);
  CPoint GetWindowOrg() const;
  void LPtoDP(CPoint* points, int count = 1) const;
  void LPtoDP(CRect* rect) const;
  void DPtoLP(CPoint* points, int count = 1) const;
  void DPtoLP(CRect* rect) const;

  // ---- lines and figures (logical coordinates) ----
  CPoint MoveTo(int x, int y);
  CPoint MoveTo(CPoint p) { return MoveTo(p.x, p.y); }
  bool LineTo(int x, int y);
  bool LineTo(CPoint p) { return LineTo(p.x, p.y); }
  CPoint GetCurrentPosition() const;
  bool Polyline(const CPoint* points, int count);
  bool Polygon(const CPoint* points, int count);
  // Several polygons filled as one figure (holes by the fill mode), each
  // outlined closed.
  bool PolyPolygon(const CPoint* points, const int* counts, int polygons);
  // 3n + 1 points: start, then two control points and an end per segment.
  bool PolyBezier(const CPoint* points, int count);
  bool Rectangle(int l, int t, int r, int b);
  bool Rectangle(const CRect& rc) { return Rectangle(rc.left, rc.top, rc.right, rc.bottom); }
  bool RoundRect(int l, int t, int r, int b, int cornerWidth, int cornerHeight);
  bool Ellipse(int l, int t, int r, int b);
  bool Ellipse(const CRect& rc) { return Ellipse(rc.left, rc.top, rc.right, rc.bottom); }
  // The curve runs counter-clockwise from the radial through (x1, y1) to the
  // radial through (x2, y2).
  bool Arc(int l, int t, int r, int b, int x1, int y1, int x2, int y2);
  bool Pie(int l, int t, int r, int b, int x1, int y1, int x2, int y2);
  bool Chord(int l, int t, int r, int b, int x1, int y1, int x2, int y2);
  COLORREF SetPixel(int x, int y, COLORREF color);
  COLORREF GetPixel(int x, int y) const;  // kNoColor off the image or on other targets

  // ---- areas ----
  void FillRect(const CRect& rc, const CBrush& brush);
  void FillSolidRect(const CRect& rc, COLORREF color);
  void FillSolidRect(int x, int y, int cx, int cy, COLORREF color) { FillSolidRect(CRect(x, y, x + cx, y + cy), color); }
  void FrameRect(const CRect& rc, const CBrush& brush);
  // Regions are in device coordinates, as in GDI.
  bool FillRgn(const CRgn& rgn, const CBrush& brush);
  bool PaintRgn(const CRgn& rgn);
  bool InvertRgn(const CRgn& rgn);
  void InvertRect(const CRect& rc);
  // PATCOPY, PATINVERT, DSTINVERT, BLACKNESS, WHITENESS with the current brush.
  bool PatBlt(int x, int y, int width, int height, DWORD rop);
  // A dotted frame drawn by inverting, so drawing it twice removes it.
  void DrawFocusRect(const CRect& rc);

  // ---- paths ----
  // While a path is open, figures and text add their outlines to it instead of
  // drawing.
  bool BeginPath();
  bool EndPath();
  bool AbortPath();
  bool CloseFigure();
  // Count of points of the closed path (-1 when there is none); points and
  // types (PT_*) in logical coordinates.
  int GetPath(std::vector<CPoint>* points, std::vector<BYTE>* types) const;
  int GetPath(CPoint* points, BYTE* types, int count) const;
  bool StrokePath();
  bool FillPath();
  bool StrokeAndFillPath();
  // The path's area as a region in device coordinates; consumes the path.
  bool PathToRegion(CRgn& rgn);

  // ---- clipping ----
  // A null region removes the clip region. The region is in device coordinates.
  int SelectClipRgn(const CRgn* rgn);
  int SelectClipRgn(const CRgn* rgn, int mode);
  int IntersectClipRect(int l, int t, int r, int b);
  int IntersectClipRect(const CRect& rc) { return IntersectClipRect(rc.left, rc.top, rc.right, rc.bottom); }
  int ExcludeClipRect(int l, int t, int r, int b);
  int ExcludeClipRect(const CRect& rc) { return ExcludeClipRect(rc.left, rc.top, rc.right, rc.bottom); }
  // The bounds of what can be drawn, in logical coordinates.
  int GetClipBox(CRect* rc) const;
  // False when no clip region is selected.
  bool GetClipRgn(CRgn& rgn) const;
  bool PtVisible(int x, int y) const;
  bool RectVisible(const CRect& rc) const;

  // ---- text (GB2312 bytes) ----
  bool TextOut(int x, int y, std::string_view text);
  // dx: one advance per byte, or null for the font's own widths. rc: the
  // rectangle for ETO_OPAQUE and ETO_CLIPPED, logical.
  bool ExtTextOut(int x, int y, UINT options, const CRect* rc, const char* text, int nByte, const int* dx);
  bool ExtTextOut(int x, int y, UINT options, const CRect* rc, std::string_view text, const int* dx = nullptr) {
    return ExtTextOut(x, y, options, rc, text.data(), int(text.size()), dx);
  }
  // UTF-16 text, as metafiles carry it: one advance per code unit (a pair's
  // two entries add up). Logged with the text as UTF-8.
  bool ExtTextOutW(int x, int y, UINT options, const CRect* rc, std::u16string_view text, const int* dx = nullptr);
  CSize GetTextExtent(const char* text, int nByte) const;
  CSize GetTextExtent(std::string_view text) const { return GetTextExtent(text.data(), int(text.size())); }
  CSize GetOutputTextExtent(std::string_view text) const { return GetTextExtent(text); }
  bool GetTextMetrics(TEXTMETRIC* tm) const;
  // Widths of the single-byte characters first..last (0..255).
  bool GetCharWidth(UINT first, UINT last, int* widths) const;
  std::string GetTextFace() const;

  // ---- bitmaps (source coordinates are the source DC's logical ones) ----
  // A source must be an image DC; others draw nothing and answer false.
  bool BitBlt(int x, int y, int width, int height, const CDC* src, int xSrc, int ySrc, DWORD rop);
  bool StretchBlt(int x, int y, int width, int height, const CDC* src, int xSrc, int ySrc, int srcWidth,
                  int srcHeight, DWORD rop);
  // Nearest neighbour; a negative size runs back from the start pixel and
  // mirrors. Source coordinates count from the bitmap's top row.
  int StretchDIBits(int x, int y, int width, int height, int xSrc, int ySrc, int srcWidth, int srcHeight,
                    const CDib& dib, DWORD rop);
  bool TransparentBlt(int x, int y, int width, int height, const CDC* src, int xSrc, int ySrc, int srcWidth,
                      int srcHeight, COLORREF transparent);
  bool AlphaBlend(int x, int y, int width, int height, const CDC* src, int xSrc, int ySrc, int srcWidth,
                  int srcHeight, BLENDFUNCTION blend);
  bool GradientFill(const TRIVERTEX* vertices, int nVertices, const GRADIENT_RECT* rects, int nRects, UINT mode);
  bool GradientFill(const TRIVERTEX* vertices, int nVertices, const GRADIENT_TRIANGLE* triangles, int nTriangles);

  // ---- recording ----
  // Every later call is appended to log (null stops logging). The log belongs
  // to the caller.
  void SetRecorder(std::vector<CDCCall>* log);

  // For the platform's own back ends.
  CDCSurface* Surface() const { return m_surface.get(); }

 protected:
  explicit CDC(std::unique_ptr<CDCSurface> surface);

 private:
  void Log(const char* name, std::initializer_list<int> args, std::string_view text = {}) const;
  bool Logging() const { return m_log != nullptr; }
  void LogPoints(const char* name, const CPoint* points, int count) const;
  bool StrokeAndFillPathImpl(bool fill, bool stroke);
  // Arc, Pie and Chord share their logging and their conversion to device space.
  bool ArcCall(const char* name, int kind, CRect rc, CPoint p1, CPoint p2);
  friend struct CDCAccess;

  std::unique_ptr<CDCSurface> m_surface;
  std::unique_ptr<CDCState> m_state;
  std::vector<std::unique_ptr<CDCState>> m_saved;
  // The open or closed path, in device coordinates.
  std::vector<CPoint> m_pathPoints;
  std::vector<BYTE> m_pathTypes;
  int m_pathState = 0;  // 0 none, 1 open, 2 closed
  mutable std::vector<CDCCall>* m_log = nullptr;
};

// A DC that only logs its calls; it has the resolution it is given and no
// pixels (GetPixel answers kNoColor).
class CRecordingDC : public CDC {
 public:
  explicit CRecordingDC(int dpi = 96, bool printer = false, CSize sizePx = CSize(794, 1123));
  const std::vector<CDCCall>& Calls() const { return m_calls; }
  // The calls as "Name(args)" lines.
  std::vector<std::string> Lines() const;
  void Clear() { m_calls.clear(); }

 private:
  std::vector<CDCCall> m_calls;
};
