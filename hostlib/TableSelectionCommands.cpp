// The table interface on the selection: the table selected in the active
// view, its selected cells and its current cell. The queries are the view's
// own enabling tests of its table menu; the actions hand the view its table
// commands, whose handlers decide what the selection allows. Argument 0 is
// the interface; an empty one is reported and the command does nothing.

#include <string>

#include "hostlib/CommandTable.h"
#include "hostlib/HostArgs.h"
#include "hostlib/HostResult.h"
#include "hostlib/TableCommandTargets.h"
#include "model/DrawTool.h"
#include "model/WorkForm.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"
#include "view/TableView.h"
#include "view/ViewCommandIds.h"

namespace {

// Most commands here are not functions of their own but templates, filled in at registration with
// a view test or a view command id. Queries call the test and answer its result; actions send the
// id to the view, which then works on its own selection. A few commands bypass the menu ids and
// change cells, selection or caret directly: horizontal alignment, locking and SetCaretPos. The
// view's selection is the state they share, so the outcome of a command depends on what earlier
// ones left selected.
enum Command {
  kIsTable = 139,
  kDelCurRow = 145,
  kDelCurCol = 146,
  kDrawTableLine = 147,
  kEraseTableLine = 148,
  kHorDivide = 149,
  kVerDivide = 150,
  kHorMerge = 151,
  kVerMerge = 152,
  kInsertRow = 153,
  kInsertCol = 154,
  kSameAllRowHeight = 155,
  kSameAllColWidth = 156,
  kSort = 157,
  kSplitCell = 158,
  kUniteCell = 159,
  kCanDelCurRow = 160,
  kCanDelCurCol = 161,
  kCanHorDiv = 162,
  kCanVerDiv = 163,
  kCanInsRowBefore = 164,
  kCanInsRowAfter = 165,
  kCanInsColBefore = 166,
  kCanInsColAfter = 167,
  kCanHorMerge = 168,
  kCanVerMerge = 169,
  kCanSplitCell = 170,
  kCanUniteCell = 171,
  kCanAllRowSame = 172,
  kCanAllColSame = 173,
  kOutlookStyle = 174,
  kGetSelCellCount = 184,
  kInsertNote = 187,
  kSetCurCellLine = 188,
  kSetCurCellHorAlign = 197,
  kLockCurCell = 199,
  kInputFormula = 235,
  kSetCaretPos = 241,
  kFill = 257,
  kFillTable = 258,
  kCanFill = 278,
};

// The view's table commands by the ids its menus carry.
constexpr UINT kViewInsertRowBefore = 2918;
// These numbers belong to the view and are separate from the host's numbers above: the host's 153
// for inserting a row reaches the view as 2918 or 2919.
constexpr UINT kViewInsertRowAfter = 2919;
constexpr UINT kViewInsertColBefore = 2926;
constexpr UINT kViewInsertColAfter = 2927;
constexpr UINT kViewDeleteCurRow = 2928;
constexpr UINT kViewDeleteCurCol = 2929;
constexpr UINT kViewUniteCells = 2930;
constexpr UINT kViewSplitCell = 2931;
constexpr UINT kViewSameRowHeights = 2978;
constexpr UINT kViewSameColWidths = 2979;

// The host's Position and FillType.
enum HostPosition { kHostLast = 0, kHostBefore = 1, kHostAfter = 2 };
// Indexed directly by the host's fill type, so the order is fixed: 0 is automatic, 1 repeat, 2
// arithmetic, 3 geometric.
constexpr UINT kFillCommands[] = {ID_FILL_AUTO, ID_FILL_REPEAT, ID_FILL_ARITHMETIC, ID_FILL_GEOMETRIC};

// The row argument that selects the table as a whole.
constexpr int kWholeTableRow = 10000;

// ---- queries ----

template <bool (CTableView::*Test)() const>
void Query(SHostArg* result, int32_t count, SHostArg* args) {
  const STableTarget target = STableTarget::Of(count, args);
  // Without a unit the result stays unwritten; a unit without a view is a valid target and answers
  // false.
  if (target.unit == nullptr) return;
  CHostResult(result).Logical(target.view != nullptr && (target.view->*Test)());
}

// Cells of one row or one column, more than one, in the one active table
// selected.
bool CanFill(const CTableView& view) {
  // Exactly one selected object is required, and the cast below then rejects one that is not a
  // table.
  if (view.Selection().size() != 1) return false;
  const auto* table = dynamic_cast<const CTableFrame*>(view.GetFirstSelected());
  // A single cell fails on the count. A block of two rows by two columns passes the count but lies
  // in neither one row nor one column, so it fails as well.
  return table != nullptr && table->IsActive() && table->CellSelection().Cells().size() > 1 &&
         (table->IsSelInOneRow() || table->IsSelInOneCol());
}

void vexellib_fnITableCanFill(SHostArg* result, int32_t count, SHostArg* args) {
  const STableTarget target = STableTarget::Of(count, args);
  if (target.unit == nullptr) return;
  CHostResult(result).Logical(target.view != nullptr && CanFill(*target.view));
}

// ---- actions ----

// The only actions that ask first, and say whether they ran.
template <bool (CTableView::*Test)() const, UINT kCommand>
void AskedAction(SHostArg* result, int32_t count, SHostArg* args) {
  const STableTarget target = STableTarget::Of(count, args);
  if (target.unit == nullptr) return;
  // Asked before the command is sent, because afterwards the test would speak about the changed
  // table. The answer to the host is this test's result; what the handler itself did is not read
  // back.
  const bool can = target.view != nullptr && (target.view->*Test)();
  // SendMessage returns only after the handler has run, so the row or column has been dealt with
  // before the host gets its answer.
  if (can) target.view->SendMessage(WM_COMMAND, kCommand);
  CHostResult(result).Logical(can);
}

template <UINT kCommand>
void ViewCommand(SHostArg*, int32_t count, SHostArg* args) {
  SendViewCommand(count, args, kCommand);
}

// The joined tables leave nothing selected.
template <UINT kCommand>
void MergeTables(SHostArg*, int32_t count, SHostArg* args) {
  CTableView* view = STableTarget::Of(count, args).view;
  if (view == nullptr) return;
  // The merge works on the selected tables, so the selection may be cleared only after it.
  // Clearing and repainting follow whether or not the handler merged anything.
  view->SendMessage(WM_COMMAND, kCommand);
  view->Select(nullptr, false);
  view->InvalidateClientRect(nullptr, true);
}

// An omitted position inserts after; whether the column's was given is not
// asked, so an omitted one arrives as 0 and inserts nothing.
void vexellib_fnITableInsertTableRow(SHostArg*, int32_t count, SHostArg* args) {
  // 1 sends 2918, 2 or an omitted position sends 2919, and other values send command 0.
  const int position = CHostArgs(count, args).Int(1, kHostAfter);
  SendViewCommand(count, args,
                  position == kHostAfter ? kViewInsertRowAfter : position == kHostBefore ? kViewInsertRowBefore : 0);
}

void vexellib_fnITableInsertTableCol(SHostArg*, int32_t count, SHostArg* args) {
  // 1 sends 2926 and 2 sends 2927. The default differs from the row command on purpose of the
  // host's calling form, so the two can't share one.
  const int position = CHostArgs(count, args).Int(1, kHostLast);
  SendViewCommand(count, args,
                  position == kHostAfter ? kViewInsertColAfter : position == kHostBefore ? kViewInsertColBefore : 0);
}

void vexellib_fnITableFill(SHostArg*, int32_t count, SHostArg* args) {
  const int type = CHostArgs(count, args).Int(1, -1);
  // The range test guards the array index: an omitted type is -1 and is dropped, as is 4 or more.
  // CanFill is not consulted here, so a host that wants to know beforehand has to ask for it.
  if (type >= 0 && type < int(std::size(kFillCommands))) SendViewCommand(count, args, kFillCommands[type]);
}

void vexellib_fnITableGetSelCellCount(SHostArg* result, int32_t count, SHostArg* args) {
  const STableTarget target = STableTarget::Of(count, args);
  // There is no early return for a missing unit, so unlike the queries this always writes an
  // answer, 0 when no table is selected.
  const CTableFrame* table = target.SelectedTable();
  CHostResult(result).Short(int16_t(table != nullptr ? table->CellSelection().Cells().size() : 0));
}

// The view sets the selected cells' border lines by the type, 0 to 14.
void vexellib_fnITableSetCurCellLine(SHostArg*, int32_t count, SHostArg* args) {
  CTableView* view = STableTarget::Of(count, args).view;
  // Sent as a message of its own and not as WM_COMMAND, because the type has to travel along in
  // LPARAM. It is not range-checked here, and an omitted type sends 0.
  if (view != nullptr) view->SendMessage(ID_TABLE_BORDER_LINES, 0, LPARAM(CHostArgs(count, args).Int(1, 0)));
}

// Passed on unchecked: drawing takes an alignment it does not know as left.
void vexellib_fnITableSetCurCellHorAlign(SHostArg*, int32_t count, SHostArg* args) {
  const STableTarget target = STableTarget::Of(count, args);
  const CTableFrame* table = target.SelectedTable();
  // A table that is selected but not active offers no cell, and the command then does nothing.
  CTableCell* cell = table != nullptr && table->IsActive() ? table->GetCurrentCell() : nullptr;
  if (cell == nullptr) return;
  cell->SetAlignment(target.view, CHostArgs(count, args).Short(1, 0));
  target.Repaint(cell);
}

void vexellib_fnITableLockCurCell(SHostArg*, int32_t count, SHostArg* args) {
  const STableTarget target = STableTarget::Of(count, args);
  const CTableFrame* table = target.SelectedTable();
  if (table == nullptr) return;
  const int lock = CHostArgs(count, args).Logical(1, false) ? 1 : 0;
  // Covers every selected cell, where the alignment command above changes only the current one. An
  // omitted flag unlocks.
  for (CTableCell* cell : table->CellSelection().Cells()) cell->SetLock(lock);
}

// The caret into a cell of a named table, or the table selected whole.
void vexellib_fnITableSetCaretPos(SHostArg*, int32_t count, SHostArg* args) {
  const STableTarget target = STableTarget::Of(count, args);
  if (!target.HasSheet()) return;
  const CHostArgs in(count, args);
  // The tool kind is a static shared beyond this view, so it is set together with the view's own
  // tool to keep the two in step. Both change before the table is looked up, so an unknown table
  // name still leaves the select tool active.
  CDrawTool::s_nKind = CDrawTool::kSelectTool;
  target.view->SetCurrentTool(CDrawTool::FindTool(CDrawTool::kSelectTool));
  CTableFrame* table = target.NamedTable(in.Text(1));
  CTablePage* page = table != nullptr ? table->GetPage() : nullptr;
  if (page == nullptr) return;
  // The table's page is made current before the table is selected on it.
  target.view->SetCurrentPage(page, 1);
  target.view->Select(table, false);
  const int row = in.Int(2, 0);
  // Row 10000 skips the caret steps and leaves the table selected as a whole; only the scrolling
  // at the end still happens.
  if (row != kWholeTableRow) {
    // Worked from the outside in: the table becomes active, then the cell becomes current and
    // active, and only then is the caret placed and refreshed. If the position has no cell, the
    // table stays selected and active but is not scrolled into view.
    table->Activate(target.view);
    CTableCell* cell = target.CellAt(in.CText(1), row, in.Int(3, 0));
    if (cell == nullptr) return;
    table->SetCurrentCell(target.view, cell);
    cell->Activate(target.view);
    cell->SetCaretPosition({0, 0, 0});
    cell->RefreshCaret(target.view);
  }
  target.view->EnsureVisible(table);
}

}  // namespace

void RegisterTableSelectionCommands(CCommandRegistry& registry) {
  registry.Add<Query<&CTableView::IsTableSelected>>(kIsTable);
  registry.Add<Query<&CTableView::CanDelCurRow>>(kCanDelCurRow);
  registry.Add<Query<&CTableView::CanDelCurCol>>(kCanDelCurCol);
  registry.Add<Query<&CTableView::CanHorDiv>>(kCanHorDiv);
  registry.Add<Query<&CTableView::CanVerDiv>>(kCanVerDiv);
  registry.Add<Query<&CTableView::CanInsRowBefore>>(kCanInsRowBefore);
  registry.Add<Query<&CTableView::CanInsRowAfter>>(kCanInsRowAfter);
  registry.Add<Query<&CTableView::CanInsColBefore>>(kCanInsColBefore);
  registry.Add<Query<&CTableView::CanInsColAfter>>(kCanInsColAfter);
  registry.Add<Query<&CTableView::CanHorMerge>>(kCanHorMerge);
  registry.Add<Query<&CTableView::CanVerMerge>>(kCanVerMerge);
  registry.Add<Query<&CTableView::CanSplitCell>>(kCanSplitCell);
  registry.Add<Query<&CTableView::CanUniteCell>>(kCanUniteCell);
  // These two have no test of their own: commands 172 and 173 give the same answer as 139, whether
  // a table is selected.
  registry.Add<Query<&CTableView::IsTableSelected>>(kCanAllRowSame);
  registry.Add<Query<&CTableView::IsTableSelected>>(kCanAllColSame);
  registry.Add<vexellib_fnITableCanFill>(kCanFill);
  // The test and the command it guards are paired only here, so the two arguments have to be kept
  // matching.
  registry.Add<AskedAction<&CTableView::CanDelCurRow, kViewDeleteCurRow>>(kDelCurRow);
  registry.Add<AskedAction<&CTableView::CanDelCurCol, kViewDeleteCurCol>>(kDelCurCol);
  registry.Add<ViewCommand<ID_TABLE_DRAW_LINES>>(kDrawTableLine);
  registry.Add<ViewCommand<ID_TABLE_ERASE_LINES>>(kEraseTableLine);
  registry.Add<ViewCommand<ID_TABLE_HOR_DIVIDE>>(kHorDivide);
  registry.Add<ViewCommand<ID_TABLE_VER_DIVIDE>>(kVerDivide);
  registry.Add<MergeTables<ID_TABLE_HOR_MERGE>>(kHorMerge);
  registry.Add<MergeTables<ID_TABLE_VER_MERGE>>(kVerMerge);
  registry.Add<vexellib_fnITableInsertTableRow>(kInsertRow);
  registry.Add<vexellib_fnITableInsertTableCol>(kInsertCol);
  registry.Add<ViewCommand<kViewSameRowHeights>>(kSameAllRowHeight);
  registry.Add<ViewCommand<kViewSameColWidths>>(kSameAllColWidth);
  registry.Add<ViewCommand<ID_TABLE_SORT>>(kSort);
  registry.Add<ViewCommand<kViewSplitCell>>(kSplitCell);
  registry.Add<ViewCommand<kViewUniteCells>>(kUniteCell);
  registry.Add<ViewCommand<ID_TABLE_AUTO_FORMAT>>(kOutlookStyle);
  registry.Add<vexellib_fnITableGetSelCellCount>(kGetSelCellCount);
  registry.Add<ViewCommand<ID_INSERT_CELL_NOTE>>(kInsertNote);
  registry.Add<vexellib_fnITableSetCurCellLine>(kSetCurCellLine);
  registry.Add<vexellib_fnITableSetCurCellHorAlign>(kSetCurCellHorAlign);
  registry.Add<vexellib_fnITableLockCurCell>(kLockCurCell);
  registry.Add<ViewCommand<ID_FORMULA_INPUT>>(kInputFormula);
  registry.Add<vexellib_fnITableSetCaretPos>(kSetCaretPos);
  registry.Add<vexellib_fnITableFill>(kFill);
  registry.Add<ViewCommand<ID_FILL_SHOW_LISTS>>(kFillTable);
}
