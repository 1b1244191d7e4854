/*
 * Exercises the table's mouse handling: dragging row and column lines, selecting blocks of cells,
 * cursors, handles, the tracker, resizing and dragging text. Tests send page points to the table's
 * handlers, or go through the select tool, and then compare cell rectangles, the selection and
 * window pixels. A recording builder stands in for the table's undo engine and notes what each
 * finished drag asks to record. Most checks rest on the starting layout, where lines between cells
 * lie at page x 300 and 500 and page y 180 and 260.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/CellText.h"
#include "graphics/SelectTool.h"
#include "platform/DC.h"
#include "model/UndoAction.h"
#include "model/UndoActionBuilder.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"
#include "table/TableRC.h"
#include "tests/model/UndoTestView.h"
#include "tests/table/MouseTableFixture.h"
#include "tests/support/ScopedUpperServices.h"

namespace {

using ::testing::UnorderedElementsAre;

constexpr UINT kLeft = 0x0001;
// Shift bit of the mouse flags, combined with the left-button bit while a drag is under way.
constexpr UINT kShift = 0x0004;

// Compares the colour bits alone, masking off the top byte. Feedback that was not fully removed
// shows up as a pixel that is not white.
bool IsWhite(const CDib& dib) {
  for (int y = 0; y < dib.Height(); ++y)
    for (int x = 0; x < dib.Width(); ++x)
      if ((dib.GetPixel(x, y) & 0xFFFFFF) != 0xFFFFFF) return false;
  return true;
}

// Remembers what the table's drags ask to record; records nothing itself.
class CRecordingTableBuilder : public CUndoActionBuilder {
 public:
  // The numbers depend on the kind: a table layout puts its cell count in delta, and a cell move
  // uses index as a flag. The defaulted comparison lets a test match a whole list of calls at
  // once.
  struct SCall {
    std::string kind;
    int index;
    int delta;
    friend bool operator==(const SCall&, const SCall&) = default;
  };
  std::unique_ptr<CUndoAction> BuildRowHeight(CUndoManager&, int row, int delta) override {
    calls.push_back({"row height", row, delta});
    return nullptr;
  }
  std::unique_ptr<CUndoAction> BuildColWidth(CUndoManager&, int col, int delta) override {
    calls.push_back({"column width", col, delta});
    return nullptr;
  }
  std::unique_ptr<CUndoAction> BuildTableLayout(CUndoManager&, int changed, const std::vector<CBasicObj*>& cells,
                                                std::vector<CRect> before, std::vector<CRect> after) override {
    // The rectangles are kept apart from the call, since SCall has room for numbers only.
    calls.push_back({"table layout", changed, int(cells.size())});
    layoutBefore = std::move(before);
    layoutAfter = std::move(after);
    return nullptr;
  }
  std::vector<CRect> layoutBefore;
  std::vector<CRect> layoutAfter;
  std::unique_ptr<CUndoAction> BuildCellMove(CUndoManager&, CBasicObj* source, CBasicObj* target) override {
    // Index is 1 when source and target are different cells and 0 when they are the same.
    calls.push_back({"cell move", source == target ? 0 : 1, 0});
    return nullptr;
  }
  std::vector<SCall> calls;
};

// Changes just the table undo pointer in a copy of the current services.
SUpperServices WithTableBuilder(CUndoActionBuilder* builder) {
  SUpperServices services = UpperServices();
  services.engines.tableUndo = builder;
  return services;
}

// A 3 x 3 table of 200 x 80 cells at (100, 100) on the page, selected.
class TableMouseTest : public ::testing::Test {
 protected:
  // The table is placed in the constructor's body, after the recording builder has been put in
  // force.
  TableMouseTest() : scoped(WithTableBuilder(&builder)) { table = PlaceMouseTable(view); }
  CTableCell* Cell(int row, int col) { return table->GetCell(row, col); }
  // Page points.
  void Press(CPoint p, UINT flags = 0) { table->OnLButtonDown(&view, flags | kLeft, p); }
  // The left button counts as held unless the caller passes 0, which makes the move a plain hover.
  void Move(CPoint p, UINT flags = kLeft) { table->OnMouseMove(&view, flags, p); }
  void Release(CPoint p, UINT flags = 0) { table->OnLButtonUp(&view, flags, p); }
  // Press and release fall on the same point with no move between, so no line or cell is dragged.
  void Click(CPoint p, UINT flags = 0) {
    Press(p, flags);
    Release(p, flags);
  }
  // The client pixels of a page point or rectangle, worked out apart from
  // the table's own conversions.
  CPoint ClientOfPage(CPoint p) { return view.LayoutToClientPoint(view.PageToLayoutPoint(view.PointToPixels(p))); }
  // The client rectangle of a table-relative rectangle, on the screen.
  CRect ScreenOf(CRect tableRect) {
    // The rectangle is passed by value, so shifting it to page coordinates does not touch the
    // caller's. From there it goes through pixels, layout and client to screen coordinates, as
    // clip rectangles are in screen coordinates.
    tableRect.OffsetRect(table->GetLeft(), table->GetTop());
    return view.ClientToScreenRect(view.LayoutToClientRect(view.PageToLayoutRect(view.RectToPixels(tableRect))));
  }

  // The services borrow the builder, so the builder must be declared first in order to be
  // destroyed last.
  CUndoTestView view;
  CRecordingTableBuilder builder;
  CScopedUpperServices scoped;
  CTableFrame* table = nullptr;
};

// At 100 % and 96 dpi 3 pixels are 8 units.
TEST_F(TableMouseTest, APressBesideARowLineDragsItAndThePointerKeepsTheRowAbove) {
  // Page y 254 lies in row 1 and 266 in row 2; either press must take hold of the line at 260 and
  // resize row 1.
  for (int offset : {-6, 6}) {
    SCOPED_TRACE(offset);
    Click(CPoint(350, 220));  // B2, the one selected cell
    ASSERT_EQ(table->CellSelection().Cells().size(), 1u);
    const int line = 100 + 160;  // between rows 1 and 2
    Press(CPoint(350, line + offset));
    ASSERT_NE(table->Mouse().GetLineDragMode(), CTableMouse::kNoLineDrag);
    CRect clip;
    ASSERT_TRUE(view.GetClipCursor(&clip));
    // The pointer may go no higher than the least height below row 1's top at 80, and no lower
    // than the table's bottom at 240.
    EXPECT_EQ(clip, ScreenOf(CRect(0, 80 + CTableMouse::kMinDragHeight, 600, 240)));
    EXPECT_FALSE(IsWhite(view.window.Image())) << "the dotted line shows";
    // Page y 120 is table y 20, above the top of row 1, so the drag itself has to stop at the
    // least height whatever the pointer does.
    Move(CPoint(350, 120));
    Release(CPoint(350, 120));
    EXPECT_FALSE(view.GetClipCursor(nullptr));
    EXPECT_EQ(table->Mouse().GetLineDragMode(), CTableMouse::kNoLineDrag);
    EXPECT_EQ(table->GetRowHeight(1), CTableMouse::kMinDragHeight);
    EXPECT_EQ(table->GetRowHeight(2), 80);
    EXPECT_EQ(table->GetRect(), CRect(100, 100, 700, 272));
    // The bottom at 272 shows a least height of 12, so the line went from 160 to 92, a change of
    // -68. The record carries the opposite sign, 68.
    const int delta = (80 + CTableMouse::kMinDragHeight) - 160;
    ASSERT_EQ(builder.calls.size(), 1u);
    EXPECT_EQ(builder.calls[0], (CRecordingTableBuilder::SCall{"row height", 1, -delta}));
    // Put it back for the next round.
    table->SetRect(100, 100, 700, 340);
    // Undoes the shrink by hand: row 2 goes down by 68 and row 1's bottoms follow. The rebuild has
    // to come last, because rows and columns are made from the cells' rectangles.
    for (CTableCell* cell : {Cell(2, 0), Cell(2, 1), Cell(2, 2)}) cell->OffsetRect(0, 68);
    for (CTableCell* cell : {Cell(1, 0), Cell(1, 1), Cell(1, 2)}) cell->MoveBottom(68);
    table->RebuildRowsCols();
    builder.calls.clear();
  }
}

TEST_F(TableMouseTest, TheTablesOuterEdgesStartNoDrag) {
  Click(CPoint(350, 220));
  // Each point is 2 units inside one outer edge, as near as the presses that do start a drag on an
  // inner line. One cell is selected first, so a missing selection cannot be what prevents the
  // drag.
  for (CPoint p : {CPoint(102, 200), CPoint(698, 200), CPoint(350, 102), CPoint(350, 338)}) {
    Press(p);
    EXPECT_EQ(table->Mouse().GetLineDragMode(), CTableMouse::kNoLineDrag) << p.x << "," << p.y;
    EXPECT_FALSE(view.GetClipCursor(nullptr));
    Release(p);
  }
  EXPECT_TRUE(builder.calls.empty());
}

TEST_F(TableMouseTest, AColumnLineDragWidensTheColumnWithOneRecord) {
  Click(CPoint(150, 140));
  // The press is 3 to the right of the line at 300, and that distance is kept: releasing at 353
  // puts the line at 350, which makes the column 250 wide.
  Press(CPoint(303, 200));  // right line of A2
  Move(CPoint(330, 200));
  Move(CPoint(353, 200));
  Release(CPoint(353, 200));
  EXPECT_EQ(table->GetColWidth(0), 250);
  EXPECT_EQ(table->GetColWidth(1), 200);
  EXPECT_EQ(table->GetRect().Width(), 650);
  // Two moves still give one request, made with the sign reversed: widening by 50 is recorded as
  // -50.
  EXPECT_EQ(builder.calls, (std::vector<CRecordingTableBuilder::SCall>{{"column width", 0, -50}}));
  EXPECT_TRUE(IsWhite(view.window.Image())) << "the feedback line is gone";
}

TEST_F(TableMouseTest, AShiftDragOfTheEditedCellsLineMovesItsSegmentOrElseTheWholeLine) {
  Click(CPoint(350, 220));  // B2, now edited
  ASSERT_TRUE(Cell(1, 1)->IsActive());
  // Shift is set as a key state as well as in the flags, so code that asks either way sees it
  // held.
  view.window.SetKeyDown(VK_SHIFT, true);
  Press(CPoint(498, 220), kShift);
  EXPECT_EQ(table->Mouse().GetLineDragMode(), CTableMouse::kSegmentRight);
  Move(CPoint(548, 220), kLeft | kShift);
  Release(CPoint(548, 220), kShift);
  // B2's right side alone moves, from 400 to 450. The cells above and below keep theirs, and the
  // table stays 600 wide because C2 gives up the 50.
  EXPECT_EQ(Cell(1, 1)->GetRect(), CRect(200, 80, 450, 160));
  EXPECT_EQ(Cell(0, 1)->GetRect(), CRect(200, 0, 400, 80));
  EXPECT_EQ(Cell(2, 1)->GetRect(), CRect(200, 160, 400, 240));
  EXPECT_EQ(table->GetRect().Width(), 600);
  // A segment belongs to no whole column, so the rectangles of all nine cells are recorded before
  // and after.
  ASSERT_EQ(builder.calls, (std::vector<CRecordingTableBuilder::SCall>{{"table layout", 1, 9}}));
  EXPECT_EQ(builder.layoutBefore.size(), 9u);
  EXPECT_NE(builder.layoutBefore, builder.layoutAfter);
  builder.calls.clear();

  // Now C2 cannot give up 190 more: the whole line at B2's right moves.
  CTableCell* c2 = table->CellFromPoint(&view, 500, 120);
  // C2 is looked up by a table-relative point; after the first drag it spans 450 to 600.
  ASSERT_NE(c2, nullptr);
  Click(CPoint(350, 220));
  Press(CPoint(548, 220), kShift);
  // Page x 700 is the table's right edge, 600 in table units. Moving the segment there would leave
  // C2 no width, so the line moves as a whole and C2 shifts along, still 150 wide.
  Release(CPoint(700, 220), kShift);
  view.window.SetKeyDown(VK_SHIFT, false);
  EXPECT_EQ(Cell(1, 1)->GetRect().right, 450 + 150);
  EXPECT_EQ(c2->GetRect().Width(), 150) << "the cells right of the line move with it";
  ASSERT_EQ(builder.calls.size(), 1u);
  EXPECT_EQ(builder.calls[0].kind, "column width");
  EXPECT_EQ(builder.calls[0].delta, -150);
}

TEST_F(TableMouseTest, ADragNeverLeavesACellNarrowerThanItsMinimum) {
  Click(CPoint(150, 140));
  Press(CPoint(297, 140));  // A1's right line
  // The release at the table's left edge asks for a width of 0, and the column stops at the cell
  // minimum.
  Release(CPoint(100, 140));
  EXPECT_EQ(table->GetColWidth(0), CTableCell::kMinSize);
  Click(CPoint(200, 220));  // B2, now at 13..213
  Press(CPoint(316, 220));  // C2's left line keeps column B at the column minimum
  Release(CPoint(100, 220));
  // For a column, GetMinHeight gives the least width, in spite of its name.
  EXPECT_EQ(table->GetColWidth(1), table->GetCol(1)->GetMinHeight());
}

TEST_F(TableMouseTest, DraggingAcrossCellsSelectsTheBlockOnEitherSide) {
  Click(CPoint(150, 140));  // A1
  // Click has already sent a release, but Move passes the left-button flag by default, so these
  // steps extend the selection from the clicked cell.
  Move(CPoint(320, 200));   // into B2
  Move(CPoint(550, 230));   // into C2
  // The block spans the rows and columns between the anchor and the cell under the pointer, here
  // two rows by three columns. The order of the selected cells is left open.
  EXPECT_THAT(table->CellSelection().Cells(),
              UnorderedElementsAre(Cell(0, 0), Cell(0, 1), Cell(0, 2), Cell(1, 0), Cell(1, 1), Cell(1, 2)));
  EXPECT_EQ(table->GetCurrentCell(), Cell(0, 0));
  Release(CPoint(550, 230));

  Click(CPoint(650, 300));  // C3
  Move(CPoint(350, 200));   // up and left into B2
  // The block also grows up and to the left, and the anchor C3 remains the current cell.
  EXPECT_THAT(table->CellSelection().Cells(), UnorderedElementsAre(Cell(2, 2), Cell(1, 1), Cell(1, 2), Cell(2, 1)));
  EXPECT_EQ(table->GetCurrentCell(), Cell(2, 2));
  Move(CPoint(650, 300));  // back: only the anchor stays
  EXPECT_EQ(table->CellSelection().Cells(), (std::vector<CTableCell*>{Cell(2, 2)}));
}

TEST_F(TableMouseTest, AShiftClickAddsACellAndTakesOneOfSeveralOut) {
  Click(CPoint(150, 140));
  Click(CPoint(350, 140), kShift);
  Click(CPoint(550, 140), kShift);
  EXPECT_EQ(table->CellSelection().Cells().size(), 3u);
  // A second shift click on a selected cell takes it out again. The others keep their order, and
  // A1 stays current throughout.
  Click(CPoint(350, 140), kShift);
  EXPECT_EQ(table->CellSelection().Cells(), (std::vector<CTableCell*>{Cell(0, 0), Cell(0, 2)}));
  EXPECT_EQ(table->GetCurrentCell(), Cell(0, 0));
}

TEST_F(TableMouseTest, TheCursorAnnouncesLinesOnlyWithOneSelectedCell) {
  Click(CPoint(350, 220));
  // Page y 262 is 2 below the line at 260, and flags of 0 make this a hover.
  Move(CPoint(350, 262), 0);
  EXPECT_EQ(view.window.GetCursor(), CCursorId::Named("VEXEL_IDC_DRAG_ROW_LINE"));
  // The edited cell takes moves inside itself: the lines of others are shown.
  Move(CPoint(502, 300), 0);
  EXPECT_EQ(view.window.GetCursor(), CCursorId::Named("VEXEL_IDC_DRAG_COL_LINE"));
  Move(CPoint(550, 300), 0);
  EXPECT_EQ(view.window.GetCursor(), CCursorId::Named("VEXEL_IDC_CURSOR_TBL_CROSS"));
  // The same point is tried again after the cell becomes a check box: the cursor depends on the
  // cell's kind, not only on the place.
  Cell(2, 2)->SetKind(kCellCheckBox);
  Move(CPoint(550, 300), 0);
  EXPECT_EQ(view.window.GetCursor(), CCursorId::System(IDC_ARROW));
  // With a second cell selected, the spot that showed the row cursor above now shows the cross.
  Click(CPoint(550, 140), kShift);
  Move(CPoint(350, 262), 0);
  EXPECT_EQ(view.window.GetCursor(), CCursorId::Named("VEXEL_IDC_CURSOR_TBL_CROSS"));
}

TEST_F(TableMouseTest, ASelectedTableOffersTheBottomAndRightHandlesAndItsBorder) {
  bool shown = false;
  // Three pixels in document units: handles stand that far outside the table's edges, at the
  // middle of a side or at a corner.
  const int m = view.ScaleToDoc(3);
  EXPECT_EQ(table->GetHandlePoint(&view, CBasicObj::kHandleBottom, shown), CPoint(400, 340 + m));
  EXPECT_EQ(table->GetHandlePoint(&view, CBasicObj::kHandleRight, shown), CPoint(700 + m, 220));
  EXPECT_EQ(table->GetHandlePoint(&view, CBasicObj::kHandleTopLeft, shown), CPoint(100 - m, 100 - m));
  EXPECT_TRUE(shown);
  // The point returned for this handle is of no interest; the call shows that the flag is reset to
  // false.
  table->GetHandlePoint(&view, CBasicObj::kMoveHandle, shown);
  EXPECT_FALSE(shown);
  EXPECT_EQ(table->HitTest(&view, CPoint(400, 340 + m), 1), CBasicObj::kHandleBottom);
  EXPECT_EQ(table->HitTest(&view, CPoint(700 + m, 220), 1), CBasicObj::kHandleRight);
  // The bottom right corner has no resize handle of its own, so a hit there counts as the border.
  EXPECT_EQ(table->HitTest(&view, CPoint(700 + m, 340 + m), 1), CBasicObj::kBorderHandle);
  EXPECT_EQ(table->HitTest(&view, CPoint(96, 200), 1), CBasicObj::kBorderHandle);
  EXPECT_EQ(table->HitTest(&view, CPoint(300, 200), 1), CBasicObj::kNoHandle);
  view.Select(nullptr, false);
  // Without a selection the bottom handle is not offered, and the same point falls back to the
  // border.
  EXPECT_EQ(table->HitTest(&view, CPoint(400, 340 + m), 1), CBasicObj::kBorderHandle);
}

TEST_F(TableMouseTest, DrawingTheTrackerTwiceLeavesTheImageAsItWas) {
  for (int small : {0, 1}) {
    // The second drawing cancels the first, so calls must come in pairs at the same size. With a
    // state of 0 nothing is drawn at all.
    table->DrawTracker(&view, nullptr, 1, small);
    EXPECT_FALSE(IsWhite(view.window.Image()));
    table->DrawTracker(&view, nullptr, 1, small);
    EXPECT_TRUE(IsWhite(view.window.Image()));
  }
  table->DrawTracker(&view, nullptr, 0, 0);
  EXPECT_TRUE(IsWhite(view.window.Image()));
}

// The window's own context shows the feedback where the table stands on the
// page, not shifted by the table's top-left.
TEST_F(TableMouseTest, FeedbackOnTheWindowStandsAtTheTablesPlace) {
  // Lists each image row that has a pixel other than white, once, so a level line one pixel thick
  // gives exactly one entry.
  const auto darkRows = [this] {
    std::vector<int> rows;
    const CDib& image = view.window.Image();
    for (int y = 0; y < image.Height(); ++y)
      for (int x = 0; x < image.Width(); ++x)
        if ((image.GetPixel(x, y) & 0xFFFFFF) != 0xFFFFFF) {
          rows.push_back(y);
          break;
        }
    return rows;
  };
  Click(CPoint(350, 220));
  Press(CPoint(350, 266));  // the line between rows 1 and 2 stands at page y 260
  ASSERT_NE(table->Mouse().GetLineDragMode(), CTableMouse::kNoLineDrag);
  // The press was at 266, yet the line is drawn at 260: feedback marks the table line, not the
  // pointer.
  EXPECT_EQ(darkRows(), std::vector<int>{ClientOfPage(CPoint(0, 260)).y}) << "the dotted line";
  Release(CPoint(350, 266));
  ASSERT_TRUE(IsWhite(view.window.Image()));

  table->DrawTracker(&view, nullptr, 1, 0);
  const CPoint topLeft = ClientOfPage(table->GetRect().TopLeft());
  const CPoint bottomRight = ClientOfPage(table->GetRect().BottomRight());
  const int midY = (topLeft.y + bottomRight.y) / 2 + 20;  // clear of the left handle
  const CDib& image = view.window.Image();
  int darkBeside = 0;
  // The frame lies just outside the table, so dark pixels are counted in the 6 columns left of it.
  // The next check makes sure the inside stays white.
  for (int x = topLeft.x - 6; x < topLeft.x; ++x) darkBeside += (image.GetPixel(x, midY) & 0xFFFFFF) != 0xFFFFFF ? 1 : 0;
  EXPECT_GE(darkBeside, 2) << "the tracker's frame";
  EXPECT_EQ(image.GetPixel(topLeft.x + 10, midY) & 0xFFFFFF, 0xFFFFFFu);
  bool shown = false;
  const CPoint bottom = ClientOfPage(table->GetHandlePoint(&view, CBasicObj::kHandleBottom, shown));
  EXPECT_NE(image.GetPixel(bottom.x, bottom.y) & 0xFFFFFF, 0xFFFFFFu) << "the bottom handle";
  // Draws once more to take the tracker off the window.
  table->DrawTracker(&view, nullptr, 1, 0);
}

// Painting hands the tracker a context standing at the page's origin: the
// frame and handles go around the table's place on the page, not the window's.
TEST_F(TableMouseTest, TheTrackerOnAPaintingContextStandsAroundTheTable) {
  const CRect px = view.RectToPixels(table->GetRect());
  // The 40 extra pixels leave room for the frame and handles beyond the table's right and bottom
  // edges.
  CImageDC dc(px.right + 40, px.bottom + 40);
  table->DrawTracker(&view, &dc, 1, 0);
  const int midY = (px.top + px.bottom) / 2 + 20;  // clear of the left handle
  int darkBeside = 0;
  for (int x = px.left - 6; x < px.left; ++x) darkBeside += dc.GetPixel(x, midY) != RGB(255, 255, 255) ? 1 : 0;
  EXPECT_GE(darkBeside, 2);
  EXPECT_EQ(dc.GetPixel(px.left + 10, midY), RGB(255, 255, 255));
  // Ten pixels out is already beyond the frame, which bounds its thickness from outside.
  EXPECT_EQ(dc.GetPixel(px.left - 10, midY), RGB(255, 255, 255));
  bool shown = false;
  const CPoint bottom = view.PointToPixels(table->GetHandlePoint(&view, CBasicObj::kHandleBottom, shown));
  EXPECT_NE(dc.GetPixel(bottom.x, bottom.y), RGB(255, 255, 255));
}

TEST_F(TableMouseTest, AResizeByAHandleMovesTheEdgeCellsAndStopsAtTheirMinimum) {
  const CRect before = table->GetRect();
  table->SetRect(100, 100, 760, 300);
  // The new rectangle is set first and the old one passed in. The last column takes the whole 60
  // of extra width, and the last row gives up the whole 40 of height.
  table->OnSizeChanged(&view, before);
  EXPECT_EQ(table->GetRect(), CRect(100, 100, 760, 300));
  EXPECT_EQ(Cell(0, 2)->GetRect(), CRect(400, 0, 660, 80));
  EXPECT_EQ(Cell(2, 2)->GetRect(), CRect(400, 160, 660, 200));

  const CRect wide = table->GetRect();
  table->SetRect(100, 100, 200, 120);
  table->OnSizeChanged(&view, wide);
  // The request is far too small, so the edge cells stop at 12 and the table is corrected to fit:
  // 400 + 12 wide and 160 + 12 high.
  EXPECT_EQ(Cell(0, 2)->GetRect().Width(), 12);
  EXPECT_EQ(Cell(2, 2)->GetRect().Height(), 12);
  EXPECT_EQ(table->GetRect(), CRect(100, 100, 512, 272));
}

TEST_F(TableMouseTest, ATableResizedNarrowerThanItsRightCellsTextStopsAtThatWidth) {
  std::string text = "WWWWWWWWWWWWWWWW";
  TextToCells(text);
  Cell(1, 2)->StartText(&view, text);
  const CRect margins = Cell(1, 2)->GetInnerMargins();
  const int needed = Cell(1, 2)->GetMaxRowWidth() + margins.left + margins.right;
  // These bounds make sure the text is the limit under test: wider than the plain minimum of 12,
  // yet narrower than the column is now.
  ASSERT_GT(needed, 12);
  ASSERT_LT(needed, 200);
  const CRect before = table->GetRect();
  table->SetRect(100, 100, 420, 340);
  table->OnSizeChanged(&view, before);
  EXPECT_EQ(Cell(1, 2)->GetRect().Width(), needed);
  // The cell with text sets the limit for the whole column, empty cells included.
  EXPECT_EQ(Cell(0, 2)->GetRect().Width(), needed);
  EXPECT_EQ(table->GetRect().Width(), 400 + needed);
}

TEST_F(TableMouseTest, TheSelectToolHandsTheTableItsPressesAndDrags) {
  auto* tool = dynamic_cast<CSelectTool*>(CDrawTool::FindTool(CDrawTool::kSelectTool));
  ASSERT_NE(tool, nullptr);
  view.Select(nullptr, false);
  // FindTool hands out a tool this test does not own, so its state is reset before use and again
  // at the end.
  tool->ResetState();
  view.window.SetKeyDown(VK_LBUTTON, true);
  tool->OnLButtonDown(&view, kLeft, CPoint(150, 140));
  EXPECT_EQ(view.GetFirstSelected(), table);
  EXPECT_EQ(table->GetCurrentCell(), Cell(0, 0));
  // The tool has started no selection mode of its own, which leaves the rest of the drag to the
  // table.
  EXPECT_EQ(CDrawTool::s_nSelectMode, CDrawTool::kSelectNone);
  tool->OnMouseMove(&view, kLeft, CPoint(350, 220));
  view.window.SetKeyDown(VK_LBUTTON, false);
  tool->OnLButtonUp(&view, 0, CPoint(350, 220));
  EXPECT_THAT(table->CellSelection().Cells(), UnorderedElementsAre(Cell(0, 0), Cell(0, 1), Cell(1, 0), Cell(1, 1)));
  EXPECT_EQ(table->GetRect(), CRect(100, 100, 700, 340)) << "the table itself does not move";
  // Selecting cells changes no content, so there is nothing to undo.
  EXPECT_EQ(view.Undo().GetUndoCount(), 0);
  tool->ResetState();
}

TEST_F(TableMouseTest, ARightPressOnTheSelectedTablesBorderSetsTheFrameFlag) {
  auto* tool = dynamic_cast<CSelectTool*>(CDrawTool::FindTool(CDrawTool::kSelectTool));
  ASSERT_NE(tool, nullptr);
  // Page x 96 is 4 left of the table and hits its border. The later press inside clears the static
  // flag again.
  tool->OnRButtonDown(&view, 0, CPoint(96, 200));
  EXPECT_EQ(CSelectTool::s_bFrameRightClick, 1);
  tool->OnRButtonDown(&view, 0, CPoint(300, 200));
  EXPECT_EQ(CSelectTool::s_bFrameRightClick, 0);
  EXPECT_EQ(view.GetFirstSelected(), table);
}

TEST_F(TableMouseTest, DraggedTextMovesIsCopiedWithCtrlAndAFormulaCellRefusesIt) {
  constexpr UINT kCtrl = 0x0008;
  std::string text = "abc";
  TextToCells(text);
  Cell(0, 0)->StartText(&view, text);
  // Pressing on text that is already selected makes a drag pending rather than starting a new
  // selection. A failed ASSERT_TRUE leaves only this lambda, not the test around it.
  auto dragAll = [&](CPoint from, CPoint to, UINT flags) {
    Click(from);
    table->GetCurrentCell()->SelectAll(&view);
    Press(from);
    ASSERT_TRUE(table->GetCurrentCell()->IsDragPending());
    Move(to, kLeft | flags);
    Release(to, flags);
  };
  // A move empties the source, and the target becomes both the current cell and the whole
  // selection. The one request names two different cells.
  dragAll(CPoint(200, 140), CPoint(400, 140), 0);
  EXPECT_EQ(Cell(0, 0)->GetText(), "");
  EXPECT_EQ(Cell(0, 1)->GetText(), "abc");
  EXPECT_EQ(table->GetCurrentCell(), Cell(0, 1));
  EXPECT_EQ(table->CellSelection().Cells(), (std::vector<CTableCell*>{Cell(0, 1)}));
  EXPECT_EQ(builder.calls, (std::vector<CRecordingTableBuilder::SCall>{{"cell move", 1, 0}}));

  dragAll(CPoint(400, 140), CPoint(600, 140), kCtrl);
  EXPECT_EQ(Cell(0, 1)->GetText(), "abc");
  EXPECT_EQ(Cell(0, 2)->GetText(), "abc");
  EXPECT_EQ(builder.calls.size(), 1u) << "a copy records the target alone";

  // A cell with a formula takes no dropped text: the source keeps its own, the target stays empty
  // and no further request is made.
  Cell(1, 0)->SetFormula("=1");
  dragAll(CPoint(600, 140), CPoint(200, 220), 0);
  EXPECT_EQ(Cell(0, 2)->GetText(), "abc");
  EXPECT_EQ(Cell(1, 0)->GetText(), "");
  EXPECT_EQ(builder.calls.size(), 1u);
}

}  // namespace
