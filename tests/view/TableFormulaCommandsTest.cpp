// The view's table commands for fill series, joining tables, locks, notes,
// sizes, the eraser, clearing forms and aliases, each lock, print mode and
// alias edit as one undo step, and the formula dialog.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "dialogs/CellProSheet.h"
#include "dialogs/FillSerialDlg.h"
#include "dialogs/FormulaDlg.h"
#include "dialogs/NoteDlg.h"
#include "dialogs/RowColSizeDlg.h"
#include "dialogs/SetFieldNameDlg.h"
#include "dialogs/TablePropertyPages.h"
#include "model/TablePage.h"
#include "model/UndoManager.h"
#include "model/VexelData.h"
#include "model/WorkForm.h"
#include "platform/CmdTarget.h"
#include "platform/Dialog.h"
#include "platform/MessageBox.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"
#include "tests/support/GbText.h"
#include "tests/support/ScopedConfigFolder.h"
#include "tests/support/ScriptedUiRunner.h"
#include "text/Sentence.h"
#include "text/TextFrame.h"
#include "view/TableView.h"
#include "view/ViewCommandIds.h"

namespace {

// Takes the place of a menu item and notes what an update handler sets. The starting values show
// when a handler set nothing: enabled stays true, and checked stays -1, which differs from an
// explicit 0.
class CChecks final : public CCmdUI {
 public:
  using CCmdUI::CCmdUI;
  void Enable(bool on) override { enabled = on; }
  void SetCheck(int check) override { checked = check; }
  bool enabled = true;
  int checked = -1;
};

class TableFormulaCommands : public testing::Test {
 protected:
  // The view needs both the sheet and its page set, because Put adds to the page and the commands
  // work on the view's selection.
  TableFormulaCommands() {
    form = document.CreateWorkForm(kFirstWorkFormId, "Sheet1");
    view.SetCurrentWorkForm(form);
    view.SetCurrentPage(form->GetPage(0), 0);
  }
  // This body runs before any member is destroyed, so the undo and redo steps go while the
  // document and view they belong to still exist.
  ~TableFormulaCommands() override {
    view.UndoManager().ClearUndo();
    view.UndoManager().ClearRedo();
  }
  // rows x cols cells of 200 x 80 at the left edge x; selected in the view.
  CTableFrame* Put(int rows, int cols, int x = 100, int rowHeight = 80) {
    // Put(3, 2) covers (100, 200) to (500, 440): two columns of 200 and three rows of 80.
    auto frame = std::make_unique<CTableFrame>(&document, CRect(x, 200, x + cols * 200, 200 + rows * rowHeight), rows,
                                               cols);
    CTableFrame* made = frame.get();
    // The page takes ownership, so the returned pointer is good until the table is removed for
    // good.
    form->GetPage(0)->AddObject(&view, std::move(frame), false);
    view.Select(made, false);
    return made;
  }
  // The cells of the rectangle selected, the first one current.
  void SelectCells(CTableFrame& table, int top, int left, int bottom, int right) {
    // Cells selected by an earlier call would otherwise remain and widen the next command's range.
    table.ClearSelection(&view);
    table.SetCurrentCell(&view, table.GetCell(top, left));
    for (int r = top; r <= bottom; ++r)
      for (int c = left; c <= right; ++c) table.SelectCell(&view, table.GetCell(r, c), false);
  }
  // Goes through the view's command routing, so the protection checks of the commands are part of
  // what is tested.
  void Run(UINT id) { view.OnCmdMsg(id, CN_COMMAND, nullptr); }
  // The handler works on a local object, which is then returned by value with what was set.
  CChecks Update(UINT id) {
    CChecks ui(id);
    view.OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui);
    return ui;
  }

  CScopedConfigFolder config;
  CVexelData document;
  CTableView view{&document};
  CWorkForm* form = nullptr;
  ScriptedUiRunner ui;
};

// ---- fill series ----

TEST_F(TableFormulaCommands, FillCommandsNeedOneLineOfAnActiveTable) {
  CTableFrame* table = Put(3, 3);
  table->GetCell(0, 0)->SetText(&view, "1");
  // One row of three cells is a valid range. With the table inactive the commands are off all the
  // same, which the next lines show before activating it again.
  SelectCells(*table, 0, 0, 0, 2);
  table->Deactivate(&view);
  EXPECT_FALSE(Update(ID_FILL_AUTO).enabled);
  table->Activate(&view);
  for (UINT id : {ID_FILL_AUTO, ID_FILL_REPEAT, ID_FILL_ARITHMETIC, ID_FILL_GEOMETRIC})
    EXPECT_TRUE(Update(id).enabled) << id;
  // A block of 2 x 2 has no single direction to fill, and the one cell selected after it has
  // nothing to fill.
  SelectCells(*table, 0, 0, 1, 1);
  EXPECT_FALSE(Update(ID_FILL_AUTO).enabled);
  SelectCells(*table, 0, 0, 0, 0);
  EXPECT_FALSE(Update(ID_FILL_AUTO).enabled);
  SelectCells(*table, 0, 0, 2, 0);
  Run(ID_FILL_AUTO);
  // Counting on from the 1 in row 0 gives 2 in row 1 and 3 in row 2.
  EXPECT_EQ(table->GetCell(2, 0)->GetText(), "3");
  // Setting the first cell's text directly left no step, so the one counted here is the fill's.
  EXPECT_EQ(view.UndoManager().GetUndoCount(), 1);
}

TEST_F(TableFormulaCommands, TheListDialogShowsTheListsAndOnlyCloseEndsIt) {
  // The script first tries to close the dialog, and the inspection then finds it still open. The
  // Close button ends it with IDOK.
  ui.ExpectDialog(CFillSerialDlg::kTemplateName)
      .Close()
      .Inspect([](CDialog& d) {
        EXPECT_FALSE(d.IsEnded());
        ASSERT_EQ(d.GetCount(CFillSerialDlg::kSerialList), 16);
        EXPECT_EQ(d.GetLBText(CFillSerialDlg::kSerialList, 2),
                  "|first|second|third|fourth|fifth|sixth|seventh|eighth|ninth|tenth|");
      })
      .Click(CFillSerialDlg::kCloseButton);
  Run(ID_FILL_SHOW_LISTS);
  ASSERT_EQ(ui.Dialogs().size(), 1u);
  EXPECT_EQ(ui.Dialogs()[0].result, IDOK);
}

// ---- row heights and column widths ----

TEST_F(TableFormulaCommands, TheSizeDialogsOpenWithTheCommonSizeAndRefuseWhatIsOutOfRange) {
  struct SCase {
    int heights[3];
    // The edit shows a tenth of the stored size. Heights of 80, 81 and 82 pass as one size and
    // show 8, while a 90 among them leaves the edit empty.
    const char* shown;
  } const cases[] = {{{80, 81, 90}, ""}, {{80, 81, 82}, "8"}};
  for (const SCase& c : cases) {
    // Rows 0 to 2 of column 0, the last row left out.
    CTableFrame* table = Put(4, 2);
    for (int r = 0; r < 3; ++r) table->SetRowHeights(&view, r, r, c.heights[r]);
    SelectCells(*table, 0, 0, 2, 0);
    // Checks the starting point first: if the height had not been taken or fewer cells were
    // selected, the text shown in the dialog would prove nothing.
    ASSERT_EQ(table->GetRowHeight(2), c.heights[2]);
    ASSERT_EQ(table->CellSelection().Cells().size(), 3u);
    ui.ExpectDialog(CRowHeightDlg::kTemplateName)
        .Inspect([&](CDialog& d) { EXPECT_EQ(d.GetDlgItemText(CRowHeightDlg::kHeightEdit), c.shown); })
        .Click(IDCANCEL);
    Run(ID_TABLE_ROW_HEIGHT);
  }
  // The loop's last table is still the view's selection, and the limits below are tried on it.
  CTableFrame* table = view.Selection().size() == 1 ? static_cast<CTableFrame*>(view.GetFirstSelected()) : nullptr;
  ASSERT_NE(table, nullptr);
  // The typed value is multiplied by ten: 1.1 means 11 and is refused, 1.2 means 12 and is the
  // first height taken here. A refused value leaves the rows at 80.
  ui.ExpectDialog(CRowHeightDlg::kTemplateName).SetText(CRowHeightDlg::kHeightEdit, "1.1").Click(IDOK);
  ui.ExpectMessage("你设置的行高太小！");
  Run(ID_TABLE_ROW_HEIGHT);
  EXPECT_EQ(table->GetRowHeight(0), 80);
  ui.ExpectDialog(CRowHeightDlg::kTemplateName).SetText(CRowHeightDlg::kHeightEdit, "1.2").Click(IDOK);
  Run(ID_TABLE_ROW_HEIGHT);
  for (int r = 0; r < 3; ++r) EXPECT_EQ(table->GetRowHeight(r), 12) << r;

  // The column limits differ from the row limits: 1.2 is still too small here and 1.3 gives 13,
  // while 2500.1 is too large.
  ui.ExpectDialog(CColWidthDlg::kTemplateName)
      .Inspect([](CDialog& d) { EXPECT_EQ(d.GetDlgItemText(CColWidthDlg::kWidthEdit), "20"); })
      .SetText(CColWidthDlg::kWidthEdit, "2500.1")
      .Click(IDOK);
  ui.ExpectMessage("你设置的列宽太小或太大！");
  Run(ID_TABLE_COL_WIDTH);
  ui.ExpectDialog(CColWidthDlg::kTemplateName).SetText(CColWidthDlg::kWidthEdit, "1.2").Click(IDOK);
  ui.ExpectMessage("你设置的列宽太小或太大！");
  Run(ID_TABLE_COL_WIDTH);
  EXPECT_EQ(table->GetColWidth(0), 200);
  ui.ExpectDialog(CColWidthDlg::kTemplateName).SetText(CColWidthDlg::kWidthEdit, "1.3").Click(IDOK);
  Run(ID_TABLE_COL_WIDTH);
  EXPECT_EQ(table->GetColWidth(0), 13);
  view.UndoManager().Undo();
  EXPECT_EQ(table->GetColWidth(0), 200);
}

TEST_F(TableFormulaCommands, TheSizeDialogsResizeTheLastLineAndUndoInOneStep) {
  CTableFrame* table = Put(3, 2);
  // The selection includes the last row and the last column, whose resizing has to move the
  // table's own edge.
  SelectCells(*table, 1, 1, 2, 1);
  ui.ExpectDialog(CRowHeightDlg::kTemplateName).SetText(CRowHeightDlg::kHeightEdit, "12").Click(IDOK);
  Run(ID_TABLE_ROW_HEIGHT);
  EXPECT_EQ(table->GetRowHeight(1), 120);
  EXPECT_EQ(table->GetRowHeight(2), 120);
  // One row of 80 and two of 120 add up to 320, so the bottom goes from 440 to 520.
  EXPECT_EQ(table->GetRect(), CRect(100, 200, 500, 520));
  ui.ExpectDialog(CColWidthDlg::kTemplateName).SetText(CColWidthDlg::kWidthEdit, "5").Click(IDOK);
  Run(ID_TABLE_COL_WIDTH);
  EXPECT_EQ(table->GetColWidth(1), 50);
  EXPECT_EQ(table->GetRect(), CRect(100, 200, 350, 520));
  // Cell rectangles count from the table's corner: the first column is 200 wide, and rows 0 and 1
  // take 80 + 120 = 200 above this cell.
  EXPECT_EQ(table->GetCell(2, 1)->GetRect(), CRect(200, 200, 250, 320));
  ASSERT_EQ(view.UndoManager().GetUndoCount(), 2);
  // The steps come back in reverse order, first the column width and then both row heights at
  // once.
  view.UndoManager().Undo();
  EXPECT_EQ(table->GetRect(), CRect(100, 200, 500, 520));
  view.UndoManager().Undo();
  EXPECT_EQ(table->GetRect(), CRect(100, 200, 500, 440));
  EXPECT_EQ(table->GetRowHeight(1), 80);
  EXPECT_EQ(table->GetRowHeight(2), 80);
  view.UndoManager().Redo();
  EXPECT_EQ(table->GetRect(), CRect(100, 200, 500, 520));
}

// ---- locks, notes, the eraser ----

TEST_F(TableFormulaCommands, LockingTwiceLocksThenUnlocks) {
  CTableFrame* table = Put(2, 2);
  SelectCells(*table, 0, 0, 0, 1);
  Run(ID_TABLE_LOCK_CELLS);
  EXPECT_EQ(table->GetCell(0, 1)->GetLock(), 1);
  EXPECT_EQ(Update(ID_TABLE_LOCK_CELLS).checked, 1);
  // The same command unlocks when it finds the selected cells locked, and clears both of them.
  Run(ID_TABLE_LOCK_CELLS);
  EXPECT_EQ(table->GetCell(0, 0)->GetLock(), 0);
  EXPECT_EQ(table->GetCell(0, 1)->GetLock(), 0);
  // Under form fill protection the command must leave the cells as they are.
  document.m_nProtectMode = kProtectFormFill;
  Run(ID_TABLE_LOCK_CELLS);
  EXPECT_EQ(table->GetCell(0, 0)->GetLock(), 0);
  EXPECT_FALSE(Update(ID_TABLE_NO_COMMAND).enabled);
}

TEST_F(TableFormulaCommands, NotesAreOneUndoStepEachAndMarkTheDocument) {
  CTableFrame* table = Put(2, 2);
  SelectCells(*table, 0, 0, 0, 0);
  CTableCell* cell = table->GetCell(0, 0);
  EXPECT_TRUE(Update(ID_INSERT_CELL_NOTE).enabled);
  ui.ExpectDialog(CNoteDlg::kTemplateName).SetText(CNoteDlg::kNoteEdit, "x").Click(IDCANCEL);
  Run(ID_INSERT_CELL_NOTE);
  EXPECT_EQ(cell->GetNote(), "");
  EXPECT_EQ(document.IsModified(), 1);
  EXPECT_EQ(view.UndoManager().GetUndoCount(), 0);

  ui.ExpectDialog(CNoteDlg::kTemplateName).SetText(CNoteDlg::kNoteEdit, "first").Click(IDOK);
  Run(ID_INSERT_CELL_NOTE);
  EXPECT_EQ(cell->GetNote(), "first");
  // Inserting is offered only for a cell without a note; from here on the note is edited or
  // deleted.
  EXPECT_FALSE(Update(ID_INSERT_CELL_NOTE).enabled);
  ui.ExpectDialog(CNoteDlg::kTemplateName)
      .Inspect([](CDialog& d) { EXPECT_EQ(d.GetDlgItemText(CNoteDlg::kNoteEdit), "first"); })
      .SetText(CNoteDlg::kNoteEdit, "second")
      .Click(IDOK);
  Run(ID_EDIT_CELL_NOTE);
  // Clears the mark left by the edits above, so that the 1 below can come only from the deletion.
  document.SetModified(0);
  Run(ID_DELETE_CELL_NOTE);
  EXPECT_EQ(cell->GetNote(), "");
  EXPECT_EQ(document.IsModified(), 1);
  // Insert, edit and delete make three steps, and the cancelled dialog added none. Undoing the
  // deletion brings back "second", and undoing the edit brings back "first".
  ASSERT_EQ(view.UndoManager().GetUndoCount(), 3);
  view.UndoManager().Undo();
  EXPECT_EQ(cell->GetNote(), "second");
  view.UndoManager().Undo();
  EXPECT_EQ(cell->GetNote(), "first");

  // Read-only: no dialog opens.
  document.m_nProtectMode = kProtectReadOnly;
  Run(ID_EDIT_CELL_NOTE);
  Run(ID_DELETE_CELL_NOTE);
  EXPECT_EQ(cell->GetNote(), "first");
}

TEST_F(TableFormulaCommands, TheEraserTogglesAndShowsItsCheck) {
  CTableFrame* table = Put(2, 2);
  SelectCells(*table, 0, 0, 0, 0);
  Run(ID_TABLE_ERASE_LINES);
  EXPECT_EQ(table->GetMouseState(), CTableMouse::kMouseEraseLines);
  EXPECT_EQ(Update(ID_TABLE_ERASE_LINES).checked, 1);
  Run(ID_TABLE_ERASE_LINES);
  EXPECT_EQ(table->GetMouseState(), CTableMouse::kMouseNormal);
  // Drawing lines is another mouse state, so the command switches straight to erasing; it returns
  // to normal only from erasing itself.
  table->SetMouseState(CTableMouse::kMouseDrawLines);
  Run(ID_TABLE_ERASE_LINES);
  EXPECT_EQ(table->GetMouseState(), CTableMouse::kMouseEraseLines);
}

// ---- clearing a filled-in form ----

TEST_F(TableFormulaCommands, ClearingUnderFormFillKeepsFormulasAndLockedCells) {
  CTableFrame* table = Put(1, 4);
  // All four cells start alike; then column 1 is locked and column 2 gets a formula, which leaves
  // columns 0 and 3 to be cleared.
  for (int c = 0; c < 4; ++c) table->GetCell(0, c)->SetText(&view, "7");
  table->GetCell(0, 1)->SetLock(1);
  table->GetCell(0, 2)->SetFormula("=a1");
  document.m_nProtectMode = kProtectFormFill;
  Run(ID_CLEAR_FILLED_CELLS);
  EXPECT_EQ(table->GetCell(0, 0)->GetText(), "");
  EXPECT_EQ(table->GetCell(0, 1)->GetText(), "7");
  EXPECT_EQ(table->GetCell(0, 2)->GetFormula(), "=a1");
  EXPECT_EQ(table->GetCell(0, 3)->GetText(), "");
  // Two cells were cleared, but the user gave one command, so there is one step.
  EXPECT_EQ(view.UndoManager().GetUndoCount(), 1);
  document.m_nProtectMode = kProtectReadOnly;
  table->GetCell(0, 0)->SetText(&view, "8");
  Run(ID_CLEAR_FILLED_CELLS);
  EXPECT_EQ(table->GetCell(0, 0)->GetText(), "8");
}

// ---- joining side by side ----

TEST_F(TableFormulaCommands, JoiningStretchesTheShorterTableAndOneUndoSeparatesThem) {
  CTableFrame* right = Put(5, 2, 1000, 100);  // 500 high
  CTableFrame* left = Put(4, 3, 100, 100);    // 400 high
  right->GetCell(0, 0)->SetText(&view, "r");
  // Put left the left table as the only selected one. Adding the right one after it makes the left
  // the first selected, and that is the table that survives.
  view.Select(right, true);
  EXPECT_TRUE(Update(ID_TABLE_VER_MERGE).enabled);
  Run(ID_TABLE_VER_MERGE);
  ASSERT_EQ(form->GetPage(0)->Objects().size(), 1u);
  // The shorter table is stretched from 400 to 500 to match. The widths add up to 600 + 400 =
  // 1000, and the right table's column 0 becomes column 3.
  EXPECT_EQ(left->GetRect().Height(), 500);
  EXPECT_EQ(left->GetRect().Width(), 1000);
  EXPECT_EQ(left->GetColCount(), 5);
  EXPECT_EQ(left->GetCell(0, 3)->GetText(), "r");

  view.UndoManager().Undo();
  ASSERT_EQ(form->GetPage(0)->Objects().size(), 2u);
  EXPECT_EQ(left->GetRect().Width(), 600);
  EXPECT_EQ(left->GetRect().Height(), 400) << "undo shortens the stretched table back";
  EXPECT_EQ(left->GetColCount(), 3);
  EXPECT_EQ(right->GetColCount(), 2);
  // The same pointer is used again, so the right table was kept by the undo step while it was off
  // the page and came back with its own place and text.
  EXPECT_EQ(right->GetRect(), CRect(1000, 200, 1400, 700));
  EXPECT_EQ(right->GetCell(0, 0)->GetText(), "r");
  view.UndoManager().Redo();
  EXPECT_EQ(form->GetPage(0)->Objects().size(), 1u);
  EXPECT_EQ(left->GetColCount(), 5);
}

TEST_F(TableFormulaCommands, JoiningBelowWidensTheNarrowerTableAndMovesTheCellsDown) {
  CTableFrame* upper = Put(2, 3, 100);
  CTableFrame* lower = Put(1, 2, 100);
  // Moved below the upper table with a gap: the upper ends at 200 + 2 * 80 = 360 and this one
  // starts at 500. Joining closes the gap.
  lower->SetRectDirect(100, 500, 500, 580);
  lower->GetCell(0, 1)->SetText(&view, "low");
  ASSERT_TRUE(upper->Structure().Join(&view, lower, CTableStructureEditor::Axis::kRows));
  // The height is 160 + 80 = 240, so the bottom is at 440, and the width is the upper table's 600.
  EXPECT_EQ(upper->GetRect(), CRect(100, 200, 700, 440));
  EXPECT_EQ(upper->GetRowCount(), 3);
  // The lower table's last column took the widening; its cells sit under the upper's.
  ASSERT_NE(upper->GetCell(2, 1), nullptr);
  EXPECT_EQ(upper->GetCell(2, 1)->GetText(), "low");
  // The lower table was 400 wide and had to gain 200, so its last column went from 200 to 400 and
  // reaches 600. Its row starts below two rows of 80, at 160.
  EXPECT_EQ(upper->GetCell(2, 1)->GetRect(), CRect(200, 160, 600, 240));
  view.UndoManager().Undo();
  EXPECT_EQ(upper->GetRowCount(), 2);
  EXPECT_EQ(lower->GetRect().Width(), 400) << "undo narrows the widened table back";
  EXPECT_EQ(lower->GetCell(0, 1)->GetText(), "low");
}

// ---- aliases ----

TEST_F(TableFormulaCommands, TheAliasGoesToTheCurrentCellOfASelectedTable) {
  ui.ExpectMessage("错误：没有选中对象！");
  Run(ID_SET_FIELD_NAME);
  CTableFrame* table = Put(2, 2);
  SelectCells(*table, 1, 1, 1, 1);
  ui.ExpectDialog(CSetFieldNameDlg::kTemplateName).SetText(CSetFieldNameDlg::kAliasCombo, "age").Click(IDOK);
  Run(ID_SET_FIELD_NAME);
  EXPECT_EQ(table->GetCell(1, 1)->GetFieldName(), "age");
  document.m_nProtectMode = kProtectFormFill;
  // The refusal is a message in place of the dialog, so no dialog is scripted here.
  ui.ExpectMessage("文档已设置了只读保护或填表式保护，不能再修改别名。");
  Run(ID_SET_FIELD_NAME);
}

// ---- undo of locks, print modes and aliases ----

// One user edit of a lock, a print mode or an alias, from the first
// selected object of a fixture holding a 2 x 2 table and a text box.
struct SAttributeEdit {
  const char* name;
  // Brings the objects to the state the edit starts from.
  std::function<void(class AttributeEditUndo&)> prepare;
  // Scripts the dialog and runs the edit.
  std::function<void(class AttributeEditUndo&)> run;
  // The values the edit may change, as one text.
  std::function<std::string(class AttributeEditUndo&)> read;
  // What read must give after prepare and again after each undo.
  std::string before;
  // The same as before: the edit changes nothing and is no step.
  std::string after;
};

// GoogleTest calls this to describe the parameter; without it a failure would print the struct's
// raw bytes.
void PrintTo(const SAttributeEdit& edit, std::ostream* os) { *os << edit.name; }

// The members are public, and the using lines open protected ones of the base, because the
// functions in the edit table are lambdas outside the class and reach the objects through a
// reference to it.
class AttributeEditUndo : public TableFormulaCommands, public testing::WithParamInterface<SAttributeEdit> {
 public:
  AttributeEditUndo() {
    auto made = std::make_unique<CTextFrame>(&document, CRect(100, 600, 600, 700));
    frame = made.get();
    form->GetPage(0)->AddObject(&view, std::move(made), false);
    // Put comes last and selects the table, so an edit works on the table unless its prepare step
    // selects something else.
    table = Put(2, 2);
  }
  using TableFormulaCommands::Run;
  using TableFormulaCommands::SelectCells;
  using TableFormulaCommands::view;

  // A value that is neither a lock state of 0 or 1 nor a button, so it can mean leaving the
  // setting alone.
  static constexpr int kKeep = -1;
  // OK on the table sheet's "其它" page after clicking a print-mode button
  // there (none for kKeep) and setting the lock box (unless kKeep).
  void TableSheetOther(int printRadio, int lock) {
    // Pages count from 0, so this is the third one. PageControl turns the page's own control id
    // into the one the script has to use.
    constexpr int kOtherPage = 2;
    auto& script = ui.ExpectDialog(CCellProSheet::kTemplateName).Click(CCellProSheet::TabButton(kOtherPage));
    if (printRadio != kKeep) script.Click(CCellProSheet::PageControl(kOtherPage, printRadio));
    if (lock != kKeep) script.SetCheck(CCellProSheet::PageControl(kOtherPage, COtherTblAttribPage::kLockCheck), lock);
    script.Click(IDOK);
    // The script has to be complete by now, because the sheet opens and runs through it inside
    // this call.
    table->ShowProperties(&view);
  }
  // A null alias confirms the dialog without typing, which tests an OK that changes nothing.
  void Alias(const char* alias) {
    auto& script = ui.ExpectDialog(CSetFieldNameDlg::kTemplateName);
    if (alias != nullptr) script.SetText(CSetFieldNameDlg::kAliasCombo, alias);
    script.Click(IDOK);
    Run(ID_SET_FIELD_NAME);
  }
  // The lock first, then the print mode. The cases below show the modes: 1 after the no-print
  // button and 2 after the overlay button, so "1 2" is locked with overlay print.
  std::string TableLockAndPrint() const {
    return std::to_string(table->GetLock()) + " " + std::to_string(table->IsNoPrint());
  }
  // One digit each for cells (0, 0), (0, 1) and (1, 0). The third lies outside the selected first
  // row and shows that the command stays within the selection.
  std::string CellLocks() const {
    std::string locks;
    for (int c = 0; c < 2; ++c) locks += std::to_string(table->GetCell(0, c)->GetLock());
    return locks + std::to_string(table->GetCell(1, 0)->GetLock());
  }

  CTableFrame* table = nullptr;
  CTextFrame* frame = nullptr;
};

const auto kNothing = [](AttributeEditUndo&) {};
const auto kFirstRow = [](AttributeEditUndo& t) { t.SelectCells(*t.table, 0, 0, 0, 1); };

// Each entry's name becomes part of a test name, so it has to be unique and hold only letters,
// digits and underscores. The two helpers above are defined first because the entries copy them
// when this array is initialised.
const SAttributeEdit kAttributeEdits[] = {
    {"TableSheetPrintModeAlone", kNothing,
     [](AttributeEditUndo& t) { t.TableSheetOther(COtherTblAttribPage::kNoPrintRadio, AttributeEditUndo::kKeep); },
     [](AttributeEditUndo& t) { return t.TableLockAndPrint(); }, "0 0", "0 1"},
    {"TableSheetLockAndOverlayPrint", kNothing,
     [](AttributeEditUndo& t) {
       t.TableSheetOther(COtherTblAttribPage::kOverlayPrintRadio, 1);
     },
     [](AttributeEditUndo& t) { return t.TableLockAndPrint(); }, "0 0", "1 2"},
    {"TableSheetUnchanged", [](AttributeEditUndo& t) { t.table->SetNoPrint(COtherTblAttribPage::kOverlayPrint); },
     [](AttributeEditUndo& t) { t.TableSheetOther(AttributeEditUndo::kKeep, AttributeEditUndo::kKeep); },
     [](AttributeEditUndo& t) { return t.TableLockAndPrint(); }, "0 2", "0 2"},
    {"LockCells", kFirstRow, [](AttributeEditUndo& t) { t.Run(ID_TABLE_LOCK_CELLS); },
     [](AttributeEditUndo& t) { return t.CellLocks(); }, "000", "110"},
    {"UnlockCells",
     [](AttributeEditUndo& t) {
       kFirstRow(t);
       // One locked cell of the two is enough for the command to unlock instead of lock, so "100"
       // becomes "000" and not "110".
       t.table->GetCell(0, 0)->SetLock(1);
     },
     [](AttributeEditUndo& t) { t.Run(ID_TABLE_LOCK_CELLS); }, [](AttributeEditUndo& t) { return t.CellLocks(); },
     "100", "000"},
    // Unlocking leaves a sticky lock and a free cell as they are.
    {"LockCellsUnchanged",
     [](AttributeEditUndo& t) {
       kFirstRow(t);
       // The sticky lock reads as 2. It counts as locked, so the command tries to unlock, but it
       // is not removed.
       t.table->GetCell(0, 0)->SetLock(CBasicObj::kStickyLock);
     },
     [](AttributeEditUndo& t) { t.Run(ID_TABLE_LOCK_CELLS); }, [](AttributeEditUndo& t) { return t.CellLocks(); },
     "200", "200"},
    {"CellAlias", [](AttributeEditUndo& t) { t.SelectCells(*t.table, 1, 1, 1, 1); },
     [](AttributeEditUndo& t) { t.Alias("age"); },
     [](AttributeEditUndo& t) { return t.table->GetCell(1, 1)->GetFieldName(); }, "", "age"},
    {"CellAliasUnchanged",
     [](AttributeEditUndo& t) {
       t.SelectCells(*t.table, 1, 1, 1, 1);
       // Set directly on the cell, so the dialog opens on an alias that is already there and OK
       // has nothing to change.
       t.table->GetCell(1, 1)->SetFieldName("age");
     },
     [](AttributeEditUndo& t) { t.Alias(nullptr); },
     [](AttributeEditUndo& t) { return t.table->GetCell(1, 1)->GetFieldName(); }, "age", "age"},
    {"TextBoxAlias", [](AttributeEditUndo& t) { t.view.Select(t.frame, false); },
     [](AttributeEditUndo& t) { t.Alias("name"); },
     [](AttributeEditUndo& t) { return t.frame->GetFieldName(); }, "", "name"},
};

TEST_P(AttributeEditUndo, IsOneUndoStepThatMarksTheDocumentOrNoStepWhenNothingChanges) {
  const SAttributeEdit& edit = GetParam();
  // A step waiting to be redone, which only a real edit may drop.
  view.UndoManager().RecordLock(UndoMode::OntoRedo, {frame});
  // The prepare step changes the objects directly and not as a user edit, so the redo step
  // recorded above has to survive it.
  edit.prepare(*this);
  ASSERT_EQ(edit.read(*this), edit.before);
  // Building and preparing the objects may have marked the document; from here on the mark tells
  // only about the edit.
  document.SetModified(0);
  edit.run(*this);
  EXPECT_EQ(edit.read(*this), edit.after);
  CUndoManager& undo = view.UndoManager();
  // An edit without effect must leave no trace: no undo step, the waiting redo step still there
  // and the document unmarked.
  if (edit.after == edit.before) {
    EXPECT_EQ(undo.GetUndoCount(), 0);
    EXPECT_EQ(undo.GetRedoCount(), 1);
    EXPECT_EQ(document.IsModified(), 0);
    return;
  }
  ASSERT_EQ(undo.GetUndoCount(), 1);
  // A real edit starts a new branch, so the old redo step is dropped.
  EXPECT_EQ(undo.GetRedoCount(), 0);
  EXPECT_EQ(document.IsModified(), 1);
  // Cleared once more, so that the check below proves undo itself marks the document.
  document.SetModified(0);
  undo.Undo();
  EXPECT_EQ(edit.read(*this), edit.before);
  EXPECT_EQ(document.IsModified(), 1);
  ASSERT_EQ(undo.GetRedoCount(), 1);
  undo.Redo();
  EXPECT_EQ(edit.read(*this), edit.after);
  // A second undo shows that redo left a step which still restores the starting values.
  undo.Undo();
  EXPECT_EQ(edit.read(*this), edit.before);
}

INSTANTIATE_TEST_SUITE_P(Edits, AttributeEditUndo, testing::ValuesIn(kAttributeEdits),
                         [](const testing::TestParamInfo<SAttributeEdit>& info) { return info.param.name; });

// ---- the formula dialog ----

class FormulaDialog : public TableFormulaCommands {
 protected:
  // Column A holds 1, 2 and 3 in its first three rows. The empty A4 is the current cell, so the
  // dialog's formula goes there.
  FormulaDialog() {
    table = Put(4, 2);
    table->SetTableNo(1);
    for (int r = 0; r < 3; ++r) table->GetCell(r, 0)->SetText(&view, std::to_string(r + 1));
    SelectCells(*table, 3, 0, 3, 0);
  }
  // The command makes the dialog and the view keeps it, so the returned reference is good only
  // until the dialog closes or another Open replaces it.
  CFormulaDlg& Open() {
    ui.ExpectModeless(CFormulaDlg::kTemplateName);
    Run(ID_FORMULA_INPUT);
    EXPECT_NE(view.GetFormulaDlg(), nullptr);
    return *view.GetFormulaDlg();
  }
  CTableFrame* table = nullptr;
};

TEST_F(FormulaDialog, ShowsModelessOneAtATimeAndTakesItsWindowWhenItCloses) {
  const std::string name = CFormulaDlg::kTemplateName;
  CFormulaDlg& first = Open();
  EXPECT_EQ(ui.OpenModeless(name), &first);
  // The view goes on working while it is open; a second command replaces it.
  table->GetCell(0, 1)->SetText(&view, "typed");
  CFormulaDlg& second = Open();
  EXPECT_EQ(ui.OpenModeless(name), &second);
  EXPECT_EQ(ui.OpenModelessCount(), 1u);
  // A click in the view after the table went closes it, window and all.
  view.Select(nullptr, false);
  // The selection and the undo steps are emptied first, so that neither still refers to the table
  // when it is removed.
  view.UndoManager().ClearUndo();
  form->GetPage(0)->RemoveObject(&view, table, true);
  // This call closes the dialog, so the reference must not be used after it; the checks ask the
  // view and the runner instead.
  second.InsertCellReference(&view, nullptr);
  EXPECT_EQ(view.GetFormulaDlg(), nullptr);
  EXPECT_EQ(ui.OpenModelessCount(), 0u);
}

TEST_F(FormulaDialog, OpensCollapsedWithTheCellsLabelAndExpandsOnTheFirstClick) {
  CFormulaDlg& d = Open();
  // Row 3 and column 0, counted from 0, are shown as A4.
  EXPECT_EQ(d.GetDlgItemText(CFormulaDlg::kCellLabel), Gb("表元 A4="));
  EXPECT_FALSE(d.IsExpanded());
  EXPECT_EQ(d.GetWindowSize(), CSize(333, 60));
  EXPECT_EQ(d.GetDlgItemText(CFormulaDlg::kFunctionButton), Gb("&F.函数>>"));
  EXPECT_FALSE(d.IsDlgItemEnabled(CFormulaDlg::kNameList));
  EXPECT_TRUE(d.IsDlgItemEnabled(CFormulaDlg::kHideZeroCheck));
  d.UserClick(CFormulaDlg::kFunctionButton);
  EXPECT_EQ(d.GetDlgItemText(CFormulaDlg::kFunctionButton), Gb("&F.函数<<"));
  // Expanding keeps the width of 333 and changes the height alone, from 60 to 173.
  EXPECT_EQ(d.GetWindowSize(), CSize(333, 173));
  EXPECT_TRUE(d.IsDlgItemEnabled(CFormulaDlg::kNameList));
  d.UserClick(CFormulaDlg::kFunctionButton);
  EXPECT_FALSE(d.IsExpanded());
}

TEST_F(FormulaDialog, ApplyStoresTheFormulaAndOkOnAnEmptyEditClearsTheCell) {
  CTableCell* below = table->GetCell(3, 1);
  below->SetFormula("=a4*2");
  // Links this cell to A4 after the formula was set directly, so that a change of A4 recomputes
  // it.
  below->RebuildReferences(&document);
  CFormulaDlg& d = Open();
  d.UserSetText(CFormulaDlg::kFormulaEdit, "sum(a1:a3)");
  d.UserClick(CFormulaDlg::kApplyButton);
  // The typed text had no equals sign; it is added when the formula is stored.
  EXPECT_EQ(table->GetCell(3, 0)->GetFormula(), "=sum(a1:a3)");
  EXPECT_EQ(table->GetCell(3, 0)->GetText(), "6");
  // A1 to A3 add up to 1 + 2 + 3 = 6, and the cell that depends on A4 doubles it.
  EXPECT_EQ(below->GetText(), "12");
  EXPECT_EQ(view.GetFormulaDlg(), &d);
  EXPECT_EQ(view.UndoManager().GetUndoCount(), 1);

  d.UserSetText(CFormulaDlg::kFormulaEdit, "");
  d.UserClick(IDOK);
  EXPECT_EQ(view.GetFormulaDlg(), nullptr);
  EXPECT_EQ(table->GetCell(3, 0)->GetFormula(), "");
  EXPECT_EQ(table->GetCell(3, 0)->GetText(), "");
  // The cleared A4 counts as 0 in the formula that still refers to it.
  EXPECT_EQ(below->GetText(), "0");
  view.UndoManager().Undo();
  EXPECT_EQ(table->GetCell(3, 0)->GetFormula(), "=sum(a1:a3)");
}

TEST_F(FormulaDialog, ClickedCellsTypeTheirReferences) {
  CTableFrame* other = Put(1, 1, 1000);
  other->SetTableNo(2);
  CWorkForm* sheet2 = document.CreateWorkForm(kFirstWorkFormId + 1, "Sheet2");
  auto far = std::make_unique<CTableFrame>(&document, CRect(100, 100, 300, 180), 1, 1);
  CTableFrame* farTable = far.get();
  // Both other tables have number 2, so only the sheet's name can tell them apart in a reference.
  far->SetTableNo(2);
  sheet2->GetPage(0)->AddObject(&view, std::move(far), true);
  // Put selected the other table, but the formula must belong to this one.
  view.Select(table, false);
  CFormulaDlg& d = Open();

  d.InsertCellReference(&view, table->GetCell(0, 0));
  // The cell that receives the formula must not refer to itself, so this click types nothing.
  d.InsertCellReference(&view, table->GetCell(3, 0));  // its own cell
  d.UserClick(CFormulaDlg::kPlusButton);
  d.InsertCellReference(&view, other->GetCell(0, 0));
  view.SetCurrentWorkForm(sheet2);
  d.UserClick(CFormulaDlg::kPlusButton);
  d.InsertCellReference(&view, farTable->GetCell(0, 0));
  view.SetCurrentWorkForm(form);
  // The reference grows with the distance: a cell of the same table is just A1, another table on
  // the sheet adds its number, and a table on another sheet adds the sheet's name too.
  EXPECT_EQ(d.GetDlgItemText(CFormulaDlg::kFormulaEdit), "A1+[TAB2@A1]+[SHEET2@TAB2@A1]");

  // Typed text replaces the selection.
  d.SetEditSel(0, 2);
  d.UserClick(CFormulaDlg::kOpenParenButton);
  EXPECT_EQ(d.GetDlgItemText(CFormulaDlg::kFormulaEdit), "(+[TAB2@A1]+[SHEET2@TAB2@A1]");

  // A table inside text computes only with its own cells.
  CSentence run;
  table->SetParent(&run);
  ui.ExpectMessage("表格是个随文对象，不能跨表格运算。");
  d.InsertCellReference(&view, other->GetCell(0, 0));
  // The parent is a local of this test, so the table must let go of it before it is destroyed.
  table->SetParent(nullptr);
  EXPECT_EQ(d.GetDlgItemText(CFormulaDlg::kFormulaEdit), "(+[TAB2@A1]+[SHEET2@TAB2@A1]");
}

TEST_F(FormulaDialog, ThePickerTypesNamesAndShowsEachNamesOwnDescription) {
  CFormulaDlg& d = Open();
  d.UserClick(CFormulaDlg::kFunctionButton);
  ASSERT_EQ(d.GetCount(CFormulaDlg::kCategoryList), 7);
  d.UserSelect(CFormulaDlg::kCategoryList, 1);
  struct SCase {
    const char* name;
    const char* begins;
  } const cases[] = {{"sin", "sin(number)"}, {"cos", "cos(number)"}, {"tan", "tan(number)"},
                     {"min", "min(number)"}, {"floor", "floor(number)"}, {"ctan", "ctan(number)"}};
  for (const SCase& c : cases) {
    // An exact search keeps the names apart: a search by part of a name could take "ctan" for
    // "tan".
    const int index = d.FindStringExact(CFormulaDlg::kNameList, c.name);
    ASSERT_GE(index, 0) << c.name;
    d.UserSelect(CFormulaDlg::kNameList, index);
    const std::string description = d.GetDlgItemText(CFormulaDlg::kDescriptionEdit);
    // Compares just the start of the description, up to the length expected, so the rest of its
    // text may change freely.
    EXPECT_EQ(description.substr(0, std::string(c.begins).size()), c.begins) << c.name;
    EXPECT_EQ(description.find('|'), std::string::npos) << c.name;
  }
  d.UserSelect(CFormulaDlg::kCategoryList, 4);
  d.UserDoubleClick(CFormulaDlg::kNameList);  // nothing selected yet
  d.UserSelect(CFormulaDlg::kNameList, d.FindStringExact(CFormulaDlg::kNameList, "Year"));
  d.UserDoubleClick(CFormulaDlg::kNameList);
  // Switching the category left no name selected, so the first double click typed nothing and the
  // name appears once.
  EXPECT_EQ(d.GetDlgItemText(CFormulaDlg::kFormulaEdit), "Year()");
}

TEST_F(FormulaDialog, ADeletedTableTakesNoFormulaAndTheDialogCloses) {
  CFormulaDlg& d = Open();
  d.UserSetText(CFormulaDlg::kFormulaEdit, "=1");
  view.Select(nullptr, false);
  view.UndoManager().ClearUndo();
  form->GetPage(0)->RemoveObject(&view, table, true);
  // With its table gone, Apply closes the dialog instead of storing a formula, so d must not be
  // used afterwards.
  d.UserClick(CFormulaDlg::kApplyButton);
  EXPECT_EQ(view.GetFormulaDlg(), nullptr);
  EXPECT_EQ(view.UndoManager().GetUndoCount(), 0);
}

TEST_F(FormulaDialog, TheTableMouseHandsClickedCellsToTheOpenDialog) {
  CFormulaDlg& d = Open();
  // Points are the page's: the table lies at (100, 200), cells 200 x 80.
  table->OnLButtonDown(&view, 0, CPoint(350, 210));
  // The point (350, 210) is 250 right of the table's left edge and 10 below its top, which is the
  // second column of the first row.
  EXPECT_EQ(d.GetDlgItemText(CFormulaDlg::kFormulaEdit), "B1");
  table->OnLButtonDblClk(&view, 0, CPoint(150, 290));
  // The point (150, 290) lies 90 below the table's top, past the first row of 80, so it is A2. The
  // double click types its reference too, after the text already there.
  EXPECT_EQ(d.GetDlgItemText(CFormulaDlg::kFormulaEdit), "B1A2");
  d.UserClick(IDCANCEL);
  EXPECT_EQ(view.GetFormulaDlg(), nullptr);
}

TEST_F(FormulaDialog, WithoutATableTheCommandAsksForACell) {
  view.Select(nullptr, false);
  ui.ExpectMessage("请选中表格的一个表元!");
  Run(ID_FORMULA_INPUT);
  EXPECT_EQ(view.GetFormulaDlg(), nullptr);
}

}  // namespace
