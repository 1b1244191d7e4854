/*
 * Draws multi-stroke frames as a series of passes, working outward from the given rectangle.
 * DrawFrame picks stroke widths and spacing by style and limits the clip region, DrawSides places
 * one stroke on each flagged side, and DrawLine draws it with a pen built from the members. A
 * style without a case in the switch draws nothing.
 */
#include "model/BorderPainter.h"

#include "base/LineStyles.h"
#include "model/ViewServices.h"
#include "platform/DC.h"
#include "platform/Region.h"

void CBorderPainter::DrawFrame(int left, int top, int right, int bottom, int leftSide, int topSide, int rightSide,
                               int bottomSide, CViewServices* view) {
  if (m_pDC == nullptr) return;
  CDC& dc = *m_pDC;
  CRect r(left, top + 1, right, bottom);
  const int style = m_nStyle;
  // DrawLine builds its pen from m_nStyle, so the frame style gives way to a solid pen during the
  // passes and is put back at the end.
  m_nStyle = PS_SOLID;
  const int w = m_nLineWidth;
  const int t = m_nThickWidth;

  // How far the strokes reach outside the rectangle. For kBorderDouble with w = 2, the second
  // stroke starts 6 out and is 2 wide, which gives 8, or 4 * w.
  int extent = w;
  switch (style) {
    case kBorderDouble: extent = 4 * w; break;
    case kBorderDoubleThick: extent = 3 * t; break;
    case kBorderThickThin:
    case kBorderThinThick: extent = w + 2 * t; break;
    case kBorderTriple: extent = 3 * t + 2 * w; break;
    default: break;
  }

  CRect box;
  const bool boxKnown = dc.GetClipBox(&box) != ERROR;
  const bool clip = view == nullptr || !view->IsPrinting();
  // The clip region in force before is put back afterwards, so a painter
  // called inside a clipped paint never widens what may be drawn.
  CRgn previous;
  const bool hadClip = dc.GetClipRgn(previous);
  if (clip) {
    CRect area = r;
    const CPoint org = dc.GetViewportOrg();
    area.OffsetRect(org.x, org.y);
    // Only flagged sides grow. The rectangle is later inflated on all four sides, so outer strokes
    // would otherwise run on past a side that has no border.
    area.InflateRect(leftSide ? extent : 0, topSide ? extent : 0, rightSide ? extent : 0, bottomSide ? extent : 0);
    const CRgn region = CRgn::FromRect(area);
    dc.SelectClipRgn(&region);
  }

  // Captures r by reference, so each InflateRect between passes moves the next stroke outward.
  auto pass = [&](int width, int shift) {
    DrawSides(r.left, r.top, r.right, r.bottom, leftSide, topSide, rightSide, bottomSide, width, shift);
  };
  switch (style) {
    case kBorderDouble:
      pass(w, 0);
      r.InflateRect(3 * w, 3 * w);
      pass(w, 0);
      break;
    case kBorderDoubleThick:
      pass(t, 0);
      r.InflateRect(2 * t, 2 * t);
      pass(t, 0);
      break;
    case kBorderThickThin:
      pass(w, 1);
      r.InflateRect(3 * w, 3 * w);
      pass(t, 0);
      break;
    case kBorderThinThick:
      pass(t, 0);
      r.InflateRect(3 * w, 3 * w);
      pass(w, 1);
      break;
    case kBorderTriple:
      pass(w, 0);
      r.InflateRect(3 * w, 3 * w);
      pass(t, 0);
      r.InflateRect(3 * w, 2 * w);
      pass(w, 0);
      break;
    default: break;
  }

  m_nStyle = style;
  if (clip && boxKnown) dc.SelectClipRgn(hadClip ? &previous : nullptr);
}

void CBorderPainter::DrawSides(int l, int t, int r, int b, int leftSide, int topSide, int rightSide, int bottomSide,
                               int width, int s) {
  // Half the width moves a stroke's centre out so that its inner edge lies on the rectangle: with
  // width 4 and l = 10, the left stroke is centred on 8 and covers 6 to 10.
  const int h = width / 2;
  if (leftSide) DrawLine(l - h - s, topSide ? t - h - s : t + h - s, l - h - s, bottomSide ? b + h : b - h - s, width);
  if (topSide) DrawLine(rightSide ? r + h : r - h, t - h - s, leftSide ? l - h - s : l + h, t - h - s, width);
  if (rightSide) DrawLine(r + h, bottomSide ? b + h : b - h, r + h, topSide ? t - h - s : t + h, width);
  if (bottomSide) DrawLine(leftSide ? l - h - s : l + h - s, b + h, rightSide ? r + h : r - h - s, b + h, width);
}

void CBorderPainter::DrawLine(int x1, int y1, int x2, int y2, int width) {
  if (m_pDC == nullptr) return;
  const CPen old = m_pDC->SelectObject(CPen(m_nStyle, width, m_crColor));
  m_pDC->MoveTo(x1, y1);
  m_pDC->LineTo(x2, y2);
  m_pDC->SelectObject(old);
}
