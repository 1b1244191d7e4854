// The grid under the user's hands: keys, the in-place edit, borders dragged
// and double-clicked, the title tip, drops, header sorting, the edit
// commands and the comma-separated file.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "exchange/grid/GridDropTarget.h"
#include "exchange/grid/GridInPlaceEdit.h"
#include "exchange/grid/GridTitleTip.h"
#include "platform/Clipboard.h"
#include "platform/DataObject.h"
#include "platform/File.h"
#include "platform/ImageDC.h"
#include "platform/VirtualKeys.h"
#include "tests/exchange/GridFixture.h"
#include "tests/support/KeyPress.h"
#include "tests/support/ScriptedUiRunner.h"

namespace {

// Drives a shown grid of five rows and four columns, one of each fixed, with keys, mouse messages,
// drops and commands, then checks its texts, focus, cell states and notifications. Keys pass
// through Press to the window that has the focus, which is the in-place edit while one is open and
// the grid otherwise; mouse messages go to the grid directly. Press sends a key down with its
// text, the release without it, and then runs the pending messages, so each check sees the
// finished effect.
void Press(CWnd& target, int vk, bool shift = false, const std::string& text = std::string()) {
  SKeyInput key;
  key.vk = vk;
  key.shift = shift;
  key.textUtf8 = text;
  CWndInput::Key(target, key);
  key.press = false;
  key.textUtf8.clear();
  CWndInput::Key(target, key);
  CMessageLoop::Get().RunPending();
}

class GridInteraction : public GridTest {
 protected:
  void SetUp() override {
    MakeGrid(5, 4, 1, 1);
    // Each scrollable cell gets a text that names its place: row 1, column 1 holds "b1" and row 4,
    // column 3 holds "e3". The fixed cells stay empty.
    for (int r = 1; r < 5; ++r)
      for (int c = 1; c < 4; ++c) grid->SetItemText(r, c, std::string(1, char('a' + r)) + std::string(1, char('0' + c)));
    grid->SetFocus();
  }
  // Keys go where the focus is: the grid, or its edit while one is open.
  void Key(int vk, bool shift = false, const std::string& text = std::string()) {
    // The focus is looked up for each key, because the key before may have opened or closed the
    // edit.
    Press(*CWnd::GetFocus(), vk, shift, text);
  }
  CGridInPlaceEdit* Edit() const { return grid->GetInPlaceEdit(); }
};

TEST_F(GridInteraction, KeysMoveTheFocusWithinTheScrollableCells) {
  struct SCase {
    CCellID from;
    int vk;
    bool shift;
    CCellID to;
  };
  // Tab runs through the scrollable cells row by row and stops at either end, and the arrows stop
  // at the borders. Home and End keep the column and go to its first or last scrollable row.
  const SCase cases[] = {
      {{4, 3}, VK_TAB, false, {4, 3}},  // the last cell stays
      {{1, 1}, VK_TAB, true, {1, 1}},   // so does the first scrollable one
      {{1, 3}, VK_TAB, false, {2, 1}},  // wraps to the next row's first scrollable column
      {{2, 1}, VK_TAB, true, {1, 3}},
      {{1, 1}, VK_UP, false, {1, 1}},
      {{1, 1}, VK_LEFT, false, {1, 1}},
      {{4, 3}, VK_DOWN, false, {4, 3}},
      {{2, 2}, VK_RIGHT, false, {2, 3}},
      {{3, 2}, VK_HOME, false, {1, 2}},
      {{1, 2}, VK_END, false, {4, 2}},
  };
  for (const SCase& c : cases) {
    grid->SetFocusCell(c.from);
    Key(c.vk, c.shift);
    EXPECT_EQ(grid->GetFocusCell(), c.to) << c.from.row << "," << c.from.col << " key " << c.vk;
    // Moving from cell to cell opens no edit unless one was already open.
    EXPECT_EQ(Edit(), nullptr);
  }
  // A move selects the cell it reaches.
  EXPECT_NE(grid->GetItemState(4, 2) & GVIS_SELECTED, 0u);
  // With these codes a dialog leaves the arrows, characters and Tab to the grid, where it would
  // otherwise use them to change controls.
  EXPECT_EQ(grid->SendMessage(WM_GETDLGCODE), LRESULT(DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTTAB));
}

TEST_F(GridInteraction, TypingEditsWithTheCharacterAndEscKeepsTheCell) {
  grid->SetFocusCell(1, 1);
  Key('K', false, "k");
  ASSERT_NE(Edit(), nullptr);
  // The typed character replaces the cell's text, so the edit holds "k" and not "b1k".
  EXPECT_EQ(Edit()->GetText(), "k");
  EXPECT_EQ(Edit()->GetRow(), 1);
  Key(VK_ESCAPE);
  EXPECT_EQ(Edit(), nullptr);
  EXPECT_EQ(grid->GetItemText(1, 1), "b1");
  EXPECT_FALSE(grid->GetModified());
  EXPECT_EQ(CWnd::GetFocus(), grid.get());
  // The end of the edit is reported even when Esc discards it, so an owner cannot take that code
  // as proof of a change.
  const std::vector<SGridNote> edits = {{GVN_BEGINLABELEDIT, 1, 1}, {GVN_ENDLABELEDIT, 1, 1}};
  // Only the last two notes are compared, since setting the focus cell may have left others before
  // them.
  EXPECT_EQ(std::vector<SGridNote>(owner.notes.end() - 2, owner.notes.end()), edits);
}

TEST_F(GridInteraction, DownEndsTheEditAndOpensTheCellBelowWhenEditable) {
  // Row 3 is read-only so that the second Down reaches a cell that must not open.
  grid->SetItemState(3, 1, GVIS_READONLY);
  grid->SetFocusCell(1, 1);
  Key('X', false, "x");
  // One key does three things: it stores "x", moves the focus cell down and opens an edit there.
  Key(VK_DOWN);
  EXPECT_EQ(grid->GetItemText(1, 1), "x");
  EXPECT_TRUE(grid->GetModified());
  EXPECT_EQ(grid->GetFocusCell(), CCellID(2, 1));
  ASSERT_NE(Edit(), nullptr);
  EXPECT_EQ(Edit()->GetRow(), 2);
  EXPECT_EQ(Edit()->GetText(), "c1");  // opened by a movement key: kept, all selected
  // Two characters selected is the whole of "c1", so typing next would replace it.
  EXPECT_EQ(Edit()->GetSelEnd() - Edit()->GetSelStart(), 2);
  Key(VK_DOWN);
  EXPECT_EQ(grid->GetFocusCell(), CCellID(3, 1));
  EXPECT_EQ(Edit(), nullptr);  // read-only
}

TEST_F(GridInteraction, RightEndsATypedEditAndMovesTheCaretInAClickedOne) {
  grid->SetFocusCell(1, 1);
  Key('Z', false, "z");
  // In an edit begun by typing, an arrow ends it as a movement key would: "z" is stored and the
  // cell to the right opens.
  Key(VK_RIGHT);
  EXPECT_EQ(grid->GetFocusCell(), CCellID(1, 2));
  EXPECT_EQ(grid->GetItemText(1, 1), "z");
  ASSERT_NE(Edit(), nullptr);
  // Return closes the edit but leaves (1, 2) as the focus cell, which the click below depends on.
  Key(VK_RETURN);
  ASSERT_EQ(Edit(), nullptr);

  // A press and release on the focus cell edits it with the caret at the end.
  Click(CentreOf(1, 2));
  ASSERT_NE(Edit(), nullptr);
  EXPECT_EQ(Edit()->GetText(), "b2");
  EXPECT_EQ(Edit()->GetSelStart(), 2);
  EXPECT_EQ(Edit()->GetSelEnd(), 2);
  // In an edit begun by a click, the arrow moves the caret instead, here from 2 to 1.
  Key(VK_LEFT);
  ASSERT_NE(Edit(), nullptr);
  EXPECT_EQ(Edit()->GetSelStart(), 1);
  // Inserted at caret 1, the q turns "b2" into "bq2".
  Key('Q', false, "q");
  // Tab stores the text of a clicked edit, but the focus cell stays where it is.
  Key(VK_TAB);
  EXPECT_EQ(Edit(), nullptr);
  EXPECT_EQ(grid->GetItemText(1, 2), "bq2");
  EXPECT_EQ(grid->GetFocusCell(), CCellID(1, 2));
}

TEST_F(GridInteraction, DeleteEmptiesAnEditableCellOnly) {
  grid->SetItemState(2, 2, GVIS_READONLY);
  for (const CCellID cell : {CCellID(1, 1), CCellID(2, 2)}) {
    // Cleared on each pass, or the change to the first cell would still show when the read-only
    // one is checked.
    grid->SetModified(false);
    grid->SetFocusCell(cell);
    Key(VK_DELETE);
    // One flag answers for both checks: the editable cell ends up empty and the grid modified,
    // while the read-only cell keeps its text and sets nothing.
    const bool editable = cell == CCellID(1, 1);
    EXPECT_EQ(grid->GetItemText(cell.row, cell.col).empty(), editable);
    EXPECT_EQ(grid->GetModified(), editable);
  }
}

TEST_F(GridInteraction, ALongTextWidensTheEditUpToTheGridsEdge) {
  grid->SetFocusCell(1, 3);
  Key('W', false, "w");
  ASSERT_NE(Edit(), nullptr);
  // The width with a single character, against which the growth is measured.
  const int start = Edit()->GetWindowRectInParent().Width();
  for (int i = 0; i < 15; ++i) Key('W', false, "w");
  const CRect grown = Edit()->GetWindowRectInParent();
  EXPECT_GT(grown.Width(), start);
  // Sixteen characters widen the edit but still leave room before the grid's edge.
  EXPECT_LT(grown.right, grid->GetGridClientRect().right);
  for (int i = 0; i < 200; ++i) Key('W', false, "w");
  // Once it reaches the edge the edit stops widening, yet it goes on taking text: 1 + 15 + 200
  // makes the 216 characters below.
  EXPECT_EQ(Edit()->GetWindowRectInParent().right, grid->GetGridClientRect().right);
  EXPECT_EQ(Edit()->GetText(), std::string(216, 'w'));
}

TEST_F(GridInteraction, ABorderDraggedOrDoubleClickedSizesTheColumnLeftOfIt) {
  CRect first;
  ASSERT_TRUE(grid->GetCellRect(0, 1, &first));
  const int width = grid->GetColumnWidth(1);
  // 3 pixels left of where column 2 starts, in the header row.
  const CPoint press(first.right - 3, first.CenterPoint().y);
  // The mouse has to pass over the border first: hovering sets the divide mode, and the press then
  // turns it into sizing.
  grid->SendMessage(WM_MOUSEMOVE, 0, LParamFromPoint(press));
  EXPECT_EQ(grid->GetMouseMode(), CVexelGridCtrl::EMouseMode::kOverColDivide);
  grid->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, LParamFromPoint(press));
  EXPECT_EQ(grid->GetMouseMode(), CVexelGridCtrl::EMouseMode::kSizingColumn);
  const CPoint release(press.x + 20, press.y);
  grid->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, LParamFromPoint(release));
  grid->SendMessage(WM_LBUTTONUP, 0, LParamFromPoint(release));
  // The new width runs from the column's left edge to the release point. A column 100 wide is
  // pressed at 97 and released at 117, so the 3 pixels between press and border are not made up.
  EXPECT_EQ(grid->GetColumnWidth(1), width - 3 + 20);
  // The next column keeps its width and only shifts to the right.
  EXPECT_EQ(grid->GetColumnWidth(2), width);

  grid->SetItemText(3, 2, "a much longer text than the others");
  CRect second;
  // The rectangle is fetched now because the first drag moved column 2 to the right by 17 pixels.
  ASSERT_TRUE(grid->GetCellRect(0, 2, &second));
  const CPoint border(second.right - 1, second.CenterPoint().y);
  grid->SendMessage(WM_MOUSEMOVE, 0, LParamFromPoint(border));
  // A double click reaches a window as press, release and then the double-click message, so all
  // three are sent in that order.
  grid->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, LParamFromPoint(border));
  grid->SendMessage(WM_LBUTTONUP, 0, LParamFromPoint(border));
  grid->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, LParamFromPoint(border));
  CImageDC dc(1, 1);
  // The text is measured in the grid's own font, or the widths could not agree.
  dc.SelectObject(CFont(grid->GetFont()));
  // The column fits its widest text plus four margins, whatever width it had before.
  EXPECT_EQ(grid->GetColumnWidth(2), dc.GetTextExtent("a much longer text than the others").cx + 4 * grid->GetMargin());
}

TEST_F(GridInteraction, ARowBorderDraggedInTheFixedColumnSizesTheRowAboveIt) {
  CRect first;
  ASSERT_TRUE(grid->GetCellRect(2, 0, &first));
  const int height = grid->GetRowHeight(2);
  // 2 pixels below where row 3 starts: the row above is sized.
  const CPoint press(first.CenterPoint().x, first.bottom + 2);
  grid->SendMessage(WM_MOUSEMOVE, 0, LParamFromPoint(press));
  EXPECT_EQ(grid->GetMouseMode(), CVexelGridCtrl::EMouseMode::kOverRowDivide);
  grid->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, LParamFromPoint(press));
  EXPECT_EQ(grid->GetMouseMode(), CVexelGridCtrl::EMouseMode::kSizingRow);
  const CPoint release(press.x, press.y + 9);
  grid->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, LParamFromPoint(release));
  grid->SendMessage(WM_LBUTTONUP, 0, LParamFromPoint(release));
  // The height runs from the row's top to the release point: a row 20 high, pressed 2 below its
  // end and dragged 9 further, becomes 31.
  EXPECT_EQ(grid->GetRowHeight(2), height + 2 + 9);
  EXPECT_EQ(grid->GetRowHeight(3), height);
  // Dragged above the row's top: refused.
  grid->SendMessage(WM_MOUSEMOVE, 0, LParamFromPoint(release));
  // After the first drag the row's lower border lies exactly at the old release point, so the next
  // drag can start there.
  grid->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, LParamFromPoint(release));
  grid->SendMessage(WM_LBUTTONUP, 0, LParamFromPoint(CPoint(release.x, first.top - 5)));
  // A release above the row's top would make the height negative, so the row keeps the height it
  // had.
  EXPECT_EQ(grid->GetRowHeight(2), height + 11);
}

TEST_F(GridInteraction, TheTitleTipShowsOnlyACutOffTextExactlyOverItsCell) {
  CGridTitleTip* tip = grid->GetTitleTip();
  ASSERT_NE(tip, nullptr);
  // "b1" fits its cell, so hovering over it shows no tip.
  grid->SendMessage(WM_MOUSEMOVE, 0, LParamFromPoint(CentreOf(1, 1)));
  EXPECT_FALSE(tip->IsShown());

  const std::string longText = "a text far wider than the cell";
  grid->SetItemText(2, 1, longText);
  CRect cell;
  ASSERT_TRUE(grid->GetCellRect(2, 1, &cell));
  grid->SendMessage(WM_MOUSEMOVE, 0, LParamFromPoint(cell.CenterPoint()));
  ASSERT_TRUE(tip->IsShown());
  CRect shown;
  tip->GetWindowRect(&shown);
  // The tip is placed in screen coordinates, so the cell's corner is converted before the two are
  // compared.
  const CPoint origin = grid->ClientToScreen(cell.TopLeft());
  EXPECT_EQ(shown.TopLeft(), origin);
  EXPECT_EQ(shown.Height(), cell.Height());
  CImageDC dc(1, 1);
  dc.SelectObject(CFont(grid->GetFont()));
  // The tip shows the text with a space on each side and is as wide as that padded text, so it
  // reaches past the cell.
  EXPECT_EQ(shown.Width(), dc.GetTextExtent(" " + longText + " ").cx);
  EXPECT_EQ(tip->GetText(), " " + longText + " ");

  // A press where the tip lies reaches the cell below it and hides the tip.
  Click(cell.CenterPoint());
  EXPECT_FALSE(tip->IsShown());
  EXPECT_EQ(grid->GetFocusCell(), CCellID(2, 1));
  // Leaving the cell hides a shown tip.
  grid->SendMessage(WM_MOUSEMOVE, 0, LParamFromPoint(cell.CenterPoint()));
  // The press only hid the tip: the next move over the same cell shows it again.
  ASSERT_TRUE(tip->IsShown());
  grid->SendMessage(WM_MOUSEMOVE, 0, LParamFromPoint(CentreOf(1, 2)));
  EXPECT_FALSE(tip->IsShown());
}

TEST_F(GridInteraction, DroppedTextLandsOnTheEditableCellHighlightedBelowIt) {
  CGridDropTarget other;
  // The target accepts a grid only; the owner is a plain window and is refused.
  EXPECT_FALSE(other.Register(&owner));
  EXPECT_FALSE(other.IsRegistered());
  CGridDropTarget* target = grid->GetDropTarget();
  ASSERT_NE(target, nullptr);
  EXPECT_TRUE(target->IsRegistered());
  EXPECT_FALSE(target->Register(grid.get()));  // once only

  const CDataSource text = TextData("dropped");
  EXPECT_EQ(target->OnDragEnter(text, 0, CentreOf(1, 1)), DROPEFFECT_NONE);  // drops are off
  // Dropping has to be switched on, though the target was registered with the grid from the start.
  grid->EnableDragAndDrop(true);
  grid->SetItemState(3, 3, GVIS_READONLY);
  EXPECT_EQ(target->OnDragEnter(text, 0, CentreOf(1, 1)), DROPEFFECT_MOVE);
  EXPECT_NE(grid->GetItemState(1, 1) & GVIS_DROPHILITED, 0u);
  // Control turns the move into a copy. The highlight follows the mouse, leaving the cell before
  // as it marks the new one.
  EXPECT_EQ(target->OnDragOver(text, MK_CONTROL, CentreOf(2, 2)), DROPEFFECT_COPY);
  EXPECT_EQ(grid->GetItemState(1, 1) & GVIS_DROPHILITED, 0u);
  EXPECT_NE(grid->GetItemState(2, 2) & GVIS_DROPHILITED, 0u);
  // Over a read-only cell the drop is refused and no highlight is shown.
  EXPECT_EQ(target->OnDragOver(text, 0, CentreOf(3, 3)), DROPEFFECT_NONE);
  EXPECT_EQ(grid->GetItemState(3, 3) & GVIS_DROPHILITED, 0u);
  // The mouse goes back to an editable cell first, since the last position was refused.
  EXPECT_EQ(target->OnDragOver(text, 0, CentreOf(2, 2)), DROPEFFECT_MOVE);
  EXPECT_TRUE(target->OnDrop(text, DROPEFFECT_MOVE, CentreOf(2, 2)));
  EXPECT_EQ(grid->GetItemText(2, 2), "dropped");
  EXPECT_EQ(grid->GetItemState(2, 2) & GVIS_DROPHILITED, 0u);
  EXPECT_TRUE(grid->GetModified());
  // A drag that leaves without dropping must also take its highlight away.
  target->OnDragEnter(text, 0, CentreOf(1, 1));
  target->OnDragLeave();
  EXPECT_EQ(grid->GetItemState(1, 1) & GVIS_DROPHILITED, 0u);
}

TEST_F(GridInteraction, AHeaderClickInListModeSortsAscendingThenDescending) {
  grid->SetListMode(true);
  const std::vector<std::string> texts = {"pear", "apple", "\xD6\xD0", "fig"};  // 中 after the Latin letters
  for (int r = 1; r < 5; ++r) {
    grid->SetItemText(r, 2, texts[size_t(r - 1)]);
    // Heights 21 to 24 tell the rows apart, so the check after the sort can see which row came
    // first: "apple" starts in row 2 with height 22.
    grid->SetRowHeight(r, 20 + r);
  }
  auto column = [&] {
    std::vector<std::string> out;
    for (int r = 1; r < 5; ++r) out.push_back(grid->GetItemText(r, 2));
    return out;
  };
  // The first click on a heading sorts by that column, upwards.
  Click(CentreOf(0, 2));
  EXPECT_EQ(column(), (std::vector<std::string>{"apple", "fig", "pear", "\xD6\xD0"}));
  EXPECT_EQ(grid->GetItemText(1, 1), "c1");    // rows move whole
  EXPECT_EQ(grid->GetRowHeight(1), 22);         // heights too
  EXPECT_EQ(grid->GetFocusCell(), CCellID());  // sorting drops the focus
  // A second click on the same heading turns the order round.
  Click(CentreOf(0, 2));
  EXPECT_EQ(column(), (std::vector<std::string>{"\xD6\xD0", "pear", "fig", "apple"}));
  EXPECT_FALSE(grid->GetSortAscending());
  // A click on a cell selects its whole row.
  Click(CentreOf(2, 2));
  // The range starts at column 1: the fixed column does not belong to the selected row.
  EXPECT_EQ(grid->GetSelectedCellRange(), CCellRange(2, 1, 2, 3));
}

TEST_F(GridInteraction, EditCommandsAndTheClickCommandReachTheOwner) {
  // Commands left from building the grid are run and the count is reset, so only the click below
  // is counted.
  RunLoop();
  owner.commands = 0;
  Click(CentreOf(1, 1));
  // The count is right only after the pending messages have run.
  RunLoop();
  EXPECT_EQ(owner.commands, 1);
  grid->SetSelectedRange(1, 1, 1, 2);
  grid->SendMessage(WM_COMMAND, kGridCmdCopy);
  // Cells of one row are joined by a tab, and a single row has no line end after it.
  EXPECT_EQ(GetClipboardData(CF_TEXT), std::optional<std::string>("b1\tb2"));
  // The selection still stands after the copy, so the cut empties the same two cells and puts
  // their texts on the clipboard.
  grid->SendMessage(WM_COMMAND, kGridCmdCut);
  EXPECT_EQ(grid->GetItemText(1, 1), "");
  EXPECT_EQ(grid->GetItemText(1, 2), "");
  // Pasting starts at the focus cell and spreads to the right, one cell for each text between
  // tabs.
  grid->SetFocusCell(3, 2);
  grid->SendMessage(WM_COMMAND, kGridCmdPaste);
  EXPECT_EQ(grid->GetItemText(3, 2), "b1");
  EXPECT_EQ(grid->GetItemText(3, 3), "b2");
  grid->SendMessage(WM_COMMAND, kGridCmdSelectAll);
  // Select All takes the 4 by 3 scrollable cells and leaves out the fixed ones.
  EXPECT_EQ(grid->GetSelectedCount(), 4 * 3);
}

TEST_F(GridInteraction, TheTextFileKeepsCommasAndQuotesAndReadsOldFiles) {
  namespace fs = std::filesystem;
  // The process id keeps test runs that go on at the same time out of each other's folder.
  const fs::path folder = fs::temp_directory_path() / ("grid-file-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const std::string file = (folder / "grid.csv").string();
  grid->SetItemText(0, 1, "name");
  // The comma inside this text, like the quotes in the next one, must not be read back as a
  // separator.
  grid->SetItemText(1, 1, "1,234.5");
  grid->SetItemText(2, 2, "say \"hi\"");
  ASSERT_TRUE(grid->Save(file));
  std::vector<std::vector<std::string>> saved;
  for (int r = 0; r < grid->GetRowCount(); ++r) {
    saved.emplace_back();
    for (int c = 0; c < grid->GetColumnCount(); ++c) saved.back().push_back(grid->GetItemText(r, c));
  }
  // This grid has no window and no size of its own: loading works on the cells alone and takes
  // both counts from the file.
  CVexelGridCtrl again;
  ASSERT_TRUE(again.Load(file));
  ASSERT_EQ(again.GetRowCount(), grid->GetRowCount());
  ASSERT_EQ(again.GetColumnCount(), grid->GetColumnCount());
  for (int r = 0; r < again.GetRowCount(); ++r)
    for (int c = 0; c < again.GetColumnCount(); ++c) EXPECT_EQ(again.GetItemText(r, c), saved[size_t(r)][size_t(c)]);
  EXPECT_EQ(again.GetItemFormat(0, 1), 37u);

  // The first line sets the number of columns. The short second line leaves its last cell empty,
  // and the fourth value of the third line is dropped.
  std::ofstream(folder / "old.csv") << "h1,h2,h3\nr1,x\nr2,y,z,dropped\n";
  ASSERT_TRUE(again.Load((folder / "old.csv").string()));
  EXPECT_EQ(again.GetRowCount(), 3);
  EXPECT_EQ(again.GetColumnCount(), 3);
  EXPECT_EQ(again.GetItemText(1, 1), "x");
  EXPECT_EQ(again.GetItemText(2, 2), "z");
  EXPECT_GT(again.GetColumnWidth(0), 0);

  // A wide first line and many empty ones would make far more cells than
  // the file holds text.
  std::ofstream(folder / "wide.csv") << std::string(100, ',') << '\n' << std::string(5000, '\n');
  ScriptedUiRunner ui;
  // Both loads below fail, the missing file and the oversized one, and each shows its own message.
  // In wide.csv, 100 commas make 101 columns, which with some 5000 lines would be about half a
  // million cells from a file of 5101 bytes.
  ui.ExpectMessage("Unable to load grid data");
  ui.ExpectMessage("Unable to load grid data");
  EXPECT_FALSE(again.Load((folder / "missing.csv").string()));
  EXPECT_FALSE(again.Load((folder / "wide.csv").string()));
  // The grid still holds old.csv, so a failed load must be refused before anything in the grid is
  // replaced.
  EXPECT_EQ(again.GetRowCount(), 3);  // nothing lost
  EXPECT_EQ(again.GetItemText(2, 2), "z");
  fs::remove_all(folder);
}

}  // namespace
