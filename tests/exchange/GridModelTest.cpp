// The grid's cells, sizes, scroll ranges, focus and clipboard text.

#include <gtest/gtest.h>

#include "exchange/grid/GridText.h"
#include "platform/Clipboard.h"
#include "platform/DC.h"
#include "platform/DataObject.h"
#include "platform/Dib.h"
#include "platform/ImageDC.h"
#include "platform/ImageList.h"
#include "platform/SystemMetrics.h"
#include "tests/exchange/GridFixture.h"

namespace {

// Exercises the grid control in three ways: plain CVexelGridCtrl objects for cells, states,
// sorting and default sizes, the GridTest fixture for scrolling, focus, colours, fonts and
// clipboard text, and the CSV helpers on their own. Fixture tests call MakeGrid first, then drive
// the grid by methods or window messages and read the result back; owner.notes collects the
// notifications the grid sends. Cells are addressed row first, then column, and (-1, -1) stands
// for no cell. Sizes that depend on the font are measured at run time instead of being written as
// constants.
TEST(GridModel, CountsInsertionsAndDeletionsKeepTheMatrixAndTheFocus) {
  CVexelGridCtrl empty;
  // Asking for a fixed row on an empty grid makes the row: the row count goes from 0 to 1 while
  // the columns stay at 0.
  EXPECT_TRUE(empty.SetFixedRowCount(1));
  EXPECT_EQ(empty.GetRowCount(), 1);
  EXPECT_EQ(empty.GetColumnCount(), 0);

  CVexelGridCtrl noRows;
  // A heading needs a cell to live in, so inserting the first column into a grid without rows also
  // creates row 0.
  EXPECT_EQ(noRows.InsertColumn("Name"), 0);
  EXPECT_EQ(noRows.GetRowCount(), 1);
  EXPECT_EQ(noRows.GetItemText(0, 0), "Name");
  // The grid has one column at this point, so position 5 leaves a gap and the insertion is refused
  // with -1.
  EXPECT_EQ(noRows.InsertColumn("x", 0, 5), -1);

  CVexelGridCtrl grid(4, 4, 1, 1);
  // Two cells of row 2 get a format, one in an ordinary column and one in fixed column 0, so the
  // row inserted beneath them shows which formats are inherited.
  grid.SetItemFormat(2, 2, 0x25);
  grid.SetItemFormat(2, 0, 0x25);
  ASSERT_EQ(grid.InsertRow("r", 3), 3);
  EXPECT_EQ(grid.GetItemFormat(3, 2), 0x25u);  // from the cell above
  EXPECT_EQ(grid.GetItemFormat(3, 0), 0u);     // column 0 takes none

  // With the inserted row the grid has rows 0 to 4, so row 5 is the first one outside. Reads
  // outside answer with an empty text, -1 or null, and writes outside return false.
  EXPECT_EQ(grid.GetItemText(5, 0), "");
  EXPECT_EQ(grid.GetItemText(-1, 0), "");
  EXPECT_EQ(grid.GetRowHeight(9), -1);
  EXPECT_FALSE(grid.SetColumnWidth(1, -1));
  EXPECT_FALSE(grid.SetColumnWidth(9, 10));
  // Zero is a valid width, unlike -1 above.
  EXPECT_TRUE(grid.SetColumnWidth(1, 0));
  EXPECT_EQ(grid.GetItemFont(9, 9), nullptr);
  EXPECT_FALSE(grid.SetItemText(0, 9, "x"));
  EXPECT_FALSE(grid.SetRowCount(-1));
  // Still the 4 original rows plus the inserted one: the refused count of -1 changed nothing.
  EXPECT_EQ(grid.GetRowCount(), 5);

  // The focus follows its cell. Deleting row 1 above it moves (3, 2) up to (2, 2); deleting row 2
  // then removes the focused cell itself, and the focus becomes (-1, -1) instead of passing to a
  // neighbour.
  grid.SetFocusCell(3, 2);
  grid.DeleteRow(1);
  EXPECT_EQ(grid.GetFocusCell(), CCellID(2, 2));
  grid.DeleteRow(2);
  EXPECT_EQ(grid.GetFocusCell(), CCellID(-1, -1));
  // Three rows are left, so (2, 3) is the last cell; removing its column must clear the focus just
  // as removing its row did.
  grid.SetFocusCell(2, 3);
  grid.DeleteColumn(3);
  EXPECT_EQ(grid.GetFocusCell(), CCellID(-1, -1));
  // Column 0 is the one fixed column, so the fixed count has to drop with it from 1 to 0.
  grid.DeleteColumn(0);
  EXPECT_EQ(grid.GetFixedColumnCount(), 0);
  EXPECT_TRUE(grid.DeleteAllItems());
  EXPECT_EQ(grid.GetCellRange(), CCellRange());
}

// The mask decides which fields of a GV_ITEM are written or read. Fields outside it may hold
// anything and must not reach the cell.
TEST(GridModel, ItemRecordsMoveOnlyTheMaskedFields) {
  CVexelGridCtrl grid(2, 2);
  GV_ITEM item;
  item.row = 1;
  item.col = 1;
  item.mask = GVIF_TEXT | GVIF_PARAM | GVIF_STATE;
  item.text = "t";
  item.lParam = 42;
  item.state = GVIS_SELECTED | GVIS_READONLY;
  item.format = 7;  // not in the mask
  ASSERT_TRUE(grid.SetItem(item));
  EXPECT_EQ(grid.GetItemFormat(1, 1), 0u);
  // Setting the selected bit through an item record must also enter the cell in the grid's
  // selection, not just store the bit.
  EXPECT_EQ(grid.GetSelectedCount(), 1);
  EXPECT_FALSE(grid.IsCellEditable(1, 1));
  // A fresh record, so text and lParam can come only from the grid.
  GV_ITEM read;
  read.row = 1;
  read.col = 1;
  read.mask = GVIF_TEXT | GVIF_PARAM;
  ASSERT_TRUE(grid.GetItem(&read));
  EXPECT_EQ(read.text, "t");
  EXPECT_EQ(read.lParam, 42);
  read.row = 5;
  EXPECT_FALSE(grid.GetItem(&read));
  // Clearing the selected bit takes the cell out of the selection.
  grid.SetItemState(1, 1, 0);
  EXPECT_EQ(grid.GetSelectedCount(), 0);
}

// 65537 is 65536 + 1, so its low sixteen bits equal 1. A selection key that kept sixteen bits of
// the row would merge (65537, 1) with (1, 1), and the count would be 1 instead of 2.
TEST(GridModel, RowsBeyondSixteenBitsKeepDistinctSelectionKeys) {
  CVexelGridCtrl grid(70000, 2);
  grid.SetItemState(1, 1, GVIS_SELECTED);
  grid.SetItemState(65537, 1, GVIS_SELECTED);
  EXPECT_EQ(grid.GetSelectedCount(), 2);
  EXPECT_EQ(grid.GetSelectedCellRange(), CCellRange(1, 1, 65537, 1));
}

// Three marked cells are enough for all directions: (0, 2) is selected, (1, 1) is read-only and
// (3, 1) is both.
TEST(GridModel, NextItemWalksToTheFirstCellOfTheState) {
  CVexelGridCtrl grid(4, 4);
  grid.SetItemState(0, 2, GVIS_SELECTED);
  grid.SetItemState(3, 1, GVIS_SELECTED | GVIS_READONLY);
  grid.SetItemState(1, 1, GVIS_READONLY);
  struct SCase {
    CCellID start;
    UINT flags;
    CCellID found;
  };
  // The start cell does not count as a find. From (3, 1), upward for read-only gives (1, 1)
  // although (3, 1) is read-only too, and GVNI_ALL for selected gives no cell because nothing
  // selected follows it. Starting at (-1, -1) searches from the first cell.
  const SCase cases[] = {
      {{1, 1}, GVNI_BELOW | GVNI_SELECTED, {3, 1}},
      {{3, 1}, GVNI_ABOVE | GVNI_READONLY, {1, 1}},
      {{0, 0}, GVNI_TORIGHT | GVNI_SELECTED, {0, 2}},
      {{0, 3}, GVNI_TOLEFT | GVNI_SELECTED, {0, 2}},
      {{0, 2}, GVNI_ALL | GVNI_SELECTED, {3, 1}},  // row by row, after the start
      {{-1, -1}, GVNI_ALL | GVNI_READONLY, {1, 1}},
      {{3, 1}, GVNI_ALL | GVNI_SELECTED, {-1, -1}},
      {{2, 2}, GVNI_BELOW | GVNI_DROPHILITED, {-1, -1}},
  };
  for (const SCase& c : cases)
    EXPECT_EQ(grid.GetNextItem(c.start, c.flags), c.found) << c.start.row << "," << c.start.col << " " << c.flags;
}

TEST(GridModel, SortItemsOrdersRowsByTheUserValuesOfAColumn) {
  CVexelGridCtrl grid(5, 2, 1, 0);
  // The sort keys sit in column 1 as user values and their texts in column 0, so the texts come
  // out in order only if whole rows move. Row 0 is fixed and gets no value.
  const LPARAM values[] = {30, 10, 40, 20};
  for (int r = 1; r < 5; ++r) {
    grid.SetItemData(r, 1, values[r - 1]);
    grid.SetItemText(r, 0, std::to_string(values[r - 1]));
  }
  int calls = 0;
  // The sort hands the two cells' user values to the callback together with the caller's own last
  // argument, 7 here.
  auto compare = [&](LPARAM a, LPARAM b, LPARAM user) {
    ++calls;
    EXPECT_EQ(user, 7);
    return int(a - b);
  };
  ASSERT_TRUE(grid.SortItems(compare, 1, false, 7));
  EXPECT_GT(calls, 0);
  // The third argument, false, asks for descending order: row 1 shows 50 - 10 = 40 and row 4 shows
  // 50 - 40 = 10.
  for (int r = 1; r < 5; ++r) EXPECT_EQ(grid.GetItemText(r, 0), std::to_string(50 - 10 * r));
  // Column 5 does not exist in a grid of two. The refusal has to come before any comparison, since
  // the callback expects 7 and this call passes 0.
  EXPECT_FALSE(grid.SortItems(compare, 5, true, 0));
}

// The margin is the width of one space in the grid's font, and both default sizes build on it.
// With a margin of 4 and an average character width of 7, the default column is 2 * (4 + 35) = 78
// wide.
TEST(GridModel, DefaultSizesComeFromTheFontMetrics) {
  CVexelGridCtrl grid(1, 1);
  CImageDC dc(1, 1);
  dc.SelectObject(CFont(grid.GetFont()));
  TEXTMETRIC tm;
  dc.GetTextMetrics(&tm);
  const int margin = dc.GetTextExtent(" ").cx;
  EXPECT_GT(margin, 0);
  EXPECT_EQ(grid.GetMargin(), margin);
  EXPECT_EQ(grid.GetDefaultRowHeight(), tm.tmExternalLeading + 2 * margin + tm.tmHeight);
  EXPECT_EQ(grid.GetDefaultColumnWidth(), 2 * (margin + 5 * tm.tmAveCharWidth));
}

TEST(GridModel, AutoSizingMakesRoomForTheImageTheListHolds) {
  CImageList images;
  ASSERT_TRUE(images.Create(20, 40, ILC_MASK));
  // A bitmap 40 wide cut into images of 20 gives indices 0 and 1. Add returns the first of them,
  // 0.
  ASSERT_EQ(images.Add(CDib(40, 40), RGB(255, 255, 255)), 0);
  CImageDC dc(1, 1);
  struct SCase {
    bool list;
    int image;
    bool room;
  };
  // Room is made only when a list is attached and holds the index: 1 is the last image, 2 is one
  // past the end, -1 means no image, and the final case has an index but no list.
  const SCase cases[] = {{true, 1, true}, {true, 2, false}, {true, -1, false}, {false, 0, false}};
  for (const SCase& c : cases) {
    CVexelGridCtrl grid(1, 1);
    grid.SetItemText(0, 0, "Wang");
    grid.SetItemImage(0, 0, c.image);
    if (c.list) grid.SetImageList(&images);
    dc.SelectObject(CFont(grid.GetFont()));
    const CSize text = dc.GetTextExtent("Wang");
    ASSERT_TRUE(grid.AutoSizeColumn(0));
    ASSERT_TRUE(grid.AutoSizeRow(0));
    const int margin = grid.GetMargin();
    // Text of width 30 with a margin of 4 gives 30 + 16 = 46, or 66 with the image. The row height
    // is not a sum: the image's 40 replaces the text height with its two margins.
    EXPECT_EQ(grid.GetColumnWidth(0), text.cx + 4 * margin + (c.room ? 20 : 0)) << c.image;
    EXPECT_EQ(grid.GetRowHeight(0), c.room ? 40 : text.cy + 2 * margin) << c.image;
  }
}

// The range covers only what scrolls, so the fixed row is left out of both the range and the page.
TEST_F(GridTest, ScrollRangesArePixelsOfTheScrollablePart) {
  // 20 + 24 x 20 = 500 pixels, then 20 + 15 + 23 x 5 = 150.
  MakeGrid(25, 2, 1, 0, CSize(300, 200));
  grid->SetColumnWidth(0, 50);
  grid->SetColumnWidth(1, 50);
  grid->SetRowHeight(0, 20);
  for (int r = 1; r < 25; ++r) grid->SetRowHeight(r, 20);
  grid->ResetScrollBars();
  SCROLLINFO info;
  grid->GetScrollInfo(SB_VERT, &info);
  EXPECT_EQ(info.nMin, 0);
  // 500 pixels less the fixed 20 leave 480, numbered 0 to 479; the page is the window's 200 less
  // the same 20. The two columns take 100 of 300 pixels, so no horizontal bar shortens the page.
  EXPECT_EQ(info.nMax, 479);
  EXPECT_EQ(info.nPage, 180u);
  for (int r = 1; r < 25; ++r) grid->SetRowHeight(r, r == 1 ? 15 : 5);
  grid->ResetScrollBars();
  grid->GetScrollInfo(SB_VERT, &info);
  EXPECT_EQ(grid->GetVirtualHeight(), 150);
  // 150 pixels fit into the window's 200, so the range collapses to 0.
  EXPECT_EQ(info.nMax, 0);
}

// Three columns of 30 leave 10 of the 100 pixels free. Each gets 10 / 3 = 3 and the remaining
// pixel goes to the first, so the widths add up to exactly 100.
TEST_F(GridTest, ExpandingSpreadsTheRemainderOverTheFirstColumns) {
  MakeGrid(2, 3, 0, 0, CSize(100, 100));
  for (int c = 0; c < 3; ++c) grid->SetColumnWidth(c, 30);
  grid->ExpandColumnsToFit();
  EXPECT_EQ(grid->GetColumnWidth(0), 34);
  EXPECT_EQ(grid->GetColumnWidth(1), 33);
  EXPECT_EQ(grid->GetColumnWidth(2), 33);
}

TEST_F(GridTest, FocusChangesAreReportedOldThenNew) {
  MakeGrid(5, 5, 1, 1);
  // The return value is the previous focus. There was none, so no GVN_SELCHANGING is sent for it.
  EXPECT_EQ(grid->SetFocusCell(2, 2), CCellID());
  EXPECT_EQ(owner.notes, (std::vector<SGridNote>{{GVN_SELCHANGED, 2, 2}}));
  owner.notes.clear();
  EXPECT_EQ(grid->SetFocusCell(3, 1), CCellID(2, 2));
  EXPECT_EQ(owner.notes, (std::vector<SGridNote>{{GVN_SELCHANGING, 2, 2}, {GVN_SELCHANGED, 3, 1}}));
  EXPECT_EQ(grid->GetItemState(2, 2) & GVIS_FOCUSED, 0u);
  EXPECT_NE(grid->GetItemState(3, 1) & GVIS_FOCUSED, 0u);
  owner.notes.clear();
  // Focusing the cell that already has the focus must stay silent, or an owner would react to a
  // change that did not happen.
  EXPECT_EQ(grid->SetFocusCell(3, 1), CCellID(3, 1));
  EXPECT_TRUE(owner.notes.empty());
}

TEST_F(GridTest, UnsetColoursFollowASystemColourChangeSetOnesStay) {
  MakeGrid(2, 2, 1, 1);
  grid->SetTextColour(RGB(1, 2, 3));
  const int indices[] = {COLOR_WINDOWTEXT, COLOR_WINDOW, COLOR_BTNFACE};
  const COLORREF changed[] = {RGB(9, 9, 9), RGB(250, 240, 230), RGB(10, 20, 30)};
  SetSysColors(3, indices, changed);
  grid->SendMessage(WM_SYSCOLORCHANGE);
  const COLORREF back[] = {kNoColor, kNoColor, kNoColor};
  // The system colours are shared by the whole process, so they go back before the checks. The
  // grid still shows the changed ones because it has not yet been sent another WM_SYSCOLORCHANGE.
  SetSysColors(3, indices, back);
  EXPECT_EQ(grid->GetTextColour(), RGB(1, 2, 3));
  EXPECT_EQ(grid->GetFixedTextColour(), RGB(9, 9, 9));
  EXPECT_EQ(grid->GetTextBkColour(), RGB(250, 240, 230));
  EXPECT_EQ(grid->GetFixedBkColour(), RGB(10, 20, 30));
  // The grid remembers what it followed: the next change moves it again.
  grid->SendMessage(WM_SYSCOLORCHANGE);
  EXPECT_EQ(grid->GetTextBkColour(), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(grid->GetTextColour(), RGB(1, 2, 3));
}

TEST_F(GridTest, HitTestsAndVisibilityFollowTheScrollPosition) {
  MakeGrid(1000, 3, 1, 1, CSize(200, 200));
  const int rowHeight = grid->GetDefaultRowHeight();
  const int fixedWidth = grid->GetColumnWidth(0);
  EXPECT_EQ(grid->GetCellFromPt(CPoint(fixedWidth + 1, rowHeight + 1)), CCellID(1, 1));
  // With false, fixed cells are not hit: the point lies in the header row, so the row comes back
  // as -1 while the column is still found.
  EXPECT_EQ(grid->GetCellFromPt(CPoint(fixedWidth + 1, 1), false), CCellID(-1, 1));
  grid->EnsureVisible(999, 1);
  EXPECT_TRUE(grid->IsCellVisible(999, 1));
  CRect rect;
  ASSERT_TRUE(grid->GetCellRect(999, 1, &rect));
  // Visible means the whole cell: its lower edge must lie inside the client area too, not just its
  // top.
  EXPECT_LE(rect.bottom, grid->GetGridClientRect().bottom);
  EXPECT_EQ(grid->GetCellFromPt(rect.CenterPoint()), CCellID(999, 1));
  EXPECT_FALSE(grid->IsCellVisible(1, 1));
  // After SB_TOP the first scrolling row is 1, below the fixed row; a line down makes it 2, and a
  // line up brings back 1.
  grid->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_TOP, 0));
  EXPECT_TRUE(grid->IsCellVisible(1, 1));
  grid->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0));
  EXPECT_EQ(grid->GetTopLeftNonFixedCell().row, 2);
  grid->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEUP, 0));
  EXPECT_EQ(grid->GetTopLeftNonFixedCell().row, 1);
  // Rows of different heights are found as well as rows all alike.
  for (const int height : {50, rowHeight}) {
    // Height 50 makes row 2 differ from its neighbours, then the default height makes all rows
    // alike again, so both kinds of layout are searched.
    grid->SetRowHeight(2, height);
    for (int row = 1; row <= 4; ++row) {
      CRect cell;
      ASSERT_TRUE(grid->GetCellRect(row, 2, &cell));
      EXPECT_EQ(cell.Height(), grid->GetRowHeight(row));
      EXPECT_EQ(grid->GetCellFromPt(CPoint(cell.left, cell.top)), CCellID(row, 2)) << height;
      // The right and bottom edges of a rectangle are exclusive, so the last pixel of the cell is
      // one less on both axes.
      EXPECT_EQ(grid->GetCellFromPt(CPoint(cell.right - 1, cell.bottom - 1)), CCellID(row, 2)) << height;
    }
  }
}

TEST_F(GridTest, TheWheelScrollsThreeLinesANotch) {
  MakeGrid(100, 3, 1, 1, CSize(200, 200));
  // A notch is 120, and the signed amount travels in the high word, hence the cast through
  // int16_t. One notch down moves the top row from 1 to 4.
  grid->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(int16_t(-120))), 0);
  EXPECT_EQ(grid->GetTopLeftNonFixedCell().row, 4);
  grid->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(int16_t(60))), 0);  // half a notch: nothing yet
  EXPECT_EQ(grid->GetTopLeftNonFixedCell().row, 4);
  // The two halves add up to 60 + 60 = 120, a full notch, which scrolls back from 4 to 1. Dropping
  // the first half would leave the grid at 4.
  grid->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(int16_t(60))), 0);
  EXPECT_EQ(grid->GetTopLeftNonFixedCell().row, 1);
}

TEST_F(GridTest, FontMessagesSetAndAnswerTheGridsFont) {
  MakeGrid(3, 3, 1, 1);
  LOGFONT lf = grid->GetFont();
  lf.lfHeight = -24;
  const CFont big(lf);
  // The messages carry a pointer to a CFont in place of a window handle, in both directions.
  grid->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(&big), 1);
  const auto* answered = reinterpret_cast<const CFont*>(grid->SendMessage(WM_GETFONT));
  ASSERT_NE(answered, nullptr);
  EXPECT_EQ(answered->GetLogFont().lfHeight, -24);
  // A cell without a font of its own answers with the grid's font, so it changes along with it.
  EXPECT_EQ(grid->GetItemFont(2, 2)->lfHeight, -24);
  CVexelGridCtrl small(1, 1);
  EXPECT_GT(grid->GetDefaultRowHeight(), small.GetDefaultRowHeight());
}

TEST_F(GridTest, CopyJoinsTheSelectionByTabsAndLineFeeds) {
  MakeGrid(3, 3, 1, 1);
  grid->SetItemText(1, 1, "a");
  grid->SetItemText(2, 1, "c");
  grid->SetItemText(2, 2, "d");
  grid->SetSelectedRange(1, 1, 2, 2);
  // The empty cell (1, 2) is copied as a space, and the text ends in a NUL that is part of the
  // result. The explicit length 8 keeps that NUL in the expected string.
  EXPECT_EQ(grid->CopyTextFromGrid(), std::string("a\t \nc\td\0", 8));
  grid->ResetSelectedRange();
  EXPECT_EQ(grid->CopyTextFromGrid(), "");
}

TEST_F(GridTest, PasteWritesValuesFromTheCellAndDropsWhatFallsOutside) {
  struct SCase {
    const char* text;
    std::vector<std::vector<std::string>> cells;  // rows 1..2, columns 1..2 after the paste
  };
  // Commas separate values only where no tab does, so "1,234" stays whole in front of a tab.
  // Spaces around a value and the carriage return are dropped, as are third columns and third
  // rows, which lie outside the grid.
  const SCase cases[] = {
      {"1,2\n3", {{"1", "2"}, {"3", ""}}},
      {"1,234\tx", {{"1,234", "x"}, {"", ""}}},
      {" a , b ,c,d\r\n\n", {{"a", "b"}, {"", ""}}},
      {"p\tq\tr\ns\tt\tu\nv", {{"p", "q"}, {"s", "t"}}},
  };
  MakeGrid(3, 3, 1, 1);
  for (const SCase& c : cases) {
    for (int r = 1; r < 3; ++r)
      for (int col = 1; col < 3; ++col) grid->SetItemText(r, col, "");
    // The selection and the cleared modified flag are set up for the checks below: a paste must
    // remove the first and raise the second.
    grid->SetSelectedRange(1, 1, 2, 2);
    grid->SetModified(false);
    ASSERT_TRUE(grid->PasteTextToGrid(CCellID(1, 1), TextData(c.text))) << c.text;
    for (int r = 1; r < 3; ++r)
      for (int col = 1; col < 3; ++col)
        EXPECT_EQ(grid->GetItemText(r, col), c.cells[size_t(r - 1)][size_t(col - 1)]) << c.text << " " << r << "," << col;
    EXPECT_EQ(grid->GetItemState(1, 1) & GVIS_SELECTED, 0u) << c.text;
    EXPECT_TRUE(grid->GetModified()) << c.text;
  }
  // A start cell outside the grid, or a read-only one when it is the sole target, writes nothing,
  // and the paste reports false.
  EXPECT_FALSE(grid->PasteTextToGrid(CCellID(5, 5), TextData("x")));
  grid->SetItemState(1, 1, GVIS_READONLY);
  EXPECT_FALSE(grid->PasteTextToGrid(CCellID(1, 1), TextData("x")));
}

TEST(GridText, CsvFieldsQuoteWhatNeedsItAndReadBack) {
  struct SCase {
    const char* value;
    const char* stored;
  };
  // Commas, quotes and line breaks force quoting, and a quote inside is doubled. Plain and empty
  // values are stored as they are.
  const SCase cases[] = {
      {"plain", "plain"},
      {"1,234", "\"1,234\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"two\nlines", "\"two\nlines\""},
      {"", ""},
  };
  std::string file;
  std::vector<std::string> values;
  for (const SCase& c : cases) {
    EXPECT_EQ(QuoteCsvField(c.value), c.stored) << c.value;
    // Looking at the values as well as the text keeps the separator right even if the first field
    // were stored as an empty string.
    if (!file.empty() || !values.empty()) file += ',';
    file += QuoteCsvField(c.value);
    values.push_back(c.value);
  }
  file += "\n";
  // The line break inside the quoted field must not end the record, and the empty value after the
  // last comma must come back as a field.
  EXPECT_EQ(ParseCsvRecords(file), (std::vector<std::vector<std::string>>{values}));
  // Unquoted files read as before; a quote inside a value is a character.
  EXPECT_EQ(ParseCsvRecords("a,b\r\nc,d\"e\n"),
            (std::vector<std::vector<std::string>>{{"a", "b"}, {"c", "d\"e"}}));
  // Truncated inside a quoted field: what there is, no more.
  EXPECT_EQ(ParseCsvRecords("\"ab"), (std::vector<std::vector<std::string>>{{"ab"}}));
  // A long field comes back at full length, while empty input gives no record at all, not one
  // empty record.
  EXPECT_EQ(ParseCsvRecords(std::string(5000, 'x')).front().front().size(), 5000u);
  EXPECT_TRUE(ParseCsvRecords("").empty());
}

}  // namespace
