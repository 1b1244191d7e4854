// The object interface's watermark commands: the text, face, height, colour
// and direction of the active view's current sheet's watermark. Heights are
// kept in 0.01 mm and travel to the host in points. Argument 0 is the
// interface; an empty one is reported and the command does nothing.

#include <algorithm>
#include <string>

#include "hostlib/CommandTable.h"
#include "hostlib/HostArgs.h"
#include "hostlib/HostResult.h"
#include "hostlib/ViewTarget.h"
#include "model/PageSettings.h"
#include "model/WorkForm.h"
#include "platform/Types.h"
#include "view/TableView.h"

namespace {

enum Command {
  kGetColor = 127,
  kSetColor = 128,
  kGetFont = 129,
  kSetFont = 130,
  kGetOrient = 131,
  kSetOrient = 132,
  kGetText = 133,
  kSetText = 134,
};

constexpr int kHundredthsPerInch = 2540;
constexpr int kPointsPerInch = 72;
// The sizes a watermark may be given, in points.
constexpr int kSmallestPoints = 5;
constexpr int kLargestPoints = 748;

// Changes the sheet's watermark and repaints the view when it differs.
template <class Change>
void ChangeWatermark(int32_t count, SHostArg* args, Change change) {
  const SViewTarget target = ViewTargetOf(count, args);
  if (!target.HasSheet()) return;
  SWatermark watermark = target.sheet->GetWatermark();
  change(watermark, CHostArgs(count, args));
  if (watermark == target.sheet->GetWatermark()) return;
  target.sheet->SetWatermark(std::move(watermark));
  target.view->SetModified();
  RepaintView(target.view);
}

// The sheet's watermark; null without a sheet, and for an empty interface.
const SWatermark* WatermarkOf(int32_t count, SHostArg* args, bool& reported) {
  const SViewTarget target = ViewTargetOf(count, args);
  reported = target.unit != nullptr;
  return target.HasSheet() ? &target.sheet->GetWatermark() : nullptr;
}

void vexellib_fnIObjectGetWatermarkColor(SHostArg* result, int32_t count, SHostArg* args) {
  bool unit = false;
  const SWatermark* watermark = WatermarkOf(count, args, unit);
  if (unit) CHostResult(result).Int(watermark != nullptr ? int32_t(watermark->color) : 0);
}

void vexellib_fnIObjectSetWatermarkColor(SHostArg*, int32_t count, SHostArg* args) {
  ChangeWatermark(count, args, [](SWatermark& w, const CHostArgs& in) { w.color = COLORREF(in.Int(1, 0)); });
}

void vexellib_fnIObjectGetWatermarkFont(SHostArg* result, int32_t count, SHostArg* args) {
  bool unit = false;
  const SWatermark* watermark = WatermarkOf(count, args, unit);
  if (watermark == nullptr) return;
  SHostFontValue font;
  font.face = watermark->font;
  // A height under half a point (only a loaded file holds one) still travels
  // as points: 0 would reach the host as the largest size code.
  font.size = std::max(1, MulDiv(watermark->size, kPointsPerInch, kHundredthsPerInch));
  CHostResult(result).Font(font);
}

// A size outside the range keeps the height; the face is taken as given.
void vexellib_fnIObjectSetWatermarkFont(SHostArg*, int32_t count, SHostArg* args) {
  ChangeWatermark(count, args, [](SWatermark& w, const CHostArgs& in) {
    const SHostFont* font = in.Font(1);
    if (font == nullptr) return;
    if (font->m_nPoints >= kSmallestPoints && font->m_nPoints <= kLargestPoints)
      w.size = int16_t(MulDiv(font->m_nPoints, kHundredthsPerInch, kPointsPerInch));
    w.font = font->m_szFace != nullptr ? font->m_szFace : "";
  });
}

void vexellib_fnIObjectGetWatermarkOrient(SHostArg* result, int32_t count, SHostArg* args) {
  bool unit = false;
  const SWatermark* watermark = WatermarkOf(count, args, unit);
  if (unit) CHostResult(result).Logical(watermark == nullptr || watermark->direction != 0);
}

void vexellib_fnIObjectSetWatermarkOrient(SHostArg*, int32_t count, SHostArg* args) {
  ChangeWatermark(count, args,
                  [](SWatermark& w, const CHostArgs& in) { w.direction = in.Logical(1, false) ? 1 : 0; });
}

void vexellib_fnIObjectGetWatermarkText(SHostArg* result, int32_t count, SHostArg* args) {
  bool unit = false;
  const SWatermark* watermark = WatermarkOf(count, args, unit);
  if (unit) CHostResult(result).Text(watermark != nullptr ? watermark->text : std::string());
}

void vexellib_fnIObjectSetWatermarkText(SHostArg*, int32_t count, SHostArg* args) {
  ChangeWatermark(count, args, [](SWatermark& w, const CHostArgs& in) { w.text = in.Text(1); });
}

}  // namespace

void RegisterWatermarkCommands(CCommandRegistry& registry) {
  registry.Add<vexellib_fnIObjectGetWatermarkColor>(kGetColor);
  registry.Add<vexellib_fnIObjectSetWatermarkColor>(kSetColor);
  registry.Add<vexellib_fnIObjectGetWatermarkFont>(kGetFont);
  registry.Add<vexellib_fnIObjectSetWatermarkFont>(kSetFont);
  registry.Add<vexellib_fnIObjectGetWatermarkOrient>(kGetOrient);
  registry.Add<vexellib_fnIObjectSetWatermarkOrient>(kSetOrient);
  registry.Add<vexellib_fnIObjectGetWatermarkText>(kGetText);
  registry.Add<vexellib_fnIObjectSetWatermarkText>(kSetText);
}
