// The view's table commands for fill series, locking cells, cell notes, row heights and column widths, the line eraser,
// clearing a filled-in form and setting aliases.

#include "view/CellCommands.h"

#include "dialogs/FillSerialDlg.h"
#include "dialogs/NoteDlg.h"
#include "dialogs/RowColSizeDlg.h"
#include "dialogs/SetFieldNameDlg.h"
#include "model/VexelData.h"
#include "model/WorkForm.h"
#include "platform/CmdTarget.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "table/CellContentsSnapshot.h"
#include "table/TableCell.h"
#include "table/TableEditSupport.h"
#include "table/TableFill.h"
#include "table/TableFrame.h"
#include "view/TableView.h"
#include "view/ViewCommandIds.h"

namespace {
constexpr int IDS_PROTECTED_ALIAS = 42028;   // 文档已设置了只读保护或填表式保护，不能再修改别名。
constexpr int IDS_NOTHING_SELECTED = 42029;  // 错误：没有选中对象！
constexpr int IDS_ROW_HEIGHT_TOO_SMALL = 41655;  // 你设置的行高太小！
constexpr int IDS_COL_WIDTH_OUT_OF_RANGE = 41656;  // 你设置的列宽太小或太大！
constexpr unsigned kErrorBox = MB_OK | MB_ICONERROR | MB_TASKMODAL;
// Heights above this are taken; widths within the cell minimum and the most.
constexpr int kMaxRefusedRowHeight = 11;
constexpr int kMaxColWidth = 25000;
// Rows (columns) whose sizes differ by more than this open the dialog empty.
constexpr int kSizeTolerance = 2;

// Counts selected cells only, so a table with a current cell but an empty cell selection does not
// pass.
bool IsSingleTableSelection(const std::vector<CTableCell*>& cells) { return cells.size() == 1; }

// The first and last rows (columns) of the selection, or the current cell's.
void SelectionSpan(const CTableFrame& table, bool rows, int& first, int& last) {
  int top = 0, left = 0, bottom = 0, right = 0;
  // Without selected cells the span is one line, taken from the current cell, so the caller must
  // have made sure there is one; SetLineSizes does.
  if (table.CellSelection().Cells().empty()) {
    table.GetCellRowCol(table.GetCurrentCell(), false, top, left);
    bottom = top;
    right = left;
  } else {
    table.GetSelTopLeft(top, left);
    table.GetSelBottomRight(bottom, right);
  }
  first = rows ? top : left;
  last = rows ? bottom : right;
}

// The size the dialog opens with: the first line's, or 0 when a later one
// differs from it by more than the tolerance.
int CommonSize(const CTableFrame& table, bool rows, int first, int last) {
  const auto size = [&](int i) { return rows ? table.GetRowHeight(i) : table.GetColWidth(i); };
  // Later lines are compared with the first, not with their neighbour. Heights 30, 32, 29 give 30,
  // while 30, 32, 34 give 0 because the last is 4 away from the first.
  const int common = size(first);
  for (int i = first + 1; i <= last; ++i)
    if (std::abs(size(i) - common) > kSizeTolerance) return 0;
  return common;
}

// The cell as it is, as one undo step of an edit of it alone.
void RecordCellForUndo(CViewServices* view, CTableCell& cell) {
  // Must run before the cell is changed, since the snapshot holds what it finds. When Keep fails
  // nothing is recorded, and the caller's edit goes ahead without an undo step.
  CCellContentsSnapshot snapshot;
  if (snapshot.Keep(cell)) snapshot.Record(view, CCellContentsSnapshot::kKeepDependents);
}
}  // namespace

// Several update handlers are shared: OnUpdateFill serves four fill commands, OnUpdateCellNote
// both editing and deleting a note, and OnUpdateTableActive both size commands. A condition
// changed in one of them changes for all its commands.
BEGIN_MESSAGE_MAP(CCellCommands, CViewCommandGroup)
  ON_COMMAND(ID_FILL_AUTO, &CCellCommands::OnFillAuto)
  ON_COMMAND(ID_FILL_REPEAT, &CCellCommands::OnFillRepeat)
  ON_COMMAND(ID_FILL_ARITHMETIC, &CCellCommands::OnFillArithmetic)
  ON_COMMAND(ID_FILL_GEOMETRIC, &CCellCommands::OnFillGeometric)
  ON_COMMAND(ID_FILL_SHOW_LISTS, &CCellCommands::OnFillShowLists)
  ON_UPDATE_COMMAND_UI(ID_FILL_AUTO, &CCellCommands::OnUpdateFill)
  ON_UPDATE_COMMAND_UI(ID_FILL_REPEAT, &CCellCommands::OnUpdateFill)
  ON_UPDATE_COMMAND_UI(ID_FILL_ARITHMETIC, &CCellCommands::OnUpdateFill)
  ON_UPDATE_COMMAND_UI(ID_FILL_GEOMETRIC, &CCellCommands::OnUpdateFill)
  ON_COMMAND(ID_TABLE_LOCK_CELLS, &CCellCommands::OnLockCells)
  ON_UPDATE_COMMAND_UI(ID_TABLE_LOCK_CELLS, &CCellCommands::OnUpdateLockCells)
  ON_UPDATE_COMMAND_UI(ID_TABLE_NO_COMMAND, &CCellCommands::OnUpdateNeverEnabled)
  ON_COMMAND(ID_INSERT_CELL_NOTE, &CCellCommands::OnInsertCellNote)
  ON_COMMAND(ID_EDIT_CELL_NOTE, &CCellCommands::OnEditCellNote)
  ON_COMMAND(ID_DELETE_CELL_NOTE, &CCellCommands::OnDeleteCellNote)
  ON_UPDATE_COMMAND_UI(ID_INSERT_CELL_NOTE, &CCellCommands::OnUpdateInsertCellNote)
  ON_UPDATE_COMMAND_UI(ID_EDIT_CELL_NOTE, &CCellCommands::OnUpdateCellNote)
  ON_UPDATE_COMMAND_UI(ID_DELETE_CELL_NOTE, &CCellCommands::OnUpdateCellNote)
  ON_COMMAND(ID_TABLE_ROW_HEIGHT, &CCellCommands::OnRowHeight)
  ON_COMMAND(ID_TABLE_COL_WIDTH, &CCellCommands::OnColWidth)
  ON_UPDATE_COMMAND_UI(ID_TABLE_ROW_HEIGHT, &CCellCommands::OnUpdateTableActive)
  ON_UPDATE_COMMAND_UI(ID_TABLE_COL_WIDTH, &CCellCommands::OnUpdateTableActive)
  ON_COMMAND(ID_TABLE_ERASE_LINES, &CCellCommands::OnEraseLines)
  ON_UPDATE_COMMAND_UI(ID_TABLE_ERASE_LINES, &CCellCommands::OnUpdateEraseLines)
  ON_COMMAND(ID_CLEAR_FILLED_CELLS, &CCellCommands::OnClearFilledCells)
  ON_COMMAND(ID_SET_FIELD_NAME, &CCellCommands::OnSetFieldName)
  ON_COMMAND(ID_FORMULA_INPUT, &CCellCommands::OnFormulaInput)
  ON_UPDATE_COMMAND_UI(ID_FORMULA_INPUT, &CCellCommands::OnUpdateFormulaInput)
END_MESSAGE_MAP()

CTableFrame* CCellCommands::GetSingleSelectedTable() const {
  // The size test makes fill and lock commands do nothing when several objects are selected, and
  // keeps front() off an empty selection. The note, size and eraser commands look at
  // GetFirstSelected instead.
  if (m_view.Selection().size() != 1) return nullptr;
  return dynamic_cast<CTableFrame*>(m_view.Selection().front());
}

// ---- fill series ----

void CCellCommands::OnFillAuto() {
  // The fill object is a temporary made for this one call. OnFillRepeat takes the same path and
  // differs only in the mode.
  if (CTableFrame* table = GetSingleSelectedTable()) CTableFill(*table).AutoFill(&m_view, CTableFill::Mode::kAutomatic);
}

void CCellCommands::OnFillRepeat() {
  if (CTableFrame* table = GetSingleSelectedTable())
    CTableFill(*table).AutoFill(&m_view, CTableFill::Mode::kRepeatOnly);
}

void CCellCommands::OnFillArithmetic() {
  if (CTableFrame* table = GetSingleSelectedTable()) CTableFill(*table).FillArithmetic(&m_view);
}

void CCellCommands::OnFillGeometric() {
  if (CTableFrame* table = GetSingleSelectedTable()) CTableFill(*table).FillGeometric(&m_view);
}

// Needs no table: the dialog works from the view alone, and its result is not used here.
void CCellCommands::OnFillShowLists() {
  CFillSerialDlg dialog(&m_view);
  dialog.DoModal();
}

void CCellCommands::OnUpdateFill(CCmdUI* cmdUi) {
  const CTableFrame* table = GetSingleSelectedTable();
  // At least two cells in a single row or column are needed, so a block of 2 by 2 leaves the fill
  // commands disabled. The null test comes first because the later ones read the table.
  cmdUi->Enable(table != nullptr && table->IsActive() && table->CellSelection().Cells().size() > 1 &&
                (table->IsSelInOneRow() || table->IsSelInOneCol()));
}

// ---- locking cells ----

void CCellCommands::OnLockCells() {
  CTableFrame* table = GetSingleSelectedTable();
  // The empty test must come before front() below.
  if (table == nullptr || m_view.GetProtectMode() != kProtectNone || table->CellSelection().Cells().empty()) return;
  // The first selected cell decides for the whole selection, so a mixed one ends up uniform: locks
  // 1, 0, 0 all become 0, and 0, 1, 1 all become 1.
  const int lock = table->CellSelection().Cells().front()->GetLock() != 0 ? 0 : 1;
  // One step for every cell; a sticky lock may leave all of them as they
  // were, and then there is no edit. A cell that cannot be copied ends the
  // copies, not the locking.
  CCellContentsSnapshot snapshot;
  bool copying = true;
  bool changed = false;
  for (CTableCell* cell : table->CellSelection().Cells()) {
    // The copy is taken before SetLock, so that undo brings back the old lock. After one failed
    // Keep the short circuit skips the remaining copies.
    copying = copying && snapshot.Keep(*cell);
    const int before = cell->GetLock();
    cell->SetLock(lock);
    // The lock is read back rather than assumed, because SetLock may leave the cell as it was.
    changed = changed || cell->GetLock() != before;
    m_view.InvalidateObject(cell, 0);
  }
  // Leaving here drops the snapshot, so a command without effect adds no undo step and does not
  // mark the document modified.
  if (!changed) return;
  snapshot.Record(&m_view, CCellContentsSnapshot::kKeepDependents);
  m_view.SetModified();
}

void CCellCommands::OnUpdateLockCells(CCmdUI* cmdUi) {
  const CTableFrame* table = GetSingleSelectedTable();
  cmdUi->Enable(table != nullptr && !table->CellSelection().Cells().empty());
  // The check mark shows the lock of the current cell, whereas OnLockCells takes its direction
  // from the first selected cell.
  const CTableCell* current = table != nullptr ? table->GetCurrentCell() : nullptr;
  cmdUi->SetCheck(current != nullptr && current->GetLock() != 0 ? 1 : 0);
}

// Keeps ID_TABLE_NO_COMMAND disabled in every state; the map has no command handler for that id.
void CCellCommands::OnUpdateNeverEnabled(CCmdUI* cmdUi) { cmdUi->Enable(false); }

// ---- notes ----

CTableFrame* CCellCommands::NoteTable() const {
  CTableFrame* table = dynamic_cast<CTableFrame*>(m_view.GetFirstSelected());
  // Only read-only protection stops notes. Locking, line sizes, the eraser and aliases ask for
  // kProtectNone, which is stricter.
  if (table == nullptr || m_view.GetProtectMode() == kProtectReadOnly) return nullptr;
  if (!IsSingleTableSelection(table->CellSelection().Cells()) || table->GetCurrentCell() == nullptr) return nullptr;
  return table;
}

void CCellCommands::SetCellNote(CTableCell& cell, const std::string& note) {
  // An unchanged note leaves no undo step and no repaint. Marking the document modified is left to
  // the callers.
  if (cell.GetNote() == note) return;
  // The undo copy has to come before SetNote, or it would hold the new text.
  RecordCellForUndo(&m_view, cell);
  cell.SetNote(note);
  m_view.InvalidateObject(&cell, 0);
}

void CCellCommands::EditCellNote(CTableFrame& table, const std::string& initial, bool markCancelled) {
  // Relies on NoteTable having found a current cell. The cell is fixed before the dialog opens, so
  // the text goes to this cell whatever is current when the dialog closes.
  CTableCell& cell = *table.GetCurrentCell();
  CNoteDlg dialog(&m_view);
  dialog.m_strNote = initial;
  const bool taken = dialog.DoModal() == IDOK;
  if (taken) SetCellNote(cell, dialog.m_strNote);
  if (taken || markCancelled) m_view.SetModified();
}

void CCellCommands::OnInsertCellNote() {
  // Starts from empty text, not from the cell's note; OnUpdateInsertCellNote offers the command
  // only while that note is empty.
  if (CTableFrame* table = NoteTable()) EditCellNote(*table, std::string(), true);
}

void CCellCommands::OnEditCellNote() {
  if (CTableFrame* table = NoteTable()) EditCellNote(*table, table->GetCurrentCell()->GetNote(), false);
}

void CCellCommands::OnDeleteCellNote() {
  CTableFrame* table = NoteTable();
  // With no note to remove, the document is not marked modified.
  if (table == nullptr || table->GetCurrentCell()->GetNote().empty()) return;
  SetCellNote(*table->GetCurrentCell(), std::string());
  m_view.SetModified();
}

void CCellCommands::OnUpdateInsertCellNote(CCmdUI* cmdUi) {
  const CTableFrame* table = dynamic_cast<CTableFrame*>(m_view.GetFirstSelected());
  cmdUi->Enable(table != nullptr && IsSingleTableSelection(table->CellSelection().Cells()) &&
                table->GetCurrentCell() != nullptr && table->GetCurrentCell()->GetNote().empty());
}

void CCellCommands::OnUpdateCellNote(CCmdUI* cmdUi) {
  const CTableFrame* table = dynamic_cast<CTableFrame*>(m_view.GetFirstSelected());
  // Does not ask whether the cell has a note. Without one, editing opens with empty text and
  // deleting returns without a change.
  cmdUi->Enable(table != nullptr && IsSingleTableSelection(table->CellSelection().Cells()));
}

// ---- row heights and column widths ----

void CCellCommands::OnRowHeight() {
  CRowHeightDlg dialog(&m_view);
  SetLineSizes(dialog, true);
}

void CCellCommands::OnColWidth() {
  CColWidthDlg dialog(&m_view);
  SetLineSizes(dialog, false);
}

// Both size commands run through here; rows must agree with the kind of dialog passed in, as it
// chooses the limits, the message and the table call.
void CCellCommands::SetLineSizes(CLengthDlg& dialog, bool rows) {
  CTableFrame* table = dynamic_cast<CTableFrame*>(m_view.GetFirstSelected());
  // The test for a current cell is what lets SelectionSpan fall back on it when no cells are
  // selected.
  if (table == nullptr || m_view.GetProtectMode() != kProtectNone || table->GetCurrentCell() == nullptr) return;
  int first = 0, last = 0;
  SelectionSpan(*table, rows, first, last);
  // A 0 here means that the lines differ too much to suggest one size.
  dialog.m_nLength = CommonSize(*table, rows, first, last);
  if (dialog.DoModal() != IDOK) return;
  // Repaints the area the table covers before its size changes; the call at the end covers the
  // area it has afterwards.
  m_view.InvalidateObject(table, 0);
  // A height of 11 is refused and 12 is taken. A width may equal either limit, so 25000 is taken
  // and 25001 refused. Refusal closes the command with a message and leaves the table unchanged.
  const int size = dialog.m_nLength;
  // A cell is never narrower than its minimum, so a smaller width would do nothing.
  const bool refused = rows ? size <= kMaxRefusedRowHeight : size < CTableStructureEditor::kMinCellWidth || size > kMaxColWidth;
  if (refused) {
    AfxMessageBox(rows ? IDS_ROW_HEIGHT_TOO_SMALL : IDS_COL_WIDTH_OUT_OF_RANGE, kErrorBox);
    return;
  }
  // Every row (column) of the selection in one undo step: the cells'
  // rectangles before and after, from which the table takes its own.
  const std::vector<CTableCell*> cells = table->GetAllCells();
  // One cells list serves both CellRects calls and the undo record, so the old and new rectangles
  // can be matched by position.
  std::vector<CRect> before = CellRects(cells);
  if (rows)
    table->SetRowHeights(&m_view, first, last, size);
  else
    table->SetColWidths(&m_view, first, last, size);
  // Rows and columns are rebuilt before the second set of rectangles is read, so that the record
  // holds the finished layout.
  table->RebuildRowsCols();
  std::vector<CRect> after = CellRects(cells);
  // A size that moves no cell, such as the one already set, leaves no undo step.
  if (after != before) m_view.UndoManager().RecordTableLayout(UndoMode::NewEdit, 1, AsObjects(cells), before, after);
  m_view.InvalidateObject(table, 0);
}

void CCellCommands::OnUpdateTableActive(CCmdUI* cmdUi) {
  const CTableFrame* table = dynamic_cast<CTableFrame*>(m_view.GetFirstSelected());
  // An active table is enough; selected cells are not required, since the current cell can stand
  // in for them.
  cmdUi->Enable(table != nullptr && table->IsActive());
}

// ---- the line eraser ----

void CCellCommands::OnEraseLines() {
  CTableFrame* table = dynamic_cast<CTableFrame*>(m_view.GetFirstSelected());
  if (table == nullptr || m_view.GetProtectMode() != kProtectNone) return;
  // The command is a toggle: a second call puts the mouse back to normal. The state is kept in the
  // table, where OnUpdateEraseLines reads it for the check mark.
  const bool erasing = table->GetMouseState() == CTableMouse::kMouseEraseLines;
  table->SetMouseState(erasing ? CTableMouse::kMouseNormal : CTableMouse::kMouseEraseLines);
}

void CCellCommands::OnUpdateEraseLines(CCmdUI* cmdUi) {
  const CTableFrame* table = dynamic_cast<CTableFrame*>(m_view.GetFirstSelected());
  cmdUi->Enable(table != nullptr && table->GetCurrentCell() != nullptr &&
                IsSingleTableSelection(table->CellSelection().Cells()));
  cmdUi->SetCheck(table != nullptr && table->GetMouseState() == CTableMouse::kMouseEraseLines ? 1 : 0);
}

// ---- filled-in forms and aliases ----

void CCellCommands::OnClearFilledCells() {
  CTableFrame* table = dynamic_cast<CTableFrame*>(m_view.GetFirstSelected());
  // Unlike most edits in this class, clearing is refused only in a read-only document, so it stays
  // available under other kinds of protection.
  if (table == nullptr || m_view.GetProtectMode() == kProtectReadOnly) return;
  table->Clipboard().ClearFilledCells(&m_view);
}

void CCellCommands::OnSetFieldName() {
  // Protection is tested before the selection, so a protected document gives that message even
  // when nothing is selected.
  if (m_view.GetProtectMode() != kProtectNone) {
    AfxMessageBox(LoadStringRes(IDS_PROTECTED_ALIAS), kErrorBox);
    return;
  }
  CBasicObj* selected = m_view.GetFirstSelected();
  if (selected == nullptr) {
    AfxMessageBox(LoadStringRes(IDS_NOTHING_SELECTED), kErrorBox);
    return;
  }
  // The alias goes to the current cell of a table or to a text object itself. Any other object, or
  // a table without a current cell, leaves target null and the command ends without a message.
  CBasicObj* target = nullptr;
  if (auto* table = dynamic_cast<CTableFrame*>(selected)) target = table->GetCurrentCell();
  else if (dynamic_cast<CTextObj*>(selected) != nullptr) target = selected;
  if (target == nullptr) return;
  CSetFieldNameDlg dialog(&m_view);
  // The dialog gets the names already present in the current form, when there is one.
  if (m_view.GetCurrentWorkForm() != nullptr) dialog.m_names = m_view.GetCurrentWorkForm()->GetFieldNames();
  dialog.m_strFieldName = target->GetFieldName();
  // Confirming the same alias counts as no edit, so no undo step is made.
  if (dialog.DoModal() != IDOK || dialog.m_strFieldName == target->GetFieldName()) return;
  // A cell is recorded through its contents snapshot and any other target through its attributes;
  // both happen before SetFieldName so that undo finds the old alias.
  if (auto* cell = dynamic_cast<CTableCell*>(target)) {
    RecordCellForUndo(&m_view, *cell);
  } else {
    m_view.UndoManager().RecordAttributes(UndoMode::NewEdit, {target});
  }
  target->SetFieldName(dialog.m_strFieldName);
  m_view.InvalidateObject(target, 0);
  m_view.SetModified();
}

// ---- the formula dialog ----

void CCellCommands::OnFormulaInput() {
  constexpr int IDS_SELECT_A_CELL = 41481;  // 请选中表格的一个表元!
  constexpr int IDS_CELL = 41483;           // 表元
  // A selection that is no table and a table without a current cell both end in the same message.
  CTableFrame* table = dynamic_cast<CTableFrame*>(m_view.GetFirstSelected());
  CTableCell* cell = table != nullptr ? table->GetCurrentCell() : nullptr;
  if (cell == nullptr) {
    AfxMessageBox(IDS_SELECT_A_CELL, MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
    return;
  }
  // The slot in m_formulaDlg owns the dialog, and this method only fills it in. The fields and the
  // close handler are set before CreateModeless, because the dialog stays open after this method
  // has returned.
  CFormulaDlg& dialog = m_formulaDlg.Open(&m_view, cell);
  dialog.m_strLabel = LoadStringRes(IDS_CELL) + " " + cell->GetReferenceName(&m_view, 0, 0) + "=";
  dialog.m_strFormula = cell->GetFormula();
  dialog.m_bHideZero = cell->GetHideZero();
  // The handler captures this, so it may run only while this command group exists.
  dialog.SetCloseHandler([this] { CloseFormulaDlg(); });
  dialog.CreateModeless();
}

void CCellCommands::OnUpdateFormulaInput(CCmdUI* cmdUi) {
  const CTableFrame* table = dynamic_cast<CTableFrame*>(m_view.GetFirstSelected());
  // Stricter than OnFormulaInput, which needs a current cell but not exactly one selected cell.
  cmdUi->Enable(table != nullptr && table->GetCurrentCell() != nullptr && IsSingleTableSelection(table->CellSelection().Cells()));
}

