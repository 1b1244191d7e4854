/*
 * Holds the data behind an axis chart and moves it between file, copy and screen. Bars are owned
 * in a list of series, and a bar's place in that list decides its colour. New bars come in through
 * AddBar, which takes a fixed value or evaluates a source text; a later change to a table cell
 * reaches them through Recalc, which lays out and repaints only if some bar took a new value.
 * Saving lends the bars to a temporary array and loading rebuilds the list from such arrays, so
 * both directions must keep the same field order.
 */
#include "chart/Axis.h"

#include <cmath>

#include "chart/CellSource.h"
#include "chart/ChartColors.h"
#include "chart/ChartTexts.h"
#include "graphics/ShapeSupport.h"
#include "model/CellRef.h"
#include "model/ModelTexts.h"
#include "platform/Archive.h"
#include "platform/ObArray.h"
#include "platform/StringTable.h"
#include "table/TableCell.h"

IMPLEMENT_SERIAL(CAxis, CBasicObj, CAxis::kSchema)

namespace {
// Line and scatter charts give five series their own marker, then repeat.
constexpr int kMarkerKinds = 5;

// Turns NaN and the infinities into 0, so that a damaged file can't bring them into the scale
// arithmetic.
double FiniteOrZero(double value) { return std::isfinite(value) ? value : 0.0; }
}  // namespace

CAxis::CAxis()
    : m_strCategoryFace(kSongTypeface), m_strValueFace(kSongTypeface), m_strValueTextFace(kSongTypeface) {}

CAxis::CAxis(CVexelData*, const CRect& rect, CBasicObj* parent)
    : CBasicObj(rect, parent),
      m_strCategoryFace(kSongTypeface),
      m_strValueFace(kSongTypeface),
      m_strValueTextFace(kSongTypeface) {}

CAxis::~CAxis() = default;

// ---- records ----

void CAxis::Serialize(CArchive& ar) {
  // The order and widths here are the file format: the loading branch below reads the same fields
  // one for one, so a change to either needs the other and a new schema.
  if (ar.IsStoring()) {
    CBasicObj::Serialize(ar);
    WriteChildArray(ar);
    StoreSeries(ar);
    ar << int32_t(m_nChartType) << m_strCategoryLabels << m_strValueLabels << m_dMaximum << m_dMinimum
       << m_dStep << int32_t(m_nCategoryAngle) << int32_t(m_nValueAngle) << uint32_t(m_crWall)
       << uint32_t(m_crFloor) << uint32_t(m_crAxis) << int32_t(m_nLeftMargin) << int32_t(m_nPlotHeight)
       << int32_t(m_nGridMode) << int32_t(m_nCategoryLabelSize) << int32_t(m_nValueLabelSize)
       << int32_t(m_nValueTextSize) << m_strCategoryFace << m_strValueFace << m_strValueTextFace;
    // The reserved numbers are written back as they were read, so a load and save keeps them.
    for (int reserved : m_nReserved) ar << int32_t(reserved);
    WriteWrapBlock(ar);
    return;
  }
  // Kept in a local because it is needed twice: to refuse unknown schemas before anything is read,
  // and to decide at the end whether a wrap block follows.
  const int schema = ar.GetObjectSchema();
  if (schema != kSchema && schema != kSchemaWithoutWrap)
    throw CArchiveException(CArchiveException::badSchema, "an axis chart of an unknown schema");
  CBasicObj::Serialize(ar);
  ReadChildArray(ar);
  LoadSeries(ar);
  // Read into locals of fixed width, so the file layout doesn't depend on the types of the
  // members.
  int32_t type, catAngle, valAngle, left, plot, grid, catSize, valSize, textSize;
  uint32_t wall, floor, axis;
  ar >> type >> m_strCategoryLabels >> m_strValueLabels >> m_dMaximum >> m_dMinimum >> m_dStep >> catAngle >>
      valAngle >> wall >> floor >> axis >> left >> plot >> grid >> catSize >> valSize >> textSize >>
      m_strCategoryFace >> m_strValueFace >> m_strValueTextFace;
  for (int& reserved : m_nReserved) {
    int32_t value;
    ar >> value;
    reserved = value;
  }
  // The older schema ends before this block; reading it there would eat the bytes of whatever
  // comes next in the archive.
  if (schema == kSchema) ReadWrapBlock(ar);
  m_nChartType = type;
  m_dMaximum = FiniteOrZero(m_dMaximum);
  m_dMinimum = FiniteOrZero(m_dMinimum);
  m_dStep = FiniteOrZero(m_dStep);
  m_nCategoryAngle = catAngle;
  m_nValueAngle = valAngle;
  m_crWall = wall;
  m_crFloor = floor;
  m_crAxis = axis;
  m_nLeftMargin = left;
  m_nPlotHeight = plot;
  m_nGridMode = grid;
  m_nCategoryLabelSize = catSize;
  m_nValueLabelSize = valSize;
  m_nValueTextSize = textSize;
}

void CAxis::StoreSeries(CArchive& ar) {
  ar.WriteCount(m_series.size());
  for (Series& series : m_series) {
    // The file holds each series as the class library's object array: lend
    // it the bars for the write and take them back whatever happens.
    CObArray array;
    // Room is made before the first bar moves, so no allocation can fail while bars are out of the
    // series and the guard below doesn't exist yet.
    array.m_items.reserve(series.size());
    for (auto& bar : series) array.m_items.push_back(std::move(bar));
    // Runs on a normal exit and when WriteObject throws. The moved-from slots stay in the series
    // as null pointers, so its size still tells how many bars to take back, each to its old index.
    // The cast is sound because the array holds only what came from this series.
    struct GiveBack {
      CObArray& from;
      Series& to;
      ~GiveBack() {
        for (size_t i = 0; i < to.size(); ++i)
          to[i].reset(static_cast<CDataRectangle*>(from.m_items[i].release()));
      }
    } giveBack{array, series};
    ar.WriteObject(&array);
  }
}

void CAxis::LoadSeries(CArchive& ar) {
  const size_t count = ar.ReadCount(2);
  // Filled aside and moved into the chart only once everything is read, so an exception halfway
  // leaves the present series as they were.
  std::vector<Series> loaded;
  loaded.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    std::unique_ptr<CObArray> array = ar.ReadOwned<CObArray>();
    Series series;
    // A null array still adds an empty series, which keeps the indexes, and so the colours, of the
    // series after it.
    if (array) {
      series.reserve(array->m_items.size());
      for (auto& item : array->m_items) {
        // Null entries are dropped, as the other methods use each bar without a null check.
        if (!item) continue;
        auto bar = DynamicDowncast<CDataRectangle>(std::move(item));
        if (!bar) throw CArchiveException(CArchiveException::badClass, "a chart series holds no chart bar");
        series.push_back(std::move(bar));
      }
    }
    loaded.push_back(std::move(series));
  }
  m_series = std::move(loaded);
}

// ---- copying ----

std::unique_ptr<CBasicObj> CAxis::Clone() const {
  auto copy = std::make_unique<CAxis>(nullptr, m_rect, m_pParent);
  copy->CopyFrom(*this);
  return copy;
}

void CAxis::CopyFrom(const CBasicObj& source) {
  CBasicObj::CopyFrom(source);
  const auto* axis = DynamicDowncast<CAxis>(&source);
  // The base part is copied for any source; the rest needs another axis chart. Copying onto itself
  // must stop here, since the next line would destroy the bars about to be cloned.
  if (axis == nullptr || axis == this) return;
  m_series.clear();
  // Old children go first, because the loop at the end appends the clones.
  RemoveAllChildren(0, 1);
  m_nChartType = axis->m_nChartType;
  m_strCategoryLabels = axis->m_strCategoryLabels;
  m_strValueLabels = axis->m_strValueLabels;
  m_dMaximum = axis->m_dMaximum;
  m_dMinimum = axis->m_dMinimum;
  m_dStep = axis->m_dStep;
  m_nCategoryAngle = axis->m_nCategoryAngle;
  m_nValueAngle = axis->m_nValueAngle;
  m_crWall = axis->m_crWall;
  m_crFloor = axis->m_crFloor;
  m_crAxis = axis->m_crAxis;
  m_nLeftMargin = axis->m_nLeftMargin;
  m_nPlotHeight = axis->m_nPlotHeight;
  m_nGridMode = axis->m_nGridMode;
  m_nCategoryLabelSize = axis->m_nCategoryLabelSize;
  m_nValueLabelSize = axis->m_nValueLabelSize;
  m_nValueTextSize = axis->m_nValueTextSize;
  m_strCategoryFace = axis->m_strCategoryFace;
  m_strValueFace = axis->m_strValueFace;
  m_strValueTextFace = axis->m_strValueTextFace;
  for (int i = 0; i < 3; ++i) m_nReserved[i] = axis->m_nReserved[i];
  m_series.reserve(axis->m_series.size());
  for (const Series& series : axis->m_series) {
    Series copy;
    copy.reserve(series.size());
    for (const auto& bar : series) {
      auto clone = DynamicDowncast<CDataRectangle>(bar->Clone());
      clone->SetParent(this);
      copy.push_back(std::move(clone));
    }
    m_series.push_back(std::move(copy));
  }
  for (const auto& child : axis->Children()) AddChild(child->Clone());
}

// ---- data ----

std::unique_ptr<CDataRectangle> CAxis::CreateBar(CViewServices* view, int type, int series, std::string source,
                                                 double value) {
  // An unknown type yields null, which AddBar takes as nothing to add.
  if (type < 0 || type >= kChartTypeCount) return nullptr;
  auto bar = std::make_unique<CDataRectangle>(nullptr, CRect(), this);
  // The passed value counts only for a constant source; otherwise the evaluated text replaces it.
  // This must come before the source is moved into the bar.
  if (source != CDataRectangle::kConstantSource) value = EvalNumberText(view, source);
  bar->SetNumber(value);
  bar->SetSource(std::move(source));
  bar->SetBarShape(type);
  if (m_nChartType == kChartLine || m_nChartType == kChartScatter)
    bar->SetMarker(series < kMarkerKinds ? series : series - kMarkerKinds);
  return bar;
}

void CAxis::AddBar(CViewServices* view, int series, std::string source, double value) {
  std::unique_ptr<CDataRectangle> bar = CreateBar(view, m_nChartType, series, std::move(source), value);
  if (!bar) return;
  // An index outside the list opens one new series at its end: with two series, index 7 or -1 puts
  // the bar in series 2, with colour 2. A refused bar has returned already, so it leaves no empty
  // series behind.
  if (series < 0 || size_t(series) >= m_series.size()) {
    m_series.emplace_back();
    series = int(m_series.size()) - 1;
  }
  bar->SetFillColor(nullptr, ChartColor(series));
  m_series[size_t(series)].push_back(std::move(bar));
}

void CAxis::AppendCategoryLabel(const std::string& label) {
  m_strCategoryLabels += label;
  // Each label is closed by a separator, so the list ends with one too.
  m_strCategoryLabels += kListSeparator;
}

// Both limits start from the first bar of the first series; without that bar it returns false and
// leaves the outputs untouched. Zero isn't included by itself: values 4 and 9 give a minimum of 4.
bool CAxis::FindValueRange(double& maximum, double& minimum) const {
  if (m_series.empty() || m_series.front().empty()) return false;
  maximum = minimum = m_series.front().front()->GetNumber();
  for (const Series& series : m_series) {
    for (const auto& bar : series) {
      const double value = bar->GetNumber();
      if (value < minimum) minimum = value;
      if (value > maximum) maximum = value;
    }
  }
  return true;
}

void CAxis::SetAllShowDataMarks(int flag) {
  for (Series& series : m_series)
    for (auto& bar : series) bar->SetShowDataMark(flag);
}

// The first bar speaks for the whole chart, which holds after SetAllShowDataMarks has set them
// alike.
int CAxis::GetFirstShowDataMark() const {
  if (m_series.empty() || m_series.front().empty()) return 0;
  return m_series.front().front()->GetShowDataMark();
}

int CAxis::RefreshData(CViewServices*, int) { return 0; }

void CAxis::Recalc(CViewServices* view, CBasicObj* changedCell) {
  const auto* cell = dynamic_cast<const CTableCell*>(changedCell);
  // Also catches a null changedCell, for which the cast gives null.
  if (cell == nullptr) return;
  const std::string name = CellSourceName(view, *cell);
  int refreshed = 0;
  // The results are gathered with |=, which doesn't short-circuit, so every bar gets its refresh
  // even after one has changed.
  for (Series& series : m_series)
    for (auto& bar : series) refreshed |= bar->RefreshFromCell(view, name);
  if (refreshed == 0) return;
  RecalcLayout(view);
  Repaint(view);
}

// ---- placing ----

void CAxis::Repaint(CViewServices* view) {
  if (view == nullptr) return;
  // A chart inside another object has that parent redrawn; one without a parent invalidates the
  // whole client area.
  if (m_pParent != nullptr)
    view->InvalidateObject(m_pParent, 0);
  else
    view->InvalidateClientRect(nullptr, true);
}

void CAxis::OnSizeChanged(CViewServices* view, const CRect& previous) {
  CBasicObj::OnSizeChanged(view, previous);
  RecalcLayout(view);
}

void CAxis::MoveBy(CViewServices* view, int dx, int dy) {
  CBasicObj::MoveBy(view, dx, dy);
  if (m_pParent != nullptr && view != nullptr) view->InvalidateObject(m_pParent, 0);
}

void CAxis::AddMenuItems(CMenuData& menu) {
  menu.push_back(CMenuItem::Separator());
  CMenuItem types{0, LoadStringRes(kChartTypeText) + "(&T)", MF_POPUP, {}};
  // Command ids run on from the first in the order of the types, so id minus
  // kChartTypeCommandFirst is the chart type; kChartTypeNames must keep the same order.
  for (int type = 0; type < kChartTypeCount; ++type)
    types.submenu.push_back(CMenuItem{kChartTypeCommandFirst + unsigned(type), kChartTypeNames[type], MF_STRING, {}});
  menu.push_back(std::move(types));
  menu.push_back(CMenuItem{kObjectPropertiesCommand, LoadStringRes(kChartPropertiesText) + "(&O)...", MF_STRING, {}});
}
