// The coordinate lookups keep a copy of where the lines start; lines that
// move, appear or go without a rebuild must not leave them answering from
// the old places.

#include <gtest/gtest.h>

#include <memory>

#include "table/TableCell.h"
#include "table/TableFrame.h"
#include "table/TableRC.h"

namespace {

CTableCell* LinearCellFromPoint(const CTableFrame& table, int x, int y) {
  for (int r = 0; r < table.GetRowCount(); ++r)
    for (CTableCell* cell : table.GetRow(r)->Cells())
      if (cell->GetRect().PtInRect(CPoint(x, y))) return cell;
  return nullptr;
}

int LinearLineAt(const CTableFrame& table, int value, bool rows) {
  const int count = rows ? table.GetRowCount() : table.GetColCount();
  if (value < 0 || value > (rows ? table.GetRect().Height() : table.GetRect().Width()) || count == 0) return -1;
  int found = -1;
  for (int i = 0; i < count; ++i) {
    const CRect r = rows ? table.GetRow(i)->GetRect() : table.GetCol(i)->GetRect();
    if ((rows ? r.top : r.left) <= value) found = i;
  }
  return found;
}

// Every point of the table and a margin around it, on a coarse raster that
// still lands in every line of the tables below.
void ExpectLookupsLinear(const CTableFrame& table, const char* step) {
  const CRect all = table.GetRect();
  for (int y = -10; y <= all.Height() + 10; y += 7) {
    ASSERT_EQ(table.RowFromY(y), LinearLineAt(table, y, true)) << step << " y " << y;
    for (int x = -10; x <= all.Width() + 10; x += 9) {
      ASSERT_EQ(table.CellFromPoint(nullptr, x, y), LinearCellFromPoint(table, x, y)) << step << " at " << x << "," << y;
    }
  }
  for (int x = -10; x <= all.Width() + 10; x += 9)
    ASSERT_EQ(table.ColFromX(x), LinearLineAt(table, x, false)) << step << " x " << x;
}

TEST(TableLineStarts, LookupsFollowLinesThatChangeWithoutARebuild) {
  // 6 rows of 40 and 4 columns of 50 on a table taller than its rows, so
  // that rows moved down stay inside it.
  CTableFrame table(nullptr, CRect(0, 0, 200, 240), 6, 4);
  table.RebuildRowsCols();
  table.SetRectDirect(0, 0, 260, 400);
  ExpectLookupsLinear(table, "built");

  // Rows 2.. move down by 30: same count, other starts.
  for (int r = 5; r >= 2; --r) table.GetRow(r)->OffsetCellsY(30);
  ExpectLookupsLinear(table, "rows moved");

  // The last column moves right by 20.
  table.GetCol(3)->OffsetCellsX(20);
  ExpectLookupsLinear(table, "column moved");

  // An empty row at the top: one line more.
  const int before = table.GetRowCount();
  table.InsertRowAt(0, std::make_unique<CTableRC>(nullptr, CRect(0, 0, 0, 0), &table));
  ASSERT_EQ(table.GetRowCount(), before + 1);
  ExpectLookupsLinear(table, "empty row inserted at the top");

  // The rebuild puts everything back into lines from the cells.
  table.RebuildRowsCols();
  table.SetRectDirect(0, 0, 260, 400);
  ExpectLookupsLinear(table, "rebuilt");
}

}  // namespace
