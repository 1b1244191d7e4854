// Dividing a table in two, joining two tables, and the lines of a cell
// selection: each edit is one undo step that gives back the document's bytes.

#include <gtest/gtest.h>

#include <functional>

#include "model/TablePage.h"
#include "tests/table/TableEditFixture.h"

namespace {

using Divide = TableEdit;

// Splits tables at the current cell, joins them, and sets lines and radio groups on selected
// cells, checking geometry, contents and undo. The split calls take their line from the current
// cell, so MakeCurrent comes first, and they return the new table or null when there is nothing to
// split off. Bytes saved just before an edit go to ExpectUndoRedo, which leaves the edit undone,
// so later checks see the earlier state. Table rectangles are in page coordinates, cell rectangles
// are relative to their table.
TEST_F(Divide, AtRowTwoMovesTheLowerRowsIntoANewTableBelow) {
  Place(4, 2);
  Type(2, 0, "c");
  Type(3, 1, "d");
  MakeCurrent(2, 0);
  const std::vector<uint8_t> before = view.Bytes();
  CTableFrame* lower = table->SplitTableAtRow(&view);
  ASSERT_NE(lower, nullptr);
  EXPECT_EQ(table->GetRowCount(), 2);
  // Two rows of 80 stay, so the bottom is 100 + 160 = 260; the new table starts one gap below that
  // with the other 160.
  EXPECT_EQ(table->GetRect(), CRect(100, 100, 500, 260));
  ASSERT_EQ(lower->GetRowCount(), 2);
  EXPECT_EQ(lower->GetRect(),
            CRect(100, 260 + CTableStructureEditor::kDivideGap, 500, 260 + CTableStructureEditor::kDivideGap + 160));
  EXPECT_EQ(lower->GetCell(0, 0)->GetText(), "c");
  EXPECT_EQ(lower->GetCell(1, 1)->GetText(), "d");
  EXPECT_TRUE(view.IsObjectSelected(lower));
  EXPECT_EQ(view.Form()->GetPage(0)->Objects().size(), 2u);
  EXPECT_EQ(view.Undo().GetUndoCount(), 1);
  ExpectUndoRedo(before);
  EXPECT_EQ(view.Form()->GetPage(0)->Objects().size(), 1u);
  EXPECT_EQ(table->GetRowCount(), 4);
}

TEST_F(Divide, AMergedCellAcrossTheLineKeepsItsUpperPart) {
  Place(4, 2);
  MakeCurrent(1, 1);
  table->SelectCell(&view, Cell(2, 1), false);
  ASSERT_EQ(table->MergeSelectedCells(&view), 1);
  Type(1, 1, "merged");
  MakeCurrent(2, 0);
  const std::vector<uint8_t> before = view.Bytes();
  CTableFrame* lower = table->SplitTableAtRow(&view);
  ASSERT_NE(lower, nullptr);
  // The merged cell ran from 80 to 240 and the split falls at 160. The upper half keeps the text,
  // and the lower half becomes an empty cell at the top of the new table.
  EXPECT_EQ(Cell(1, 1)->GetRect(), CRect(200, 80, 400, 160));
  EXPECT_EQ(Cell(1, 1)->GetText(), "merged");
  CTableCell* leftover = lower->GetCell(0, 1);
  ASSERT_NE(leftover, nullptr);
  EXPECT_EQ(leftover->GetRect(), CRect(200, 0, 400, 80));
  EXPECT_EQ(leftover->GetText(), "");
  EXPECT_EQ(lower->GetRowCount(), 2);
  ExpectUndoRedo(before);
  EXPECT_EQ(Cell(1, 1)->GetRect(), CRect(200, 80, 400, 240));
}

TEST_F(Divide, AtColumnMovesTheRightColumns) {
  Place(2, 3);
  MakeCurrent(0, 2);
  const std::vector<uint8_t> before = view.Bytes();
  CTableFrame* right = table->SplitTableAtCol(&view);
  ASSERT_NE(right, nullptr);
  EXPECT_EQ(table->GetColCount(), 2);
  EXPECT_EQ(right->GetColCount(), 1);
  // Two columns of 200 stay behind the left edge at 100, so the new table begins one gap to the
  // right of 500.
  EXPECT_EQ(right->GetRect().left, 100 + 400 + CTableStructureEditor::kDivideGap);
  ExpectUndoRedo(before);
}

TEST_F(Divide, NothingAtTheFirstLineOrWithoutACurrentCell) {
  Place(3, 3);
  // No cell is current yet. After that, row 0 has no row above it and column 0 no column to its
  // left, so a split would leave one side empty; a refusal must not leave an undo step either.
  EXPECT_EQ(table->SplitTableAtRow(&view), nullptr);
  MakeCurrent(0, 1);
  EXPECT_EQ(table->SplitTableAtRow(&view), nullptr);
  MakeCurrent(1, 0);
  EXPECT_EQ(table->SplitTableAtCol(&view), nullptr);
  EXPECT_FALSE(view.Undo().CanUndo());
}

TEST_F(Divide, JoiningWidensTheNarrowerTableAndUndoesInOneStep) {
  Place(2, 4);  // 800 wide
  CTableFrame* upper = table;
  auto made = std::make_unique<CTableFrame>(&view.document, CRect(100, 400, 700, 480), 1, 3);  // 600 wide
  // Ownership moves to the page on the next line, so the test keeps a plain pointer for the calls
  // that follow.
  CTableFrame* lower = made.get();
  view.Form()->GetPage(0)->AddObject(&view, std::move(made), true);
  lower->GetCell(0, 2)->SetText(&view, "z");
  const std::vector<uint8_t> before = view.Bytes();
  upper->Structure().Join(&view, lower, CTableStructureEditor::Axis::kRows);
  EXPECT_EQ(view.Form()->GetPage(0)->Objects().size(), 1u);
  ASSERT_EQ(upper->GetRowCount(), 3);
  // The heights add up, 160 + 80 = 240, so the space between the two tables disappears and the
  // bottom is 340. The wider table's 800 sets the right edge at 900.
  EXPECT_EQ(upper->GetRect(), CRect(100, 100, 900, 340));
  // The widened row's last cell reaches the upper table's right edge.
  EXPECT_EQ(upper->GetCell(2, upper->GetRow(2)->GetCellCount() - 1)->GetRect().right, 800);
  EXPECT_EQ(view.Undo().GetUndoCount(), 1);
  ExpectUndoRedo(before);
  // The undo brings back the same table object, so the pointer is still good and the old width of
  // 600 must have returned.
  EXPECT_EQ(lower->GetRect().Width(), 600);
}

TEST_F(Divide, LineSettersOutsideTheTableChangeNothing) {
  struct Case {
    const char* name;
    std::function<void(CTableFrame&, CViewServices*)> set;
    int row, col;
  };
  // A cell's left line is stored as the right line of its left neighbour, so column 0 has no cell
  // to hold it; the top line of row 0 likewise lacks a cell above. One cell alone has no inner
  // line.
  const Case cases[] = {
      {"left of column 0", [](CTableFrame& t, CViewServices* v) { t.SelectionLines().SetSelLeftLines(v, 0, 0xFF); }, 1, 0},
      {"top of row 0", [](CTableFrame& t, CViewServices* v) { t.SelectionLines().SetSelTopLines(v, 0, 0xFF); }, 0, 1},
      {"inner of one cell", [](CTableFrame& t, CViewServices* v) { t.SelectionLines().SetSelInnerLines(v, 0, 0xFF); }, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Place(3, 3);
    table->SelectCell(&view, Cell(c.row, c.col), true);
    const std::vector<uint8_t> before = view.Bytes();
    c.set(*table, &view);
    EXPECT_EQ(view.Bytes(), before);
    view.Form()->GetPage(0)->RemoveObject(&view, table, true);
  }
}

TEST_F(Divide, EdgeCellsAndLinesOfABlock) {
  Place(3, 3);
  table->SelectCell(&view, Cell(1, 1), true);
  table->SelectCell(&view, Cell(1, 2), false);
  table->SelectCell(&view, Cell(2, 1), false);
  table->SelectCell(&view, Cell(2, 2), false);
  std::vector<CTableCell*> edge;
  table->SelectionLines().GetSelEdgeCells(CTableSelectionLines::kSelEdgeLeft, edge);
  EXPECT_EQ(edge, (std::vector<CTableCell*>{Cell(1, 1), Cell(2, 1)}));
  table->SelectionLines().SetSelLeftLines(&view, 100, 0xFF);
  // Index 0 is a cell's right line and index 1 its bottom line, so the block's left edge is found
  // on the cells of column 0, outside the selection.
  EXPECT_EQ(Cell(1, 0)->GetLineStyle(0), 100);
  EXPECT_EQ(Cell(2, 0)->GetLineColor(0), COLORREF(0xFF));
  table->SelectionLines().SetSelInnerLines(&view, 2, 0);
  EXPECT_EQ(Cell(1, 1)->GetLineStyle(0), 2);
  EXPECT_EQ(Cell(1, 1)->GetLineStyle(1), 2);
  EXPECT_NE(Cell(2, 2)->GetLineStyle(0), 2) << "the right edge is no inner line";
  table->SelectionLines().SetSelBottomLines(&view, 3, 0x00FF00);
  int style = 0;
  COLORREF color = 0;
  table->SelectionLines().GetSelBottomLine(style, color);
  EXPECT_EQ(style, 3);
  EXPECT_EQ(color, COLORREF(0x00FF00));
  table->SelectionLines().ClearSelLines(&view);
  // Cell(0, 1) is checked at its bottom line, which is the block's top edge; the others are
  // checked at their right line. Style 5 means no line.
  for (CTableCell* cell : {Cell(0, 1), Cell(1, 0), Cell(1, 1), Cell(2, 2)})
    EXPECT_EQ(cell->GetLineStyle(cell == Cell(0, 1) ? 1 : 0), 5);
}

TEST_F(Divide, RadioGroupsGetKeysNoOtherGroupHas) {
  Place(2, 3);
  for (int c = 0; c < 3; ++c) {
    Cell(0, c)->SetKind(kCellRadio);
    Cell(0, c)->SetCheckState(1);
    table->SelectCell(&view, Cell(0, c), c == 0);
  }
  // A key of 41 already in the table makes the next free one 42, and the group after that gets 43.
  Cell(1, 0)->SetRadioGroup(41);
  const int key = table->SetRadioGroup();
  EXPECT_EQ(key, 42);
  for (int c = 0; c < 3; ++c) EXPECT_EQ(Cell(0, c)->GetRadioGroup(), key);
  table->SelectCell(&view, Cell(1, 1), true);
  EXPECT_EQ(table->SetRadioGroup(), 43);
  table->ClearRadioGroup(&view, key);
  for (int c = 0; c < 3; ++c) EXPECT_EQ(Cell(0, c)->GetCheckState(), 0);
}

}  // namespace

namespace {

// The records own the table that is out of the document: dropping them,
// or the edits that clear them, frees it exactly once.
TEST_F(Divide, DroppedRecordsFreeTheTablesTheyHold) {
  Place(3, 2);
  MakeCurrent(1, 0);
  CTableFrame* lower = table->SplitTableAtRow(&view);
  ASSERT_NE(lower, nullptr);
  // The undo takes the split-off table out of the page and leaves it with the redo record. Once
  // that record is dropped the table is freed, so lower must not be used after this.
  view.Undo().Undo();
  EXPECT_EQ(view.Form()->GetPage(0)->Objects().size(), 1u);
  Type(0, 0, "new edit");
  table->SelectionAttributes().SetSelMoneyFormat(&view);
  view.Undo().ClearRedo();

  auto made = std::make_unique<CTableFrame>(&view.document, CRect(100, 400, 500, 480), 1, 2);
  CTableFrame* second = made.get();
  view.Form()->GetPage(0)->AddObject(&view, std::move(made), true);
  view.Select(table, false);
  table->Structure().Join(&view, second, CTableStructureEditor::Axis::kRows);
  EXPECT_EQ(table->GetRowCount(), 4);
  // After the join the undo record holds the emptied second table, and clearing the history frees
  // it. Its one row already belongs to the first table, hence 3 + 1 = 4 rows.
  view.Undo().ClearUndo();
  EXPECT_EQ(table->GetRowCount(), 4) << "the joined cells stay with the table";
}

}  // namespace
