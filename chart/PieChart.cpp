/*
 * Draws a pie from its slices' values and keeps the slices through storing, copying and
 * recalculation. Draw sums the usable values, then walks the slices in order with a running angle:
 * SliceTenths turns a value into tenths of a degree, and PiePolarPoint turns angles into the
 * points for edges and labels. Recalc offers the changed cell to the slices and repaints when one
 * took it. The pie owns its slices and sets itself as their parent when loading, copying or adding
 * them.
 */
#include "chart/PieChart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "base/NumberText.h"
#include "chart/CellSource.h"
#include "chart/ChartColors.h"
#include "chart/ChartTexts.h"
#include "graphics/ShapeSupport.h"
#include "model/CellRef.h"
#include "model/ModelTexts.h"
#include "platform/Archive.h"
#include "platform/DC.h"
#include "platform/LogFont.h"
#include "table/TableCell.h"

IMPLEMENT_SERIAL(CPieChart, CBasicObj, CPieChart::kSchema)

namespace {

constexpr int kFullTurn = 3600;
constexpr int kLastAngle = kFullTurn - 1;
// Tenths of a degree in one percent of a turn.
constexpr double kTenthsPerPercent = 36.0;
// Label fonts grow with the pie up to this width (0.1 mm), then stay.
constexpr int kLabelFontFullWidth = 300;
constexpr int kLabelFontMaxHeight = 37;
constexpr int kLabelFontScale = 375;
constexpr int kLabelFontDivisor = 3000;
constexpr int kLabelFontOrientation = 500;

// The share of a slice, in tenths of a degree; none for a value that cannot
// take room.
int SliceTenths(double value, double total) {
  if (!(value > 0) || !std::isfinite(value) || !(total > 0)) return 0;
  // Truncating keeps the slices from adding up to more than a full turn: seven equal values get
  // 514 each, 3598 in all.
  return int(std::trunc(value * kFullTurn / total));
}

}  // namespace

CPoint PiePolarPoint(int left, int top, int right, int bottom, int angle, int offset) {
  // Brings the angle into 0 to 3599 from either side: -900 becomes 3599 - 4499 % 3600 = 2700, and
  // 3700 becomes 100.
  if (angle < 0)
    angle = kLastAngle - (kLastAngle - angle) % kFullTurn;
  else if (angle > kLastAngle)
    angle %= kFullTurn;
  // Only the height sets the radius, which fits the square box that OnSizeChanged keeps. In a 200
  // by 200 box at the origin, angle 0 gives (100, 0); an offset of 48 adds 32 and gives (100,
  // -32).
  double r = (bottom - top) * 0.5;
  if (offset != 0) r += std::trunc(2.0 * offset / 3);
  const double t = angle * std::numbers::pi / 1800;
  return CPoint(int(std::trunc(r * std::sin(t) + (left + right) * 0.5)),
                int(std::trunc((top + bottom) * 0.5 - r * std::cos(t))));
}

CPieChart::CPieChart() = default;

CPieChart::CPieChart(CVexelData*, const CRect& rect, CBasicObj* parent)
    : CBasicObj(rect, parent), m_nLabelMode(kValueAndPercent) {}

CPieChart::~CPieChart() = default;

void CPieChart::DeleteSlices() { m_slices.clear(); }

void CPieChart::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    CBasicObj::Serialize(ar);
    // The start angle is stored twice; readers keep the second.
    ar << int32_t(m_nStartAngle) << int32_t(m_nStartAngle) << int32_t(m_nLabelMode);
    WriteObjectArray(ar, m_slices);
    WriteWrapBlock(ar);
    return;
  }
  const int schema = ar.GetObjectSchema();
  if (schema != kSchema && schema != kSchemaWithoutWrap)
    throw CArchiveException(CArchiveException::badSchema, "a pie chart of an unknown schema");
  CBasicObj::Serialize(ar);
  int32_t first = 0, start = 0, mode = 0;
  ar >> first >> start >> mode;
  m_nStartAngle = start;
  m_nLabelMode = mode;
  // The slices are read into a local list, rid of nulls and given their parent before they replace
  // the old ones, so the other methods need no null check.
  std::vector<std::unique_ptr<CPieCell>> slices;
  ReadObjectArray(ar, slices);
  std::erase(slices, nullptr);
  for (auto& slice : slices) slice->SetParent(this);
  m_slices = std::move(slices);
  // Records of schema 2000 end after the slices, so there is no wrap block to read.
  if (schema == kSchema) ReadWrapBlock(ar);
}

std::unique_ptr<CBasicObj> CPieChart::Clone() const {
  auto copy = std::make_unique<CPieChart>(nullptr, m_rect, m_pParent);
  copy->CopyFrom(*this);
  return copy;
}

void CPieChart::CopyFrom(const CBasicObj& source) {
  CBasicObj::CopyFrom(source);
  const auto* pie = DynamicDowncast<CPieChart>(&source);
  // A source that is not a pie gives only its base part. Copying a pie onto itself must stop here,
  // since DeleteSlices would destroy the slices to be copied.
  if (pie == nullptr || pie == this) return;
  m_nStartAngle = pie->m_nStartAngle;
  m_nLabelMode = pie->m_nLabelMode;
  DeleteSlices();
  m_slices.reserve(pie->m_slices.size());
  for (const auto& slice : pie->m_slices) {
    auto copy = DynamicDowncast<CPieCell>(slice->Clone());
    copy->SetParent(this);
    m_slices.push_back(std::move(copy));
  }
}

void CPieChart::AddSlice(CViewServices* view, std::string source) {
  auto slice = std::make_unique<CPieCell>(CRect(), this);
  // The index is the slice's position before it is added, so slice i gets the colour that
  // FillLegendBox gives legend entry i.
  slice->SetColor(ChartColor(int(m_slices.size())));
  slice->SetNumber(EvalNumberText(view, source));
  slice->SetSource(std::move(source));
  m_slices.push_back(std::move(slice));
}

CFont CPieChart::CreateLabelFont(CViewServices* view) const {
  const int width = m_rect.Width();
  // Grows with the width up to the cap: 200 gives 200 * 375 / 3000 = 25, and 300 gives 37 after
  // integer division, so the size does not jump at the limit.
  const int height = width <= kLabelFontFullWidth ? width * kLabelFontScale / kLabelFontDivisor
                                                  : kLabelFontMaxHeight;
  const int px = view != nullptr ? view->ScaleToPixels(height) : height;
  return CFont::Create(px, px * 100 / 200, 0, kLabelFontOrientation, FW_NORMAL, 0, 0, 0, GB2312_CHARSET,
                       kSongTypeface);
}

std::string CPieChart::LabelText(const CPieCell& slice, int tenths) const {
  char percent[64];
  switch (m_nLabelMode) {
    case kValue:
      return FormatDecimal(slice.GetNumber(), -1);
    case kPercent:
      std::snprintf(percent, sizeof percent, "%.0f%%", tenths / kTenthsPerPercent);
      return percent;
    case kValueAndPercent:
      std::snprintf(percent, sizeof percent, "(%.0f%%)", tenths / kTenthsPerPercent);
      return FormatDecimal(slice.GetNumber(), -1) + percent;
    default:
      return {};
  }
}

void CPieChart::Draw(CViewServices* view, CDC* dc) {
  if (view == nullptr || dc == nullptr || IsLeftOutOfPrint(*this, view, dc)) return;
  const int saved = dc->SaveDC();
  const CRect px = view->RectToPixels(m_rect);
  // Values that cannot take room are left out of the total as well.
  double total = 0;
  for (const auto& slice : m_slices) {
    const double value = slice->GetNumber();
    if (value > 0 && std::isfinite(value)) total += value;
  }
  // Finite values can still overflow when summed, so the total is tested as well.
  if (total > 0 && std::isfinite(total)) {
    const CBrush oldBrush = dc->SelectObject(CBrush::Stock(BLACK_BRUSH));
    dc->Ellipse(px);
    const CFont oldFont = dc->SelectObject(CreateLabelFont(view));
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    int a = m_nStartAngle;
    CPoint p0 = PiePolarPoint(px.left, px.top, px.right, px.bottom, a);
    for (const auto& slice : m_slices) {
      const int b = SliceTenths(slice->GetNumber(), total);
      a += b;
      const CPoint p1 = PiePolarPoint(px.left, px.top, px.right, px.bottom, a);
      const CPen oldPen = dc->SelectObject(CPen(PS_NULL, 0, 0));
      dc->SelectObject(CBrush(slice->GetColor()));
      // Slices run clockwise, but GDI by default draws a pie counterclockwise, so the end point
      // goes first. With equal points GDI would fill the whole ellipse, which is right only for a
      // full turn; a slice too thin to separate them is not filled.
      if (p1 != p0)
        dc->Pie(px.left, px.top, px.right, px.bottom, p1.x, p1.y, p0.x, p0.y);
      else if (b == kFullTurn)
        dc->Ellipse(px);
      dc->SelectObject(oldPen);
      p0 = p1;
      const std::string label = LabelText(*slice, b);
      if (label.empty()) continue;
      const CSize size = dc->GetTextExtent(label);
      const int offset = std::max<int>(size.cy, 4 * std::max(size.cx, size.cy) / 5);
      // The angle a is already the slice's end, so a - b / 2 is its middle. A label 60 wide and 12
      // high has the offset max(12, 48) = 48 and is centred 32 pixels outside the circle.
      const CPoint at = PiePolarPoint(px.left, px.top, px.right, px.bottom, a - b / 2, offset);
      const COLORREF oldColor = dc->SetTextColor(slice->GetLabelColor());
      dc->TextOut(at.x - size.cx / 2, at.y - size.cy / 2, label);
      dc->SetTextColor(oldColor);
    }
    dc->SetBkMode(oldMode);
    dc->SelectObject(oldFont);
    dc->SelectObject(oldBrush);
  }
  // Without a total the slices' angles mean nothing: the outline alone.
  const CBrush oldBrush = dc->SelectObject(CBrush::Null());
  dc->Ellipse(px);
  dc->SelectObject(oldBrush);
  dc->RestoreDC(saved);
  CBasicObj::Draw(view, dc);
}

void CPieChart::Repaint(CViewServices* view) {
  if (view == nullptr) return;
  view->InvalidateObject(m_pParent != nullptr ? m_pParent : this, 0);
}

void CPieChart::OnSizeChanged(CViewServices* view, const CRect& previous) {
  CBasicObj::OnSizeChanged(view, previous);
  // The longer side wins and the top left corner stays: 300 by 200 becomes 300 by 300.
  const int side = std::max(m_rect.Width(), m_rect.Height());
  m_rect.right = m_rect.left + side;
  m_rect.bottom = m_rect.top + side;
  Repaint(view);
}

void CPieChart::MoveBy(CViewServices* view, int dx, int dy) {
  CBasicObj::MoveBy(view, dx, dy);
  if (m_pParent != nullptr && view != nullptr) view->InvalidateObject(m_pParent, 0);
}

int CPieChart::RefreshData(CViewServices*, int) { return 0; }

void CPieChart::Recalc(CViewServices* view, CBasicObj* changedCell) {
  const auto* cell = dynamic_cast<const CTableCell*>(changedCell);
  if (cell == nullptr) return;
  const std::string name = CellSourceName(view, *cell);
  int refreshed = 0;
  // The |= calls each slice even after a match; || would stop at the first and leave others bound
  // to the same cell with old values.
  for (const auto& slice : m_slices) refreshed |= slice->RefreshFromCell(view, name);
  if (refreshed != 0) Repaint(view);
}

void CPieChart::AddMenuItems(CMenuData& menu) { AddPropertiesItem(menu, kChartPropertiesText); }
