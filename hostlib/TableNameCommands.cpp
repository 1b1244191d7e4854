// The table interface by name: a host program fills a document from its own
// data by cell alias, or by table name, row and column. Argument 0 is the
// interface; an empty one is reported and the command does nothing. Writes
// by alias go through the sheet's named-value channel and reach every cell
// and text of the name; the other per-cell commands change the first cell
// found. Not found answers the neutral result of each command.

#include <string>

#include "base/NumberText.h"
#include "hostlib/CommandTable.h"
#include "hostlib/HostArgs.h"
#include "hostlib/HostResult.h"
#include "hostlib/TableCommandTargets.h"
#include "hostlib/UnitWnd.h"
#include "model/WorkForm.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"
#include "text/TextFrame.h"
#include "view/TableView.h"

namespace {

// Handlers turn argument 0 into an STableTarget, which finds the unit, view, sheet, table or cell,
// read the other arguments through CHostArgs and answer through CHostResult. Commands that read or
// write a value by alias hand the name to the unit and never see a cell, while the others fetch a
// cell or table pointer and call it directly, with a repaint where the change needs one. The
// enumerators are the host's command numbers and have to keep their values. No state is held
// between calls, so each command looks its target up afresh.
enum Command {
  kGetRowCount = 140,
  kGetColCount = 141,
  kGetOutlookStyle = 142,
  kSetOutlookStyle = 143,
  kGetBelongTable = 144,
  kAddCandAlias = 175,
  kDelAllCellAlias = 176,
  kGetBelongRow = 177,
  kGetBelongCol = 178,
  kGetCellBkColor = 179,
  kGetCellValue = 180,
  kGetCellText = 181,
  kGetCellNote = 182,
  kGetCellVerAlign = 183,
  kGetDropMenuText = 185,
  kGetCellAlias = 186,
  kSetCellFont = 189,
  kSetCellBkColor = 190,
  kSetCellValue = 191,
  kSetCellText = 192,
  kSetCellNote = 193,
  kSetCellTextColor = 194,
  kSetCellPic = 195,
  kSetCellVerAlign = 196,
  kSetCandMenuText = 198,
  kGetCellType = 200,
  kSetCellType = 201,
  kSetRowHeight = 202,
  kSetColWidth = 203,
  kGetTableCellText = 239,
  kLockCell = 240,
  kSetCellAlias = 283,
  kSetTableCellText = 284,
};

// The named-value channel's own forms: a picture value, and the name that
// takes every alias of the sheet away.
constexpr char kPicturePrefix[] = "Image:";
constexpr char kNoCellVar[] = "NoCellVar";
// The alias that means the selected table's current cell to the note commands.
constexpr char kCurrentCellAlias[] = "CurCell";
// White, answered when no cell has the alias. A host can't tell this from a cell that is really
// filled white.
constexpr COLORREF kNoCellColor = 0xFFFFFF;
// SetCellVerAlign accepts 0, 1 and 2. A 3 is refused and answered with false.
constexpr int kMaxVertAlign = 2;
// The host's font record carries only a bold flag, so SetCellFont can give a cell one of these two
// weights and no other.
constexpr int kBoldWeight = 700;
constexpr int kNormalWeight = 400;
// Font sizes a cell takes: the named sizes and the point sizes.
constexpr int kFirstNamedSize = -14;
// Sizes -14 to -1 and 5 to 747 are accepted. The gap from 0 to 4 belongs to neither range, so such
// a size changes nothing.
constexpr int kFirstPointSize = 5;
constexpr int kLastPointSize = 747;

// The host's line breaks, CR LF or LF alone, as paragraph marks.
std::string WithParagraphBreaks(const std::string& text) {
  // "A\r\nB\nC" becomes "A\rB\rC": the CR of a pair is dropped and its LF then turns into the
  // mark, so a pair gives one paragraph and not two. A CR standing alone is copied unchanged and
  // so also ends up as a mark.
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // The bound is tested before the next character is read, so a CR at the very end of the text
    // is kept.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out += text[i] == '\n' ? '\r' : text[i];
  }
  return out;
}

// The items of a bar-separated list, the text enclosed in bars first.
std::string EnclosedInBars(std::string text) {
  // Empty stays empty rather than becoming "||", which lets AddAlias recognise an empty list and
  // SetCandMenuText pass on an empty one.
  if (text.empty()) return text;
  if (text.front() != '|') text.insert(text.begin(), '|');
  // "a|b" becomes "|a|b|", and text already enclosed is left alone. The size test is for a lone
  // "|", whose one bar is both first and last: it becomes "||", a list with a single empty item.
  if (text.back() != '|' || text.size() == 1) text += '|';
  return text;
}

// The cell an alias names, or the selected table's current cell for the
// alias that stands for it.
CTableCell* CellOrCurrent(const STableTarget& target, const std::string& alias, const std::string& current) {
  return alias == current ? target.CurrentCell() : target.NamedCell(alias);
}

// The quick-input list's holder: the cell of the alias, else a text box of
// that field name.
CTextObj* MenuHolder(const STableTarget& target, const std::string& name) {
  // A cell wins when a cell and a text box share the name.
  if (CTableCell* cell = target.NamedCell(name)) return cell;
  // The sheet is tested before it is used, and the cast turns a named object of another kind into
  // null, so callers see it as not found.
  return target.HasSheet() ? dynamic_cast<CTextFrame*>(target.sheet->FindNamedObject(name)) : nullptr;
}

// A cell about to change a character attribute: no caret, not being edited.
CTableCell* PreparedCell(const STableTarget& target, const std::string& alias) {
  // Callers must take the returned pointer as the only sign of success. The view is used only once
  // a cell has been found, so with an unknown alias neither the caret nor the editing state is
  // touched.
  CTableCell* cell = target.NamedCell(alias);
  if (cell == nullptr) return nullptr;
  target.view->HideCaret();
  cell->SetActive(target.view, 0);
  return cell;
}

// ---- tables by name ----

void vexellib_fnITableGetTableRowCount(SHostArg* result, int32_t count, SHostArg* args) {
  const STableTarget target = STableTarget::Of(count, args);
  const CTableFrame* table = target.NamedTable(CHostArgs(count, args).Text(1));
  // Rows are answered as a 16-bit value and columns, just below, as a 32-bit one. The result type
  // is part of what the host receives, so the two handlers can't simply be folded into one.
  CHostResult(result).Short(int16_t(table != nullptr ? table->GetRowCount() : 0));
}

void vexellib_fnITableGetTableColCount(SHostArg* result, int32_t count, SHostArg* args) {
  const STableTarget target = STableTarget::Of(count, args);
  const CTableFrame* table = target.NamedTable(CHostArgs(count, args).Text(1));
  CHostResult(result).Int(table != nullptr ? table->GetColCount() : 0);
}

void vexellib_fnITableGetTableOutlookStyle(SHostArg* result, int32_t count, SHostArg* args) {
  const STableTarget target = STableTarget::Of(count, args);
  // Without a sheet the result is not written at all, whereas a sheet without the named table
  // answers -1. That value can't be mistaken for a style set from here, since the setter below
  // refuses negative numbers.
  if (!target.HasSheet()) return;
  const CTableFrame* table = target.NamedTable(CHostArgs(count, args).Text(1));
  CHostResult(result).Int(table != nullptr ? table->GetAutoFormat() : -1);
}

void vexellib_fnITableSetTableOutlookStyle(SHostArg*, int32_t count, SHostArg* args) {
  const STableTarget target = STableTarget::Of(count, args);
  const CHostArgs in(count, args);
  // Only the low 16 bits count, read as signed: 65535 becomes -1 and is refused like an omitted
  // style, which takes the default of -1.
  const int style = int16_t(in.Int(2, -1));
  CTableFrame* table = target.NamedTable(in.Text(1));
  if (table == nullptr || style < 0) return;
  table->ApplyAutoFormat(target.view, style);
  target.view->InvalidateObject(table, 0);
}

// One line of the named table gets its size in 0.1 mm.
void SetLineSize(int32_t count, SHostArg* args, bool row) {
  const STableTarget target = STableTarget::Of(count, args);
  const CHostArgs in(count, args);
  CTableFrame* table = target.NamedTable(in.Text(1));
  const int line = in.Int(2, 0) - 1;
  const int size = in.Int(3, 0);
  if (table == nullptr || line < 0 || line >= (row ? table->GetRowCount() : table->GetColCount())) return;
  // Invalidated once with the old size and again after the change with the new one. With only the
  // second call, the strip a shrinking table gives up would not be asked to repaint.
  target.view->InvalidateObject(table, 0);
  if (row) {
    table->SetRowHeights(target.view, line, line, size);
  } else {
    table->SetColWidths(target.view, line, line, size);
  }
  target.view->InvalidateObject(table, 0);
}

void vexellib_fnITableSetRowHeight(SHostArg*, int32_t count, SHostArg* args) { SetLineSize(count, args, true); }

void vexellib_fnITableSetColWidth(SHostArg*, int32_t count, SHostArg* args) { SetLineSize(count, args, false); }

void vexellib_fnITableGetCellAlias(SHostArg* result, int32_t count, SHostArg* args) {
  const CHostArgs in(count, args);
  // Row and column go to CellAt just as the host gave them. The 1 that SetLineSize takes off is
  // not taken off here, so the caller must not adjust them either.
  const CTableCell* cell = STableTarget::Of(count, args).CellAt(in.CText(1), in.Int(2, 0), in.Int(3, 0));
  CHostResult(result).Text(cell != nullptr ? cell->GetFieldName() : std::string());
}

void vexellib_fnITableGetTableCellText(SHostArg* result, int32_t count, SHostArg* args) {
  const CHostArgs in(count, args);
  const CTableCell* cell = STableTarget::Of(count, args).CellAt(in.CText(1), in.Int(2, 0), in.Int(3, 0));
  // From the cell's runs straight into host memory: a host reads a whole
  // table this way, cell by cell.
  const size_t room = cell != nullptr ? size_t(cell->GetLength()) : 0;
  // The room is measured from the cell beforehand and given to CopyText as its limit, so the host
  // memory and the copy go by the same number. With no cell the room is 0.
  CHostResult(result).Text(room, [cell, room](char* out) { return cell->CopyText(out, room); });
}

void vexellib_fnITableSetCellAlias(SHostArg* result, int32_t count, SHostArg* args) {
  const CHostArgs in(count, args);
  const STableTarget target = STableTarget::Of(count, args);
  // With no unit the result stays unwritten. With a unit the answer is true or false, depending on
  // whether the position led to a cell.
  if (target.unit == nullptr) return;
  CTableCell* cell = target.CellAt(in.CText(1), in.Int(2, 0), in.Int(3, 0));
  if (cell != nullptr) {
    // The alias is set on this one cell and not through the named-value channel. SetFieldName is
    // given no view, so the modified mark is made separately on the next line.
    cell->SetFieldName(in.Text(4));
    target.view->SetModified();
  }
  CHostResult(result).Logical(cell != nullptr);
}

// The text as it is, without the paragraph marks SetCellText makes; an
// empty text leaves the cell as it was.
void vexellib_fnITableSetTableCellText(SHostArg*, int32_t count, SHostArg* args) {
  const CHostArgs in(count, args);
  const STableTarget target = STableTarget::Of(count, args);
  CTableCell* cell = target.CellAt(in.CText(1), in.Int(2, 0), in.Int(3, 0));
  if (cell == nullptr) return;
  // Order matters: the new text is set, then laid out, and only then is the cell repainted. A
  // repaint before the reflow would work from the old line layout.
  cell->SetText(target.view, in.Text(4));
  cell->Reflow(target.view, 0, false);
  target.Repaint(cell);
}

// ---- cells by alias, through the named-value channel ----

void vexellib_fnITableGetCellText(SHostArg* result, int32_t count, SHostArg* args) {
  const STableTarget target = STableTarget::Of(count, args);
  if (target.unit == nullptr) return;
  // The unit resolves the name by itself, so a unit is all this command needs. GetTableCellText,
  // in contrast, reads one particular cell found by its position.
  CHostResult(result).Text(target.unit->GetNamedValue(CHostArgs(count, args).Text(1)));
}

void vexellib_fnITableSetCellText(SHostArg*, int32_t count, SHostArg* args) {
  const STableTarget target = STableTarget::Of(count, args);
  const CHostArgs in(count, args);
  if (target.unit != nullptr) target.unit->SetNamedValue(in.Text(1), WithParagraphBreaks(in.Text(2)));
}

void vexellib_fnITableGetCellValue(SHostArg* result, int32_t count, SHostArg* args) {
  const STableTarget target = STableTarget::Of(count, args);
  if (target.unit == nullptr) return;
  double value = 0;
  // A return of 0 is taken as no number found, and the value is reset in case the conversion had
  // touched it. Text such as "abc" therefore answers 0, the same as a cell that holds 0.
  if (TextToDouble(target.unit->GetNamedValue(CHostArgs(count, args).Text(1)), value) == 0) value = 0;
  CHostResult(result).Double(value);
}

void vexellib_fnITableSetCellValue(SHostArg*, int32_t count, SHostArg* args) {
  const STableTarget target = STableTarget::Of(count, args);
  const CHostArgs in(count, args);
  // The number travels as text through the same channel as SetCellText, and GetCellValue turns
  // such text back into a number.
  if (target.unit != nullptr) target.unit->SetNamedValue(in.Text(1), FormatDecimal(in.Double(2, 0), -1));
}

void vexellib_fnITableSetCellPic(SHostArg*, int32_t count, SHostArg* args) {
  const STableTarget target = STableTarget::Of(count, args);
  const CHostArgs in(count, args);
  // A picture named "a.bmp" is sent as "Image:a.bmp". Only the prefix sets it apart from ordinary
  // text, so SetCellText with that same string makes the same call.
  if (target.unit != nullptr) target.unit->SetNamedValue(in.Text(1), kPicturePrefix + in.Text(2));
}

void vexellib_fnITableDelAllCellAlias(SHostArg*, int32_t count, SHostArg* args) {
  const STableTarget target = STableTarget::Of(count, args);
  // The name is reserved in the channel: SetCellText called with the alias "NoCellVar" and an
  // empty text has the same effect as this command.
  if (target.unit != nullptr) target.unit->SetNamedValue(kNoCellVar, {});
}

void vexellib_fnITableAddAlias(SHostArg*, int32_t count, SHostArg* args) {
  const STableTarget target = STableTarget::Of(count, args);
  const std::string list = EnclosedInBars(CHostArgs(count, args).Text(1));
  if (!target.HasSheet() || list.empty()) return;
  // Starts behind the leading bar that EnclosedInBars guarantees. For "a|b" the list is "|a|b|":
  // the bar at 2 ends "a", the bar at 4 ends "b", and the search from 5 finds nothing. The closing
  // bar is what keeps the last item from being lost. An empty item between two bars is passed on
  // as an empty name.
  size_t from = 1;
  for (size_t bar = list.find('|', from); bar != std::string::npos; bar = list.find('|', from)) {
    target.sheet->AddFieldName(list.substr(from, bar - from));
    from = bar + 1;
  }
}

// ---- where a cell stands ----

void vexellib_fnITableGetBelongTable(SHostArg* result, int32_t count, SHostArg* args) {
  const CTableCell* cell = STableTarget::Of(count, args).NamedCell(CHostArgs(count, args).Text(1));
  // An alias that names no cell and a cell that belongs to no table both end in an empty answer.
  const CTableFrame* table = cell != nullptr ? cell->GetTable() : nullptr;
  CHostResult(result).Text(table != nullptr ? table->GetFieldName() : std::string());
}

void GetBelongLine(SHostArg* result, int32_t count, SHostArg* args, bool row) {
  const CTableCell* cell = STableTarget::Of(count, args).NamedCell(CHostArgs(count, args).Text(1));
  const CTableFrame* table = cell != nullptr ? cell->GetTable() : nullptr;
  // The host counts from 1, so 0 is free to mean not found.
  if (table == nullptr) {
    CHostResult(result).Int(0);
    return;
  }
  int r = -1;
  int c = -1;
  table->GetCellRowCol(cell, false, r, c);
  CHostResult(result).Int((row ? r : c) + 1);
}

void vexellib_fnITableGetBelongRow(SHostArg* result, int32_t count, SHostArg* args) {
  GetBelongLine(result, count, args, true);
}

void vexellib_fnITableGetBelongCol(SHostArg* result, int32_t count, SHostArg* args) {
  GetBelongLine(result, count, args, false);
}

// ---- the first cell of an alias ----

void vexellib_fnITableGetCellBkColor(SHostArg* result, int32_t count, SHostArg* args) {
  const STableTarget target = STableTarget::Of(count, args);
  if (target.unit == nullptr) return;
  const CTableCell* cell = target.NamedCell(CHostArgs(count, args).Text(1));
  CHostResult(result).Int(int32_t(cell != nullptr ? cell->GetFillColor() : kNoCellColor));
}

void vexellib_fnITableSetCellBkColor(SHostArg* result, int32_t count, SHostArg* args) {
  const STableTarget target = STableTarget::Of(count, args);
  const CHostArgs in(count, args);
  CTableCell* cell = target.NamedCell(in.Text(1));
  if (cell != nullptr) {
    // The no-fill mark is taken off before the colour is set, so that a cell marked as unfilled
    // can show its new colour. An omitted colour is 0, which is black.
    cell->SetNoFill(target.view, 0);
    cell->SetFillColor(target.view, COLORREF(in.Int(2, 0)));
    target.Repaint(cell);
  }
  CHostResult(result).Logical(cell != nullptr);
}

void vexellib_fnITableSetCellTextColor(SHostArg* result, int32_t count, SHostArg* args) {
  const STableTarget target = STableTarget::Of(count, args);
  const CHostArgs in(count, args);
  CTableCell* cell = PreparedCell(target, in.Text(1));
  // The answer tells only whether the alias led to a cell. An omitted colour is black here too.
  if (cell != nullptr) cell->SetFontColor(target.view, COLORREF(in.Int(2, 0)));
  CHostResult(result).Logical(cell != nullptr);
}

// Weight, italic, face and size, each a change of its own; a size the cell
// cannot take is left out. Underline and strike-out are not the cell's.
void vexellib_fnITableSetCellFont(SHostArg*, int32_t count, SHostArg* args) {
  const STableTarget target = STableTarget::Of(count, args);
  const CHostArgs in(count, args);
  const SHostFont* font = in.Font(2);
  const std::string alias = in.Text(1);
  // Without a font record nothing is changed, and the cell is not even taken out of editing.
  if (font == nullptr) return;
  // The cell is looked up and prepared again for each change, so no cell pointer is carried across
  // a change that goes through the view. An unknown alias makes all of these steps do nothing.
  if (CTableCell* cell = PreparedCell(target, alias))
    cell->SetFontWeight(target.view, font->m_bBold != 0 ? kBoldWeight : kNormalWeight);
  if (CTableCell* cell = PreparedCell(target, alias)) cell->SetItalic(target.view, font->m_bItalic);
  // A null face is handed on as an empty name; the step is not skipped.
  if (CTableCell* cell = PreparedCell(target, alias))
    cell->SetFontName(target.view, font->m_szFace != nullptr ? font->m_szFace : "");
  const int size = font->m_nPoints;
  const bool named = size >= kFirstNamedSize && size < 0;
  const bool points = size >= kFirstPointSize && size <= kLastPointSize;
  // Weight, italic and face have already been applied at this point. A size of 3 therefore still
  // changes those three and leaves only the size as it was.
  if (!named && !points) return;
  if (CTableCell* cell = PreparedCell(target, alias)) cell->SetFontSize(target.view, size);
}

void vexellib_fnITableGetCellNote(SHostArg* result, int32_t count, SHostArg* args) {
  const STableTarget target = STableTarget::Of(count, args);
  const CTableCell* cell = CellOrCurrent(target, CHostArgs(count, args).Text(1), kCurrentCellAlias);
  CHostResult(result).Text(cell != nullptr ? cell->GetNote() : std::string());
}

void vexellib_fnITableSetCellNote(SHostArg* result, int32_t count, SHostArg* args) {
  const STableTarget target = STableTarget::Of(count, args);
  const CHostArgs in(count, args);
  CTableCell* cell = CellOrCurrent(target, in.Text(1), kCurrentCellAlias);
  if (cell != nullptr) cell->SetNote(in.Text(2));
  CHostResult(result).Logical(cell != nullptr);
}

void vexellib_fnITableGetCellVerAlign(SHostArg* result, int32_t count, SHostArg* args) {
  const STableTarget target = STableTarget::Of(count, args);
  // An empty alias stands for the current cell here, and "CurCell" is an ordinary alias, the
  // reverse of the note commands.
  const CTableCell* cell = CellOrCurrent(target, CHostArgs(count, args).Text(1), {});
  // The 0 for a missing cell is also a valid alignment, so a host can't tell the two apart by this
  // answer.
  CHostResult(result).Int(cell != nullptr ? cell->GetVertAlign() : 0);
}

void vexellib_fnITableSetCellVerAlign(SHostArg* result, int32_t count, SHostArg* args) {
  const STableTarget target = STableTarget::Of(count, args);
  const CHostArgs in(count, args);
  // The default of -1 makes an omitted alignment fail the range test instead of setting alignment
  // 0.
  const int alignment = in.Int(2, -1);
  CTableCell* cell = CellOrCurrent(target, in.Text(1), {});
  // False covers both a missing cell and an alignment outside 0 to 2; in either case nothing is
  // set or repainted.
  const bool applies = cell != nullptr && alignment >= 0 && alignment <= kMaxVertAlign;
  if (applies) {
    cell->SetVertAlign(target.view, alignment);
    target.Repaint(cell);
  }
  CHostResult(result).Logical(applies);
}

void vexellib_fnITableGetCellType(SHostArg* result, int32_t count, SHostArg* args) {
  const CTableCell* cell = STableTarget::Of(count, args).NamedCell(CHostArgs(count, args).Text(1));
  CHostResult(result).Int(cell != nullptr ? cell->GetKind() : 0);
}

void vexellib_fnITableSetCellType(SHostArg*, int32_t count, SHostArg* args) {
  const STableTarget target = STableTarget::Of(count, args);
  const CHostArgs in(count, args);
  CTableCell* cell = target.NamedCell(in.Text(1));
  if (cell == nullptr) return;
  // The kind is passed on without a range test, and an omitted one sets kind 0. GetCellType also
  // answers 0 when it finds no cell.
  cell->SetKind(in.Short(2, 0));
  target.Repaint(cell);
}

void vexellib_fnITableLockCell(SHostArg* result, int32_t count, SHostArg* args) {
  const STableTarget target = STableTarget::Of(count, args);
  const CHostArgs in(count, args);
  CTableCell* cell = target.NamedCell(in.Text(1));
  // An omitted flag counts as false and so unlocks the cell.
  if (cell != nullptr) cell->SetLock(in.Logical(2, false) ? 1 : 0);
  CHostResult(result).Logical(cell != nullptr);
}

void vexellib_fnITableGetDropMenuText(SHostArg* result, int32_t count, SHostArg* args) {
  const CTextObj* holder = MenuHolder(STableTarget::Of(count, args), CHostArgs(count, args).Text(1));
  CHostResult(result).Text(holder != nullptr ? holder->GetDropString() : std::string());
}

void vexellib_fnITableSetCandMenuText(SHostArg* result, int32_t count, SHostArg* args) {
  const CHostArgs in(count, args);
  CTextObj* holder = MenuHolder(STableTarget::Of(count, args), in.Text(1));
  // "Yes|No" is stored as "|Yes|No|". An empty text is stored as empty, without bars.
  if (holder != nullptr) holder->SetDropString(EnclosedInBars(in.Text(2)));
  CHostResult(result).Logical(holder != nullptr);
}

}  // namespace

// The handlers have internal linkage, so this table is the only way the host reaches them, and a
// handler not added here can't be called. Some enumerators are named differently from their
// handlers, as with kAddCandAlias and the AddAlias handler, so pair them by number and not by
// name.
void RegisterTableNameCommands(CCommandRegistry& registry) {
  registry.Add<vexellib_fnITableGetTableRowCount>(kGetRowCount);
  registry.Add<vexellib_fnITableGetTableColCount>(kGetColCount);
  registry.Add<vexellib_fnITableGetTableOutlookStyle>(kGetOutlookStyle);
  registry.Add<vexellib_fnITableSetTableOutlookStyle>(kSetOutlookStyle);
  registry.Add<vexellib_fnITableGetBelongTable>(kGetBelongTable);
  registry.Add<vexellib_fnITableAddAlias>(kAddCandAlias);
  registry.Add<vexellib_fnITableDelAllCellAlias>(kDelAllCellAlias);
  registry.Add<vexellib_fnITableGetBelongRow>(kGetBelongRow);
  registry.Add<vexellib_fnITableGetBelongCol>(kGetBelongCol);
  registry.Add<vexellib_fnITableGetCellBkColor>(kGetCellBkColor);
  registry.Add<vexellib_fnITableGetCellValue>(kGetCellValue);
  registry.Add<vexellib_fnITableGetCellText>(kGetCellText);
  registry.Add<vexellib_fnITableGetCellNote>(kGetCellNote);
  registry.Add<vexellib_fnITableGetCellVerAlign>(kGetCellVerAlign);
  registry.Add<vexellib_fnITableGetDropMenuText>(kGetDropMenuText);
  registry.Add<vexellib_fnITableGetCellAlias>(kGetCellAlias);
  registry.Add<vexellib_fnITableSetCellFont>(kSetCellFont);
  registry.Add<vexellib_fnITableSetCellBkColor>(kSetCellBkColor);
  registry.Add<vexellib_fnITableSetCellValue>(kSetCellValue);
  registry.Add<vexellib_fnITableSetCellText>(kSetCellText);
  registry.Add<vexellib_fnITableSetCellNote>(kSetCellNote);
  registry.Add<vexellib_fnITableSetCellTextColor>(kSetCellTextColor);
  registry.Add<vexellib_fnITableSetCellPic>(kSetCellPic);
  registry.Add<vexellib_fnITableSetCellVerAlign>(kSetCellVerAlign);
  registry.Add<vexellib_fnITableSetCandMenuText>(kSetCandMenuText);
  registry.Add<vexellib_fnITableGetCellType>(kGetCellType);
  registry.Add<vexellib_fnITableSetCellType>(kSetCellType);
  registry.Add<vexellib_fnITableSetRowHeight>(kSetRowHeight);
  registry.Add<vexellib_fnITableSetColWidth>(kSetColWidth);
  registry.Add<vexellib_fnITableGetTableCellText>(kGetTableCellText);
  registry.Add<vexellib_fnITableLockCell>(kLockCell);
  registry.Add<vexellib_fnITableSetCellAlias>(kSetCellAlias);
  registry.Add<vexellib_fnITableSetTableCellText>(kSetTableCellText);
}
