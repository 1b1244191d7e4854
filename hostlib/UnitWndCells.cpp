// The unit's operations on the active sheet's objects, tables and cells by
// name, on the document's revision marks and on the sheet's ruled lines and
// page numbering, for a host program that holds the unit. Rows and columns
// count from 0 here, where the host commands count from 1.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "hostlib/TableCommandTargets.h"
#include "hostlib/UnitWnd.h"
#include "model/ColumnText.h"
#include "model/DrawTool.h"
#include "model/VexelData.h"
#include "model/WorkForm.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"
#include "text/TextFrame.h"
#include "view/TableView.h"

namespace {

// What the table commands' lookups need: the view and its sheet.
STableTarget TargetOf(const CUnitWnd& unit) {
  STableTarget target;
  target.view = unit.GetActiveView();
  target.sheet = unit.GetActiveWorkForm();
  return target;
}

// Gives null for an unknown table as well as for a position outside it, so the callers below need
// one null test. A table of 3 rows takes rows 0 to 2; -1 and 3 are turned away here, before
// GetCell sees them.
CTableCell* CellAt(const CUnitWnd& unit, const std::string& name, int row, int column) {
  const CTableFrame* table = TargetOf(unit).NamedTable(name);
  if (table == nullptr || row < 0 || column < 0 || row >= table->GetRowCount() || column >= table->GetColCount())
    return nullptr;
  return table->GetCell(row, column);
}

// Fetches the column with id 0, which the ruled-line calls below read and write. Null stands both
// for no sheet and for a sheet whose column 0 is no text column.
IColumnText* FirstColumnOf(const CWorkForm* sheet) {
  return sheet != nullptr ? AsColumnText(sheet->GetColumnById(0)) : nullptr;
}

}  // namespace

// ---- objects ----

void CUnitWnd::SetCurName(const std::string& name) {
  const CTableView* view = GetActiveView();
  if (CBasicObj* first = view != nullptr ? view->GetFirstSelected() : nullptr) first->SetFieldName(name);
}

// Objects are searched before cells, so where an object and a cell share a name the object is the
// one renamed. An empty search name is refused, but an empty new name is passed on as it is. The
// view is marked modified just on success.
bool CUnitWnd::RenameObjectOrCell(const std::string& name, const std::string& newName) {
  const STableTarget target = TargetOf(*this);
  if (!target.HasSheet() || name.empty()) return false;
  CBasicObj* found = target.Find(name);
  if (found == nullptr) found = target.NamedCell(name);
  if (found == nullptr) return false;
  found->SetFieldName(newName);
  target.view->SetModified();
  return true;
}

// Returns the new table's name, or an empty string when there is no view or no table was made.
std::string CUnitWnd::InsertTable(int rows, int columns, int rowHeight, int columnWidth, int x, int y) {
  CTableView* view = GetActiveView();
  if (view == nullptr) return {};
  view->Select(nullptr, false);
  // InsertTable takes no position. The point travels through the draw tools' shared static press
  // point instead, so it must be set before the call. When no tool matches the current kind, x and
  // y go unused.
  if (CDrawTool::FindTool(CDrawTool::s_nKind) != nullptr) CDrawTool::s_ptDown = CPoint(x, y);
  const CTableFrame* table = view->InsertTable(rows, columns, rowHeight, columnWidth);
  return table != nullptr ? table->GetName() : std::string();
}

// Builds the frame, hands it to the current page, then selects it and fills in its text. Returns
// false, with nothing made, when there is no view or no current page.
bool CUnitWnd::InsertTextBox(int left, int top, int width, int height, const std::string& text) {
  CTableView* view = GetActiveView();
  CTablePage* page = view != nullptr ? view->GetCurrentPage() : nullptr;
  if (page == nullptr) return false;
  // The rectangle wants edges rather than a size: left 10 with width 100 gives a right edge of
  // 110.
  auto made = std::make_unique<CTextFrame>(GetDocData(), CRect(left, top, left + width, top + height));
  // Taken before the move below, which leaves made empty; the later calls need this pointer, as
  // ownership has gone to AddObject.
  CTextFrame* frame = made.get();
  page->AddObject(view, std::move(made), false);
  view->Select(frame, false);
  frame->SetText(view, text);
  view->InvalidateObject(frame, 0);
  return true;
}

// ---- the selected table's current cell ----

std::string CUnitWnd::GetCurCellAlias() const {
  const CTableCell* cell = TargetOf(*this).CurrentCell();
  return cell != nullptr ? cell->GetFieldName() : std::string();
}

void CUnitWnd::SetCurCellAlias(const std::string& alias) {
  if (CTableCell* cell = TargetOf(*this).CurrentCell()) cell->SetFieldName(alias);
}

// 0 is also the answer when there is no current cell, so a caller can't tell that from a cell
// whose kind is 0.
int CUnitWnd::GetCurCellType() const {
  const CTableCell* cell = TargetOf(*this).CurrentCell();
  return cell != nullptr ? cell->GetKind() : 0;
}

// The kind is narrowed to 16 bits before it is stored, and the cell is repainted through the same
// target that found it. Without a current cell nothing happens.
void CUnitWnd::SetCurCellType(int32_t type) {
  const STableTarget target = TargetOf(*this);
  CTableCell* cell = target.CurrentCell();
  if (cell == nullptr) return;
  cell->SetKind(int16_t(type));
  target.Repaint(cell);
}

// Acts on the selected table as a whole, not on its current cell; false means no table is
// selected.
bool CUnitWnd::SetRadioGroup() {
  CTableFrame* table = TargetOf(*this).SelectedTable();
  if (table == nullptr) return false;
  table->SetRadioGroup();
  return true;
}

// ---- cells by table, row and column ----

bool CUnitWnd::SetCellAliasAt(const std::string& table, int row, int column, const std::string& alias) {
  // The result tells whether the cell was found, and says nothing about the alias itself. The
  // formula and lock setters below answer the same way.
  CTableCell* cell = CellAt(*this, table, row, column);
  if (cell != nullptr) cell->SetFieldName(alias);
  return cell != nullptr;
}

bool CUnitWnd::SetCellFormula(const std::string& table, int row, int column, const std::string& formula) {
  CTableCell* cell = CellAt(*this, table, row, column);
  if (cell != nullptr) cell->SetFormula(formula);
  return cell != nullptr;
}

std::string CUnitWnd::GetCellFormula(const std::string& table, int row, int column) const {
  const CTableCell* cell = CellAt(*this, table, row, column);
  return cell != nullptr ? cell->GetFormula() : std::string();
}

// True means the cell exists, whichever way lock was set; it is not the lock state.
// IsTableCellLocked reads that.
bool CUnitWnd::LockTableCell(const std::string& table, int row, int column, bool lock) {
  CTableCell* cell = CellAt(*this, table, row, column);
  if (cell != nullptr) cell->SetLock(lock ? 1 : 0);
  return cell != nullptr;
}

// A missing cell reads as unlocked, so false doesn't prove that the position exists.
bool CUnitWnd::IsTableCellLocked(const std::string& table, int row, int column) const {
  const CTableCell* cell = CellAt(*this, table, row, column);
  return cell != nullptr && cell->GetLock() != 0;
}

// Looks the cell up by its own name across the sheet's lookup rather than by table and position;
// an unknown alias gives false.
bool CUnitWnd::IsCellLocked(const std::string& alias) const {
  const CTableCell* cell = TargetOf(*this).NamedCell(alias);
  return cell != nullptr && cell->GetLock() != 0;
}

// ---- the sheet's tables ----

std::string CUnitWnd::GetTableNames() const {
  const CWorkForm* sheet = GetActiveWorkForm();
  if (sheet == nullptr) return {};
  std::vector<std::string> names;
  sheet->GetTableFieldNames(names);
  std::string joined;
  for (const std::string& name : names) {
    // The comma goes in front of a name once there is text before it, so names A and B give "A,B"
    // with no trailing comma.
    if (!joined.empty()) joined += ',';
    joined += name;
  }
  return joined;
}

// An empty name means the tables the sheet lists; otherwise the list holds the one given name.
// Both cases then share the loop.
void CUnitWnd::RecalcTables(const std::string& name) {
  CTableView* view = GetActiveView();
  const CWorkForm* sheet = GetActiveWorkForm();
  if (sheet == nullptr) return;
  std::vector<std::string> names;
  if (name.empty()) sheet->GetTableFieldNames(names);
  else names.push_back(name);
  for (const std::string& tableName : names) {
    // Each name goes back through FindTable, and one that finds nothing is skipped without a
    // report.
    if (CBasicObj* table = sheet->FindTable(tableName)) table->EvaluateFormulas(view);
  }
}

// An empty text is the signal to clear the list, so an empty entry can't be added through this
// call.
void CUnitWnd::AddCandAliasItem(const std::string& text) {
  CWorkForm* sheet = GetActiveWorkForm();
  if (sheet == nullptr) return;
  if (text.empty()) sheet->ClearFieldNames();
  else sheet->AddFieldName(text);
}

// ---- revision marks ----

namespace {

using MarkSetter = int (CVexelData::*)(const std::string& reviewer, int mark);
using MarkGetter = int (CVexelData::*)(const std::string& reviewer);

// Shared body of the two setters, with the document's method passed in as a member pointer.
// Returns 0 without a document or view; otherwise it hands back the document's result after
// repainting the client area, so the new mark shows.
int SetMark(const CUnitWnd& unit, MarkSetter setter, const std::string& reviewer, int mark) {
  CVexelData* document = unit.GetDocData();
  CTableView* view = unit.GetActiveView();
  if (document == nullptr || view == nullptr) return 0;
  // The mark is cut to 16 signed bits on the way in, so 40000 arrives as -25536. GetMark narrows
  // its result the same way.
  const int result = (document->*setter)(reviewer, int16_t(mark));
  view->InvalidateClientRect(nullptr, true);
  return result;
}

// Needs an active view as well as a document, though the view isn't used for reading; this matches
// the condition under which SetMark works.
int GetMark(const CUnitWnd& unit, MarkGetter getter, const std::string& reviewer) {
  CVexelData* document = unit.GetDocData();
  return document != nullptr && unit.GetActiveView() != nullptr ? int16_t((document->*getter)(reviewer)) : 0;
}

}  // namespace

int CUnitWnd::SetEmendInsertMark(const std::string& reviewer, int mark) {
  return SetMark(*this, &CVexelData::SetEmendInsertMark, reviewer, mark);
}

int CUnitWnd::SetEmendDeleteMark(const std::string& reviewer, int mark) {
  return SetMark(*this, &CVexelData::SetEmendDeleteMark, reviewer, mark);
}

int CUnitWnd::GetEmendInsertMark(const std::string& reviewer) const {
  return GetMark(*this, &CVexelData::GetEmendInsertMark, reviewer);
}

int CUnitWnd::GetEmendDeleteMark(const std::string& reviewer) const {
  return GetMark(*this, &CVexelData::GetEmendDeleteMark, reviewer);
}

// ---- ruled lines and page numbering ----

bool CUnitWnd::ChangeRuledLines(const std::function<void(int& on, COLORREF& colour)>& change) {
  IColumnText* column = FirstColumnOf(GetActiveWorkForm());
  if (column == nullptr) return false;
  int on = 0;
  COLORREF colour = 0;
  // The current pair must be read before change runs: SetRowLineColor touches the colour alone,
  // and without this read it would write back 0 for the switch and turn the lines off.
  column->GetRuledLines(on, colour);
  change(on, colour);
  column->SetRuledLines(on, colour);
  // Comes after the write, so that the layout is done with the new values.
  RelayoutActiveSheet();
  return true;
}

bool CUnitWnd::SetRowLines(bool on) {
  return ChangeRuledLines([on](int& lines, COLORREF&) { lines = on ? 1 : 0; });
}

bool CUnitWnd::GetRowLines() const {
  const IColumnText* column = FirstColumnOf(GetActiveWorkForm());
  int on = 0;
  COLORREF colour = 0;
  if (column != nullptr) column->GetRuledLines(on, colour);
  return on != 0;
}

bool CUnitWnd::SetRowLineColor(COLORREF colour) {
  return ChangeRuledLines([colour](int&, COLORREF& lines) { lines = colour; });
}

// Gives the stored colour whether or not the lines are switched on; 0 is returned when there is no
// text column.
COLORREF CUnitWnd::GetRowLineColor() const {
  const IColumnText* column = FirstColumnOf(GetActiveWorkForm());
  int on = 0;
  COLORREF colour = 0;
  if (column != nullptr) column->GetRuledLines(on, colour);
  return colour;
}

// Runs the change first, then has the sheet renumber its pages, then repaints, so the screen shows
// numbers worked out from the new settings.
bool CUnitWnd::ChangePageNumbering(const std::function<void(CWorkForm& sheet)>& change) {
  CWorkForm* sheet = GetActiveWorkForm();
  if (sheet == nullptr) return false;
  change(*sheet);
  sheet->UpdatePageNumbers(GetActiveView());
  GetActiveView()->InvalidateClientRect(nullptr, true);
  return true;
}

bool CUnitWnd::SetPageTotalShown(bool on) {
  return ChangePageNumbering([on](CWorkForm& sheet) {
    // Works on a copy of the whole record and puts it back, so the other numbering settings keep
    // their values.
    SPageNumbering numbering = sheet.GetPageNumbering();
    numbering.showTotal = on ? 1 : 0;
    sheet.SetPageNumbering(numbering);
  });
}

bool CUnitWnd::SetPageNumberValue(int32_t value) {
  return ChangePageNumbering([value](CWorkForm& sheet) { sheet.SetReserve(value); });
}

// Without a sheet this gives 0, the same as a stored value of 0.
int32_t CUnitWnd::GetPageNumberValue() const {
  const CWorkForm* sheet = GetActiveWorkForm();
  return sheet != nullptr ? sheet->GetReserve() : 0;
}
