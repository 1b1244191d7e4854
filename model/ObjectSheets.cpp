/*
 * Composes the property sheet of every object kind in one table and hands out entries from it. The
 * first call to ObjectSheetFor has MakeSheets build the table, pairing a caption with the pages in
 * display order, the appearance settings and a closing flag that is true for arrow lines alone.
 * Later calls only look up the kind. Callers get a reference into the table, so nothing is copied
 * per request.
 */
#include "model/ObjectSheets.h"

#include <map>

namespace {
constexpr int kTableCaption = 41508;      // 表格属性
constexpr int kCellCaption = 41492;       // 表元属性
constexpr int kTextBoxCaption = 41493;    // 文字框属性
constexpr int kLineCaption = 41540;       // 直线属性
constexpr int kCircleCaption = 41527;     // 圆属性
constexpr int kRectangleCaption = 41526;  // 矩形属性
constexpr int kObjectCaption = 41539;     // 对象属性
constexpr int kChartCaption = 41525;      // 图表框属性
constexpr int kButtonCaption = 41507;     // 控件属性

using P = ObjectPropertyPage;

// Each true takes an offer away: Look(true, false, true) drops arrows and picture but leaves the
// fill. Fields not set here keep the defaults of SLookSettings.
SLookSettings Look(bool noArrows, bool noFill, bool noPicture) {
  SLookSettings look;
  look.noArrows = noArrows;
  look.noFill = noFill;
  look.noPicture = noPicture;
  return look;
}

// A new kind needs an entry here as well as in the enum: the compiler does not report a missing
// one, and the lookup then throws.
std::map<ObjectSheetKind, SObjectSheet> MakeSheets() {
  using K = ObjectSheetKind;
  const std::vector<P> drawing = {P::kPosition, P::kObjOutlook, P::kOther};
  const std::vector<P> textBox = {P::kPosition, P::kOutlook, P::kOther};
  SLookSettings shapedBox;
  shapedBox.noDoubleLines = true;
  shapedBox.noPicture = true;
  shapedBox.noSides = true;
  // Begins without arrows and fill, then loses the line too, so of these four only the picture
  // stays on offer.
  SLookSettings button = Look(true, true, false);
  button.noLine = true;
  return {
      {K::kTable, {kTableCaption, {P::kTablePosition, P::kTableOutlook, P::kOtherTable}, {}, false}},
      {K::kCells,
       {kCellCaption, {P::kCellValue, P::kCellFont, P::kCellOutlook, P::kCellFill, P::kCellAlign, P::kCellOther}, {},
        false}},
      {K::kTextBox, {kTextBoxCaption, textBox, {}, false}},
      {K::kShapedTextBox, {kTextBoxCaption, textBox, shapedBox, false}},
      {K::kChartPart, {kTextBoxCaption, drawing, Look(true, false, false), false}},
      {K::kLine, {kLineCaption, {P::kLinePosition, P::kObjOutlook, P::kOther}, Look(true, true, true), false}},
      {K::kArrowLine, {kLineCaption, {P::kLinePosition, P::kObjOutlook, P::kOther}, Look(false, true, true), true}},
      {K::kCircle, {kCircleCaption, {P::kCirclePosition, P::kObjOutlook, P::kOther}, Look(true, false, true), false}},
      {K::kRectangle, {kRectangleCaption, drawing, Look(true, false, false), false}},
      {K::kPlainShape, {kObjectCaption, drawing, Look(true, false, false), false}},
      {K::kShape, {kObjectCaption, drawing, Look(true, false, true), false}},
      {K::kPresetShape, {kObjectCaption, drawing, Look(true, false, true), false}},
      {K::kPicture, {kObjectCaption, drawing, Look(true, true, true), false}},
      {K::kChartFrame, {kChartCaption, drawing, Look(true, false, false), false}},
      {K::kPolygon, {kObjectCaption, {P::kObjOutlook, P::kOther}, Look(true, false, true), false}},
      {K::kOpenPolyline, {kObjectCaption, {P::kObjOutlook, P::kOther}, Look(false, true, true), false}},
      {K::kRegularPolygon, {kObjectCaption, {P::kObjOutlook, P::kOther}, Look(true, false, true), false}},
      {K::kButton, {kButtonCaption, drawing, button, false}},
      {K::kRoundSeal, {kObjectCaption, {P::kOtherNamed}, {}, false}},
      {K::kBase, {kObjectCaption, {P::kOther}, {}, false}},
  };
}
}  // namespace

const SObjectSheet& ObjectSheetFor(ObjectSheetKind kind) {
  // Built once, on first use. The map is const afterwards, so the references handed out stay valid
  // until the statics are destroyed.
  static const std::map<ObjectSheetKind, SObjectSheet> sheets = MakeSheets();
  // Throws std::out_of_range for a kind that has no entry.
  return sheets.at(kind);
}
