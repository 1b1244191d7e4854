// The object interface's drawing commands: lines, rectangles, ellipses,
// round rectangles, arcs, pictures from files and bar charts from a value
// list, each made on the active view's current page from page coordinates
// in 0.1 mm (the chart's corner in millimetres), and the chart type of a
// named chart. Argument 0 is the interface; an empty one is reported and the
// command does nothing. The drawings file no undo step, as a host builds a
// page from many of them.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/ItemList.h"
#include "base/NumberText.h"
#include "chart/Axis.h"
#include "chart/TableChart.h"
#include "graphics/ArrowLine.h"
#include "graphics/Circle.h"
#include "graphics/Dibmap.h"
#include "graphics/DrawRect.h"
#include "graphics/FrameImage.h"
#include "graphics/PictureImport.h"
#include "graphics/Rectangle.h"
#include "graphics/WMFFrame.h"
#include "hostlib/CommandTable.h"
#include "hostlib/HostArgs.h"
#include "hostlib/HostResult.h"
#include "hostlib/ViewTarget.h"
#include "hostlib/UnitWnd.h"
#include "model/TablePage.h"
#include "platform/File.h"
#include "platform/Gb2312.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "view/TableView.h"

namespace {

enum Command {
  kChord = 250,
  kEllipse = 251,
  kRoundRect = 252,
  kLine = 253,
  kImage = 254,
  kChart = 255,
  kSetChartType = 256,
  kRectangle = 280,
};

constexpr int IDS_SERIES = 41585;
// The chart and its plot, relative to the chart's corner.
constexpr int kChartWidth = 1000;
constexpr int kChartHeight = 550;
const CRect kChartPlot(50, 150, 750, 500);

// The four corners from argument `first` on, normalised.
CRect CornersFrom(const CHostArgs& in, int first) {
  CRect rect(in.Int(first, 0), in.Int(first + 1, 0), in.Int(first + 2, 0), in.Int(first + 3, 0));
  rect.NormalizeRect();
  return rect;
}

// The new object on the current page, the only one selected.
void Place(const SViewTarget& target, std::unique_ptr<CBasicObj> obj) {
  CTablePage* page = target.view != nullptr ? target.view->GetCurrentPage() : nullptr;
  if (page == nullptr || !obj) return;
  CBasicObj* added = obj.get();
  page->AddObject(target.view, std::move(obj), false);
  target.view->Select(added, false);
  target.view->InvalidateObject(added, 0);
}

void vexellib_fnIObjectLine(SHostArg*, int32_t count, SHostArg* args) {
  const SViewTarget target = ViewTargetOf(count, args);
  if (target.view == nullptr) return;
  const CHostArgs in(count, args);
  // A line keeps its direction: the start is the rectangle's first corner.
  const CRect points(in.Int(1, 0), in.Int(2, 0), in.Int(3, 0), in.Int(4, 0));
  Place(target, std::make_unique<CArrowLine>(target.view->GetDocData(), points));
}

void vexellib_fnIObjectRect(SHostArg*, int32_t count, SHostArg* args) {
  const SViewTarget target = ViewTargetOf(count, args);
  if (target.view == nullptr) return;
  const CRect r = CornersFrom(CHostArgs(count, args), 1);
  auto rectangle = std::make_unique<CRectangle>(target.view->GetDocData(), r.left, r.top, r.right, r.bottom);
  rectangle->SetNoFill(nullptr, 0);
  Place(target, std::move(rectangle));
}

std::unique_ptr<CDrawRect> NewShape(const SViewTarget& target, const CRect& r, int shape) {
  auto drawn = std::make_unique<CDrawRect>(target.view->GetDocData(), r.left, r.top, r.right, r.bottom);
  drawn->SetShape(shape);
  return drawn;
}

void vexellib_fnIObjectEllipse(SHostArg*, int32_t count, SHostArg* args) {
  const SViewTarget target = ViewTargetOf(count, args);
  if (target.view == nullptr) return;
  Place(target, NewShape(target, CornersFrom(CHostArgs(count, args), 1), CDrawRect::kEllipse));
}

void vexellib_fnIObjectRoundRect(SHostArg*, int32_t count, SHostArg* args) {
  const SViewTarget target = ViewTargetOf(count, args);
  if (target.view == nullptr) return;
  const CHostArgs in(count, args);
  auto drawn = NewShape(target, CornersFrom(in, 1), CDrawRect::kRoundRect);
  drawn->SetCorner(in.Int(5, 0), in.Int(6, 0));
  Place(target, std::move(drawn));
}

void vexellib_fnIObjectChord(SHostArg*, int32_t count, SHostArg* args) {
  const SViewTarget target = ViewTargetOf(count, args);
  if (target.view == nullptr) return;
  const CHostArgs in(count, args);
  auto circle = std::make_unique<CCircle>(target.view->GetDocData(), in.Int(1, 0), in.Int(2, 0), in.Int(3, 0));
  circle->SetAngles(in.Short(4, 0), in.Short(5, 0), in.Short(6, 0));
  Place(target, std::move(circle));
}

// ---- pictures ----

enum class PictureKind { kNone, kBitmap, kMetafile };

// By the name's last extension, in any letter case: a name that only holds
// a picture's extension somewhere (a program renamed "x.bmp.exe") is no
// picture.
PictureKind PictureKindOf(const std::string& path) {
  const size_t dot = path.rfind('.');
  const size_t folder = path.find_last_of("/\\");
  if (dot == std::string::npos || (folder != std::string::npos && dot < folder)) return PictureKind::kNone;
  const std::string_view extension = std::string_view(path).substr(dot);
  if (EqualsNoCase(extension, ".wmf")) return PictureKind::kMetafile;
  for (const char* bitmap : {".bmp", ".jpg", ".jpeg"})
    if (EqualsNoCase(extension, bitmap)) return PictureKind::kBitmap;
  return PictureKind::kNone;
}

// Only what decodes as a picture is made; anything else gives null.
std::unique_ptr<CBasicObj> PictureFromFile(const SViewTarget& target, const std::string& path, const CRect& rect) {
  switch (PictureKindOf(path)) {
    case PictureKind::kMetafile: {
      std::vector<uint8_t> bytes;
      try {
        bytes = ReadFileBytes(path);
      } catch (const CFileException&) {
        return nullptr;
      }
      return CreateMetaFilePicture(bytes, rect);
    }
    case PictureKind::kBitmap: {
      const std::unique_ptr<CDibmap> dib = PictureImport::LoadDibFromFile(path);
      if (!dib) return nullptr;
      auto picture = std::make_unique<CFrameImage>(rect);
      picture->SetDib(target.view, dib.get());
      picture->SetExtraValue(target.unit->GetPictureSetting());
      return picture;
    }
    case PictureKind::kNone: break;
  }
  return nullptr;
}

void vexellib_fnIObjectImage(SHostArg*, int32_t count, SHostArg* args) {
  const SViewTarget target = ViewTargetOf(count, args);
  if (target.view == nullptr) return;
  const CHostArgs in(count, args);
  const std::string path = in.Text(5);
  if (!path.empty()) Place(target, PictureFromFile(target, path, CornersFrom(in, 1)));
}

// ---- charts ----

// The items of the list as GetListItem reads them: the texts between the
// bars once the list is enclosed in bars. Read in one pass, as a chart's
// list is long.
std::vector<std::string_view> ListItems(std::string_view list) {
  std::vector<std::string_view> items;
  if (list.empty()) return items;
  size_t start = list.front() == '|' ? 1 : 0;
  while (start < list.size()) {
    const size_t bar = list.find('|', start);
    if (bar == std::string_view::npos) {
      items.push_back(list.substr(start));
      break;
    }
    items.push_back(list.substr(start, bar - start));
    start = bar + 1;
  }
  return items;
}

// The first g items of the list label the categories; the rest are the
// values, g to a series. Items past the last whole series are left out:
// the list's closing bar ends it, no value stands behind it. Answers the
// number of series.
int FillAxis(CTableView& view, CAxis& axis, const std::string& values, int groups) {
  const std::vector<std::string_view> items = ListItems(values);
  const int used = int(items.size()) / groups * groups;
  for (int i = 0; i < used; ++i) {
    const std::string_view item = items[size_t(i)];
    if (i < groups) {
      axis.AppendCategoryLabel(std::string(item));
      continue;
    }
    double value = 0.0;
    if (TextToDouble(item, value) == 0) value = 0.0;
    axis.AddBar(&view, (i - groups) / groups, "#", value);
  }
  return used / groups - 1;
}

void vexellib_fnIObjectChart(SHostArg* result, int32_t count, SHostArg* args) {
  const SViewTarget target = ViewTargetOf(count, args);
  if (target.unit == nullptr) return;
  const CHostArgs in(count, args);
  const std::string values = in.Text(4);
  const int groups = in.Int(5, 0);
  CTablePage* page = target.HasSheet() ? target.view->GetCurrentPage() : nullptr;
  if (values.empty() || groups <= 0 || CountListSeparators(values) < groups + 1 || page == nullptr) {
    CHostResult(result).Logical(false);
    return;
  }
  CTableView& view = *target.view;
  const int left = int(in.Double(1, 0.0) * 10);
  const int top = int(in.Double(2, 0.0) * 10);
  view.Select(nullptr, false);
  auto chart = std::make_unique<CTableChart>(view.GetDocData(), CRect(left, top, left + kChartWidth, top + kChartHeight),
                                             nullptr);
  chart->SetFieldName(in.Text(3));
  auto plot = std::make_unique<CAxis>(view.GetDocData(), kChartPlot, chart.get());
  plot->SetChartType(in.Short(7, 0));
  CAxis* axis = plot.get();
  chart->AddChild(std::move(plot));
  view.SetModified();
  const int series = FillAxis(view, *axis, values, groups);
  axis->RecalcLayout(&view);
  chart->AddTitle(&view, in.Text(6));
  const std::string legend = in.Text(8);
  // The numbered legend names the series there are, one line each.
  if (!legend.empty()) chart->AddLegend(&view, -1, legend);
  else if (series > 0) chart->AddLegend(&view, series - 1, LoadStringRes(IDS_SERIES));
  page->AddObject(&view, std::move(chart), false);
  CHostResult(result).Logical(true);
}

// A host names the chart, not the part of it the user last clicked: its
// plot is the one whose type changes.
CAxis* AxisOf(CBasicObj* obj) {
  if (auto* axis = dynamic_cast<CAxis*>(obj)) return axis;
  auto* chart = dynamic_cast<CTableChart*>(obj);
  if (chart == nullptr) return nullptr;
  if (auto* selected = dynamic_cast<CAxis*>(chart->GetSelChild())) return selected;
  for (const auto& child : chart->Children())
    if (auto* axis = dynamic_cast<CAxis*>(child.get())) return axis;
  return nullptr;
}

void vexellib_fnIObjectSetChartType(SHostArg*, int32_t count, SHostArg* args) {
  const SViewTarget target = ViewTargetOf(count, args);
  if (target.unit == nullptr) return;
  const CHostArgs in(count, args);
  const int type = in.Int(2, 0);
  if (type < 0 || type >= kChartTypeCount) {
    static const std::string before = Utf8ToGb2312("不存在类型为");
    static const std::string after = Utf8ToGb2312("的图表！");
    AfxMessageBox(before + std::to_string(type) + after, MB_ICONHAND | MB_TASKMODAL);
    return;
  }
  CBasicObj* named = target.Find(in.Text(1));
  CAxis* axis = AxisOf(named);
  if (axis == nullptr) return;
  axis->SetChartType(type);
  axis->RecalcLayout(target.view);
  target.view->InvalidateObject(named, 0);
  target.view->SetModified();
}

}  // namespace

void RegisterDrawingCommands(CCommandRegistry& registry) {
  registry.Add<vexellib_fnIObjectChord>(kChord);
  registry.Add<vexellib_fnIObjectEllipse>(kEllipse);
  registry.Add<vexellib_fnIObjectRoundRect>(kRoundRect);
  registry.Add<vexellib_fnIObjectLine>(kLine);
  registry.Add<vexellib_fnIObjectImage>(kImage);
  registry.Add<vexellib_fnIObjectChart>(kChart);
  registry.Add<vexellib_fnIObjectSetChartType>(kSetChartType);
  registry.Add<vexellib_fnIObjectRect>(kRectangle);
}
