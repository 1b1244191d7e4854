// The cell selection, the current cell and the attribute dispatch.

#include <gtest/gtest.h>

#include "table/CellUndoSuspension.h"
#include "table/TableUndoCellActions.h"
#include "tests/table/TableEditFixture.h"

namespace {

using Selection = TableEdit;

TEST_F(Selection, SetCurrentCellWithTheCurrentCellAloneRepaintsNothing) {
  Place(2, 3);
  MakeCurrent(0, 0);
  ASSERT_TRUE(table->IsActive());
  // Counted after the first MakeCurrent, which may repaint; the second call must add nothing to
  // it.
  const size_t painted = view.window.Invalidations().size();
  MakeCurrent(0, 0);
  EXPECT_EQ(view.window.Invalidations().size(), painted);
  // Null empties the selection and leaves no current cell.
  table->SelectCell(&view, Cell(1, 1), false);
  table->SetCurrentCell(&view, nullptr);
  EXPECT_TRUE(table->CellSelection().Cells().empty());
  EXPECT_EQ(table->GetCurrentCell(), nullptr);
}

TEST_F(Selection, SelectionQueries) {
  Place(3, 3);
  EXPECT_FALSE(table->IsSelInOneRow());
  EXPECT_FALSE(table->IsSelInOneCol());
  // Starting at -1 shows that an empty selection writes 0 and 0 instead of leaving the arguments
  // alone.
  int row = -1, col = -1;
  table->GetSelBottomRight(row, col);
  EXPECT_EQ(row, 0);
  EXPECT_EQ(col, 0);
  // B2 and C1: the minima are taken apart.
  table->SelectCell(&view, Cell(1, 1), false);
  table->SelectCell(&view, Cell(0, 2), false);
  // B2 is row 1, column 1 and C1 is row 0, column 2. The smallest row comes from C1 and the
  // smallest column from B2, which gives B1, a cell that is not selected itself. The maxima work
  // the same way and give C2.
  table->GetSelTopLeft(row, col);
  EXPECT_EQ(row, 0);
  EXPECT_EQ(col, 1);
  table->GetSelBottomRight(row, col);
  EXPECT_EQ(row, 1);
  EXPECT_EQ(col, 2);
  EXPECT_FALSE(table->IsSelInOneRow());
  table->SelectRow(&view, 2, true);
  EXPECT_TRUE(table->IsSelInOneRow());
  EXPECT_EQ(table->CellSelection().Cells().size(), 3u);
  // Three cells are selected, so index 3 is the first one past the end and gives null.
  EXPECT_EQ(table->GetSelCell(3), nullptr);
  // Dragging over a smaller area keeps only the cells it meets.
  table->SelectCellsInRect(&view, CRect(210, 170, 390, 230));
  EXPECT_EQ(table->CellSelection().Cells(), (std::vector<CTableCell*>{Cell(2, 1)}));
  // The result is not the number of selected cells: it is 3 here while nine cells are selected.
  EXPECT_EQ(table->SelectAllCells(&view), 3);
  EXPECT_EQ(table->CellSelection().Cells().size(), 9u);
}

TEST_F(Selection, BoldOverThreeCellsIsOneUndo) {
  Place(2, 3);
  Type(0, 0, "a");
  Type(0, 1, "b");
  Type(1, 2, "c");
  MakeCurrent(0, 0);
  table->SelectCell(&view, Cell(0, 1), false);
  table->SelectCell(&view, Cell(1, 2), false);
  const std::vector<uint8_t> before = view.Bytes();
  table->SetFontWeight(&view, 700);
  // Typing and selecting have left no steps, so the single step is the bold over all three cells.
  EXPECT_EQ(view.Undo().GetUndoCount(), 1);
  EXPECT_EQ(Cell(1, 2)->GetFontWeight(), 700);
  EXPECT_EQ(Cell(1, 0)->GetFontWeight(), 400);
  ExpectUndoRedo(before);
  // The undo leaves the restored cells selected, the first one current.
  EXPECT_EQ(table->CellSelection().Cells().size(), 3u);
  EXPECT_EQ(table->GetCurrentCell(), Cell(0, 0));
}

TEST_F(Selection, AttributesNeedACurrentCell) {
  Place(2, 2);
  Type(0, 0, "a");
  // Selecting a row fills the selection but makes no cell current. The colour call therefore has
  // cells to work on and must still change nothing and record nothing.
  table->SelectRow(&view, 0, true);
  const std::vector<uint8_t> before = view.Bytes();
  table->SetFontColor(&view, 0x0000FF);
  EXPECT_EQ(view.Bytes(), before);
  EXPECT_FALSE(view.Undo().CanUndo());
  // With no current cell the getters answer with fixed defaults, and SetCharAttrib returns 0.
  EXPECT_EQ(table->GetFontSize(), -9);
  EXPECT_EQ(table->GetBackColor(), COLORREF(0xFFFFFF));
  EXPECT_EQ(table->GetUnderline(), -1);
  EXPECT_EQ(table->GetCharScale(), 100);
  EXPECT_EQ(table->GetFontWeight(), 400);
  EXPECT_EQ(table->SetCharAttrib(&view, 4, 700), 0);
}

TEST_F(Selection, AFontNameOnAnEmptyCellBuildsItsFirstRow) {
  Place(1, 2);
  MakeCurrent(0, 1);
  // The cell must start without a text row, or the row found after the font call would prove
  // nothing.
  ASSERT_EQ(Cell(0, 1)->GetRowCount(), 0);
  table->SetFontName(&view, "黑体");
  ASSERT_EQ(Cell(0, 1)->GetRowCount(), 1);
  EXPECT_EQ(Cell(0, 1)->GetFontName(), "黑体");
  EXPECT_EQ(table->GetFontName(), "黑体");
  // The character spacing builds nothing.
  MakeCurrent(0, 0);
  // A1 is used because B1 has its row by now; A1 still has none and must stay that way.
  table->SetCharSpacing(&view, 5);
  EXPECT_EQ(Cell(0, 0)->GetRowCount(), 0);
}

TEST_F(Selection, WhileTheSheetAppliesNoUndoIsRecorded) {
  Place(1, 2);
  Type(0, 0, "a");
  MakeCurrent(0, 0);
  // The flag is global and outlives this test, so it is set back before the first check.
  g_bCellUndoSuspended = true;
  table->SetItalic(&view, 1);
  table->SetMacro(&view, "OPEN(x)");
  g_bCellUndoSuspended = false;
  EXPECT_EQ(Cell(0, 0)->GetItalic(), 1);
  EXPECT_EQ(Cell(0, 0)->GetMacro(), "OPEN(x)");
  EXPECT_FALSE(view.Undo().CanUndo());
  // Otherwise the instruction over the selection undoes.
  const std::vector<uint8_t> before = view.Bytes();
  table->SetMacro(&view, "MENU(a|b)");
  ExpectUndoRedo(before);
}

TEST_F(Selection, FillWithAndWithoutSelectedCells) {
  Place(2, 2);
  // Nothing is selected, so the colour goes to the table itself. The cells keep their default,
  // which is read from a freshly built cell rather than written here as a number.
  table->SetFillColor(&view, 0x00FF00);
  EXPECT_EQ(table->GetFillColor(), COLORREF(0x00FF00));
  EXPECT_EQ(Cell(0, 0)->GetFillColor(), CTableCell(nullptr, CRect(), nullptr).GetFillColor());
  MakeCurrent(1, 1);
  // Cleared so that the 1 at the end can only come from the second fill.
  view.document.SetModified(0);
  table->SetFillColor(&view, 0x0000FF);
  EXPECT_EQ(Cell(1, 1)->GetFillColor(), COLORREF(0x0000FF));
  EXPECT_EQ(Cell(0, 0)->GetFillColor(), CTableCell(nullptr, CRect(), nullptr).GetFillColor());
  // Filling a selected cell leaves the table's own colour alone, and GetFillColor goes on giving
  // that one even though the current cell has another.
  EXPECT_EQ(table->GetFillColor(), COLORREF(0x00FF00));
  EXPECT_EQ(view.document.IsModified(), 1);
}

TEST_F(Selection, DrawSelectionOfOneCellWithoutACurrentCellInvertsIt) {
  Place(2, 2);
  table->SelectCol(&view, 0, true);
  // The column has two cells; dropping A2 leaves A1 as the only selected cell, still with no
  // current cell.
  table->DeselectCell(&view, Cell(1, 0));
  ASSERT_EQ(table->CellSelection().Cells().size(), 1u);
  // The pixels are copied because DrawSelection paints into the same image, and a kept pointer
  // would show the new state on both sides.
  const std::vector<uint32_t> before(view.window.Image().Pixels(),
                                     view.window.Image().Pixels() + view.window.Image().Width() *
                                                                        view.window.Image().Height());
  table->DrawSelection(&view, 0);
  const std::vector<uint32_t> after(view.window.Image().Pixels(),
                                    view.window.Image().Pixels() + view.window.Image().Width() *
                                                                       view.window.Image().Height());
  EXPECT_NE(before, after);
}

TEST_F(Selection, EndEditLeavesTheTableInactiveWithoutCells) {
  Place(2, 2);
  MakeCurrent(1, 0);
  table->SelectCell(&view, Cell(1, 1), false);
  // Two cells are selected and A2 is current, so there is something to clear in each of the checks
  // below.
  table->EndEdit(&view);
  EXPECT_FALSE(table->IsActive());
  EXPECT_TRUE(table->CellSelection().Cells().empty());
  EXPECT_EQ(table->GetCurrentCell(), nullptr);
  EXPECT_EQ(table->CellSelection().GetEditedCurrentCell(), nullptr);
}

TEST_F(Selection, UndoOfCellContentsRestoresTheWholeCell) {
  Place(1, 2);
  Type(0, 0, "a");
  // The same pointer is read after the undo, so the record has to put the contents back into this
  // cell object and must not replace it.
  CTableCell* cell = Cell(0, 0);
  cell->SetNote("note");
  MakeCurrent(0, 0);
  const std::vector<uint8_t> before = view.Bytes();
  table->SetItalic(&view, 1);
  // Changed after the record was made: the undo takes them back too.
  cell->SetNote("other");
  cell->SetEnterToNext(1);
  cell->SetKind(kCellCheckBox);
  cell->SetCheckState(1);
  cell->SetHideZero(1);
  view.Undo().Undo();
  EXPECT_EQ(view.Bytes(), before);
  EXPECT_EQ(cell->GetNote(), "note");
  EXPECT_EQ(cell->GetEnterToNext(), 0);
  EXPECT_EQ(cell->GetKind(), kCellText);
  EXPECT_EQ(cell->GetCheckState(), 0);
  EXPECT_EQ(cell->GetHideZero(), 0);
}

TEST_F(Selection, ACellMoveUndoesAndRedoes) {
  Place(1, 2);
  Type(0, 0, "moved");
  MakeCurrent(0, 0);
  const std::vector<uint8_t> before = view.Bytes();
  // Recorded while A1 still holds the text and B1 is empty. The two calls after it carry out the
  // move, and the bytes are read only when both are done.
  view.Undo().RecordCellMove(UndoMode::NewEdit, Cell(0, 0), Cell(0, 1));
  Cell(0, 1)->SetText(&view, "moved");
  Cell(0, 0)->ClearText(&view);
  const std::vector<uint8_t> after = view.Bytes();
  view.ExpectUndoRedoTwice(before, after);
  // A1 was current at the start; after the rounds of undo and redo the target of the move is the
  // current and active cell.
  EXPECT_EQ(table->GetCurrentCell(), Cell(0, 1));
  EXPECT_TRUE(Cell(0, 1)->IsActive());
}

TEST_F(Selection, ASelectedTableInvalidatesItsBorderReachToo) {
  Place(2, 2);
  // Reads the newest rectangle at the time of the call, so it has to be called right after the
  // Invalidate it is meant for, before a change of selection can add another.
  const auto lastRect = [&] { return view.window.Invalidations().back().rect; };
  view.Select(nullptr, false);
  table->Invalidate(&view, 0);
  const CRect plain = lastRect();
  view.Select(table, false);
  table->Invalidate(&view, 0);
  const CRect selected = lastRect();
  // The margins differ from side to side. With a line width of 1 the reach is 3, and the rectangle
  // grows by 7 on the left, 8 at the top, 8 on the right and 7 at the bottom.
  const int reach = 3 * table->GetLineWidth(0);
  EXPECT_EQ(selected, CRect(plain.left - reach - 4, plain.top - reach - 5, plain.right + reach + 5,
                            plain.bottom + reach + 4));
  view.Select(nullptr, false);
  // Passing 1 gives the wide rectangle even though the table is no longer selected.
  table->Invalidate(&view, 1);
  EXPECT_EQ(lastRect(), selected);
}

TEST_F(Selection, AnEditedCellTakesTheSettingInItsText) {
  Place(1, 2);
  Type(0, 0, "ab");
  MakeCurrent(0, 0);
  table->SelectCell(&view, Cell(0, 1), false);
  CTableCell* cell = Cell(0, 0);
  // B1 is selected as well, but A1 is being edited with its text marked, and that decides where
  // the weight goes.
  cell->Activate(&view);
  cell->SelectAll(&view);
  table->SetFontWeight(&view, 700);
  EXPECT_EQ(cell->GetFontWeight(), 700);
  // Only the edited cell changes, and no cell copies are taken: its text is
  // what the text engine records.
  EXPECT_EQ(Cell(0, 1)->GetFontWeight(), 400);
  // A null from the cast means that the newest undo action is not a copy of cell contents.
  EXPECT_EQ(dynamic_cast<const CUndoCellContentsAction*>(view.Undo().PeekUndo()), nullptr);
}

}  // namespace

