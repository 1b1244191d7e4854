// The rows and columns a rebuild makes from the cells' rectangles, and those
// a sort leaves by moving whole lines, against the index the one-cell-at-a-
// time sorted insertion builds.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "table/TableCell.h"
#include "table/TableFrame.h"
#include "table/TableRC.h"
#include "tests/table/TableEditFixture.h"

namespace {

// The index as rectangles: each line's own, then its cells' in order, and
// whether every cell links back to the lines holding it; the table's own
// rectangle first when asked.
std::string Shape(const CTableFrame& table, bool withTableRect = true) {
  std::string shape;
  const auto add = [&shape](const CRect& r) {
    shape += std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
             std::to_string(r.bottom) + " ";
  };
  if (withTableRect) add(table.GetRect());
  for (const bool rows : {true, false}) {
    const int count = rows ? table.GetRowCount() : table.GetColCount();
    for (int i = 0; i < count; ++i) {
      const CTableRC* line = rows ? table.GetRow(i) : table.GetCol(i);
      shape += rows ? "\nrow " : "\ncol ";
      add(line->GetRect());
      shape += ": ";
      for (const CTableCell* cell : line->Cells()) {
        add(cell->GetRect());
        if ((rows ? cell->GetRowLink() : cell->GetColLink()) != line) shape += "(unlinked) ";
      }
    }
  }
  return shape;
}

// A grid of random row heights and column widths with random merged blocks,
// as rectangles in row order.
std::vector<CRect> RandomMergedGrid(std::mt19937& random) {
  const int rows = 1 + int(random() % 7), cols = 1 + int(random() % 6);
  std::vector<int> tops{0}, lefts{0};
  for (int i = 0; i < rows; ++i) tops.push_back(tops.back() + 12 + int(random() % 60));
  for (int i = 0; i < cols; ++i) lefts.push_back(lefts.back() + 13 + int(random() % 90));
  std::vector<std::vector<bool>> taken(static_cast<size_t>(rows), std::vector<bool>(static_cast<size_t>(cols)));
  std::vector<CRect> rects;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      if (taken[size_t(r)][size_t(c)]) continue;
      const int spanR = std::min(1 + int(random() % 2), rows - r);
      int spanC = 0;
      while (spanC < 1 + int(random() % 3) && c + spanC < cols && !taken[size_t(r)][size_t(c + spanC)]) ++spanC;
      for (int i = 0; i < spanR; ++i)
        for (int j = 0; j < spanC; ++j) taken[size_t(r + i)][size_t(c + j)] = true;
      rects.emplace_back(lefts[size_t(c)], tops[size_t(r)], lefts[size_t(c + spanC)], tops[size_t(r + spanR)]);
    }
  }
  return rects;
}

TEST(TableIndex, RebuildEqualsTheSortedInsertionWhateverTheCellsOrder) {
  std::mt19937 random(30);
  for (int round = 0; round < 60; ++round) {
    std::vector<CRect> rects = RandomMergedGrid(random);
    CTableFrame inserted(nullptr, CRect(0, 0, 10, 10));
    for (const CRect& r : rects) inserted.Cells().AdoptCell(std::make_unique<CTableCell>(nullptr, r, &inserted));
    // Row order, column order (the grid constructor's) and no order at all.
    const std::vector<std::string> orders{"rows", "columns", "shuffled"};
    for (const std::string& order : orders) {
      SCOPED_TRACE(order + " in round " + std::to_string(round));
      if (order == "columns")
        std::stable_sort(rects.begin(), rects.end(), [](const CRect& a, const CRect& b) { return a.left < b.left; });
      if (order == "shuffled") std::shuffle(rects.begin(), rects.end(), random);
      CTableFrame rebuilt(nullptr, CRect(0, 0, 10, 10));
      for (const CRect& r : rects) rebuilt.Cells().OwnCell(std::make_unique<CTableCell>(nullptr, r, &rebuilt));
      rebuilt.RebuildRowsCols();
      ASSERT_EQ(Shape(rebuilt, false), Shape(inserted, false));
      EXPECT_EQ(rebuilt.GetRect(), CRect(0, 0, inserted.GetLastCol()->GetRect().right,
                                         inserted.GetLastRow()->GetRect().bottom));
      // Regularity read during the rebuild is that of the lines themselves.
      bool regular = true;
      for (int i = 0; i < rebuilt.GetRowCount(); ++i) regular = regular && rebuilt.GetRow(i)->IsRegularRow();
      for (int i = 0; i < rebuilt.GetColCount(); ++i) regular = regular && rebuilt.GetCol(i)->IsRegularCol();
      EXPECT_EQ(rebuilt.IsRegular(), regular);
    }
  }
}

TEST(TableIndex, GridConstructorBuildsTheIndexTheInsertionWould) {
  for (const auto& [rows, cols] : {std::pair{1, 1}, std::pair{3, 4}, std::pair{7, 2}}) {
    const CRect rect(0, 0, cols * 101 + 3, rows * 37 + 2);  // remainders go to no cell
    CTableFrame grid(nullptr, rect, rows, cols);
    const int w = rect.Width() / cols, h = rect.Height() / rows;
    CTableFrame inserted(nullptr, rect);
    for (int c = 0; c < cols; ++c)
      for (int r = 0; r < rows; ++r)
        inserted.Cells().AdoptCell(
            std::make_unique<CTableCell>(nullptr, CRect(c * w, r * h, (c + 1) * w, (r + 1) * h), &inserted));
    EXPECT_EQ(Shape(grid), Shape(inserted)) << rows << " x " << cols;
    EXPECT_EQ(grid.GetRect(), rect) << "the rectangle stays until a rebuild";
  }
}

using TableIndexSort = TableEdit;

// A sort carries the lines' new order into the index in place: it must be
// the index a rebuild makes from the moved cells, also where lines reach
// past the far edge, which a table's extent leaves out, and where the sort
// finds the index not yet rebuilt after the lines were resized. One undo
// gives back the index there was.
TEST_F(TableIndexSort, SortingLeavesTheIndexARebuildWouldMake) {
  std::mt19937 random(31);
  struct SCase {
    bool byRows;
    int first, last;
    bool far;      // rows and columns long enough to reach past the far edge
    bool rebuilt;  // the index rebuilt after the lines were resized
  };
  for (const SCase& c : {SCase{true, 0, 11, false, true}, SCase{true, 3, 8, false, true},
                         SCase{false, 0, 5, false, true}, SCase{false, 1, 4, false, true},
                         SCase{true, 0, 11, true, true}, SCase{false, 0, 5, true, true},
                         SCase{true, 2, 10, false, false}, SCase{false, 0, 5, true, false}}) {
    SCOPED_TRACE(std::to_string(c.byRows) + " " + std::to_string(c.first) + ".." + std::to_string(c.last) +
                 (c.far ? " far" : "") + (c.rebuilt ? "" : " not rebuilt"));
    Place(12, 6, 90, 30);
    // Rows and columns of different extents, so that lines move by
    // different amounts.
    const int rowBase = c.far ? 2500 : 20, colBase = c.far ? 5000 : 40;
    for (int r = 0; r < 12; ++r) table->SetRowHeights(&view, r, r, rowBase + int(random() % 40) * (c.far ? 50 : 1));
    for (int k = 0; k < 6; ++k) table->SetColWidths(&view, k, k, colBase + int(random() % 80) * (c.far ? 50 : 1));
    if (c.rebuilt) table->RebuildRowsCols();
    if (c.far) {
      ASSERT_GT(table->GetRow(11)->GetRect().bottom, CTableFrame::kFarEdge);
      ASSERT_GT(table->GetCol(5)->GetRect().right, CTableFrame::kFarEdge);
    }
    for (int r = 0; r < 12; ++r)
      for (int k = 0; k < 6; ++k) Type(r, k, std::to_string(random() % 5));
    std::string unsorted;
    if (c.rebuilt) unsorted = Shape(*table);
    view.Undo().ClearUndo();
    if (c.byRows)
      table->Sorting().SortRows(&view, c.first, c.last, 2, true, true, true);
    else
      table->Sorting().SortCols(&view, c.first, c.last, 3, false, true, true);
    ASSERT_EQ(view.Undo().GetUndoCount(), 1);
    const std::string sorted = Shape(*table);
    table->RebuildRowsCols();
    EXPECT_EQ(sorted, Shape(*table));
    view.Undo().Undo();
    if (c.rebuilt) {
      EXPECT_EQ(Shape(*table), unsorted);
    }
    view.Form()->GetPage(0)->RemoveObject(&view, table, true);
    view.Undo().ClearUndo();
  }
}

}  // namespace
