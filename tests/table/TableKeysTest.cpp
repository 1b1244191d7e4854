// The table's keys and its cell blocks on the clipboard.

#include <gtest/gtest.h>

#include "model/VexelData.h"
#include "platform/Clipboard.h"
#include "platform/Profile.h"
#include "tests/table/TableEditFixture.h"

namespace {

// Key codes as OnKeyDown receives them.
constexpr UINT kTab = 9, kEnter = 13, kUp = 38, kDown = 40, kDelete = 46;

// Adds to the editing fixture a way to send keys straight to the table and to fill the clipboard
// as another program would.
class Keys : public TableEdit {
 protected:
  void Press(UINT key) { table->OnKeyDown(&view, key, 1, 0); }
  CTableCell* Current() const { return table->GetCurrentCell(); }
  void PutOnClipboard(const std::string& text) {
    // A failed ASSERT leaves only this helper, so the calling test would go on with the old
    // clipboard contents.
    ASSERT_TRUE(OpenClipboard());
    EmptyClipboard();
    SetClipboardData(CF_TEXT, text);
    CloseClipboard();
  }
};

// The new row, the move into its first cell and the selection of that cell all follow from one key
// press, and undo takes the row away again.
TEST_F(Keys, TabInTheLastCellAppendsARowUnlessTheTableIsLocked) {
  Place(2, 2);
  MakeCurrent(1, 1);
  const std::vector<uint8_t> before = view.Bytes();
  Press(kTab);
  ASSERT_EQ(table->GetRowCount(), 3);
  EXPECT_EQ(Current(), Cell(2, 0));
  EXPECT_EQ(table->CellSelection().Cells(), (std::vector<CTableCell*>{Cell(2, 0)}));
  ExpectUndoRedo(before);
  // ExpectUndoRedo leaves the change undone, so the appended row is gone and (1, 1) is the last
  // cell again.
  EXPECT_EQ(table->GetRowCount(), 2);

  table->SetLock(1);
  MakeCurrent(1, 1);
  const std::vector<uint8_t> locked = view.Bytes();
  Press(kTab);
  // With the table locked the key must leave the document's bytes as they were and the current
  // cell in place.
  EXPECT_EQ(view.Bytes(), locked);
  EXPECT_EQ(Current(), Cell(1, 1));
}

TEST_F(Keys, TabPassesLockedCellsAndStopsOnALockedLastCell) {
  Place(2, 3);
  Cell(0, 1)->SetLock(1);
  MakeCurrent(0, 0);
  Press(kTab);
  EXPECT_EQ(Current(), Cell(0, 2));
  // With the whole last row locked, Tab finds no open cell ahead. It stops on the last cell,
  // locked or not, and appends no row.
  for (int c = 0; c < 3; ++c) Cell(1, c)->SetLock(1);
  Press(kTab);
  EXPECT_EQ(Current(), Cell(1, 2));
  EXPECT_EQ(table->GetRowCount(), 2);
  // Shift+Tab back passes the locked cells too.
  table->GoPrevCell(&view);
  EXPECT_EQ(Current(), Cell(0, 2));
}

// Down from the bottom of column 0 leads to the top of column 1, and Up goes back the same way.
// Below the last cell there is nowhere to go, so the current cell stays.
TEST_F(Keys, DownAndUpContinueInTheNextAndPreviousColumn) {
  Place(2, 2);
  MakeCurrent(1, 0);
  Press(kDown);
  EXPECT_EQ(Current(), Cell(0, 1));
  Press(kUp);
  EXPECT_EQ(Current(), Cell(1, 0));
  MakeCurrent(1, 1);
  Press(kDown);
  EXPECT_EQ(Current(), Cell(1, 1));
}

TEST_F(Keys, EnterInAnEditedCell) {
  struct Case {
    int setting;  // -1: absent
    bool moves;
  };
  // The case without a setting has to come first, since the later ones write the setting and
  // nothing here removes it again.
  for (const Case& c : {Case{-1, false}, Case{0, false}, Case{1, true}}) {
    SCOPED_TRACE(c.setting);
    if (c.setting >= 0) WriteSettingInt("JumeToNextCell", c.setting);
    Place(2, 1);
    Type(0, 0, "ab");
    MakeCurrent(0, 0);
    Press(kEnter);  // opens the cell, caret before the first character
    ASSERT_TRUE(Cell(0, 0)->IsActive());
    EXPECT_EQ(Cell(0, 0)->GetCaret(), (TextPos{0, 0, 0}));
    CTableCell* first = Cell(0, 0);
    // Counted once the cell is open, so only the second Enter can change it: by two elements for a
    // new paragraph, or not at all when the key moves on.
    const size_t cells = first->GetCellText().size();
    Press(kEnter);
    EXPECT_EQ(Current(), c.moves ? Cell(1, 0) : first);
    EXPECT_EQ(first->IsActive() != 0, !c.moves);
    // Without the setting the key makes a paragraph.
    EXPECT_EQ(first->GetCellText().size(), c.moves ? cells : cells + 2);
    // Each round places its own table, so the old one and its undo steps go first.
    view.Form()->GetPage(0)->RemoveObject(&view, table, true);
    view.Undo().ClearUndo();
  }
}

// The flag on a single cell makes Enter move on at once instead of opening the cell.
TEST_F(Keys, EnterWithTheCellsFlagMovesDownAndALockedCellStaysClosed) {
  Place(2, 1);
  Cell(0, 0)->SetEnterToNext(1);
  MakeCurrent(0, 0);
  Press(kEnter);
  EXPECT_EQ(Current(), Cell(1, 0));
  Cell(1, 0)->SetLock(1);
  Press(kEnter);
  EXPECT_FALSE(Cell(1, 0)->IsActive());
}

// One end of the block stays fixed and the current cell is the moving end. From (1, 0), two steps
// right and one left leave columns 0 and 1 selected, and a step down makes that 2 by 2.
TEST_F(Keys, ShiftArrowsGrowAndShrinkTheBlock) {
  Place(3, 3);
  MakeCurrent(1, 0);
  table->ExtendSelRight(&view);
  table->ExtendSelRight(&view);
  table->ExtendSelLeft(&view);
  EXPECT_EQ(table->CellSelection().Cells(), (std::vector<CTableCell*>{Cell(1, 0), Cell(1, 1)}));
  EXPECT_EQ(Current(), Cell(1, 1));
  table->ExtendSelDown(&view);
  EXPECT_EQ(table->CellSelection().Cells().size(), 4u);
  // Without a selection the current cell is the anchor.
  table->ClearSelection(&view);
  table->ExtendSelUp(&view);
  EXPECT_EQ(table->CellSelection().Cells(), (std::vector<CTableCell*>{Cell(2, 1), Cell(1, 1)}));
}

TEST_F(Keys, ABlockCopiesAsTabbedTextAndPastesBackAsOneUndo) {
  Place(2, 2);
  Type(0, 0, "a");
  Type(0, 1, "b");
  Type(1, 0, "c");
  Type(1, 1, "d");
  MakeCurrent(0, 0);
  table->SelectAllCells(&view);
  table->Copy(&view);
  // Every cell ends with a tab, the last of a row too, and every row ends with a carriage return.
  EXPECT_EQ(GetClipboardData(CF_TEXT).value_or(""), "a\tb\t\rc\td\t\r");

  CTableFrame* source = table;
  auto other = std::make_unique<CTableFrame>(&view.document, CRect(100, 600, 700, 840), 3, 3);
  // The fixture's helpers work through this pointer, so from here on they type into and select in
  // the second table.
  table = other.get();
  view.Form()->GetPage(0)->AddObject(&view, std::move(other), true);
  view.Select(table, false);
  Type(2, 0, "kept");
  MakeCurrent(0, 0);
  const std::vector<uint8_t> before = view.Bytes();
  table->Paste(&view, 0);
  EXPECT_EQ(Text(0, 0) + Text(0, 1) + Text(1, 0) + Text(1, 1), "abcd");
  // The block's closing carriage return leaves the cell below it alone.
  EXPECT_EQ(Text(2, 0), "kept");
  // The pasted 2 by 2 block becomes the selection.
  EXPECT_EQ(table->CellSelection().Cells().size(), 4u);
  EXPECT_EQ(view.Undo().GetUndoCount(), 1);
  ExpectUndoRedo(before);
  EXPECT_NE(source, table);
}

TEST_F(Keys, PastedTextOfOtherPrograms) {
  struct Case {
    const char* clipboard;
    const char* cells;  // (0,0) (0,1) (1,0) (1,1), "|" between
  };
  // A tab is what splits a text into cells. Without one the whole text goes into the current cell,
  // where a line break of two characters becomes a single carriage return.
  const Case cases[] = {
      {"a\tb\r\nc\td", "a|b|c|d"},  // rows end without a tab
      {"one line", "one line|||"},
      {"two\r\nlines", "two\rlines|||"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clipboard);
    Place(2, 2);
    MakeCurrent(0, 0);
    PutOnClipboard(c.clipboard);
    table->Paste(&view, 0);
    EXPECT_EQ(Text(0, 0) + "|" + Text(0, 1) + "|" + Text(1, 0) + "|" + Text(1, 1), c.cells);
    view.Form()->GetPage(0)->RemoveObject(&view, table, true);
    view.Undo().ClearUndo();
  }
}

// Two cells survive the key: the one with a formula, under the form-filling protection, and the
// locked one. Only the first cell is emptied.
TEST_F(Keys, DeleteClearsTheSelectionButAProtectedFormulaCell) {
  Place(1, 3);
  Type(0, 0, "a");
  Type(0, 1, "3");
  Cell(0, 1)->SetFormula("=1+2");
  Type(0, 2, "c");
  Cell(0, 2)->SetLock(1);
  view.document.m_nProtectMode = kProtectFormFill;
  MakeCurrent(0, 0);
  table->SelectRow(&view, 0, false);
  const std::vector<uint8_t> before = view.Bytes();
  Press(kDelete);
  EXPECT_EQ(Text(0, 0), "");
  EXPECT_EQ(Text(0, 1), "3");
  EXPECT_EQ(Cell(0, 1)->GetFormula(), "=1+2");
  EXPECT_EQ(Text(0, 2), "c");
  ExpectUndoRedo(before);
  // Cut copies the block and clears it the same way.
  table->SelectRow(&view, 0, false);
  table->Cut(&view);
  EXPECT_EQ(GetClipboardData(CF_TEXT).value_or(""), "a\t3\tc\t\r");
  EXPECT_EQ(Text(0, 0), "");
}

}  // namespace
