// The button's shape, face and 3-D edge.

#include <array>

#include "graphics/Button.h"
#include "model/ViewServices.h"
#include "platform/DC.h"

namespace {
// The system's 3-D colours of a raised button.
constexpr COLORREF k3DLight = RGB(212, 208, 200);
constexpr COLORREF kButtonHighlight = RGB(255, 255, 255);
constexpr COLORREF k3DDarkShadow = RGB(64, 64, 64);
constexpr COLORREF kButtonShadow = RGB(128, 128, 128);

CRgn Polygon(std::initializer_list<CPoint> points) {
  const std::vector<CPoint> corners(points);
  // None of the outlines passed in crosses itself, so the fill mode does not affect the result.
  return CRgn::FromPolygon(corners.data(), int(corners.size()), ALTERNATE);
}

// The region less itself moved by (n, n): a band along one side pair.
CRgn Band(const CRgn& region, int offset) {
  // A positive offset leaves the top and left sides, a negative one the bottom and right: for a
  // 100 x 40 rectangle, 1 keeps row 0 and column 0, and -1 keeps row 39 and column 99.
  CRgn moved = region;
  moved.OffsetRgn(offset, offset);
  CRgn band;
  band.CombineRgn(region, moved, RGN_DIFF);
  return band;
}
}  // namespace

CRgn TButton::GetRegion(CViewServices* view) const {
  if (view == nullptr) return {};
  const int w = view->ScaleToPixels(m_rect.Width());
  const int h = view->ScaleToPixels(m_rect.Height());
  switch (m_nShape) {
    case kShapeEllipse: return CRgn::FromEllipse(CRect(0, 0, w, h));
    case kShapeDiamond: return Polygon({{0, h / 2}, {w / 2, h}, {w, h / 2}, {w / 2, 0}});
    case kShapeTriangleUp: return Polygon({{w / 2, 0}, {0, h}, {w, h}});
    case kShapeTriangleLeft: return Polygon({{0, h / 2}, {w, h}, {w, 0}});
    case kShapeTriangleDown: return Polygon({{0, 0}, {w / 2, h}, {w, 0}});
    case kShapeTriangleRight: return Polygon({{0, 0}, {0, h}, {w, h / 2}});
    case kShapeRoundRect:
      return CRgn::FromRoundRect(CRect(0, 0, w, h), view->ScaleToPixels(m_nCornerWidth),
                                 view->ScaleToPixels(m_nCornerHeight));
    default: return CRgn::FromRect(CRect(0, 0, w, h));
  }
}

void TButton::Draw(CViewServices* view, CDC* dc) {
  if (view == nullptr || dc == nullptr) return;
  if ((view->IsPrinting() || dc->IsPrinting()) && IsNoPrint()) return;
  // Regions are device coordinates: the shape placed where the button lies.
  CPoint topLeft = view->RectToPixels(m_rect).TopLeft();
  dc->LPtoDP(&topLeft);
  CRgn placed = GetRegion(view);
  placed.OffsetRgn(topLeft.x, topLeft.y);

  // RGN_AND narrows the clip already set instead of replacing it, and the restore lifts the
  // shape's clip again before the edge and the caption are drawn.
  dc->SaveDC();
  dc->SelectClipRgn(&placed, RGN_AND);
  FillRectangle(view, *dc);
  dc->RestoreDC(-1);

  // The edge bands lie inside the shape, so the face has to be filled first or it would cover
  // them.
  DrawButtonEdge(*dc, placed, m_bPressed != 0, 1);
  CTextObj::Draw(view, dc);
}

void TButton::DrawButtonEdge(CDC& dc, const CRgn& region, bool pressed, int depth) {
  COLORREF light = k3DLight;
  COLORREF highlight = kButtonHighlight;
  COLORREF dark = k3DDarkShadow;
  COLORREF shadow = kButtonShadow;
  // Exchanging the pairs turns the light around: at depth 1 the top and left become RGB(64, 64,
  // 64) and the bottom and right white.
  if (pressed) {
    std::swap(light, shadow);
    std::swap(highlight, dark);
  }
  // The two-pixel bands go first; the one-pixel bands below then cover their outer half. Raised,
  // the top left ends as 212, 208, 200 outside and white inside, the bottom right as 64 outside
  // and 128 inside.
  if (depth == 2) {
    dc.FillRgn(Band(region, 2), CBrush(highlight));
    dc.FillRgn(Band(region, -2), CBrush(shadow));
    highlight = light;
  }
  dc.FillRgn(Band(region, 1), CBrush(highlight));
  // Drawn last, this band wins where both meet, as at a rectangle's top-right pixel.
  dc.FillRgn(Band(region, -1), CBrush(dark));
}
