/*
 * Drives mouse input through a table into one of its cells and checks what happens to the objects
 * embedded there. The fixture builds the table, gives it to the view's page and keeps plain
 * pointers to the table, the cell and its two children. Presses, moves and releases go to the
 * table in page coordinates, and the table passes them on to the cell under the pointer. The cell
 * has to be open for editing before a child can be dragged, so the tests first click on an empty
 * spot or activate it directly.
 */
#include <gtest/gtest.h>

#include <memory>

#include "graphics/Line.h"
#include "model/InnerSelectTool.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"
#include "tests/model/UndoTestView.h"

namespace {

constexpr UINT kLeft = 0x0001;

// B2 of a 3 x 3 table of 200 x 80 cells at (100, 100) holds a diagonal line
// and a plain object; cell (x, y) is page (300 + x, 180 + y).
class TableCellMouseTest : public ::testing::Test {
 protected:
  TableCellMouseTest() {
    auto owned = std::make_unique<CTableFrame>(&view.document, CRect(100, 100, 700, 340), 3, 3);
    table = owned.get();
    // The rows and columns are built before a cell is asked for by its position.
    table->RebuildRowsCols();
    cell = table->GetCell(1, 1);
    auto diagonal = std::make_unique<CLine>(nullptr, CRect(10, 10, 60, 60));
    line = diagonal.get();
    cell->AddChild(std::move(diagonal));
    auto box = std::make_unique<CBasicObj>(CRect(120, 20, 180, 60));
    other = box.get();
    cell->AddChild(std::move(box));
    view.Form()->GetPage(0)->AddObject(&view, std::move(owned), true);
    // The mouse calls below go to a table that is already selected, so the first press can open a
    // cell.
    view.Select(table, false);
    view.window.SetCursorPos(view.window.ClientToScreen(CPoint(10, 10)));
  }
  static CPoint Page(int x, int y) { return CPoint(300 + x, 180 + y); }
  // The release carries no button flag, as in a real mouse message, where the button is already
  // up.
  void Drag(CPoint from, CPoint to) {
    table->OnLButtonDown(&view, kLeft, from);
    table->OnMouseMove(&view, kLeft, to);
    table->OnLButtonUp(&view, 0, to);
  }

  CUndoTestView view;
  CTableFrame* table = nullptr;
  CTableCell* cell = nullptr;
  CLine* line = nullptr;
  CBasicObj* other = nullptr;
};

TEST_F(TableCellMouseTest, ABandFromEmptySpaceSelectsTheLinesItHoldsWithThePointerInTheCell) {
  // (100, 70) is below both children, which end at y = 60, so the press opens the cell and starts
  // a band instead of taking hold of an object.
  table->OnLButtonDown(&view, kLeft, Page(100, 70));
  ASSERT_TRUE(cell->IsActive());
  ASSERT_NE(cell->GetInnerTool(), nullptr);
  CRect clip;
  ASSERT_TRUE(view.GetClipCursor(&clip));
  // The pointer is held inside the cell while the band is drawn. The area leaves out one pixel at
  // the left and at the top, where the cell's border lies.
  CRect inCell = cell->RectToClient(&view, CRect(0, 0, 200, 80));
  ++inCell.left;
  ++inCell.top;
  EXPECT_EQ(clip, view.ClientToScreenRect(inCell));
  // The band now runs from (5, 5) to (100, 70). It holds the whole line from (10, 10) to (60, 60),
  // while the plain object starts at x = 120 and stays outside.
  table->OnMouseMove(&view, kLeft, Page(5, 5));
  table->OnLButtonUp(&view, 0, Page(5, 5));
  EXPECT_FALSE(view.GetClipCursor(nullptr));
  EXPECT_EQ(cell->ChildSelection(), (std::vector<CBasicObj*>{line}));

  cell->EndEdit(&view);
  EXPECT_EQ(cell->GetInnerTool(), nullptr) << "the tool goes when editing ends";
}

TEST_F(TableCellMouseTest, ALineInACellNeitherMovesNorShowsMoveFeedback) {
  cell->SetActive(&view, 1);
  cell->SelectChild(&view, line, 0);
  auto pixels = [this] {
    // The window's image goes on changing, so the pixels are copied out for the comparison.
    const CDib& dib = view.window.Image();
    return std::vector<uint32_t>(dib.Pixels(), dib.Pixels() + size_t(dib.Width()) * size_t(dib.Height()));
  };
  const std::vector<uint32_t> before = pixels();
  line->DrawMoveFeedback(30, 30, &view);
  EXPECT_EQ(pixels(), before);
  line->MoveBy(&view, 30, 30);
  EXPECT_EQ(line->GetRect(), CRect(10, 10, 60, 60));
}

TEST_F(TableCellMouseTest, MovesAndResizesInsideTheCellUndoToTheSameBytes) {
  // A click on the empty spot opens the cell; the drags that follow work on its children.
  table->OnLButtonDown(&view, kLeft, Page(100, 70));
  table->OnLButtonUp(&view, 0, Page(100, 70));
  ASSERT_TRUE(cell->IsActive());

  // The plain object moves by its inside.
  cell->SelectChild(&view, other, 0);
  const auto beforeMove = view.Bytes();
  // The drag goes 20 to the left and 10 down, which takes the object from (120, 20, 180, 60) to
  // (100, 30, 160, 70).
  Drag(Page(150, 40), Page(130, 50));
  EXPECT_EQ(other->GetRect(), CRect(100, 30, 160, 70));
  EXPECT_EQ(view.Undo().GetUndoCount(), 1);
  view.ExpectUndoRedoTwice(beforeMove, view.Bytes());

  // The line's end handle sits inside the cell and stays under the pointer.
  cell->SelectChild(&view, line, 0);
  bool shown = false;
  // The place of the handle is asked for and not assumed to be the line's end at (60, 60), since
  // it is set inwards from it.
  const CPoint handle = line->GetHandlePoint(&view, CBasicObj::kHandleBottomRight, shown);
  const auto beforeResize = view.Bytes();
  Drag(Page(handle.x, handle.y), Page(90, 70));
  // The handle itself ends up under the pointer, so its distance from the line's end is kept
  // during the resize. The other end does not move.
  EXPECT_EQ(line->GetHandlePoint(&view, CBasicObj::kHandleBottomRight, shown), CPoint(90, 70));
  EXPECT_EQ(line->GetRect().TopLeft(), CPoint(10, 10));
  // The move and the resize count as one step each; the undo and redo check in between leaves the
  // move done.
  EXPECT_EQ(view.Undo().GetUndoCount(), 2);
  view.ExpectUndoRedoTwice(beforeResize, view.Bytes());
}

}  // namespace
