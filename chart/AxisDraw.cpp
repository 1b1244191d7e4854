// The axis's drawing: plot area, labels, bars and their values, in pixels
// with the device origin at the axis's top-left corner.

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "chart/Axis.h"
#include "graphics/ShapeSupport.h"
#include "model/ViewServices.h"
#include "platform/DC.h"
#include "platform/LogFont.h"

namespace {
// The tick length of both axes, in 0.1 mm.
constexpr int kTick = 20;
// The depth of the 3-D walls, in percent of a bar width.
constexpr int kDepthXPercent = 80;
constexpr int kDepthYPercent = 60;
}  // namespace

// Decides between Draw3DPlot and DrawFlatPlot. Flat columns, lines and scatter points get the flat
// plot, and so does a type code outside the enum.
bool CAxis::IsThreeD() const {
  return m_nChartType == kChart3DColumn || m_nChartType == kChartCylinder || m_nChartType == kChartPyramid ||
         m_nChartType == kChartCone;
}

// Moves the viewport origin first, because the helpers and the bars' own rectangles count from the
// axis's corner. The plot area comes before labels and bars, since its filled walls would cover
// them. The origin is put back before the base class draws.
void CAxis::Draw(CViewServices* view, CDC* dc) {
  if (view == nullptr || dc == nullptr || IsLeftOutOfPrint(*this, view, dc)) return;
  const CRect px = view->RectToPixels(m_rect);
  const CPoint oldOrg = dc->OffsetViewportOrg(px.left, px.top);
  const int lm = view->ScaleToPixels(m_nLeftMargin);
  const int ph = view->ScaleToPixels(m_nPlotHeight);
  const CRect plot = view->RectToPixels(CRect(m_nLeftMargin, 0, m_rect.Width(), m_nPlotHeight));
  const int n = IntervalCount();
  // Whole pixels per interval, the remainder being dropped: 200 px in 3 intervals gives rows of 66
  // px. Without a scale it is 0, and the value labels are then skipped, as they would all fall on
  // one spot.
  const int rowHeight = n > 0 ? plot.Height() / n : 0;
  DrawPlotArea(view, dc);
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  // The label helpers select their own fonts and leave them selected, so the font is saved once
  // here and restored after the last of them.
  const CFont oldFont = dc->GetCurrentFont();
  if (n > 0) DrawValueLabels(view, *dc, lm, ph, rowHeight);
  DrawBars(view, *dc);
  DrawCategoryLabels(view, *dc, lm, ph, plot.Width());
  dc->SelectObject(oldFont);
  dc->SetBkMode(oldMode);
  dc->SetViewportOrg(oldOrg);
  CBasicObj::Draw(view, dc);
}

void CAxis::DrawValueLabels(CViewServices* view, CDC& dc, int lm, int ph, int rowHeight) {
  dc.SelectObject(CreateLabelFont(view, ValueLabelHeight(), m_strValueFace, m_nValueAngle));
  const int tick = view->ScaleToPixels(kTick);
  int i = 0;
  for (const std::string& label : SplitAxisLabels(m_strValueLabels)) {
    const CSize size = dc.GetTextExtent(label);
    const int x = lm - tick - size.cx;
    // Labels run from the minimum upwards, each centred on its grid height. With ph 200, rows of
    // 50 and text 12 high, label 2 starts at 200 - 6 - 100 = 94 and so is centred on 100.
    const int y = ph - size.cy / 2 - i * rowHeight;
    const CRect clip(x, y, lm - tick, y + size.cy);
    dc.ExtTextOut(x, y, ETO_CLIPPED, &clip, label);
    ++i;
  }
}

void CAxis::DrawBars(CViewServices* view, CDC& dc) {
  if (m_series.empty()) return;
  dc.SelectObject(CreateLabelFont(view, ValueTextHeight(), m_strValueTextFace, 0));
  // Bars beyond the first series' count have no category to stand in.
  const size_t categories = m_series.front().size();
  for (const Series& series : m_series) {
    const size_t count = std::min(categories, series.size());
    for (size_t j = 0; j < count; ++j) series[j]->Draw(view, &dc);
    // Only line charts join their points. The test for no bars also keeps series.front() below
    // from reading an empty series.
    if (m_nChartType != kChartLine || count == 0) continue;
    const CPen oldPen = dc.SelectObject(CPen(PS_SOLID, 1, series.front()->GetFillColor()));
    for (size_t j = 0; j < count; ++j) {
      const CRect bar = view->RectToPixels(series[j]->GetRect());
      // The line runs through the top middle of each bar rectangle, the same point on which
      // DrawMarker centres the marker.
      const CPoint top((bar.left + bar.right) / 2, bar.top);
      if (j == 0)
        dc.MoveTo(top);
      else
        dc.LineTo(top);
    }
    dc.SelectObject(oldPen);
  }
  // The values need a pass of their own after all bars and lines, or a later series would paint
  // over the numbers of an earlier one. They use the font selected at the top of this method.
  for (const Series& series : m_series) {
    const size_t count = std::min(categories, series.size());
    for (size_t j = 0; j < count; ++j) series[j]->DrawDataMark(view, &dc);
  }
}

void CAxis::DrawCategoryLabels(CViewServices* view, CDC& dc, int lm, int ph, int plotWidthPx) {
  // An empty last series would make the slot division below divide by zero.
  if (m_series.empty() || m_series.back().empty()) return;
  dc.SelectObject(CreateLabelFont(view, CategoryLabelHeight(), m_strCategoryFace, m_nCategoryAngle));
  const int tick = view->ScaleToPixels(kTick);
  const int slot = plotWidthPx / int(m_series.back().size());
  // The angle is in tenths of a degree, hence 1800. At -200 the cosine of 20 degrees is about
  // 0.94, so a label 100 px wide is centred as if it were 93 px wide.
  const double turn = std::cos(std::abs(m_nCategoryAngle) * std::numbers::pi / 1800);
  int written = 0;
  for (const std::string& label : SplitAxisLabels(m_strCategoryLabels)) {
    const int w = int(std::trunc(turn * dc.GetTextExtent(label).cx));
    dc.TextOut(slot / 2 + written * slot + lm - w / 2, ph + tick, label);
    ++written;
  }
  // The short marks stand between neighbouring labels and follow the labels written, not the bars:
  // three labels give two marks, at one and at two slots from the left margin.
  for (int k = 1; k < written; ++k) {
    dc.MoveTo(k * slot + lm, ph - 1);
    dc.LineTo(k * slot + lm, ph - tick / 2);
  }
}

void CAxis::DrawPlotArea(CViewServices* view, CDC* dc) {
  // Both plot methods call m_series.front() unchecked and rely on this test.
  if (m_series.empty() || view == nullptr || dc == nullptr) return;
  const int n = IntervalCount();
  if (IsThreeD())
    Draw3DPlot(view, *dc, n);
  else
    DrawFlatPlot(view, *dc, n);
}

void CAxis::DrawFlatPlot(CViewServices* view, CDC& dc, int n) {
  const int lm = view->ScaleToPixels(m_nLeftMargin);
  const int ph = view->ScaleToPixels(m_nPlotHeight);
  const int right = view->ScaleToPixels(m_rect.Width());
  const CBrush oldBrush = dc.SelectObject(CBrush(m_crWall));
  dc.Rectangle(lm, 0, right, ph);
  dc.SelectObject(oldBrush);
  // The grid modes are bits, so kGridBoth passes this test and the vertical one below. The lines
  // start at 1 and stop before n because the rectangle already outlines the edges: 200 px in 4
  // intervals gives lines at 50, 100 and 150.
  if ((m_nGridMode & kGridHorizontal) != 0 && n > 0) {
    const int row = ph / n;
    for (int i = 1; i < n; ++i) {
      dc.MoveTo(lm, i * row);
      dc.LineTo(right, i * row);
    }
  }
  const int categories = int(m_series.front().size());
  if ((m_nGridMode & kGridVertical) != 0 && categories > 1) {
    const int slot = (right - lm) / categories;
    for (int k = 1; k < categories; ++k) {
      dc.MoveTo(lm + k * slot, 0);
      dc.LineTo(lm + k * slot, ph - 1);
    }
  }
}

// Draws back wall, side wall, floor, grid and front edges in that order, so that the lines lie on
// top of the fills. The back wall is shifted right by dx and up by dy, so the drawing reaches past
// the axis's own rectangle at the top and right.
void CAxis::Draw3DPlot(CViewServices* view, CDC& dc, int n) {
  const int categories = int(m_series.front().size());
  const int width = m_rect.Width();
  // The same bar width as in RecalcLayout, so the depth follows the bars. A width of 1000 with
  // margin 100, 5 categories and 1 series gives 180 / 3 = 60, and from it a depth of 48 by 36.
  // Without categories the depth is 0.
  const int bw = categories > 0 ? (width - m_nLeftMargin) / categories / (int(m_series.size()) + 2) : 0;
  const int dxDoc = bw * kDepthXPercent / 100, dyDoc = bw * kDepthYPercent / 100;
  auto P = [view](int v) { return view->ScaleToPixels(v); };
  const int lm = P(m_nLeftMargin), ph = P(m_nPlotHeight), right = P(width);
  const int dx = P(dxDoc), dy = P(dyDoc);
  const CPen oldPen = dc.SelectObject(CPen(PS_SOLID, 1, PrintColor(view, &dc, m_crAxis)));
  const CBrush oldBrush = dc.SelectObject(CBrush(m_crWall));
  dc.Rectangle(lm + dx + 1, -dy, right + dx, ph - dy);
  {
    // The side wall is filled without an outline; its front and top edges are drawn at the end.
    const CPen framePen = dc.SelectObject(CPen(PS_NULL, 0, 0));
    const std::array<CPoint, 4> wall{CPoint(lm, 0), CPoint(lm, ph), CPoint(lm + dx + 1, ph - dy),
                                     CPoint(lm + dx + 1, -dy)};
    dc.Polygon(wall.data(), int(wall.size()));
    dc.SelectObject(framePen);
  }
  dc.SelectObject(CBrush(m_crFloor));
  const std::array<CPoint, 4> floor{CPoint(lm, ph), CPoint(right, ph), CPoint(right + dx, ph - dy),
                                    CPoint(lm + dx, ph - dy)};
  dc.Polygon(floor.data(), int(floor.size()));
  if ((m_nGridMode & kGridHorizontal) != 0 && n > 1) {
    const int row = m_nPlotHeight / n;
    // Works in document units and converts each line by itself, so rounding does not add up. A
    // height of 800 with 4 intervals gives lines at 600, 400 and 200. The test of row ends the
    // loop when there are more intervals than units of height, as h would then never shrink.
    for (int h = (n - 1) * row; h >= row && row > 0; h -= row) {
      dc.MoveTo(lm, P(m_nPlotHeight - h));
      dc.LineTo(lm + dx, P(m_nPlotHeight - dyDoc - h));
      dc.LineTo(right + dx, P(m_nPlotHeight - dyDoc - h));
    }
  }
  if ((m_nGridMode & kGridVertical) != 0 && categories > 1) {
    const int slot = (right - lm) / categories;
    for (int k = 1; k < categories; ++k) {
      // Each category line runs back across the floor and then up the back wall.
      dc.MoveTo(lm + k * slot, ph - 1);
      dc.LineTo(lm + k * slot + dx, ph - dy - 1);
      dc.LineTo(lm + k * slot + dx, -dy - 1);
    }
  }
  dc.MoveTo(lm + dx + 1, -dy);
  dc.LineTo(lm, 0);
  dc.LineTo(lm, ph);
  dc.LineTo(right, ph);
  dc.SelectObject(oldBrush);
  dc.SelectObject(oldPen);
}
