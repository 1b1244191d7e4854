// The axis's layout: its value scale, its label texts and margins, and where
// every bar stands.

#include <algorithm>
#include <cmath>

#include "base/NumberText.h"
#include "chart/Axis.h"
#include "model/ViewServices.h"
#include "platform/DC.h"
#include "platform/LogFont.h"

namespace {

// The space between the labels and the plot, in 0.1 mm.
constexpr int kLabelGap = 20;
// The category labels turn by this much (0.1 degree) when they do not fit.
constexpr int kTurnedLabelAngle = -200;
// The narrowest axis width that category labels are fitted to.
constexpr int kMinLabelFitWidth = 700;
// More intervals than any rounded scale has: a stored scale with more is
// left without grid and labels.
constexpr int kMaxIntervals = 1000;
// Label heights follow the axis while it is at most this high or wide.
constexpr int kValueLabelFullHeight = 350;
constexpr int kCategoryLabelFullWidth = 700;
constexpr int kLabelFontOrientation = 500;

// Pixels of a client device context as 0.1 mm at zoom 100.
int PixelsToDocAt100(const CViewServices& view, int px) { return MulDiv(px, 254, view.GetResolution()); }

int ScaledHeight(int size, int extent, int fullExtent, int divisor) {
  return extent <= fullExtent ? extent * (size + 5) / divisor : (size + 5) / 10;
}

}  // namespace

std::vector<std::string> SplitAxisLabels(const std::string& labels) {
  std::vector<std::string> items;
  size_t start = 0;
  for (size_t i = 0; i < labels.size(); ++i) {
    if (labels[i] != CAxis::kListSeparator) continue;
    items.push_back(labels.substr(start, i - start));
    start = i + 1;
  }
  if (start < labels.size()) items.push_back(labels.substr(start));
  return items;
}

int CAxis::IntervalCount() const {
  if (!(m_dStep > 0) || !(m_dMaximum > m_dMinimum)) return 0;
  const double intervals = std::trunc((m_dMaximum - m_dMinimum) / m_dStep);
  if (!std::isfinite(intervals) || intervals > kMaxIntervals) return 0;
  int n = int(intervals);
  if (n * m_dStep + m_dMinimum < m_dMaximum) ++n;
  return n;
}

int CAxis::ValueLabelHeight() const {
  return ScaledHeight(m_nValueLabelSize, m_rect.Height(), kValueLabelFullHeight, 3500);
}

int CAxis::CategoryLabelHeight() const {
  return ScaledHeight(m_nCategoryLabelSize, m_rect.Width(), kCategoryLabelFullWidth, 7000);
}

int CAxis::ValueTextHeight() const {
  return ScaledHeight(m_nValueTextSize, m_rect.Width(), kCategoryLabelFullWidth, 7000);
}

CFont CAxis::CreateLabelFont(CViewServices* view, int heightDoc, const std::string& face, int escapement) const {
  const int px = view != nullptr ? view->ScaleToPixels(heightDoc) : heightDoc;
  size_t first = face.starts_with('@') ? 1 : 0;
  const unsigned char c = first < face.size() ? static_cast<unsigned char>(face[first]) : 0;
  const BYTE charset = c <= ' ' || c >= 0x80 ? GB2312_CHARSET : DEFAULT_CHARSET;
  return CFont::Create(-px, px * 100 / 200, escapement, kLabelFontOrientation, FW_NORMAL, 0, 0, 0, charset, face);
}

void CAxis::RecalcLayout(CViewServices* view) {
  if (m_series.empty()) return;
  m_nLeftMargin = 0;
  m_nPlotHeight = 0;
  double hi = 0, lo = 0;
  FindValueRange(hi, lo);
  CalcAxisScale(hi, lo, m_dStep);
  m_dMaximum = hi;
  m_dMinimum = lo;
  const int n = IntervalCount();

  // The labels are measured in the client context's own font, as the
  // layout has always been fitted to it.
  std::unique_ptr<CDC> dc = view != nullptr ? view->GetClientDC() : nullptr;
  auto measure = [&](const std::string& text) { return dc ? dc->GetTextExtent(text) : CSize(0, 0); };
  m_strValueLabels.clear();
  int labelWidth = 0, labelHeight = 0, categoryWidth = 0;
  for (int i = 0; i <= n; ++i) {
    const std::string text = FormatDecimal(m_dMinimum + i * m_dStep, -1);
    m_strValueLabels += text;
    m_strValueLabels += kListSeparator;
    labelWidth = std::max<int>(labelWidth, measure(text).cx);
  }
  for (const std::string& label : SplitAxisLabels(m_strCategoryLabels)) {
    const CSize size = measure(label);
    labelHeight = std::max<int>(labelHeight, size.cy);
    categoryWidth = std::max<int>(categoryWidth, size.cx);
  }
  if (view != nullptr) {
    labelWidth = PixelsToDocAt100(*view, labelWidth);
    labelHeight = PixelsToDocAt100(*view, labelHeight);
    categoryWidth = PixelsToDocAt100(*view, categoryWidth);
  }
  m_nLeftMargin = labelWidth + kLabelGap;
  m_nPlotHeight = m_rect.Height() - labelHeight - kLabelGap;

  const int width = m_rect.Width();
  const size_t categories = m_series.front().size();
  const int seriesCount = int(m_series.size());
  if (categories > 0) {
    const int slot = (width - m_nLeftMargin) / int(categories);
    const int barWidth = slot / (seriesCount + 2);
    const double span = m_dMaximum - m_dMinimum;
    const int ph = m_nPlotHeight;
    const int bottom = m_dMinimum >= 0 ? ph - 1 : ph - int(std::trunc(-m_dMinimum * ph / span));
    const bool points = m_nChartType == kChartLine || m_nChartType == kChartScatter;
    for (int s = 0; s < seriesCount; ++s) {
      const Series& series = m_series[size_t(s)];
      // Only as many bars as the first series has find a category.
      for (size_t j = 0; j < std::min(categories, series.size()); ++j) {
        CDataRectangle& bar = *series[j];
        const int x = int(j) * slot;
        bar.SetBarShape(m_nChartType);
        const int top = ph - int(std::trunc((bar.GetNumber() - m_dMinimum) * ph / span));
        const int left = points ? x + m_nLeftMargin + barWidth : m_nLeftMargin + (s + 1) * barWidth + x;
        const int right = points ? x + m_nLeftMargin - barWidth + slot : left + barWidth;
        bar.SetRectDirect(left, top, right, bottom);
      }
    }
  }
  const size_t lastCount = m_series.back().size();
  m_nCategoryAngle = 0;
  if (lastCount > 0 && (std::max(width, kMinLabelFitWidth) - m_nLeftMargin) / int(lastCount) < categoryWidth)
    m_nCategoryAngle = kTurnedLabelAngle;
}
