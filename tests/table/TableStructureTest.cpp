// Structural edits of the grid and their undo records: every undo, redo and
// second undo gives the document's archive bytes from before the edit.

#include <gtest/gtest.h>

#include "model/BasicObj.h"
#include "table/TableCommands.h"
#include "table/TableStructureEditor.h"
#include "tests/support/ScriptedUiRunner.h"
#include "tests/table/TableEditFixture.h"

namespace {

using Structure = TableEdit;

std::vector<int> RowHeights(const CTableFrame& table) {
  std::vector<int> heights;
  for (int r = 0; r < table.GetRowCount(); ++r) heights.push_back(table.GetRowHeight(r));
  return heights;
}

TEST_F(Structure, InsertRowBeforeCurrentOnTheFirstRowGoesBelowIt) {
  struct Case {
    int currentRow;
    int expectedNewRow;
    int expectedHeight;  // of the new row: the row it was inserted after
  };
  for (const Case& c : {Case{0, 1, 60}, Case{3, 3, 90}}) {
    SCOPED_TRACE(c.currentRow);
    Place(4, 2);
    table->SetRowHeights(&view, 0, 0, 60);
    table->SetRowHeights(&view, 2, 2, 90);
    table->RebuildRowsCols();
    Type(c.currentRow, 0, "x");
    MakeCurrent(c.currentRow, 0);
    const std::vector<uint8_t> before = view.Bytes();
    CTableCell* oldCells[] = {Cell(0, 0), Cell(1, 0), Cell(2, 0), Cell(3, 0)};
    table->InsertRowBeforeCurrent(&view);
    ASSERT_EQ(table->GetRowCount(), 5);
    EXPECT_EQ(table->GetRowHeight(c.expectedNewRow), c.expectedHeight);
    CTableCell* added = Cell(c.expectedNewRow, 0);
    EXPECT_TRUE(std::find(std::begin(oldCells), std::end(oldCells), added) == std::end(oldCells));
    EXPECT_EQ(added->GetText(), "");
    ExpectUndoRedo(before);
    EXPECT_EQ(table->GetRowCount(), 4);
    // Redo brings back the same cell object.
    view.Undo().Redo();
    EXPECT_EQ(Cell(c.expectedNewRow, 0), added);
    view.Form()->GetPage(0)->RemoveObject(&view, table, true);
    view.Undo().ClearUndo();
    view.Undo().ClearRedo();
  }
}

TEST_F(Structure, AMergedCellFromAboveGrowsWhenARowIsInsertedBelowIt) {
  Place(3, 2, 200, 80);
  // Cell (0, 1) merged over rows 0 and 1.
  MakeCurrent(0, 1);
  table->SelectCell(&view, Cell(1, 1), false);
  ASSERT_EQ(table->MergeSelectedCells(&view), 1);
  CTableCell* merged = Cell(0, 1);
  ASSERT_EQ(merged->GetRect(), CRect(200, 0, 400, 160));
  view.Undo().ClearUndo();
  const std::vector<uint8_t> before = view.Bytes();
  // A row inserted after row 1: its cell is cut, the merged cell, which
  // crosses row 1's bottom line from above, grows by the row's height.
  table->InsertRowAfter(&view, 1, true);
  EXPECT_EQ(merged->GetRect(), CRect(200, 0, 400, 240));
  EXPECT_EQ(table->GetRowCount(), 4);
  ExpectUndoRedo(before);
}

TEST_F(Structure, DeletingRowsThroughAndAtTheTopOfAMergedCell) {
  Place(4, 2, 200, 80);
  MakeCurrent(1, 1);
  table->SelectCell(&view, Cell(2, 1), false);
  table->SelectCell(&view, Cell(3, 1), false);
  ASSERT_EQ(table->MergeSelectedCells(&view), 1);
  CTableCell* merged = Cell(1, 1);
  ASSERT_EQ(merged->GetRect(), CRect(200, 80, 400, 320));
  Type(2, 0, "gone");
  view.Undo().ClearUndo();

  // A row through which the merged cell passes: it shrinks by the row's height.
  const std::vector<uint8_t> before = view.Bytes();
  MakeCurrent(2, 0);
  table->DeleteCurrentRow(&view);
  EXPECT_EQ(merged->GetRect(), CRect(200, 80, 400, 240));
  EXPECT_EQ(table->GetRowCount(), 3);
  EXPECT_EQ(table->GetCurrentCell(), Cell(2, 0));
  ExpectUndoRedo(before);
  EXPECT_EQ(Text(2, 0), "gone");

  // The row it starts in: it loses its top part and moves down a row.
  const std::vector<uint8_t> before2 = view.Bytes();
  MakeCurrent(1, 0);
  table->DeleteCurrentRow(&view);
  EXPECT_EQ(merged->GetRect(), CRect(200, 80, 400, 240));
  EXPECT_EQ(Cell(1, 1), merged);
  ExpectUndoRedo(before2);
}

TEST_F(Structure, TheOnlyRowAndTheOnlyColumnStay) {
  Place(1, 2);
  MakeCurrent(0, 0);
  const std::vector<uint8_t> before = view.Bytes();
  table->DeleteCurrentRow(&view);
  EXPECT_EQ(view.Bytes(), before);
  EXPECT_FALSE(view.Undo().CanUndo());
  table->DeleteCurrentCol(&view);
  ASSERT_EQ(table->GetColCount(), 1);
  view.Undo().ClearUndo();
  const std::vector<uint8_t> oneColumn = view.Bytes();
  MakeCurrent(0, 0);
  table->DeleteCurrentCol(&view);
  EXPECT_EQ(view.Bytes(), oneColumn);
  EXPECT_EQ(table->GetColCount(), 1);
}

TEST_F(Structure, ColumnsInsertedAndDeletedUndoExactly) {
  Place(2, 3);
  Type(0, 1, "b");
  Type(1, 2, "f");
  MakeCurrent(0, 1);
  const std::vector<uint8_t> before = view.Bytes();
  table->InsertColAfterCurrent(&view);
  EXPECT_EQ(table->GetColCount(), 4);
  EXPECT_EQ(table->GetRect().Width(), 800);
  ExpectUndoRedo(before);
  table->InsertColBeforeCurrent(&view);
  ExpectUndoRedo(before);
  MakeCurrent(0, 1);
  table->DeleteCurrentCol(&view);
  EXPECT_EQ(table->GetColCount(), 2);
  EXPECT_EQ(Text(1, 1), "f");
  ExpectUndoRedo(before);
  EXPECT_EQ(Text(0, 1), "b");
}

TEST_F(Structure, AMergeAcrossAMergedCellIsRefused) {
  Place(3, 3);
  // (0, 1) and (0, 2) merged; a selection of (0, 0) and (1, 1) snaps to a
  // rectangle whose right line cuts through the merged cell.
  MakeCurrent(0, 1);
  table->SelectCell(&view, Cell(0, 2), false);
  ASSERT_EQ(table->MergeSelectedCells(&view), 1);
  view.Undo().ClearUndo();
  MakeCurrent(0, 0);
  table->SelectCell(&view, Cell(1, 1), false);
  const std::vector<uint8_t> before = view.Bytes();
  EXPECT_EQ(table->MergeSelectedCells(&view), 0);
  EXPECT_EQ(view.Bytes(), before);
  EXPECT_FALSE(view.Undo().CanUndo());
}

TEST_F(Structure, MergingFourAndUndoingBringsTheThreeCellsBack) {
  Place(3, 3);
  Type(0, 0, "a");
  Type(0, 1, "b");
  Type(1, 0, "c");
  Type(1, 1, "d");
  CTableCell* lost[] = {Cell(0, 1), Cell(1, 0), Cell(1, 1)};
  MakeCurrent(0, 0);
  table->SelectCell(&view, Cell(1, 1), false);
  const std::vector<uint8_t> before = view.Bytes();
  ASSERT_EQ(table->MergeSelectedCells(&view), 1);
  EXPECT_EQ(Cell(0, 0)->GetRect(), CRect(0, 0, 400, 160));
  EXPECT_EQ(Text(0, 0), "a");
  EXPECT_EQ(table->Cells().GetOwnedCellCount(), 6);
  EXPECT_EQ(table->GetCurrentCell(), Cell(0, 0));
  ExpectUndoRedo(before);
  EXPECT_EQ(Cell(0, 1), lost[0]);
  EXPECT_EQ(Cell(1, 0), lost[1]);
  EXPECT_EQ(Text(1, 1), "d");
  // The merged area is selected again.
  EXPECT_EQ(table->CellSelection().Cells().size(), 4u);
  EXPECT_TRUE(table->IsCellSelected(lost[2]));
}

TEST_F(Structure, SplittingACellIntoEqualRows) {
  Place(1, 1, 200, 100);
  MakeCurrent(0, 0);
  const std::vector<uint8_t> before = view.Bytes();
  table->SplitCurrentCell(&view, 9, 1);  // 100 < 9 x 12
  EXPECT_EQ(view.Bytes(), before);
  table->SplitCurrentCell(&view, 8, 1);
  EXPECT_EQ(RowHeights(*table), (std::vector<int>{12, 12, 12, 12, 12, 12, 12, 16}));
  ExpectUndoRedo(before);
  // Into columns along the neighbours below.
  table->SplitCurrentCell(&view, 1, 3);
  EXPECT_EQ(table->GetColCount(), 3);
  ExpectUndoRedo(before);
}

TEST_F(Structure, EqualHeightsAndWidthsRefuseIrregularLines) {
  // A cell merged across both columns leaves column 0 irregular (its cells
  // differ in width) while every row stays regular.
  Place(2, 2);
  MakeCurrent(0, 0);
  table->SelectCell(&view, Cell(0, 1), false);
  ASSERT_EQ(table->MergeSelectedCells(&view), 1);
  table->SetColWidths(&view, 0, 0, 150);
  table->RebuildRowsCols();
  // Text that breaks differently at the new width: the undo lays it out again.
  Type(1, 1, "several words of text that wrap in a narrow cell");
  view.Undo().ClearUndo();
  const std::vector<uint8_t> before = view.Bytes();
  {
    ScriptedUiRunner runner;
    runner.ExpectMessage(41452);
    table->EqualRowHeights(&view);
  }
  EXPECT_EQ(view.Bytes(), before);
  EXPECT_FALSE(view.Undo().CanUndo());
  table->EqualColWidths(&view);
  EXPECT_EQ(Cell(1, 0)->GetRect().Width(), 175);
  ExpectUndoRedo(before);

  // A cell merged down both rows leaves row 0 irregular.
  view.Undo().ClearUndo();
  view.Undo().ClearRedo();
  view.Form()->GetPage(0)->RemoveObject(&view, table, true);
  Place(2, 2);
  MakeCurrent(0, 0);
  table->SelectCell(&view, Cell(1, 0), false);
  ASSERT_EQ(table->MergeSelectedCells(&view), 1);
  view.Undo().ClearUndo();
  const std::vector<uint8_t> merged = view.Bytes();
  ScriptedUiRunner runner;
  runner.ExpectMessage(41453);
  table->EqualColWidths(&view);
  EXPECT_EQ(view.Bytes(), merged);
}

TEST_F(Structure, TheLastRowAndColumnResizeAndTheTableFollows) {
  struct Case {
    bool rows;
    int size;
    CRect lastCell;  // of the bottom-right cell
    CRect table;
  } const cases[] = {{true, 120, CRect(400, 80, 600, 200), CRect(100, 100, 700, 300)},
                     {true, 12, CRect(400, 80, 600, 92), CRect(100, 100, 700, 192)},
                     {false, 50, CRect(400, 80, 450, 160), CRect(100, 100, 550, 260)},
                     {false, 13, CRect(400, 80, 413, 160), CRect(100, 100, 513, 260)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    Place(2, 3);
    Type(1, 2, "text");
    const int old = c.rows ? 80 : 200;
    const int moved = c.rows ? table->SetRowHeights(&view, 1, 1, c.size) : table->SetColWidths(&view, 2, 2, c.size);
    EXPECT_EQ(moved, c.size - old);
    EXPECT_EQ(c.rows ? table->GetRowHeight(1) : table->GetColWidth(2), c.size);
    EXPECT_EQ(Cell(1, 2)->GetRect(), c.lastCell);
    EXPECT_EQ(table->GetRect(), c.table);
    // Below the cell minimum the edge stays.
    EXPECT_EQ(c.rows ? table->SetRowHeights(&view, 1, 1, 11) : table->SetColWidths(&view, 2, 2, 12), 0);
    EXPECT_EQ(table->GetRect(), c.table);
    view.Form()->GetPage(0)->RemoveObject(&view, table, true);
  }
}

TEST_F(Structure, KeyboardSizeSteps) {
  struct Case {
    int height;
    int expected;
  };
  for (const Case& c : {Case{24, 24}, Case{25, 12}}) {
    SCOPED_TRACE(c.height);
    Place(2, 1, 200, c.height);
    MakeCurrent(0, 0);
    const std::vector<uint8_t> before = view.Bytes();
    view.document.SetModified(0);
    table->ShrinkCurRowHeight(&view);
    EXPECT_EQ(table->GetRowHeight(0), c.expected);
    // A row resize is never lost without a save prompt.
    EXPECT_EQ(view.document.IsModified(), c.expected != c.height ? 1 : 0);
    if (c.expected != c.height) ExpectUndoRedo(before);
    view.Form()->GetPage(0)->RemoveObject(&view, table, true);
    view.Undo().ClearUndo();
    view.Undo().ClearRedo();
  }
  Place(2, 2);
  MakeCurrent(1, 1);
  const std::vector<uint8_t> before = view.Bytes();
  table->GrowCurRowHeight(&view);
  EXPECT_EQ(table->GetRowHeight(1), 93);
  ExpectUndoRedo(before);
  table->GrowCurColWidth(&view);
  EXPECT_EQ(table->GetColWidth(1), 233);
  ExpectUndoRedo(before);
  table->ShrinkCurColWidth(&view);
  EXPECT_EQ(table->GetColWidth(1), 167);
  ExpectUndoRedo(before);
  table->ResizeColumnAt(&view, Cell(0, 0), 0, 40);
  EXPECT_EQ(table->GetColWidth(0), 240);
  ExpectUndoRedo(before);
}

TEST_F(Structure, AShrinkTheLineMoveWouldRefuseIsRefusedBeforeItsUndoStep) {
  // 24 - 13 is below the row minimum of 12, 45 - 33 below the column
  // minimum of 13: nothing changes and no undo step is left that would
  // make the line larger than it ever was.
  struct Case {
    bool rows;
    int size;
  };
  for (const Case& c : {Case{true, 24}, Case{false, 45}}) {
    SCOPED_TRACE(c.size);
    Place(2, 2, c.rows ? 200 : c.size, c.rows ? c.size : 80);
    MakeCurrent(0, 0);
    view.Undo().ClearUndo();
    const std::vector<uint8_t> before = view.Bytes();
    if (c.rows)
      table->ShrinkCurRowHeight(&view);
    else
      table->ShrinkCurColWidth(&view);
    EXPECT_EQ(c.rows ? table->GetRowHeight(0) : table->GetColWidth(0), c.size);
    EXPECT_EQ(view.Bytes(), before);
    EXPECT_FALSE(view.Undo().CanUndo());
    view.Form()->GetPage(0)->RemoveObject(&view, table, true);
  }
}

TEST_F(Structure, AMovedSegmentsCellsAreFiledUnderTheirNewLine) {
  using Axis = CTableStructureEditor::Axis;
  struct Case {
    Axis axis;
    int at;
    int to;  // the segment runs from 0 to here along the line
  };
  for (const Case& c : {Case{Axis::kRows, 80, 399}, Case{Axis::kCols, 200, 159}}) {
    SCOPED_TRACE(c.at);
    Place(2, 2, 200, 80);
    CTableCell* moved = Cell(1, 1);
    ASSERT_EQ(table->Structure().MoveLineSegment(&view, c.axis, c.at, 0, c.to, 10), 1);
    // Without a rebuild the line at the cell's new start holds it.
    const bool rows = c.axis == Axis::kRows;
    const int start = rows ? moved->GetRect().top : moved->GetRect().left;
    ASSERT_EQ(start, c.at + 10);
    const CTableRC* line = rows ? moved->GetRowLink() : moved->GetColLink();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(rows ? line->LineRect().top : line->LineRect().left, start);
    EXPECT_TRUE(line->ContainsCell(moved));
    view.Form()->GetPage(0)->RemoveObject(&view, table, true);
  }
}

TEST_F(Structure, ARemovedLineLeavesTheCrossingLinesFittingTheirCells) {
  // The index is rebuilt by the removal itself: the crossing lines lose the
  // removed cells' extent.
  for (const bool rows : {true, false}) {
    SCOPED_TRACE(rows);
    Place(rows ? 3 : 2, rows ? 2 : 3, 200, 80);
    std::vector<CTableCell*> removed;
    if (rows)
      EXPECT_EQ(table->RemoveRowAt(&view, 0, removed), -80);
    else
      EXPECT_EQ(table->RemoveColAt(&view, 0, removed), -200);
    EXPECT_EQ(removed.size(), 2u);
    const CTableRC* crossing = rows ? table->GetCol(0) : table->GetRow(0);
    EXPECT_EQ(crossing->LineRect(), rows ? CRect(0, 0, 200, 160) : CRect(0, 0, 400, 80));
    table->Cells().DestroyDetachedCells();
    view.Form()->GetPage(0)->RemoveObject(&view, table, true);
  }
}

TEST_F(Structure, ASingleCellSegmentSnapsOntoAColumnLine) {
  // Row 0 has a line at x 200; row 1's line at 300 is dragged to 204.
  Place(2, 1, 400, 80);
  // The horizontal segment between the two rows, down and back.
  view.document.SetModified(0);
  EXPECT_EQ(table->MoveHorzLineSegment(&view, 0, 80, 399, 10), 1);
  EXPECT_EQ(view.document.IsModified(), 1);
  table->RebuildRowsCols();
  EXPECT_EQ(Cell(1, 0)->GetRect(), CRect(0, 90, 400, 160));
  EXPECT_EQ(table->MoveHorzLineSegment(&view, 0, 90, 399, -10), 1);
  table->RebuildRowsCols();
  MakeCurrent(0, 0);
  table->SplitCurrentCell(&view, 1, 2);
  MakeCurrent(1, 0);
  std::vector<CTableCell*> made;
  table->SplitCellsAtX(&view, 300, 80, 159, made);
  table->RebuildRowsCols();
  ASSERT_EQ(table->GetColCount(), 3);
  EXPECT_EQ(table->MoveVertLineSegment(&view, 300, 80, 160, -96), 1);
  EXPECT_EQ(Cell(1, 0)->GetRect(), CRect(0, 80, 200, 160));
  // Not from corner to corner (the cell left of the line runs to 80, the
  // one right of it to 40): refused.
  CTableCell* left = Cell(1, 0);
  made.clear();
  table->SplitCellsAtY(&view, 200, 40, 399, made);
  EXPECT_EQ(table->MoveVertLineSegment(&view, 200, 0, 30, 10), 0);
  // The snapped cell was filed under the line it landed on, so the line
  // runs whole from the top to the bottom now, without a rebuild.
  EXPECT_EQ(table->MoveVertLineSegment(&view, 200, 0, 159, 10), 1);
  EXPECT_EQ(left->GetRect(), CRect(0, 80, 210, 160));
}

TEST_F(Structure, ATableInsideAContainerStillRecordsItsEdits) {
  // The table is the selected child of a container the view selects, as a
  // table in a group is: the recorders find it there.
  auto holder = std::make_unique<CBasicObj>(CRect(0, 0, 2000, 2000));
  CBasicObj* container = holder.get();
  view.Form()->GetPage(0)->AddObject(&view, std::move(holder), true);
  auto made = std::make_unique<CTableFrame>(&view.document, CRect(10, 10, 410, 170), 2, 2);
  table = made.get();
  container->AddChild(std::move(made));
  view.Select(container, false);
  container->SelectChild(&view, table, 0);
  MakeCurrent(0, 0);
  const std::vector<uint8_t> before = TableBytes();
  table->InsertRowAfterCurrent(&view);
  ASSERT_TRUE(view.Undo().CanUndo());
  const std::vector<uint8_t> after = TableBytes();
  for (int round = 0; round < 2; ++round) {
    view.Undo().Undo();
    EXPECT_EQ(TableBytes(), before);
    EXPECT_EQ(view.GetFirstSelected(), container);
    EXPECT_TRUE(container->IsChildSelected(table));
    view.Undo().Redo();
    EXPECT_EQ(TableBytes(), after);
  }
}

TEST_F(Structure, CommandsReachTheirEdits) {
  Place(2, 2);
  MakeCurrent(0, 0);
  struct Case {
    int id;
    int rows;
    int cols;
  };
  for (const Case& c : {Case{kCmdInsertRowAfter, 3, 2}, Case{kCmdInsertColBefore, 3, 3}, Case{kCmdDeleteRow, 2, 3},
                        Case{kCmdDeleteCol, 2, 2}}) {
    SCOPED_TRACE(c.id);
    EXPECT_TRUE(RunTableCommand(&view, *table, c.id));
    EXPECT_EQ(table->GetRowCount(), c.rows);
    EXPECT_EQ(table->GetColCount(), c.cols);
  }
  MakeCurrent(0, 0);
  EXPECT_TRUE(RunTableCommand(&view, *table, kCmdSplitCell, STableSplit{1, 2}));
  EXPECT_EQ(table->GetColCount(), 3);
  EXPECT_FALSE(RunTableCommand(&view, *table, 2934));
  EXPECT_EQ(view.Undo().GetUndoCount(), 5);
}

}  // namespace
