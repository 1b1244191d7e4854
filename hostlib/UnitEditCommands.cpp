// The window unit's editing, view and format commands in the host's calling
// form: those that send the active view one of its own commands, and those
// with logic of their own in the unit.

#include "base/FontPreviewText.h"
#include "hostlib/CommandTable.h"
#include "hostlib/HostArgs.h"
#include "hostlib/HostCalls.h"
#include "hostlib/HostResult.h"
#include "hostlib/UnitWnd.h"
#include "platform/AppName.h"
#include "platform/StringTable.h"
#include "view/TableView.h"

namespace {

// The commands that send the active view its command of that id.
constexpr struct {
  // Host command number under which AddViewCommands registers the row. SendToView is instantiated
  // with the row's index, not with this number, so rows can be moved or added freely as long as
  // the two numbers of a pair stay together.
  int command;
  UINT viewCommand;
} kViewCommands[] = {
    {14, 57636},   // 查找 Find
    {17, 33124},   // 插入页码 InsertPageNo
    {19, 57634},   // 复制 Copy
    {20, 57637},   // 粘贴 Paste
    {21, 57635},   // 剪切 Cut
    {22, 57643},   // 撤消 Undo
    {23, 57632},   // 清除 Clear
    {112, 57644},  // 重复 Redo
    {120, 57642},  // 全选 SelectAll
    {124, 57641},  // 替换 Replace
    {213, 41716},  // 增大字体 EnlargeFont
    {214, 41715},  // 减小字体 ReduceFont
    {230, 33145},  // 导入数据 ImportData
    {231, 33350},  // 文本菜单 TextMenu
    {234, 2995},   // 段落设置 ParaSetting
    {277, 57696},  // 字体设置 FontSetting
};

// Each number is written out, so a name inserted in the middle does not shift the ones after it.
// These commands go into the same registry as the rows of kViewCommands, and no number appears in
// both.
enum Command {
  kReplaceText = 15,
  kGetSelFont = 204,
  kSetSelFont = 205,
  kSetCurFont = 206,
  kGetSelTextColor = 207,
  kSetSelTextColor = 208,
  kGetSelTextShading = 209,
  kSetSelTextShading = 210,
  kCanEnlargeFont = 211,
  kCanReduceFont = 212,
  kInsertText = 216,
  kGetCurParaAlign = 217,
  kSetCurParaAlign = 218,
  kCurParaHasIndent = 219,
  kSetCurParaIndent = 220,
  kGetSelTextType = 221,
  kSetSelTextType = 222,
  kSetRowAttr = 223,
  kDisableInvalidate = 228,
  kEnableInvalidate = 229,
  kUrl = 232,
  kGetSysFonts = 233,
  kSetFontPreview = 281,
  kSetAppName = 282,
};

// String-table id of the text used when the host gives no preview text of its own.
constexpr int IDS_DEFAULT_PREVIEW = 41489;  // zozi Kdc

// Argument 0 names the unit, so a command's own arguments start at index 1. The count and the
// array are tested before args[0] is read; a null answer makes the handlers do nothing and leave
// any result unwritten.
CUnitWnd* UnitOf(int32_t count, const SHostArg* args) {
  return count >= 1 && args != nullptr ? FindUnitWnd(args[0]) : nullptr;
}

// Null both when there is no unit and when the unit has no active view, so a handler that talks to
// the view directly needs only this one test.
CTableView* ViewOf(int32_t count, const SHostArg* args) {
  CUnitWnd* unit = UnitOf(count, args);
  return unit != nullptr ? unit->GetActiveView() : nullptr;
}

// The view command of the host command this entry was made for.
template <int Index>
void SendToView(SHostArg*, int32_t count, SHostArg* args) {
  // The registry takes a handler as a template argument, which leaves no room for data of its own;
  // the row index is therefore part of the function's type. SendToView<0>, for instance, is
  // registered for command 14 and sends 57636.
  if (CUnitWnd* unit = UnitOf(count, args)) unit->SendViewCommand(kViewCommands[Index].viewCommand);
}

// The fold makes one Add call per index, in table order: index 0 registers command 14, index 15
// registers command 277.
template <size_t... I>
void AddViewCommands(CCommandRegistry& registry, std::index_sequence<I...>) {
  (registry.Add<&SendToView<int(I)>>(kViewCommands[I].command), ...);
}

// Turns the host's record into the unit's font value. Any nonzero flag counts as set, and a null
// face pointer becomes an empty text instead of being passed on.
SHostFontValue FontOf(const SHostFont& record) {
  SHostFontValue font;
  font.bold = record.m_bBold != 0;
  font.italic = record.m_bItalic != 0;
  font.strikeOut = record.m_bStrikeOut != 0;
  font.underline = record.m_bUnderline != 0;
  // Not always a point count: SetSelFont also accepts 0 and the codes of the named sizes here, so
  // the value goes through unchanged and is checked there.
  font.size = record.m_nPoints;
  font.face = record.m_szFace != nullptr ? record.m_szFace : "";
  return font;
}

// Arguments 1 and 2 are the text to find and its replacement. Argument 3 falls back to false, so
// case is ignored unless the host asks for it.
void vexellib_fnVexelReplaceText(SHostArg*, int32_t count, SHostArg* args) {
  const CHostArgs in(count, args);
  if (CUnitWnd* unit = UnitOf(count, args)) unit->ReplaceText(in.Text(1), in.Text(2), in.Logical(3, false));
}

// With a unit but no active view the host still gets a result: the font with size code -9 and no
// face.
void vexellib_fnVexelGetSelFont(SHostArg* result, int32_t count, SHostArg* args) {
  if (CUnitWnd* unit = UnitOf(count, args)) CHostResult(result).Font(unit->GetSelFont());
}

void vexellib_fnVexelSetSelFont(SHostArg*, int32_t count, SHostArg* args) {
  CUnitWnd* unit = UnitOf(count, args);
  const SHostFont* record = CHostArgs(count, args).Font(1);
  if (unit != nullptr && record != nullptr) unit->SetSelFont(FontOf(*record));
}

// Takes the same record as the selection's font command but leaves the selection alone: it sets
// the format for text later put at the document's start or end.
void vexellib_fnVexelSetCurFont(SHostArg*, int32_t count, SHostArg* args) {
  CUnitWnd* unit = UnitOf(count, args);
  const SHostFont* record = CHostArgs(count, args).Font(1);
  if (unit != nullptr && record != nullptr) unit->SetDefaultFont(FontOf(*record));
}

void vexellib_fnVexelGetSelTextColor(SHostArg* result, int32_t count, SHostArg* args) {
  if (CUnitWnd* unit = UnitOf(count, args)) CHostResult(result).Int(int32_t(unit->GetSelTextColor()));
}

// A missing colour is read as 0, which is black. The value 1 is kAskForColour and brings up the
// colour dialog, so the almost black RGB(1, 0, 0) cannot be set this way.
void vexellib_fnVexelSetSelTextColor(SHostArg*, int32_t count, SHostArg* args) {
  if (CUnitWnd* unit = UnitOf(count, args)) unit->SetSelTextColor(COLORREF(CHostArgs(count, args).Int(1, 0)));
}

void vexellib_fnVexelGetSelTextShading(SHostArg* result, int32_t count, SHostArg* args) {
  if (CUnitWnd* unit = UnitOf(count, args)) CHostResult(result).Logical(unit->GetSelTextShading());
}

// Goes straight to the view, while the matching getter asks the unit. Any nonzero argument is
// reduced to 1, so the view receives only 0 or 1.
void vexellib_fnVexelSetSelTextShading(SHostArg*, int32_t count, SHostArg* args) {
  if (CTableView* view = ViewOf(count, args)) view->SetSelTextShading(CHostArgs(count, args).Short(1, 0) != 0 ? 1 : 0);
}

// Registered for both kCanEnlargeFont and kCanReduceFont; it is not told which one was called, so
// both get the same answer.
void vexellib_fnVexelCanChangeFont(SHostArg* result, int32_t count, SHostArg* args) {
  if (CUnitWnd* unit = UnitOf(count, args)) CHostResult(result).Logical(unit->CanChangeFontSize());
}

// Argument 1 is the object's field name, 2 the position and 3 the text. IsGiven(1) lets the unit
// tell an omitted name from an empty one. An omitted position arrives as -1, which is none of the
// TextPosition values 0 to 2.
void vexellib_fnVexelInsertText(SHostArg*, int32_t count, SHostArg* args) {
  const CHostArgs in(count, args);
  if (CUnitWnd* unit = UnitOf(count, args)) unit->InsertText(in.Text(1), in.IsGiven(1), in.Int(2, -1), in.Text(3));
}

void vexellib_fnVexelGetCurParaAlign(SHostArg* result, int32_t count, SHostArg* args) {
  if (CTableView* view = ViewOf(count, args)) CHostResult(result).Short(int16_t(view->GetParaAlign()));
}

void vexellib_fnVexelSetCurParaAlign(SHostArg*, int32_t count, SHostArg* args) {
  if (CTableView* view = ViewOf(count, args)) view->SetParaAlign(CHostArgs(count, args).Short(1, 0));
}

void vexellib_fnVexelHasIndent(SHostArg* result, int32_t count, SHostArg* args) {
  if (CUnitWnd* unit = UnitOf(count, args)) CHostResult(result).Logical(unit->CurParaHasIndent());
}

// Calling this without argument 1 switches the indent off, because the fallback is false.
void vexellib_fnVexelSetIndent(SHostArg*, int32_t count, SHostArg* args) {
  if (CUnitWnd* unit = UnitOf(count, args)) unit->SetCurParaIndent(CHostArgs(count, args).Logical(1, false));
}

void vexellib_fnVexelGetSelTextType(SHostArg* result, int32_t count, SHostArg* args) {
  if (CUnitWnd* unit = UnitOf(count, args)) CHostResult(result).Short(int16_t(unit->GetSelTextType()));
}

// The descriptor declares a result, and none is written.
void vexellib_fnVexelSetSelTextType(SHostArg*, int32_t count, SHostArg* args) {
  if (CTableView* view = ViewOf(count, args)) view->SetSelTextType(CHostArgs(count, args).Int(1, 0));
}

// Arguments 1 to 4 are line space, alignment, vertical alignment and first indent, in the order
// SetDefaultParagraph takes them. An omitted one arrives as 0 and cannot be told from a given 0.
void vexellib_fnVexelSetRowAttr(SHostArg*, int32_t count, SHostArg* args) {
  const CHostArgs in(count, args);
  if (CUnitWnd* unit = UnitOf(count, args)) unit->SetDefaultParagraph(in.Int(1, 0), in.Int(2, 0), in.Int(3, 0), in.Int(4, 0));
}

// Meant to be followed by kEnableInvalidate once the edits are done; that call repaints the view.
void vexellib_fnVexelDisableInvalidate(SHostArg*, int32_t count, SHostArg* args) {
  if (CUnitWnd* unit = UnitOf(count, args)) unit->SetInvalidation(false);
}

void vexellib_fnVexelEnableInvalidate(SHostArg*, int32_t count, SHostArg* args) {
  if (CUnitWnd* unit = UnitOf(count, args)) unit->SetInvalidation(true);
}

void vexellib_fnVexelURL(SHostArg*, int32_t count, SHostArg* args) { UnitOf(count, args); }

// The unit only decides whether the command answers; the list itself is the same for each unit.
// When no face is found the result stays unwritten instead of becoming an empty list.
void vexellib_fnVexelGetSysFonts(SHostArg* result, int32_t count, SHostArg* args) {
  if (UnitOf(count, args) == nullptr) return;
  const std::vector<std::string> faces = CUnitWnd::SystemFontFaces();
  if (!faces.empty()) CHostResult(result).Texts(faces);
}

// The text goes to a free function, not into the unit, so it is not kept per unit. The default
// string is loaded on each call, even when argument 1 is given.
void vexellib_fnVexelSetFontExample(SHostArg*, int32_t count, SHostArg* args) {
  if (UnitOf(count, args) != nullptr) SetFontPreviewText(CHostArgs(count, args).Text(1, LoadStringRes(IDS_DEFAULT_PREVIEW)));
}

void vexellib_fnVexelSetAppName(SHostArg*, int32_t count, SHostArg* args) {
  if (UnitOf(count, args) != nullptr) SetAppName(CHostArgs(count, args).Text(1));
}

}  // namespace

// The index sequence follows the size of kViewCommands, so a new row there is registered without a
// change here. A new value in Command needs its own Add line below.
void RegisterUnitEditCommands(CCommandRegistry& registry) {
  AddViewCommands(registry, std::make_index_sequence<std::size(kViewCommands)>());
  registry.Add<vexellib_fnVexelReplaceText>(kReplaceText);
  registry.Add<vexellib_fnVexelGetSelFont>(kGetSelFont);
  registry.Add<vexellib_fnVexelSetSelFont>(kSetSelFont);
  registry.Add<vexellib_fnVexelSetCurFont>(kSetCurFont);
  registry.Add<vexellib_fnVexelGetSelTextColor>(kGetSelTextColor);
  registry.Add<vexellib_fnVexelSetSelTextColor>(kSetSelTextColor);
  registry.Add<vexellib_fnVexelGetSelTextShading>(kGetSelTextShading);
  registry.Add<vexellib_fnVexelSetSelTextShading>(kSetSelTextShading);
  registry.Add<vexellib_fnVexelCanChangeFont>(kCanEnlargeFont);
  registry.Add<vexellib_fnVexelCanChangeFont>(kCanReduceFont);
  registry.Add<vexellib_fnVexelInsertText>(kInsertText);
  registry.Add<vexellib_fnVexelGetCurParaAlign>(kGetCurParaAlign);
  registry.Add<vexellib_fnVexelSetCurParaAlign>(kSetCurParaAlign);
  registry.Add<vexellib_fnVexelHasIndent>(kCurParaHasIndent);
  registry.Add<vexellib_fnVexelSetIndent>(kSetCurParaIndent);
  registry.Add<vexellib_fnVexelGetSelTextType>(kGetSelTextType);
  registry.Add<vexellib_fnVexelSetSelTextType>(kSetSelTextType);
  registry.Add<vexellib_fnVexelSetRowAttr>(kSetRowAttr);
  registry.Add<vexellib_fnVexelDisableInvalidate>(kDisableInvalidate);
  registry.Add<vexellib_fnVexelEnableInvalidate>(kEnableInvalidate);
  registry.Add<vexellib_fnVexelURL>(kUrl);
  registry.Add<vexellib_fnVexelGetSysFonts>(kGetSysFonts);
  registry.Add<vexellib_fnVexelSetFontExample>(kSetFontPreview);
  registry.Add<vexellib_fnVexelSetAppName>(kSetAppName);
}
