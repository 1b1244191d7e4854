// The view's table commands as the menus, tool bar and host send them: by
// command id or private message, with their dialogs played by the scripted
// runner, each edit one undo step.

#include <gtest/gtest.h>

#include "dialogs/CustomTableDlg.h"
#include "dialogs/SplitCellDlg.h"
#include "dialogs/TblSortDlg.h"
#include "graphics/Line.h"
#include "platform/Archive.h"
#include "platform/CmdTarget.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"
#include "tests/support/ScopedConfigFolder.h"
#include "tests/support/ScriptedUiRunner.h"
#include "tests/view/ViewHost.h"
#include "view/ViewCommandIds.h"

namespace {

// Plays the part of a menu item and keeps what the view's update handler told it. A command that
// no handler answers reads as disabled, and checked stays at -1, which differs from both an
// explicit 0 and an explicit 1.
class CChecks final : public CCmdUI {
 public:
  using CCmdUI::CCmdUI;
  void Enable(bool on) override { enabled = on; }
  void SetCheck(int check) override { checked = check; }
  bool enabled = false;
  int checked = -1;
};

class TableCommands : public testing::Test {
 protected:
  // A table of rows x cols cells 200 x 80 at (100, 100), selected, with
  // cell (0, 0) current and the only selected cell.
  CTableFrame* Place(int rows, int cols) {
    // Place(2, 2) gives the rectangle (100, 100, 500, 260).
    auto made = std::make_unique<CTableFrame>(h.document.get(), CRect(100, 100, 100 + cols * 200, 100 + rows * 80),
                                              rows, cols);
    // The page takes over the table below, so the plain pointer is fetched before the move. The
    // tests count undo steps from zero after Place, so this setup must leave none behind.
    CTableFrame* table = made.get();
    Page()->AddObject(&h.view, std::move(made), false);
    h.view.Select(table, false);
    table->SetCurrentCell(&h.view, table->GetCell(0, 0));
    table->SelectCell(&h.view, table->GetCell(0, 0), true);
    return table;
  }
  CTablePage* Page() const { return h.Sheet()->GetPage(0); }
  // The whole document as it would be stored. Comparing two of these catches a leftover change
  // anywhere in the saved state, not just in the cell a test looks at.
  std::vector<uint8_t> Bytes() {
    CArchive ar(CArchive::store);
    h.document->Serialize(ar, "", false);
    return ar.TakeBytes();
  }
  // SendMessage returns after the command has run, with any dialog it opens, so a test must lay
  // out its script before this call and can check the result right after it.
  void Command(UINT id) { h.view.SendMessage(WM_COMMAND, id); }
  // Asks the way a menu does before it opens, with a fresh item for each question, so no answer
  // carries over from an earlier one.
  bool Enabled(UINT id) {
    CChecks ui(id);
    h.view.OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui);
    return ui.enabled;
  }
  int UndoCount() { return h.view.UndoManager().GetUndoCount(); }

  // Members are built in this order and destroyed in reverse, so the config folder is there before
  // the view host and outlives it.
  CScopedConfigFolder config;
  SViewHost h{CSize(600, 400)};
};

TEST_F(TableCommands, InsertMessageMakesATableAtTheSelectionReadyForTyping) {
  auto marker = std::make_unique<CBasicObj>(CRect(300, 400, 500, 500));
  CBasicObj* at = marker.get();
  Page()->AddObject(&h.view, std::move(marker), true);
  h.view.Select(at, false);
  // The rows go in wParam and the columns in lParam. The table takes the marker's top left corner
  // but not its size: 4 columns of 200 and 3 rows of 80 from (300, 400) end at (1100, 640).
  h.view.SendMessage(kMessageInsertTable, 3, 4);
  CTableFrame* table = h.view.GetSelectedTable();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->GetRect(), CRect(300, 400, 1100, 640));
  EXPECT_EQ(table->GetRowCount(), 3);
  EXPECT_EQ(table->GetCurrentCell(), table->GetCell(0, 0));
  EXPECT_TRUE(table->GetCell(0, 0)->IsActive());
  EXPECT_EQ(UndoCount(), 1);
  // Beyond the dialog's limits nothing is made, whoever asks.
  h.view.SendMessage(kMessageInsertTable, 10000, 2);
  // One column over the limit: the dialog test below still gets a table with 100.
  h.view.SendMessage(kMessageInsertTable, 2, 101);
  EXPECT_EQ(UndoCount(), 1);
}

TEST_F(TableCommands, InsertDialogWidensNarrowColumnsAndWarnsOfManyCells) {
  struct Case {
    const char* cols;
    const char* rows;
    const char* widthMm;
    bool warns;
    int width;
  };
  // The last case shows 10 units to a millimetre: 100 columns of 20 mm make 20000. Two columns of
  // 2 mm would then make 40, but each is widened to 30, hence 60. The warning depends on the cell
  // count: 100 x 60 = 6000 passes silently, 100 x 61 = 6100 asks for the message.
  for (const Case& c : {Case{"2", "2", "2", false, 60}, Case{"100", "60", "20", false, 20000},
                        Case{"100", "61", "20", true, 20000}}) {
    SCOPED_TRACE(c.rows);
    ScriptedUiRunner ui;
    ui.ExpectDialog(CCustomTableDlg::kTemplateName)
        .SetText(CCustomTableDlg::kColsEdit, c.cols)
        .SetText(CCustomTableDlg::kRowsEdit, c.rows)
        .SetText(CCustomTableDlg::kColWidthEdit, c.widthMm)
        .Click(IDOK);
    if (c.warns) ui.ExpectMessage(41587);
    // The tables of earlier rounds stay on the page. With the selection cleared first, a selected
    // table afterwards can only be this round's.
    h.view.Select(nullptr, false);
    Command(ID_TABLE_INSERT);
    ASSERT_NE(h.view.GetSelectedTable(), nullptr);
    EXPECT_EQ(h.view.GetSelectedTable()->GetRect().Width(), c.width);
  }
}

TEST_F(TableCommands, InsertDialogWithALookIsOneUndoStep) {
  ScriptedUiRunner ui;
  ui.ExpectDialog(CCustomTableDlg::kTemplateName)
      .Click(CCustomTableDlg::kExpandButton)
      .Select(CCustomTableDlg::kStyleList, 3)
      .Click(IDOK);
  // The command both inserts the table and applies the chosen look, yet a single undo has to take
  // away both.
  Command(ID_TABLE_INSERT);
  CTableFrame* table = h.view.GetSelectedTable();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->GetAutoFormat(), 3);
  EXPECT_EQ(table->GetCell(0, 0)->GetFillColor(), COLORREF(0));
  EXPECT_EQ(UndoCount(), 1);
  h.view.UndoManager().Undo();
  EXPECT_TRUE(Page()->Objects().empty());
  h.view.UndoManager().Redo();
  EXPECT_EQ(Page()->Objects().size(), 1u);
  // The pointer from before the undo is used again here, so the undo step must keep the table
  // object itself and put it back, not build a new one.
  EXPECT_EQ(table->GetAutoFormat(), 3);
}

TEST_F(TableCommands, ADiagonalToggles) {
  CTableFrame* table = Place(2, 2);
  // The choice goes in lParam. Choice 9 adds one line as a child of the cell, running over the
  // full 200 x 80 in the cell's own coordinates, and the same choice again removes it.
  h.view.SendMessage(ID_TABLE_BORDER_LINES, 0, 9);
  ASSERT_EQ(table->GetCell(0, 0)->GetChildCount(), 1);
  EXPECT_EQ(table->GetCell(0, 0)->GetChild(0)->GetRect(), CRect(0, 0, 200, 80));
  h.view.SendMessage(ID_TABLE_BORDER_LINES, 0, 9);
  EXPECT_EQ(table->GetCell(0, 0)->GetChildCount(), 0);
  EXPECT_EQ(UndoCount(), 2);
  // Choice 12 puts two lines into the cell in one step.
  h.view.SendMessage(ID_TABLE_BORDER_LINES, 0, 12);
  EXPECT_EQ(table->GetCell(0, 0)->GetChildCount(), 2);
  // The first undo takes back the two lines of choice 12 (2 to 0 children), the second the removal
  // before it (0 to 1).
  h.view.UndoManager().Undo();
  h.view.UndoManager().Undo();
  EXPECT_EQ(table->GetCell(0, 0)->GetChildCount(), 1);
}

TEST_F(TableCommands, BorderChoicesSetTheLinesAndUndo) {
  struct Case {
    int choice;
    int cellRow, cellCol, which, style;  // a line the choice changes
  };
  const Case cases[] = {
      {0, 1, 0, 0, 5},   {1, 1, 0, 0, 5},   {2, 1, 1, 0, 5}, {3, 0, 1, 1, 5},  {4, 1, 1, 1, 5},
      {5, 1, 1, 1, 100}, {6, 1, 0, 0, 0},   {7, 0, 1, 1, 0}, {8, 1, 1, 0, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice);
    CTableFrame* table = Place(3, 3);
    // The clearing and the toggles start from drawn lines, the others from none.
    const int start = c.choice <= 4 ? 0 : 5;
    for (CTableCell* cell : table->GetAllCells()) {
      cell->SetLineStyle(&h.view, start, 0);
      cell->SetLineStyle(&h.view, start, 1);
    }
    // The middle cell of 3 x 3 has a neighbour on each side, so each choice finds a cell that
    // keeps the line.
    table->SelectCell(&h.view, table->GetCell(1, 1), true);
    const std::vector<uint8_t> before = Bytes();
    h.view.SendMessage(ID_TABLE_BORDER_LINES, 0, c.choice);
    EXPECT_EQ(table->GetCell(c.cellRow, c.cellCol)->GetLineStyle(c.which), c.style);
    EXPECT_EQ(UndoCount(), 1);
    h.view.UndoManager().Undo();
    EXPECT_EQ(Bytes(), before);
    // The table goes and both stacks are emptied, so that the next round again finds a single
    // table and expects a count of exactly 1.
    Page()->RemoveObject(&h.view, table, true);
    h.view.UndoManager().ClearUndo();
    h.view.UndoManager().ClearRedo();
  }
}

TEST_F(TableCommands, TheTopEdgeOfTheFirstRowChangesNothing) {
  CTableFrame* table = Place(2, 2);
  // With (0, 0) already selected by Place, this completes the first row. Its top line would belong
  // to a row above, which doesn't exist, so the choice must neither change the document nor leave
  // an empty undo step.
  table->SelectCell(&h.view, table->GetCell(0, 1), false);
  const std::vector<uint8_t> before = Bytes();
  h.view.SendMessage(ID_TABLE_BORDER_LINES, 0, 3);
  EXPECT_EQ(Bytes(), before);
  EXPECT_EQ(UndoCount(), 0);
}

TEST_F(TableCommands, SortDialogDropsEveryFormulaAndOneUndoBringsThemBack) {
  CTableFrame* table = Place(4, 2);
  const char* names[] = {"name", "c", "a", "b"};
  for (int r = 0; r < 4; ++r) table->GetCell(r, 0)->SetText(&h.view, names[r]);
  table->GetCell(0, 1)->SetText(&h.view, "value");
  table->GetCell(1, 1)->SetFormula("=1+1");
  table->GetCell(2, 1)->SetFormula("=2+2");
  // The snapshot is taken after this call, so whatever it changes belongs to the state that the
  // undo has to restore.
  table->Recalculation().RefreshReferences(&h.view);
  const std::vector<uint8_t> before = Bytes();
  ScriptedUiRunner ui;
  ui.ExpectDialog(CTblSortDlg::kTemplateName)
      .Inspect([](CDialog& d) {
        // Three entries for two columns: entry 0 means no key, and column n is entry n + 1. The
        // list opens on entry 2, so the script picks entry 1 to sort by the first column.
        EXPECT_EQ(d.GetCount(CTblSortDlg::kKeyList1), 3);
        EXPECT_EQ(d.GetCurSel(CTblSortDlg::kKeyList1), 2);
      })
      .Select(CTblSortDlg::kKeyList1, 1)
      .Click(CTblSortDlg::kOptions)
      .ExpectDialog(CSortOptionDlg::kTemplateName, ScriptedDialog().Click(CSortOptionDlg::kText).Click(IDOK))
      .Click(IDOK);
  // The Options dialog is played inside the sort dialog. The first row counts as a heading and
  // stays on top, while c, a, b below it become a, b, c.
  Command(ID_TABLE_SORT);
  EXPECT_EQ(table->GetCell(1, 0)->GetText(), "a");
  EXPECT_EQ(table->GetCell(3, 0)->GetText(), "c");
  EXPECT_EQ(table->GetCell(0, 0)->GetText(), "name");
  // The formulas are gone from the whole table, so no row carries one to its new place.
  for (int r = 0; r < 4; ++r) EXPECT_EQ(table->GetCell(r, 1)->GetFormula(), "") << r;
  EXPECT_EQ(UndoCount(), 1);
  h.view.UndoManager().Undo();
  EXPECT_EQ(Bytes(), before);
}

TEST_F(TableCommands, SortDialogWithoutAnyKeyStaysOpen) {
  Place(2, 2);
  ScriptedUiRunner ui;
  // Entry 0 is no key, so OK only brings up the message. The dialog is still open after it, which
  // is why the script has to end with Cancel.
  ui.ExpectDialog(CTblSortDlg::kTemplateName)
      .Select(CTblSortDlg::kKeyList1, 0)
      .Click(IDOK)
      .ExpectMessage("请最少选择一个关键字!")
      .Click(IDCANCEL);
  Command(ID_TABLE_SORT);
  EXPECT_EQ(UndoCount(), 0);
}

TEST_F(TableCommands, SplitDialogOffersTheCellsMaxima) {
  CTableFrame* table = Place(2, 2);
  // Filled from inside the running dialog, since the dialog object can't be asked once the command
  // has returned.
  int maxRows = 0;
  ScriptedUiRunner ui;
  ui.ExpectDialog(CSplitCellDlg::kTemplateName)
      .Inspect([&](CDialog& d) { maxRows = dynamic_cast<CSplitCellDlg&>(d).m_nMaxRows; })
      .SetText(CSplitCellDlg::kRowsEdit, "2")
      .SetText(CSplitCellDlg::kColsEdit, "1")
      .Click(IDOK);
  Command(2931);
  // The cell is 80 high and a part needs at least 12: six parts take 72 and fit, seven would take
  // 84, so the limit is 6.
  EXPECT_EQ(maxRows, 80 / 12);
  EXPECT_EQ(table->GetRowCount(), 3);
  EXPECT_EQ(UndoCount(), 1);
}

TEST_F(TableCommands, ComputationsAndQuickSortsByMessage) {
  CTableFrame* table = Place(3, 2);
  const char* keys[] = {"title", "9", "3"};
  for (int r = 0; r < 3; ++r) table->GetCell(r, 0)->SetText(&h.view, keys[r]);
  table->SelectCell(&h.view, table->GetCell(1, 0), true);
  // A single selected cell is enough to sort its column: 9 and 3 change places, and the title in
  // the first row stays.
  h.view.SendMessage(ID_TABLE_COMPUTE, 0, 10);
  EXPECT_EQ(table->GetCell(1, 0)->GetText(), "3");
  EXPECT_EQ(table->GetCell(0, 0)->GetText(), "title");
  table->SelectCell(&h.view, table->GetCell(1, 0), true);
  table->SelectCell(&h.view, table->GetCell(2, 0), false);
  // The selected cells are A2 and A3, and the sum belongs below them. They end at the last row, so
  // a fourth is added to hold it.
  h.view.SendMessage(ID_TABLE_COMPUTE, 0, 1);
  ASSERT_EQ(table->GetRowCount(), 4);
  EXPECT_EQ(table->GetCell(3, 0)->GetFormula(), "=sum(A2:A3)");
  h.view.Select(nullptr, false);
  ScriptedUiRunner ui;
  // Sent as a message without a table selected, the computation reports the problem to the user
  // instead of passing silently.
  ui.ExpectMessage(41561);
  h.view.SendMessage(ID_TABLE_COMPUTE, 0, 0);
}

TEST_F(TableCommands, TheComputationMenuWritesItsFunctionAcrossARowOrDownAColumn) {
  CTableFrame* table = Place(3, 3);
  struct SCase {
    UINT id;
    // Corners of the selection, counted from zero while formulas count from one: (1, 0) to (1, 1)
    // is A2:B2.
    int r0, c0, r1, c1;
    // In these cases an odd id works along a row and writes to the right of it, an even id works
    // down a column and writes below it. For C2:C3 there is no row below, so the command adds row
    // 4.
    int row, col;  // of the result
    const char* formula;
  } const cases[] = {{33101, 0, 0, 0, 1, 0, 2, "=sum(A1:B1)"},     {33104, 0, 0, 1, 0, 2, 0, "=product(A1:A2)"},
                     {33105, 1, 0, 1, 1, 1, 2, "=min(A2:B2)"},     {33108, 0, 1, 1, 1, 2, 1, "=average(B1:B2)"},
                     {33109, 2, 0, 2, 1, 2, 2, "=max(A3:B3)"},     {33110, 1, 2, 2, 2, 3, 2, "=max(C2:C3)"}};
  int steps = 0;
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.id);
    table->SelectCell(&h.view, table->GetCell(c.r0, c.c0), true);
    table->SelectCell(&h.view, table->GetCell(c.r1, c.c1), false);
    EXPECT_TRUE(Enabled(c.id));
    Command(c.id);
    ASSERT_NE(table->GetCell(c.row, c.col), nullptr);
    EXPECT_EQ(table->GetCell(c.row, c.col)->GetFormula(), c.formula);
    // The undo stack isn't cleared between cases, so the count grows by one for each. After six
    // commands and the single undo below it stands at 5, which is steps - 1.
    EXPECT_EQ(UndoCount(), ++steps);
  }
  // The row added for the last result goes with it.
  h.view.UndoManager().Undo();
  EXPECT_EQ(table->GetRowCount(), 3);
  EXPECT_EQ(table->GetCell(2, 2)->GetFormula(), "=max(A3:B3)");

  table->SelectCell(&h.view, table->GetCell(0, 0), true);
  table->SelectCell(&h.view, table->GetCell(1, 0), false);
  h.document->m_nProtectMode = kProtectReadOnly;
  Command(33102);
  // Cell (2, 0) still holds the product formula of the second case. Had the refused command run, a
  // sum would stand here.
  EXPECT_EQ(table->GetCell(2, 0)->GetFormula(), "=product(A1:A2)");
  EXPECT_EQ(UndoCount(), steps - 1);
  // Protection is lifted first, so that the disabled items below can be put down to the missing
  // table alone.
  h.document->m_nProtectMode = kProtectNone;
  // Without a table the items are off and do nothing, unlike message 2992.
  h.view.Select(nullptr, false);
  EXPECT_FALSE(Enabled(33101));
  Command(33101);
  EXPECT_EQ(UndoCount(), steps - 1);
}

TEST_F(TableCommands, EachTableCommandIsOneUndoStepThatRestoresTheDocument) {
  struct SCase {
    UINT id;
    // The selection covers the rectangle from here to the far corner, counted from zero. Equal
    // corners select just the current cell.
    int row, col;        // the current cell
    int toRow, toCol;    // the selection's far corner
  } const cases[] = {
      {2918, 1, 1, 1, 1},  {2919, 1, 1, 1, 1},  {2926, 1, 1, 1, 1},  {2927, 1, 1, 1, 1},  {2928, 1, 1, 1, 1},
      {2929, 1, 1, 1, 1},  {2930, 0, 0, 1, 1},  {2932, 1, 1, 1, 1},  {2933, 1, 1, 1, 1},  {2935, 1, 1, 1, 1},
      {2936, 1, 1, 1, 1},  {2978, 1, 1, 1, 1},  {2979, 1, 1, 1, 1},  {209, 0, 0, 1, 1},   {210, 0, 0, 1, 1},
      {211, 0, 0, 1, 1},   {215, 0, 0, 1, 1},   {2991, 0, 0, 1, 1},  {ID_TABLE_HOR_DIVIDE, 1, 0, 1, 0},
      {ID_TABLE_VER_DIVIDE, 0, 1, 0, 1},      {ID_TABLE_FILL_FORMULA, 0, 2, 2, 2},   {33101, 0, 0, 0, 1},
      {33102, 0, 0, 1, 0}, {33165, 0, 0, 2, 0}, {33167, 0, 0, 2, 0}, {33169, 0, 0, 2, 0},
      {ID_CLEAR_FILLED_CELLS, 0, 0, 0, 0}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.id);
    CTableFrame* table = Place(3, 3);
    // Uneven lines, numbers to fill and format, a formula already computed.
    table->SetRowHeights(&h.view, 0, 0, 100);
    table->SetColWidths(&h.view, 0, 0, 150);
    table->RebuildRowsCols();
    const char* numbers[] = {"1.5", "3", "4"};
    for (int r = 0; r < 3; ++r) table->GetCell(r, 0)->SetText(&h.view, numbers[r]);
    table->GetCell(0, 1)->SetText(&h.view, "2");
    CTableCell* sum = table->GetCell(0, 2);
    sum->SetFormula("=A1+B1");
    sum->RebuildReferences(h.document.get());
    sum->EvaluateFormula(&h.view, 1);
    table->Activate(&h.view);
    // Place left cell (0, 0) selected. It has to go, or it would be part of each case's selection.
    table->ClearSelection(&h.view);
    table->SetCurrentCell(&h.view, table->GetCell(c.row, c.col));
    for (int r = c.row; r <= c.toRow; ++r)
      for (int col = c.col; col <= c.toCol; ++col) table->SelectCell(&h.view, table->GetCell(r, col), false);
    // The preparation above may have recorded steps of its own, and the count below must hold only
    // the command's.
    h.view.UndoManager().ClearUndo();
    const std::vector<uint8_t> before = Bytes();
    Command(c.id);
    const std::vector<uint8_t> after = Bytes();
    // A command that did nothing would pass the undo and redo checks unnoticed, so each case must
    // be set up to change the document.
    EXPECT_NE(after, before);
    // Stops the test on a wrong count, because the comparisons below mean something only if one
    // undo covers the whole command.
    ASSERT_EQ(UndoCount(), 1);
    h.view.UndoManager().Undo();
    EXPECT_EQ(Bytes(), before);
    h.view.UndoManager().Redo();
    EXPECT_EQ(Bytes(), after);
    h.view.UndoManager().ClearUndo();
    h.view.UndoManager().ClearRedo();
    // Dividing leaves two tables on the page after the redo, so all objects are removed here, not
    // just the one that Place returned.
    h.view.Select(nullptr, false);
    while (!Page()->Objects().empty()) Page()->RemoveObject(&h.view, Page()->Objects().back().get(), true);
  }
}

TEST_F(TableCommands, FormulaFillWithOneSelectedCellDoesNothing) {
  CTableFrame* table = Place(2, 2);
  table->GetCell(0, 0)->SetFormula("=B2");
  Command(ID_TABLE_FILL_FORMULA);
  EXPECT_EQ(UndoCount(), 0);
  table->SelectCell(&h.view, table->GetCell(0, 1), false);
  Command(ID_TABLE_FILL_FORMULA);
  // The formula is copied as it stands: one column to the right, B2 is still B2 and not C2.
  EXPECT_EQ(table->GetCell(0, 1)->GetFormula(), "=B2");
  EXPECT_EQ(UndoCount(), 1);
}

TEST_F(TableCommands, NumberStylesAreOneUndoStep) {
  CTableFrame* table = Place(1, 2);
  table->GetCell(0, 0)->SetText(&h.view, "1234.5");
  table->SelectCell(&h.view, table->GetCell(0, 1), false);
  EXPECT_TRUE(Enabled(ID_TABLE_AMOUNT_STYLE));
  const std::vector<uint8_t> before = Bytes();
  Command(ID_TABLE_AMOUNT_STYLE);
  // Thousands are grouped and two decimals filled in, so 1234.5 becomes 1,234.50. The second
  // selected cell is empty and adds no step of its own.
  EXPECT_EQ(table->GetCell(0, 0)->GetText(), "1,234.50");
  EXPECT_EQ(UndoCount(), 1);
  h.view.UndoManager().Undo();
  EXPECT_EQ(Bytes(), before);
}

TEST_F(TableCommands, DividingAndJoiningByCommand) {
  CTableFrame* upper = Place(3, 4);
  // The current cell is in the first row, with nothing above it to split off.
  EXPECT_FALSE(Enabled(ID_TABLE_HOR_DIVIDE));
  upper->SetCurrentCell(&h.view, upper->GetCell(2, 0));
  upper->SelectCell(&h.view, upper->GetCell(2, 0), true);
  EXPECT_TRUE(Enabled(ID_TABLE_HOR_DIVIDE));
  Command(ID_TABLE_HOR_DIVIDE);
  // Both halves are selected after the division, which is what lets the merge command follow at
  // once.
  ASSERT_EQ(h.view.Selection().size(), 2u);
  EXPECT_TRUE(Enabled(ID_TABLE_HOR_MERGE));
  Command(ID_TABLE_HOR_MERGE);
  EXPECT_EQ(Page()->Objects().size(), 1u);
  // The upper table is the one that survives the merge, with its three rows back, so the pointer
  // from before the division still holds.
  EXPECT_EQ(upper->GetRowCount(), 3);
  EXPECT_EQ(UndoCount(), 2);
}

TEST_F(TableCommands, EnablingRules) {
  CTableFrame* table = Place(1, 2);
  EXPECT_TRUE(Enabled(2918));
  EXPECT_FALSE(Enabled(2928)) << "one row only";
  EXPECT_TRUE(Enabled(2929));
  EXPECT_FALSE(Enabled(2930));
  table->SelectCell(&h.view, table->GetCell(0, 1), false);
  // With two cells selected the rules swap: 2930 needs more than one cell, 2918 exactly one.
  EXPECT_TRUE(Enabled(2930));
  EXPECT_FALSE(Enabled(2918));
  EXPECT_TRUE(Enabled(ID_TABLE_SORT));
  // The command is sent before the update request, so the item has to show the mode that was just
  // switched on.
  CChecks drawing(ID_TABLE_DRAW_LINES);
  Command(ID_TABLE_DRAW_LINES);
  h.view.OnCmdMsg(ID_TABLE_DRAW_LINES, CN_UPDATE_COMMAND_UI, &drawing);
  EXPECT_EQ(drawing.checked, 1);
  h.view.Select(nullptr, false);
  for (UINT id : {2918u, 2930u, 2978u, ID_TABLE_SORT, ID_TABLE_BORDER_LINES, ID_TABLE_AMOUNT_STYLE})
    EXPECT_FALSE(Enabled(id)) << id;
}

TEST_F(TableCommands, AProtectedDocumentRefusesThem) {
  CTableFrame* table = Place(2, 2);
  // Protection is set only once the table is in place. Private messages and menu commands are both
  // tried, since each way in has to refuse by itself.
  h.document->m_nProtectMode = kProtectReadOnly;
  const std::vector<uint8_t> before = Bytes();
  h.view.SendMessage(kMessageInsertTable, 2, 2);
  h.view.SendMessage(ID_TABLE_BORDER_LINES, 0, 9);
  Command(2918);
  Command(ID_TABLE_AMOUNT_STYLE);
  EXPECT_EQ(table->GetRowCount(), 2);
  EXPECT_EQ(Bytes(), before);
  EXPECT_EQ(UndoCount(), 0);
}

}  // namespace
