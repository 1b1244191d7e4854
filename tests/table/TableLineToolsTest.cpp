/*
 * Drives the table's line-drawing and line-erasing mouse tools with simulated strokes and checks
 * the cells, undo requests, cursor and window pixels that result. The fixture swaps in an undo
 * builder that records its arguments, then places, selects and activates a table whose mouse
 * handlers the tests call directly. Stroke sends a press, two moves and a release in table points;
 * a test that calls a handler itself passes page points. Expected cell rectangles are relative to
 * the table.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/LineStyles.h"
#include "graphics/Line.h"
#include "model/UndoAction.h"
#include "model/UndoActionBuilder.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"
#include "tests/model/UndoTestView.h"
#include "tests/support/ScopedUpperServices.h"

namespace {

// Left-button bit of the mouse flags; a release passes 0 because the button is up by then.
constexpr UINT kLeft = 0x0001;

// Remembers the table records the gestures ask for.
class CRecordingTableBuilder : public CUndoActionBuilder {
 public:
  // Returning nullptr supplies no undo action; the tests look at the stored arguments instead.
  std::unique_ptr<CUndoAction> BuildInsertRowCol(CUndoManager&, int inserted, const std::vector<CBasicObj*>& cells,
                                                 std::vector<CRect> before, std::vector<CRect> after,
                                                 const std::vector<CBasicObj*>& newCells) override {
    calls.push_back("insert row/col");
    lastInserted = inserted;
    lastCells = cells;
    lastBefore = std::move(before);
    lastAfter = std::move(after);
    lastNew = newCells;
    return nullptr;
  }
  // The copies are only counted: the parameter owns them, so they are gone once the call is over.
  std::unique_ptr<CUndoAction> BuildCellContents(CUndoManager&, const std::vector<CBasicObj*>& cells,
                                                 std::vector<std::unique_ptr<CBasicObj>> copies, int notify) override {
    calls.push_back("cell contents");
    lastCells = cells;
    copyCount = int(copies.size());
    lastNotify = notify;
    return nullptr;
  }
  // This list grows with each request, while the fields below keep just the latest arguments. The
  // -1 starts tell an unasked builder from a real 0, such as the notify value of an erase stroke.
  std::vector<std::string> calls;
  int lastInserted = -1;
  int lastNotify = -1;
  int copyCount = 0;
  std::vector<CBasicObj*> lastCells;
  std::vector<CRect> lastBefore;
  std::vector<CRect> lastAfter;
  std::vector<CBasicObj*> lastNew;
};

// Copies the services in force and replaces one pointer, so the other engines stay as they were.
// The builder is borrowed, not owned.
SUpperServices WithTableBuilder(CUndoActionBuilder* builder) {
  SUpperServices services = UpperServices();
  services.engines.tableUndo = builder;
  return services;
}

// A 3 x 3 table of 200 x 80 cells at (100, 100), selected and active; table
// point (x, y) is page (100 + x, 100 + y).
class TableLineToolsTest : public ::testing::Test {
 protected:
  TableLineToolsTest() : scoped(WithTableBuilder(&builder)) {
    // The raw pointer has to be taken before ownership moves to the page.
    auto owned = std::make_unique<CTableFrame>(&view.document, CRect(100, 100, 700, 340), 3, 3);
    table = owned.get();
    table->RebuildRowsCols();
    view.Form()->GetPage(0)->AddObject(&view, std::move(owned), true);
    view.Select(table, false);
    table->Activate(&view);
  }
  // A stroke from table point (300, 85) is pressed at page (400, 185). The move to the midpoint
  // gives the tool a step between the two ends.
  void Stroke(CPoint from, CPoint to) {
    const CPoint page(100, 100);
    table->OnLButtonDown(&view, kLeft, CPoint(from.x + page.x, from.y + page.y));
    table->OnMouseMove(&view, kLeft, CPoint((from.x + to.x) / 2 + page.x, (from.y + to.y) / 2 + page.y));
    table->OnMouseMove(&view, kLeft, CPoint(to.x + page.x, to.y + page.y));
    table->OnLButtonUp(&view, 0, CPoint(to.x + page.x, to.y + page.y));
  }

  // Declaration order matters: the builder is constructed before the scoped services that point to
  // it and destroyed after them.
  CUndoTestView view;
  CRecordingTableBuilder builder;
  CScopedUpperServices scoped;
  CTableFrame* table = nullptr;
};

// The stroke drifts 3 sideways over a height of 70, so it counts as vertical and cuts at its
// starting x, 300. B2 keeps the left half and the one new cell takes 300 to 400.
TEST_F(TableLineToolsTest, ANearlyVerticalStrokeInACellSplitsIt) {
  table->SetMouseState(CTableMouse::kMouseDrawLines);
  CTableCell* b2 = table->GetCell(1, 1);
  Stroke(CPoint(300, 85), CPoint(303, 155));
  EXPECT_EQ(table->Cells().GetOwnedCellCount(), 10);
  EXPECT_EQ(b2->GetRect(), CRect(200, 80, 300, 160));
  ASSERT_EQ(builder.calls, (std::vector<std::string>{"insert row/col"}));
  EXPECT_EQ(builder.lastInserted, 1);
  ASSERT_EQ(builder.lastNew.size(), 1u);
  EXPECT_EQ(builder.lastNew[0]->GetRect(), CRect(300, 80, 400, 160));
  EXPECT_EQ(builder.lastCells.size(), 9u);
  // The before and after rectangles run parallel to the recorded cells, so B2's position in that
  // list indexes both. The list holds the nine old cells; the new one is reported apart.
  const auto b2At = std::find(builder.lastCells.begin(), builder.lastCells.end(), b2) - builder.lastCells.begin();
  EXPECT_EQ(builder.lastBefore[size_t(b2At)], CRect(200, 80, 400, 160));
  EXPECT_EQ(builder.lastAfter[size_t(b2At)], CRect(200, 80, 300, 160));
  EXPECT_EQ(table->GetMouseState(), CTableMouse::kMouseDrawLines) << "the tool stays on";
  EXPECT_EQ(view.window.GetCursor(), CCursorId::Named("VEXEL_IDC_DRAW_TBL_LINE"));
}

// Both ends lie near opposite corners of A1, so the line snaps from (5, 5) and (190, 75) to the
// full 200 x 80 cell. It becomes a child object of the cell, and the cell count stays at 9.
TEST_F(TableLineToolsTest, ADiagonalStrokeInACellAddsALineBetweenItsCorners) {
  table->SetMouseState(CTableMouse::kMouseDrawLines);
  CTableCell* a1 = table->GetCell(0, 0);
  const auto before = view.Bytes();
  Stroke(CPoint(5, 5), CPoint(190, 75));
  ASSERT_EQ(a1->GetChildCount(), 1);
  auto* line = dynamic_cast<CLine*>(a1->GetChild(0));
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->GetRect(), CRect(0, 0, 200, 80));
  EXPECT_EQ(line->GetParent(), a1);
  EXPECT_EQ(table->Cells().GetOwnedCellCount(), 9);
  EXPECT_EQ(view.Undo().GetUndoCount(), 1);
  view.ExpectUndoRedoTwice(before, view.Bytes());
}

// The cut at y 200 halves the row from 160 to 240 into two of 40. Three cells are split, giving
// 12, yet the builder gets a single request.
TEST_F(TableLineToolsTest, AHorizontalStrokeAcrossTheTableSplitsEveryCellItCrosses) {
  table->SetMouseState(CTableMouse::kMouseDrawLines);
  Stroke(CPoint(20, 200), CPoint(580, 205));
  EXPECT_EQ(table->Cells().GetOwnedCellCount(), 12);
  EXPECT_EQ(table->GetRowCount(), 4);
  EXPECT_EQ(table->GetRowHeight(2), 40);
  ASSERT_EQ(builder.calls, (std::vector<std::string>{"insert row/col"}));
  EXPECT_EQ(builder.lastNew.size(), 3u);
}

TEST_F(TableLineToolsTest, AStrokeThatCutsNoCellChangesNothing) {
  table->SetMouseState(CTableMouse::kMouseDrawLines);
  Stroke(CPoint(20, 85), CPoint(580, 86));  // 5 below a line: too thin a part
  EXPECT_EQ(table->Cells().GetOwnedCellCount(), 9);
  EXPECT_TRUE(builder.calls.empty());
}

TEST_F(TableLineToolsTest, EraseLinesHidesTheBottomLinesAlongTheStroke) {
  table->SetMouseState(CTableMouse::kMouseEraseLines);
  table->OnMouseMove(&view, 0, CPoint(150, 150));
  EXPECT_EQ(view.window.GetCursor(), CCursorId::Named("VEXEL_IDC_ERASE_TBL_LINE"));
  Stroke(CPoint(30, 82), CPoint(570, 78));
  // The stroke wavers around y 80, which is the bottom line of the first row. The second row's own
  // bottom line, at 160, must stay solid.
  for (int col = 0; col < 3; ++col) {
    EXPECT_EQ(table->GetCell(0, col)->Record().m_nBottomLineStyle, kLineNone);
    EXPECT_EQ(table->GetCell(1, col)->Record().m_nBottomLineStyle, kLineSolid);
  }
  ASSERT_EQ(builder.calls, (std::vector<std::string>{"cell contents"}));
  EXPECT_EQ(builder.lastCells.size(), 3u);
  EXPECT_EQ(builder.copyCount, 3);
  EXPECT_EQ(builder.lastNotify, 0);
}

TEST_F(TableLineToolsTest, TheRubberLineFollowsTheCellsAndTheStrokeLeavesNoTrace) {
  table->SetMouseState(CTableMouse::kMouseDrawLines);
  // A diagonal inside one cell snaps to the cell's corners.
  EXPECT_EQ(table->Mouse().RubberLine(&view, CPoint(5, 5), CPoint(190, 75)),
            std::make_pair(CPoint(0, 0), CPoint(200, 80)));
  // A level stroke from B1 into C1 stretches from B1's left side to C1's right side, at the
  // starting y.
  EXPECT_EQ(table->Mouse().RubberLine(&view, CPoint(250, 40), CPoint(500, 44)),
            std::make_pair(CPoint(200, 40), CPoint(600, 40)));
  // A stroke this short snaps to nothing and keeps its raw ends.
  EXPECT_EQ(table->Mouse().RubberLine(&view, CPoint(250, 40), CPoint(253, 42)),
            std::make_pair(CPoint(250, 40), CPoint(253, 42)));
  table->SetMouseState(CTableMouse::kMouseEraseLines);
  // The erasing line also runs over whole cells: from y 40 to 200 it touches all three rows, hence
  // 0 to 240, at the starting x.
  EXPECT_EQ(table->Mouse().RubberLine(&view, CPoint(1, 40), CPoint(3, 200)), std::make_pair(CPoint(1, 0), CPoint(1, 240)));
  Stroke(CPoint(250, 40), CPoint(255, 44));
  const CDib& image = view.window.Image();
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x) ASSERT_EQ(image.GetPixel(x, y) & 0xFFFFFF, 0xFFFFFFu) << x << "," << y;
}

// Drawn on the window, the rubber line stands where the table stands on the
// page, not shifted by the table's top-left.
TEST_F(TableLineToolsTest, TheRubberLineStandsAtTheTablesPlace) {
  table->SetMouseState(CTableMouse::kMouseDrawLines);
  const CDib& image = view.window.Image();
  // Page (350, 140) to (600, 144) is table (250, 40) to (500, 44), so the snapped line covers page
  // x 300 to 700 at y 140. The pixels are read before the release, while the line is still
  // showing.
  table->OnLButtonDown(&view, kLeft, CPoint(350, 140));
  table->OnMouseMove(&view, kLeft, CPoint(600, 144));
  const CPoint from = view.LayoutToClientPoint(view.PageToLayoutPoint(view.PointToPixels(CPoint(300, 140))));
  const CPoint to = view.LayoutToClientPoint(view.PageToLayoutPoint(view.PointToPixels(CPoint(700, 140))));
  int onTheLine = 0;
  for (int x = from.x; x < to.x; ++x) onTheLine += (image.GetPixel(x, from.y) & 0xFFFFFF) != 0xFFFFFF ? 1 : 0;
  // A dotted line leaves gaps, so more than a third of the pixels is enough.
  EXPECT_GT(onTheLine, (to.x - from.x) / 3) << "the dotted line";
  table->OnLButtonUp(&view, 0, CPoint(600, 144));
}

}  // namespace
