// The view's table commands: inserting a table, number styles, the grid
// commands with their enabling rules, the split dialog, dividing and joining
// tables, computations and quick sorts, border lines and diagonals, the sort
// dialog and the preset looks.

#include "view/TableCommands.h"

#include <algorithm>

#include "base/ItemList.h"
#include "dialogs/CustomTableDlg.h"
#include "dialogs/SplitCellDlg.h"
#include "dialogs/TblAutoFormatDlg.h"
#include "dialogs/TblSortDlg.h"
#include "graphics/Line.h"
#include "model/DrawTool.h"
#include "model/TablePage.h"
#include "model/UndoManager.h"
#include "platform/CmdTarget.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "table/TableCell.h"
#include "table/TableCommands.h"
#include "table/TableFrame.h"
#include "table/TableRC.h"
#include "view/TableView.h"
#include "view/ViewCommandIds.h"

namespace {
constexpr int IDS_MANY_CELLS = 41587;    // 由于表元数目太多，生成新表格可能需要比较长的时间。
constexpr int IDS_SELECT_LINES = 41561;  // 请在表格里选中多行或多列!
constexpr int IDS_NO_KEY = 41496;        // 无
constexpr int IDS_BY_COLUMN = 41515;     // 按列
constexpr int IDS_BY_ROW = 41542;        // 按行
constexpr int kManyCells = 6000;
// Used in two ways: OnSplitCell divides the cell height by it to limit the rows, and CanStepSize
// asks for an extent strictly above it. A cell exactly 12 high can therefore hold one row but
// fails the size test.
constexpr int kMinSplitExtent = 12;
constexpr int kAfterParagraphMark = 2;
// Style 5 means that no line is drawn, while 0 is a solid line. Testing a style for zero therefore
// does not tell whether a line is there; ToggleLine compares with this value instead.
constexpr int kLineNoneStyle = 5;
constexpr int kLineSolidStyle = 0;
constexpr int kLineThickStyle = 100;
constexpr COLORREF kBlack = 0;
// The row after a title row.
constexpr int kFirstBodyRow = 1;
// Line indexes within a cell, passed as the last argument of SetLineStyle and SetLineColor. The
// code here changes single edges through these two, so a left or top edge is reached through the
// cell on its other side.
constexpr int kRightLine = 0;
constexpr int kBottomLine = 1;

// The computation selectors of message 2992: pairs of row and column forms,
// then the two quick sorts.
constexpr const char* kFunctions[] = {"sum", "product", "average", "max", "min"};
// The two sort selectors follow directly on the ten computation selectors 0 to 9, so
// OnComputeRequest also uses this value as the upper bound of the computations.
constexpr int kSortAscending = 10;
constexpr int kSortDescending = 11;

// The border choices of message 33072.
enum BorderChoice {
  // These numbers arrive as the message's second parameter, so they must stay in step with whoever
  // sends it. OnBorderLinesRequest also relies on their order: everything below kFirstDiagonal is
  // a border choice.
  kNoLines = 0,
  kLeftEdge = 1,
  kRightEdge = 2,
  kTopEdge = 3,
  kBottomEdge = 4,
  kThickBottomEdge = 5,
  kAllLines = 6,
  kOutline = 7,
  kThickOutline = 8,
  // Choices 10 to 13 have no names here. DiagonalLines handles all six diagonal choices by their
  // bare numbers, so a change to these two limits has to be made there as well.
  kFirstDiagonal = 9,
  kLastDiagonal = 14,
};

// Accepts no table at all and answers false for it, so the enabling rules can pass on
// GetSelectedTable's result unchecked. A current cell alone is not enough: the cell selection must
// hold exactly one cell.
bool HasSingleSelectedCell(const CTableFrame* table) {
  return table != nullptr && table->GetCurrentCell() != nullptr && table->CellSelection().Cells().size() == 1;
}

// The size steps need a current cell larger than the smallest one.
bool CanStepSize(const CTableFrame* table, bool width) {
  if (!HasSingleSelectedCell(table)) return false;
  const CRect& r = table->GetCurrentCell()->CellRect();
  return (width ? r.Width() : r.Height()) > kMinSplitExtent;
}
}  // namespace

// ---- queries ----

BEGIN_MESSAGE_MAP(CTableCommands, CViewCommandGroup)
  ON_COMMAND_RANGE(2918, 2918, &CTableCommands::OnTableGridCommand)
  ON_UPDATE_COMMAND_UI_RANGE(2918, 2918, &CTableCommands::OnUpdateTableGridCommand)
  ON_COMMAND_RANGE(2919, 2919, &CTableCommands::OnTableGridCommand)
  ON_UPDATE_COMMAND_UI_RANGE(2919, 2919, &CTableCommands::OnUpdateTableGridCommand)
  ON_COMMAND_RANGE(2926, 2926, &CTableCommands::OnTableGridCommand)
  ON_UPDATE_COMMAND_UI_RANGE(2926, 2926, &CTableCommands::OnUpdateTableGridCommand)
  ON_COMMAND_RANGE(2927, 2927, &CTableCommands::OnTableGridCommand)
  ON_UPDATE_COMMAND_UI_RANGE(2927, 2927, &CTableCommands::OnUpdateTableGridCommand)
  ON_COMMAND_RANGE(2928, 2928, &CTableCommands::OnTableGridCommand)
  ON_UPDATE_COMMAND_UI_RANGE(2928, 2928, &CTableCommands::OnUpdateTableGridCommand)
  ON_COMMAND_RANGE(2929, 2929, &CTableCommands::OnTableGridCommand)
  ON_UPDATE_COMMAND_UI_RANGE(2929, 2929, &CTableCommands::OnUpdateTableGridCommand)
  ON_COMMAND_RANGE(2930, 2930, &CTableCommands::OnTableGridCommand)
  ON_UPDATE_COMMAND_UI_RANGE(2930, 2930, &CTableCommands::OnUpdateTableGridCommand)
  ON_COMMAND_RANGE(2932, 2932, &CTableCommands::OnTableGridCommand)
  ON_UPDATE_COMMAND_UI_RANGE(2932, 2932, &CTableCommands::OnUpdateTableGridCommand)
  ON_COMMAND_RANGE(2933, 2933, &CTableCommands::OnTableGridCommand)
  ON_UPDATE_COMMAND_UI_RANGE(2933, 2933, &CTableCommands::OnUpdateTableGridCommand)
  ON_COMMAND_RANGE(2935, 2935, &CTableCommands::OnTableGridCommand)
  ON_UPDATE_COMMAND_UI_RANGE(2935, 2935, &CTableCommands::OnUpdateTableGridCommand)
  ON_COMMAND_RANGE(2936, 2936, &CTableCommands::OnTableGridCommand)
  ON_UPDATE_COMMAND_UI_RANGE(2936, 2936, &CTableCommands::OnUpdateTableGridCommand)
  ON_COMMAND_RANGE(2978, 2978, &CTableCommands::OnTableGridCommand)
  ON_UPDATE_COMMAND_UI_RANGE(2978, 2978, &CTableCommands::OnUpdateTableGridCommand)
  ON_COMMAND_RANGE(2979, 2979, &CTableCommands::OnTableGridCommand)
  ON_UPDATE_COMMAND_UI_RANGE(2979, 2979, &CTableCommands::OnUpdateTableGridCommand)
  ON_COMMAND(2931, &CTableCommands::OnSplitCell)
  ON_UPDATE_COMMAND_UI_RANGE(2931, 2931, &CTableCommands::OnUpdateTableGridCommand)
  ON_COMMAND_RANGE(ID_TABLE_PERCENT_STYLE, ID_TABLE_DECREASE_DECIMALS, &CTableCommands::OnNumberStyle)
  ON_COMMAND_RANGE(ID_TABLE_MONEY_STYLE, ID_TABLE_MONEY_STYLE, &CTableCommands::OnNumberStyle)
  ON_COMMAND_RANGE(ID_TABLE_AMOUNT_STYLE, ID_TABLE_AMOUNT_STYLE, &CTableCommands::OnNumberStyle)
  ON_UPDATE_COMMAND_UI_RANGE(ID_TABLE_PERCENT_STYLE, ID_TABLE_DECREASE_DECIMALS, &CTableCommands::OnUpdateNumberStyle)
  ON_UPDATE_COMMAND_UI(ID_TABLE_MONEY_STYLE, &CTableCommands::OnUpdateNumberStyle)
  ON_UPDATE_COMMAND_UI(ID_TABLE_AMOUNT_STYLE, &CTableCommands::OnUpdateNumberStyle)
  ON_COMMAND(ID_TABLE_DRAW_LINES, &CTableCommands::OnToggleLineDrawing)
  ON_UPDATE_COMMAND_UI(ID_TABLE_DRAW_LINES, &CTableCommands::OnUpdateToggleLineDrawing)
  ON_COMMAND_RANGE(ID_TABLE_HOR_DIVIDE, ID_TABLE_HOR_DIVIDE, &CTableCommands::OnDivideTable)
  ON_COMMAND_RANGE(ID_TABLE_VER_DIVIDE, ID_TABLE_VER_DIVIDE, &CTableCommands::OnDivideTable)
  ON_UPDATE_COMMAND_UI(ID_TABLE_HOR_DIVIDE, &CTableCommands::OnUpdateDivideTable)
  ON_UPDATE_COMMAND_UI(ID_TABLE_VER_DIVIDE, &CTableCommands::OnUpdateDivideTable)
  ON_COMMAND(ID_TABLE_HOR_MERGE, &CTableCommands::OnMergeTables)
  ON_UPDATE_COMMAND_UI(ID_TABLE_HOR_MERGE, &CTableCommands::OnUpdateMergeTables)
  ON_COMMAND(ID_TABLE_VER_MERGE, &CTableCommands::OnVerMerge)
  ON_UPDATE_COMMAND_UI(ID_TABLE_VER_MERGE, &CTableCommands::OnUpdateVerMerge)
  ON_UPDATE_COMMAND_UI(ID_TABLE_COMPUTE, &CTableCommands::OnUpdateTableSelected)
  ON_COMMAND(ID_TABLE_FILL_FORMULA, &CTableCommands::OnFormulaFill)
  ON_COMMAND(ID_TABLE_INSERT, &CTableCommands::OnInsertTableDialog)
  ON_UPDATE_COMMAND_UI(ID_TABLE_BORDER_LINES, &CTableCommands::OnUpdateBorderLines)
  ON_COMMAND(ID_TABLE_SORT, &CTableCommands::OnSortDialog)
  ON_UPDATE_COMMAND_UI(ID_TABLE_SORT, &CTableCommands::OnUpdateSortDialog)
  ON_COMMAND(ID_TABLE_AUTO_FORMAT, &CTableCommands::OnTableAutoFormat)
  ON_MESSAGE(kMessageInsertTable, &CTableCommands::OnInsertTableRequest)
  ON_MESSAGE(ID_TABLE_INSERT, &CTableCommands::OnInsertTableDialogRequest)
  ON_MESSAGE(ID_TABLE_COMPUTE, &CTableCommands::OnComputeRequest)
  ON_MESSAGE(ID_TABLE_BORDER_LINES, &CTableCommands::OnBorderLinesRequest)
  ON_COMMAND_RANGE(ID_COMPUTE_FIRST, ID_COMPUTE_LAST, &CTableCommands::OnComputeCommand)
  ON_UPDATE_COMMAND_UI_RANGE(ID_COMPUTE_FIRST, ID_COMPUTE_LAST, &CTableCommands::OnUpdateTableSelected)
END_MESSAGE_MAP()

CTableFrame* CTableCommands::GetSelectedTable() const { return dynamic_cast<CTableFrame*>(m_view.GetFirstSelected()); }

// Any protect mode other than 0 blocks the commands. The enabling rules in this group do not ask
// this, so a menu item can be enabled and its handler still do nothing; each handler that changes
// a table has to make the test itself.
bool CTableCommands::RefusesTableCommand() const { return m_view.GetProtectMode() != 0; }

// Despite its name this is the shared rule for inserting rows and columns on either side and for
// splitting a cell. The delete rules build on it too.
bool CTableCommands::CanInsRowBefore() const { return HasSingleSelectedCell(GetSelectedTable()); }

// The last remaining row cannot be deleted. The first test must stay first: it is what guarantees
// that there is a table to ask for its row count.
bool CTableCommands::CanDelCurRow() const {
  return CanInsRowBefore() && GetSelectedTable()->GetRowCount() > 1;
}

bool CTableCommands::CanDelCurCol() const {
  return CanInsRowBefore() && GetSelectedTable()->GetColCount() > 1;
}

// The opposite of the single-cell rule: uniting needs at least two selected cells besides a
// current cell.
bool CTableCommands::CanUniteCell() const {
  const CTableFrame* table = GetSelectedTable();
  return table != nullptr && table->GetCurrentCell() != nullptr && table->CellSelection().Cells().size() > 1;
}

namespace {
// The table is cut before the current cell's row or column, so the first one is refused because
// nothing would be left on one side. In a table of 4 rows a current cell in row 2 passes and one
// in row 0 does not. The starting value -1 also fails the test if no position is filled in.
bool CanDivide(const CTableFrame* table, bool atRow) {
  if (!HasSingleSelectedCell(table) || table->IsInTextRun()) return false;
  int row = -1, col = -1;
  table->GetCellRowCol(table->GetCurrentCell(), false, row, col);
  return atRow ? row > 0 && table->GetRowCount() > 1 : col > 0 && table->GetColCount() > 1;
}
}  // namespace

bool CTableCommands::CanHorDiv() const { return CanDivide(GetSelectedTable(), true); }
bool CTableCommands::CanVerDiv() const { return CanDivide(GetSelectedTable(), false); }

// Looks at the whole selection, not at GetSelectedTable, which sees just the first object. Both
// objects must be tables, since JoinSelectedTables casts them without a further check.
bool CTableCommands::CanHorMerge() const {
  return m_view.Selection().size() == 2 && dynamic_cast<CTableFrame*>(m_view.Selection()[0]) != nullptr &&
         dynamic_cast<CTableFrame*>(m_view.Selection()[1]) != nullptr;
}

// ---- inserting a table ----

CTableFrame* CTableCommands::InsertTable(int rows, int cols, int rowHeight, int colWidth) {
  // Counts outside the limits give null and leave the page and the undo list untouched, so callers
  // have to test the result.
  if (rows < 1 || cols < 1 || rows > kMaxInsertRows || cols > kMaxInsertCols) return nullptr;
  CTablePage* page = m_view.GetCurrentPage();
  if (page == nullptr) return nullptr;
  const CPoint at = m_view.SealInsertPoint();
  // A narrow column is widened to the minimum before the rectangle is computed, so the table can
  // come out wider than asked. The height is taken as given: 3 rows of 20 make a table 60 high.
  const int width = std::max(colWidth, kMinInsertColWidth);
  auto made = std::make_unique<CTableFrame>(
      m_view.GetDocData(), CRect(at.x, at.y, at.x + cols * width, at.y + rows * rowHeight), rows, cols);
  // The plain pointer is taken while the unique_ptr still owns the table. After AddObject has
  // received the ownership, made is empty and this pointer is the way to reach the table.
  CTableFrame* table = made.get();
  m_view.Select(table, false);
  page->AddObject(&m_view, std::move(made), false);
  // Rebuilt before the first lookup by row and column, because the code below asks for cell (0,
  // 0).
  table->RebuildRowsCols();
  table->Activate(&m_view);
  // The first cell becomes current, selected and active in turn, so the user can type at once and
  // the commands that need a single selected cell are available.
  if (CTableCell* first = table->GetCell(0, 0)) {
    table->SetCurrentCell(&m_view, first);
    table->SelectCell(&m_view, first, true);
    first->Activate(&m_view);
    first->SetCaretPosition(TextPos{0, 0, kAfterParagraphMark});
    first->RefreshCaret(&m_view);
  }
  // Recorded by plain pointer because the page owns the table. The removing form of this call,
  // used in ToggleDiagonals, hands over owning pointers instead.
  m_view.UndoManager().RecordInsertDelete(UndoMode::NewEdit, {table});
  CDrawTool::s_nKind = 0;
  return table;
}

// Inserts without a dialog: the first parameter is the rows, the second the columns, and the sizes
// are the fixed defaults. The answer is 0 whether or not a table was made.
LRESULT CTableCommands::OnInsertTableRequest(WPARAM rows, LPARAM cols) {
  if (RefusesTableCommand()) return 0;
  InsertTable(int(rows), int(cols), kInsertRowHeight, kInsertColWidth);
  return 0;
}

void CTableCommands::OnInsertTableDialog() {
  if (RefusesTableCommand()) return;
  CCustomTableDlg dlg(&m_view);
  if (dlg.DoModal() != IDOK) return;
  // The table is still made; the user only hears that it takes a while.
  if (dlg.m_nCols * dlg.m_nRows > kManyCells) AfxMessageBox(IDS_MANY_CELLS, MB_OK | MB_ICONERROR | MB_TASKMODAL);
  CTableFrame* table = InsertTable(dlg.m_nRows, dlg.m_nCols, dlg.m_nRowHeight, dlg.m_nColWidth);
  // A negative style means that no preset look was chosen, so the plain table stays as inserted.
  if (table == nullptr || dlg.m_nStyle < 0) return;
  // The count is taken after the insertion was recorded, so a higher count later can come just
  // from the formatting.
  const int steps = m_view.UndoManager().GetUndoCount();
  table->ApplyAutoFormat(&m_view, dlg.m_nStyle);
  // The insertion's record takes the formatted table away and brings the
  // same table back: one step for both.
  if (m_view.UndoManager().GetUndoCount() > steps) (void)m_view.UndoManager().PopUndo();
}

LRESULT CTableCommands::OnInsertTableDialogRequest(WPARAM, LPARAM) {
  OnInsertTableDialog();
  return 0;
}

// ---- number styles ----

void CTableCommands::OnNumberStyle(UINT id) {
  // One handler serves all five number styles; the command id picks the operation, which works on
  // the selected cells of the table.
  CTableFrame* table = GetSelectedTable();
  if (table == nullptr || RefusesTableCommand()) return;
  switch (id) {
    case ID_TABLE_DECREASE_DECIMALS: table->SelectionAttributes().DecreaseSelDecimals(&m_view); break;
    case ID_TABLE_INCREASE_DECIMALS: table->SelectionAttributes().IncreaseSelDecimals(&m_view); break;
    case ID_TABLE_MONEY_STYLE: table->SelectionAttributes().SetSelMoneyFormat(&m_view); break;
    case ID_TABLE_PERCENT_STYLE: table->SelectionAttributes().SetSelPercentFormat(&m_view); break;
    case ID_TABLE_AMOUNT_STYLE: table->SelectionAttributes().SetSelAmountFormat(&m_view); break;
    default: break;
  }
}

// Needs a current cell that is not active: once the cell itself has been activated, as InsertTable
// does with the first cell, the number styles are greyed.
void CTableCommands::OnUpdateNumberStyle(CCmdUI* cmdUi) {
  const CTableFrame* table = GetSelectedTable();
  cmdUi->Enable(table != nullptr && table->GetCurrentCell() != nullptr && !table->GetCurrentCell()->IsActive());
}

// ---- the grid ----

void CTableCommands::OnTableGridCommand(UINT id) {
  CTableFrame* table = GetSelectedTable();
  if (table == nullptr || RefusesTableCommand()) return;
  // The command id is handed on unchanged as the table command's number. OnUpdateTableGridCommand
  // compares ids with the same kCmd constants, so the two numberings must remain one.
  RunTableCommand(&m_view, *table, int(id));
}

// Works without a selected table, because the helper rules accept null. An id that has no case
// here stays disabled, so a new grid command needs a case as well as its map entry.
void CTableCommands::OnUpdateTableGridCommand(CCmdUI* cmdUi) {
  const CTableFrame* table = GetSelectedTable();
  bool enabled = false;
  switch (cmdUi->m_nID) {
    case kCmdInsertRowBefore:
    case kCmdInsertRowAfter:
    case kCmdInsertColBefore:
    case kCmdInsertColAfter:
    case kCmdSplitCell: enabled = CanInsRowBefore(); break;
    case kCmdDeleteRow: enabled = CanDelCurRow(); break;
    case kCmdDeleteCol: enabled = CanDelCurCol(); break;
    case kCmdMergeCells: enabled = CanUniteCell(); break;
    case kCmdGrowRowHeight:
    case kCmdShrinkRowHeight:
    case kCmdGrowColWidth: enabled = CanStepSize(table, false); break;
    case kCmdShrinkColWidth: enabled = CanStepSize(table, true); break;
    case kCmdEqualRowHeights:
    case kCmdEqualColWidths: enabled = table != nullptr; break;
    default: break;
  }
  cmdUi->Enable(enabled);
}

void CTableCommands::OnSplitCell() {
  CTableFrame* table = GetSelectedTable();
  if (table == nullptr || RefusesTableCommand() || table->GetCurrentCell() == nullptr) return;
  CTableCell* cell = table->GetCurrentCell();
  // A copy, not a reference: the probes below and the limits for the dialog all work from this one
  // rectangle.
  const CRect r = cell->CellRect();
  CSplitCellDlg dlg(&m_view);
  // Whether more than one cell lies across the line just outside each side.
  std::vector<CTableCell*> across;
  // Collects the cells met along one line and answers 1 when there are at least two, 0 otherwise,
  // in the form of the dialog's flags. The shared vector has to be emptied first, or cells from
  // the previous side would be counted again.
  auto many = [&](bool vertical, int at) {
    across.clear();
    if (vertical)
      table->Grid().GetCellsAcrossVertLine(at, r.top, r.bottom - 1, across);
    else
      table->Grid().GetCellsAcrossHorzLine(r.left, at, r.right - 1, across);
    return across.size() > 1 ? 1 : 0;
  };
  // The rectangle's right and bottom lie just outside the cell, its left and top inside. A cell
  // from 100 to 180 is therefore probed at 99 on the left but at 180 itself on the right.
  dlg.m_bLeft = many(true, r.left - 1);
  dlg.m_bRight = many(true, r.right);
  dlg.m_bTop = many(false, r.top - 1);
  dlg.m_bBottom = many(false, r.bottom);
  const CRect margins = cell->GetInnerMargins();
  dlg.m_nMaxRows = r.Height() / kMinSplitExtent;
  // Each new column must have room for the cell's widest text row and both side margins. With a
  // width of 100, a widest row of 30 and margins of 5 and 5 this gives 100 / 40, so 2 columns. The
  // lower bound of 1 prevents a division by zero for an empty cell without margins.
  dlg.m_nMaxCols = r.Width() / std::max(1, cell->GetMaxRowWidth() + margins.left + margins.right);
  if (dlg.DoModal() != IDOK) return;
  RunTableCommand(&m_view, *table, kCmdSplitCell, STableSplit{dlg.m_nRows, dlg.m_nCols});
}

void CTableCommands::OnToggleLineDrawing() {
  CTableFrame* table = GetSelectedTable();
  if (table == nullptr || RefusesTableCommand()) return;
  // Any state other than line drawing, not just the normal one, switches to line drawing; a second
  // use returns to normal.
  table->SetMouseState(table->GetMouseState() == CTableMouse::kMouseDrawLines ? CTableMouse::kMouseNormal
                                                                               : CTableMouse::kMouseDrawLines);
}

void CTableCommands::OnUpdateToggleLineDrawing(CCmdUI* cmdUi) {
  const CTableFrame* table = GetSelectedTable();
  cmdUi->Enable(HasSingleSelectedCell(table));
  cmdUi->SetCheck(table != nullptr && table->GetMouseState() == CTableMouse::kMouseDrawLines ? 1 : 0);
}

void CTableCommands::OnUpdateTableSelected(CCmdUI* cmdUi) { cmdUi->Enable(m_view.IsTableSelected()); }

// ---- dividing and joining tables ----

void CTableCommands::OnDivideTable(UINT id) {
  CTableFrame* table = GetSelectedTable();
  if (table == nullptr || RefusesTableCommand()) return;
  // The user action is opened before the table is changed, as in the other handlers here that can
  // affect computed cells.
  table->Recalculation().BeginUserAction(&m_view);
  if (id == ID_TABLE_HOR_DIVIDE)
    table->SplitTableAtRow(&m_view);
  else
    table->SplitTableAtCol(&m_view);
}

void CTableCommands::OnUpdateDivideTable(CCmdUI* cmdUi) {
  cmdUi->Enable(cmdUi->m_nID == ID_TABLE_HOR_DIVIDE ? CanHorDiv() : CanVerDiv());
}

void CTableCommands::OnMergeTables() {
  if (CanHorMerge() && !RefusesTableCommand()) JoinSelectedTables(true);
}

// The caller must have checked that the selection holds exactly two tables, through CanHorMerge or
// CanVerMerge, because the casts and the indexes are unchecked. The flag chooses between joining
// below and joining at the right.
void CTableCommands::JoinSelectedTables(bool below) {
  auto* first = static_cast<CTableFrame*>(m_view.Selection()[0]);
  auto* second = static_cast<CTableFrame*>(m_view.Selection()[1]);
  // The upper (left) table takes the other's cells; on a tie the first selected.
  const CRect& a = first->GetRect();
  const CRect& b = second->GetRect();
  // Strict comparison keeps the selection order on a tie. With tops at 300 and 100 the second
  // table is swapped to the front and takes the first one's rows. The swap exchanges the pointers,
  // not the rectangles a and b refer to.
  if (below ? b.top < a.top : b.left < a.left) std::swap(first, second);
  first->Structure().Join(&m_view, second, below ? CTableStructureEditor::Axis::kRows : CTableStructureEditor::Axis::kCols);
}

void CTableCommands::OnUpdateMergeTables(CCmdUI* cmdUi) { cmdUi->Enable(CanHorMerge()); }

// ---- joining tables side by side ----

bool CTableCommands::CanVerMerge() const {
  // The size is checked first so that an empty or larger selection never passes the loop. Each
  // object must also be without a parent, so a table nested in another object cannot be joined
  // side by side.
  if (m_view.Selection().size() != 2) return false;
  for (CBasicObj* obj : m_view.Selection())
    if (dynamic_cast<CTableFrame*>(obj) == nullptr || obj->GetParent() != nullptr) return false;
  return true;
}

void CTableCommands::OnVerMerge() {
  if (CanVerMerge() && !RefusesTableCommand()) JoinSelectedTables(false);
}

void CTableCommands::OnUpdateVerMerge(CCmdUI* cmdUi) { cmdUi->Enable(CanVerMerge()); }

// ---- computations and quick sorts ----

LRESULT CTableCommands::OnComputeRequest(WPARAM, LPARAM selector) {
  // Protection is tested before the missing table, so a protected document gives no message at
  // all.
  if (RefusesTableCommand()) return 0;
  CTableFrame* table = GetSelectedTable();
  if (table == nullptr) {
    AfxMessageBox(IDS_SELECT_LINES, MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
    return 0;
  }
  const int choice = int(selector);
  if (choice == kSortAscending || choice == kSortDescending) {
    // Opened here because QuickSort does not do it itself, while Compute opens its own user
    // action.
    table->Recalculation().BeginUserAction(&m_view);
    QuickSort(*table, choice == kSortAscending);
  } else if (choice >= 0 && choice < kSortAscending) {
    // Half the selector is the function, the remainder the direction: 7 gives index 3, max, and an
    // odd number means down the column; 6 is the same function across the row. The range test
    // above keeps the index within the five names.
    Compute(*table, kFunctions[choice / 2], choice % 2 == 0);
  }
  return 0;
}

namespace {
// Links a menu id to its function and direction. The menu lists its functions in another order
// than kFunctions, so the selector arithmetic of OnComputeRequest does not fit these ids and they
// are looked up instead.
struct SComputeCommand {
  UINT id;
  const char* function;
  bool inRow;
};
// The menu's items: those across a row write right of the cells, those down
// a column below them.
constexpr SComputeCommand kComputeCommands[] = {
    {33101, "sum", true},   {33102, "sum", false},     {33103, "product", true}, {33104, "product", false},
    {33105, "min", true},   {33106, "min", false},     {33107, "average", true}, {33108, "average", false},
    {33109, "max", true},   {33110, "max", false}};
}  // namespace

void CTableCommands::OnComputeCommand(UINT id) {
  CTableFrame* table = GetSelectedTable();
  if (table == nullptr || RefusesTableCommand()) return;
  for (const SComputeCommand& command : kComputeCommands)
    if (command.id == id) Compute(*table, command.function, command.inRow);
}

// Shared by the message and the menu items. Callers have already checked protection and the table.
void CTableCommands::Compute(CTableFrame& table, const std::string& function, bool inRow) {
  table.Recalculation().BeginUserAction(&m_view);
  if (inRow)
    table.Compute().ComputeInRow(&m_view, function);
  else
    table.Compute().ComputeInCol(&m_view, function);
}

// Sorts by the first selected column. A selection within one row sorts the whole table; one over
// several rows sorts just those rows. A title row is left out in both cases: with a title,
// selecting rows 0 to 3 sorts rows 1 to 3.
void CTableCommands::QuickSort(CTableFrame& table, bool ascending) {
  // Without a selected cell there is no key column, so nothing is sorted.
  if (table.GetFirstSelCell() == nullptr) return;
  int r0 = 0, c0 = 0, r1 = 0, c1 = 0;
  table.GetSelTopLeft(r0, c0);
  table.GetSelBottomRight(r1, c1);
  const bool title = table.Sorting().HasTitleRow();
  int first = r0, last = r1;
  if (r0 == r1) {
    first = title ? kFirstBodyRow : 0;
    last = table.GetRowCount() - 1;
  } else if (r0 == 0 && title) {
    first = kFirstBodyRow;
  }
  table.Sorting().SortRows(&m_view, first, last, c0, ascending, true, true);
}

void CTableCommands::OnFormulaFill() {
  CTableFrame* table = GetSelectedTable();
  // Filling needs a second cell to fill, so a selection of fewer than two cells does nothing.
  if (table == nullptr || RefusesTableCommand() || table->CellSelection().Cells().size() < 2) return;
  table->Recalculation().BeginUserAction(&m_view);
  table->Compute().FillFormula(&m_view);
}

// ---- border lines and diagonals ----

void CTableCommands::OnUpdateBorderLines(CCmdUI* cmdUi) {
  const CTableFrame* table = GetSelectedTable();
  cmdUi->Enable(table != nullptr && table->GetCurrentCell() != nullptr);
}

LRESULT CTableCommands::OnBorderLinesRequest(WPARAM, LPARAM choice) {
  CTableFrame* table = GetSelectedTable();
  if (table == nullptr || RefusesTableCommand()) return 0;
  const int which = int(choice);
  if (which >= kFirstDiagonal && which <= kLastDiagonal)
    ToggleDiagonals(*table, which);
  else if (which >= kNoLines && which < kFirstDiagonal)
    SetBorderLines(*table, which);
  return 0;
}

namespace {
// Thin and thick forms of an edge share the same set of lines. The default covers both removing
// all lines and drawing all lines.
int LinesOfChoice(int choice) {
  switch (choice) {
    case kLeftEdge: return CTableSelectionLines::kSelLinesLeft;
    case kRightEdge: return CTableSelectionLines::kSelLinesRight;
    case kTopEdge: return CTableSelectionLines::kSelLinesTop;
    case kBottomEdge:
    case kThickBottomEdge: return CTableSelectionLines::kSelLinesBottom;
    case kOutline:
    case kThickOutline: return CTableSelectionLines::kSelLinesOutline;
    default: return CTableSelectionLines::kSelLinesAll;
  }
}

// Each cell's line is switched by its own present style, so a selection with mixed lines comes out
// inverted, not uniform.
void ToggleLine(CViewServices* view, CTableCell* cell, int which, int drawnStyle) {
  const int current = cell->GetLineStyle(which);
  // A thick line alternates with none; a thin one goes whenever any is drawn.
  const bool drawn = drawnStyle == kLineThickStyle ? current == kLineThickStyle : current != kLineNoneStyle;
  cell->SetLineStyle(view, drawn ? kLineNoneStyle : drawnStyle, which);
  cell->SetLineColor(view, kBlack, which);
  view->InvalidateObject(cell, 0);
}
}  // namespace

void CTableCommands::SetBorderLines(CTableFrame& table, int choice) {
  const std::vector<CTableCell*> owners = table.SelectionLines().GetSelLineOwners(LinesOfChoice(choice));
  // With no lines to change, nothing is recorded and the document is not marked as modified.
  if (owners.empty()) return;
  // The cells are cloned and recorded before the switch below changes them; clones taken
  // afterwards would hold the new lines and undo would restore nothing. The owners must therefore
  // cover every cell the chosen case changes.
  std::vector<std::unique_ptr<CBasicObj>> copies;
  for (const CTableCell* cell : owners) copies.push_back(cell->Clone());
  m_view.UndoManager().RecordCellContents(UndoMode::NewEdit, std::vector<CBasicObj*>(owners.begin(), owners.end()),
                                          std::move(copies), 0);
  switch (choice) {
    case kNoLines: table.SelectionLines().ClearSelLines(&m_view); break;
    // Both edges go through the right line, so for the left edge the owners are the cells whose
    // right line forms it. Top and bottom edges share the bottom line in the same way.
    case kLeftEdge:
    case kRightEdge:
      for (CTableCell* cell : owners) ToggleLine(&m_view, cell, kRightLine, kLineSolidStyle);
      break;
    case kTopEdge:
    case kBottomEdge:
      for (CTableCell* cell : owners) ToggleLine(&m_view, cell, kBottomLine, kLineSolidStyle);
      break;
    case kThickBottomEdge:
      for (CTableCell* cell : owners) ToggleLine(&m_view, cell, kBottomLine, kLineThickStyle);
      break;
    case kAllLines: table.SelectionLines().SetSelAllLines(&m_view, kLineSolidStyle, kBlack); break;
    case kOutline:
    case kThickOutline: {
      // Unlike the single edges, the outline is set and not toggled: choosing it twice leaves it
      // drawn.
      const int style = choice == kOutline ? kLineSolidStyle : kLineThickStyle;
      table.SelectionLines().SetSelLeftLines(&m_view, style, kBlack);
      table.SelectionLines().SetSelTopLines(&m_view, style, kBlack);
      table.SelectionLines().SetSelRightLines(&m_view, style, kBlack);
      table.SelectionLines().SetSelBottomLines(&m_view, style, kBlack);
      break;
    }
    default: break;
  }
  m_view.SetModified();
}

namespace {
// The lines of a diagonal choice, as the rectangles of line objects in the
// cell's coordinates (first point to second).
std::vector<CRect> DiagonalLines(int choice, int w, int h) {
  // The halves are rounded down, so a cell 81 wide and 40 high has its middle points at 40 and 20.
  const int hw = w / 2, hh = h / 2;
  switch (choice) {
    // 9 falls from the top left corner and 10 rises from the bottom left. 11 to 14 are pairs that
    // meet in one corner and run to the middles of the two opposite sides: top left, bottom right,
    // top right and bottom left in turn. Rising lines have a top greater than their bottom, so
    // these rectangles must not be normalized, or they would become falling ones.
    case 9: return {CRect(0, 0, w, h)};
    case 10: return {CRect(0, h, w, 0)};
    case 11: return {CRect(0, 0, hw, h), CRect(0, 0, w, hh)};
    case 12: return {CRect(hw, 0, w, h), CRect(0, hh, w, h)};
    case 13: return {CRect(hw, h, w, 0), CRect(0, hh, w, 0)};
    case 14: return {CRect(0, h, hw, 0), CRect(0, h, w, hh)};
    default: return {};
  }
}
// The last choice that stands for one line; those above it stand for two.
constexpr int kLastSingleDiagonal = 10;
}  // namespace

// Removes the chosen lines if any of them is in the cell and adds them otherwise. When just one
// line of a pair is present, that one is removed and the other is not added.
void CTableCommands::ToggleDiagonals(CTableFrame& table, int choice) {
  CTableCell* cell = table.GetCurrentCell();
  if (cell == nullptr) return;
  const std::vector<CRect> lines = DiagonalLines(choice, cell->CellRect().Width(), cell->CellRect().Height());
  // The matches are gathered first and removed afterwards, since removing a child during the loop
  // would change the list being walked.
  std::vector<CBasicObj*> matches;
  for (const auto& child : cell->Children()) {
    if (dynamic_cast<const CLine*>(child.get()) == nullptr) continue;
    // The rectangle must match exactly, including direction, so a rising and a falling diagonal
    // are told apart. Other lines in the cell are left alone.
    if (std::find(lines.begin(), lines.end(), child->GetRect()) == lines.end()) continue;
    matches.push_back(child.get());
    // A single diagonal stops at its first match, so of two identical lines one is removed at a
    // time. Pairs go on to find their second line.
    if (choice <= kLastSingleDiagonal) break;
  }
  if (!matches.empty()) {
    std::vector<std::unique_ptr<CBasicObj>> removed;
    // RemoveChild returns the ownership of the line, which then passes to the undo record so that
    // the line can come back.
    for (CBasicObj* line : matches) removed.push_back(cell->RemoveChild(&m_view, line, 0));
    // What the record does not keep goes now.
    (void)m_view.UndoManager().RecordInsertDelete(UndoMode::NewEdit, std::move(removed));
  } else {
    std::vector<CBasicObj*> added;
    for (const CRect& rect : lines) {
      auto line = std::make_unique<CLine>(m_view.GetDocData(), rect, cell);
      // Taken before the move, because the cell owns the line from the next statement on; the undo
      // record needs this pointer.
      CBasicObj* placed = line.get();
      cell->AddChild(std::move(line));
      // The cell holds the line where it was drawn; nothing pulls it.
      placed->SetRectDirect(rect.left, rect.top, rect.right, rect.bottom);
      added.push_back(placed);
    }
    m_view.UndoManager().RecordInsertDelete(UndoMode::NewEdit, added);
  }
  m_view.SetModified();
  m_view.InvalidateObject(cell, 0);
}

// ---- the sort dialog and the preset looks ----

void CTableCommands::OnUpdateSortDialog(CCmdUI* cmdUi) {
  cmdUi->Enable(m_view.Selection().size() == 1 && m_view.IsTableSelected());
}

// Builds the key lists for the dialog, then turns its answers into a sort request. The names of
// both directions are prepared because the user chooses between rows and columns in the dialog.
void CTableCommands::OnSortDialog() {
  CTableFrame* table = GetSelectedTable();
  if (table == nullptr || m_view.Selection().size() != 1 || RefusesTableCommand()) return;
  table->RebuildRowsCols();
  const std::string none = LoadStringRes(IDS_NO_KEY) + "|";
  const std::string byColumn = LoadStringRes(IDS_BY_COLUMN), byRow = LoadStringRes(IDS_BY_ROW);
  const bool title = table->Sorting().HasTitleRow();
  std::string colKeys = none, rowKeys = none;
  for (int c = 0; c < table->GetColCount(); ++c) {
    const CTableCell* head = table->GetCell(0, c);
    // With a title row the column goes by its title text. Without one, or where the title cell is
    // missing or empty, it gets the general name with its letters in brackets.
    const std::string text = title && head != nullptr ? head->GetTextString() : std::string();
    colKeys += (text.empty() ? "(" + byColumn + ColumnLetters(c) + ")" : text) + "|";
  }
  // Rows are numbered from 1 for the user, while the table counts them from 0.
  for (int r = 0; r < table->GetRowCount(); ++r) rowKeys += byRow + std::to_string(r + 1) + "|";
  CTblSortDlg dlg(&m_view);
  dlg.m_strColKeys = colKeys;
  dlg.m_strRowKeys = rowKeys;
  dlg.m_bHasTitle = title ? 1 : 0;
  dlg.m_nKey1 = title ? 2 : 1;
  if (dlg.DoModal() != IDOK) return;

  CTableSort::SRequest request;
  request.byRows = dlg.m_bByRows != 0;
  request.numeric = dlg.m_bNumeric != 0;
  // The dialog asks whether case matters and the request whether to ignore it, so the flag is
  // reversed.
  request.ignoreCase = dlg.m_bMatchCase == 0;
  // Entry 0 of a key list is the "none" entry, so a chosen key is one higher than its row or
  // column: entry 3 becomes index 2. Unused keys are skipped and the others keep their order of
  // priority.
  for (const auto& [key, ascending] : {std::pair{dlg.m_nKey1, dlg.m_bAscending1}, std::pair{dlg.m_nKey2, dlg.m_bAscending2},
                                      std::pair{dlg.m_nKey3, dlg.m_bAscending3}})
    if (key > 0) request.keys.push_back({key - 1, ascending != 0});
  // A title row (column) stays where it is.
  request.first = dlg.m_bHasTitle != 0 ? 1 : 0;
  // The last index is included in the range. Five rows with a title sort from 1 to 4. Sorting by
  // rows takes the limit from the row count, otherwise from the column count.
  request.last = (request.byRows ? table->GetRowCount() : table->GetColCount()) - 1;
  table->Recalculation().BeginUserAction(&m_view);
  table->Sorting().SortWithoutFormulas(&m_view, request);
}

void CTableCommands::OnTableAutoFormat() {
  CTableFrame* table = GetSelectedTable();
  if (table == nullptr || RefusesTableCommand()) return;
  CTblAutoFormatDlg dlg(&m_view);
  // The dialog opens on the table's present look, so confirming it unchanged applies the same look
  // again.
  dlg.m_nStyle = table->GetAutoFormat();
  if (dlg.DoModal() != IDOK) return;
  table->ApplyAutoFormat(&m_view, dlg.m_nStyle);
}
