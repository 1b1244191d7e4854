#pragma once
// Private to the device context's own files: the helpers that need the
// surface's types and the DC's private members.

#include <cmath>
#include <vector>

#include "platform/DC.h"
#include "platform/DCSurface_p.h"

struct CFontMeasures;

// Private helpers of CDC that need the surface's types.
struct CDCAccess {
  static CDCState& St(CDC& dc) { return *dc.m_state; }
  static bool InPath(const CDC& dc) { return dc.m_pathState == 1; }

  static void PathAdd(CDC& dc, const std::vector<CPoint>& pts, const std::vector<BYTE>& types) {
    dc.m_pathPoints.insert(dc.m_pathPoints.end(), pts.begin(), pts.end());
    dc.m_pathTypes.insert(dc.m_pathTypes.end(), types.begin(), types.end());
  }

  static void PathAddPolygons(CDC& dc, const std::vector<CPolygonF>& polys, bool close) {
    for (const CPolygonF& poly : polys) {
      std::vector<CPoint> pts;
      std::vector<BYTE> types;
      for (size_t i = 0; i < poly.size(); ++i) {
        pts.push_back(CPoint(int(std::lround(poly[i].x)), int(std::lround(poly[i].y))));
        types.push_back(i == 0 ? PT_MOVETO : PT_LINETO);
      }
      if (close && !types.empty()) types.back() |= PT_CLOSEFIGURE;
      PathAdd(dc, pts, types);
    }
  }

  // Fill first (the interior), then the outline over it, as GDI draws.
  static void Figure(CDC& dc, const std::vector<CPolygonF>& fill, const std::vector<CStroke>& outline) {
    CDCState& st = St(dc);
    bool doFill = !fill.empty() && !st.brush.IsNull(), doStroke = !outline.empty() && !st.pen.IsNull();
    if (doFill && doStroke) dc.m_surface->FillAndStroke(fill, st.polyFillMode == WINDING, st.brush, outline, st);
    else if (doFill) dc.m_surface->Fill(fill, st.polyFillMode == WINDING, st.brush, st);
    else if (doStroke) dc.m_surface->Stroke(outline, st);
  }

  // The device pixels drawing can reach: the surface's, within the clip.
  static CRect Reach(const CDC& dc) {
    CRect reach = dc.m_surface->Bounds();
    if (dc.m_state->hasClip) {
      CRect clip;
      dc.m_state->clip.GetRgnBox(clip);
      reach.IntersectRect(reach, clip);
    }
    return reach;
  }
  // Whether a figure within this device box, outlined with the current pen,
  // reaches no pixel: then it is not flattened at all.
  static bool MissesReach(const CDC& dc, const CRect& reach, CRect figure) {
    figure.NormalizeRect();
    const int grow = (dc.m_state->pen.IsNull() ? 0 : dc.m_state->pen.Width() / 2) + 2;
    figure.InflateRect(grow, grow);
    CRect meet;
    return !meet.IntersectRect(figure, reach);
  }
  // The radius whose steps a curve takes at most: that of a curve round the
  // whole reach, so that the points drawn stay within a pixel of the curve.
  static double StepRadius(const CRect& reach) { return std::hypot(double(reach.Width()), double(reach.Height())) + 1; }

  // The frame that box figures draw: with a null pen GDI fills one pixel less
  // to the right and below; an inside-frame pen shrinks the figure so that the
  // pen stays within the box.
  struct Box {
    double fl, ft, fr, fb;  // fill, in centre-sampling space
    double ol, ot, orr, ob;  // outline, in pixel-index space
    bool outline;
  };
  static Box MakeBox(const CDCState& st, CRect rc) {
    rc.NormalizeRect();
    Box b{};
    if (st.pen.IsNull()) {
      b = {double(rc.left), double(rc.top), rc.right - 1.0, rc.bottom - 1.0, 0, 0, 0, 0, false};
      return b;
    }
    double d = 0;
    if (st.pen.IsInsideFrame() && st.pen.Width() > 1) d = st.pen.Width() / 2.0 - 0.5;
    b.fl = rc.left + d;
    b.ft = rc.top + d;
    b.fr = rc.right - d;
    b.fb = rc.bottom - d;
    b.ol = rc.left + d;
    b.ot = rc.top + d;
    b.orr = rc.right - 1 - d;
    b.ob = rc.bottom - 1 - d;
    b.outline = true;
    return b;
  }

  static void Text(CDC& dc, int x, int y, UINT options, const CRect* rc, const char* text, int nByte,
                   const int* dx);
  static void TextW(CDC& dc, int x, int y, UINT options, const CRect* rc, const char16_t* text, int nUnit,
                    const int* dx);
  // Aligns characters placed along the pen (positions from 0, pen the total
  // advance) at the reference point and draws them or adds them to the path.
  static void PlaceAndDraw(CDC& dc, CTextDraw& t, const CFontMeasures& m, double pen, int x, int y,
                           UINT options, const CRect* rc);
  static CPixelView SourcePixels(const CDC* src) { return src ? src->m_surface->Pixels() : CPixelView{}; }
};

