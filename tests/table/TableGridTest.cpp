/*
 * Checks how a table frame derives its rows and columns from the rectangles of its cells, and how
 * it answers lookups by position, coordinate, line and name. Tables are made either by the
 * constructor that takes row and column counts or by handing over single cells, which also allows
 * merged ones. A rebuild recomputes the rows, the columns and the table's own extent from the
 * cells it owns, so several tests compare the state before and after one. Other tests cover
 * resizing of lines, ownership of removed cells, numbering by the page and reading by formulas.
 * Each test builds its own tables and shares nothing with the others.
 */
#include <gtest/gtest.h>

#include <random>

#include "model/CellRef.h"
#include "model/TablePage.h"
#include "model/VexelData.h"
#include "model/ViewServices.h"
#include "model/WorkForm.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"
#include "table/TableRC.h"

namespace {

// AdoptCell takes ownership and also enters the cell into its row and column, so no rebuild is
// needed before a lookup. The returned pointer is valid only as long as the cell lives.
CTableCell* Add(CTableFrame& table, const CRect& rect) {
  return table.Cells().AdoptCell(std::make_unique<CTableCell>(nullptr, rect, &table));
}

// A merged cell over two columns on top, two cells below.
struct MergedTable {
  // Has to stay the first member: members are initialised in the order they are declared, and the
  // three cells below are added to this table.
  CTableFrame table{nullptr, CRect(0, 0, 400, 200)};
  CTableCell* merged = Add(table, CRect(0, 0, 400, 100));
  CTableCell* lowerLeft = Add(table, CRect(0, 100, 200, 200));
  CTableCell* lowerRight = Add(table, CRect(200, 100, 400, 200));
};

// With width 601, three columns get 601 / 3 = 200 each and one unit is left over. The table's
// rectangle keeps it until the rebuild shrinks the width to the 600 the cells cover.
TEST(TableGrid, GridConstructionLeavesTheRemainderUntilARebuild) {
  for (int width : {600, 601}) {
    CTableFrame table(nullptr, CRect(1000, 500, 1000 + width, 700), 2, 3);
    ASSERT_EQ(table.GetRowCount(), 2);
    ASSERT_EQ(table.GetColCount(), 3);
    for (int r = 0; r < 2; ++r) {
      for (int c = 0; c < 3; ++c) {
        const CTableCell* cell = table.GetCell(r, c);
        ASSERT_NE(cell, nullptr);
        // Cell rectangles count from the table's own corner, so the first starts at 0, 0 although
        // the table lies at 1000, 500.
        EXPECT_EQ(cell->GetRect(), CRect(c * 200, r * 100, c * 200 + 200, r * 100 + 100));
        EXPECT_EQ(cell->GetParent(), &table);
      }
    }
    EXPECT_EQ(table.GetRect().Width(), width);
    table.RebuildRowsCols();
    EXPECT_EQ(table.GetRect(), CRect(1000, 500, 1600, 700));
    EXPECT_EQ(table.GetLineWidth(0), 2);
  }
  // A table made without arguments starts with another line width than one made with row and
  // column counts.
  EXPECT_EQ(CTableFrame().GetLineWidth(0), 4);
}

// The cell covering both columns is held by row 0 and column 0. Position (0, 1) is therefore
// empty, and indexes outside the grid also answer null.
TEST(TableGrid, AMergedCellBelongsToItsTopRowAndLeftColumnOnly) {
  MergedTable t;
  ASSERT_EQ(t.table.GetRowCount(), 2);
  ASSERT_EQ(t.table.GetColCount(), 2);
  EXPECT_EQ(t.table.GetCell(0, 0), t.merged);
  EXPECT_EQ(t.table.GetCell(0, 1), nullptr);
  EXPECT_EQ(t.table.GetCell(1, 1), t.lowerRight);
  EXPECT_EQ(t.table.GetCell(2, 0), nullptr);
  EXPECT_EQ(t.table.GetCell(0, -1), nullptr);
  EXPECT_TRUE(t.table.GetRow(0)->ContainsCell(t.merged));
  EXPECT_TRUE(t.table.GetCol(0)->ContainsCell(t.merged));
  EXPECT_FALSE(t.table.GetCol(1)->ContainsCell(t.merged));
  int row = 0, col = 0;
  // Both ways of searching must find the same position.
  for (bool fast : {true, false}) {
    t.table.GetCellRowCol(t.lowerRight, fast, row, col);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(col, 1);
  }
  EXPECT_EQ(t.table.GetRowHeight(0), 100);
  EXPECT_EQ(t.table.GetColWidth(1), 200);
  // Both column indexes are included: 200 + 200.
  EXPECT_EQ(t.table.Grid().GetColsWidth(0, 1), 400);
  // Column 0 holds cells of width 400 and 200, so the grid does not count as regular.
  EXPECT_FALSE(t.table.IsRegular());
}

TEST(TableGrid, CoordinateLookups) {
  CTableFrame table(nullptr, CRect(0, 0, 600, 200), 2, 3);
  // Unlike the point lookup below, the row lookup accepts the bottom edge itself: 200 still gives
  // the last row, and 201 gives none.
  EXPECT_EQ(table.RowFromY(200), 1);
  EXPECT_EQ(table.RowFromY(201), -1);
  EXPECT_EQ(table.RowFromY(-1), -1);
  EXPECT_EQ(table.RowFromY(99), 0);
  EXPECT_EQ(table.RowFromY(100), 1);
  EXPECT_EQ(table.ColFromX(599), 2);
  // Right and bottom edges are excluded: a shared edge belongs to the cell
  // to the right and below.
  EXPECT_EQ(table.CellFromPoint(nullptr, 200, 100), table.GetCell(1, 1));
  EXPECT_EQ(table.CellFromPoint(nullptr, 199, 99), table.GetCell(0, 0));
  EXPECT_EQ(table.CellFromPoint(nullptr, 600, 50), nullptr);
  EXPECT_EQ(table.CellFromPoint(nullptr, -1, 50), nullptr);

  MergedTable t;
  EXPECT_EQ(t.table.CellFromPoint(nullptr, 300, 50), t.merged);
  std::vector<CTableCell*> cells;
  // A vertical line at x 200 crosses the merged cell and, below, nothing
  // whose left lies before it but the lower left cell.
  EXPECT_EQ(t.table.Grid().GetCellsAcrossVertLine(200, 0, 199, cells), 2);
  EXPECT_EQ(cells, (std::vector<CTableCell*>{t.merged, t.lowerLeft}));
  // Both points start at values no answer has, which shows that the call sets them.
  CPoint a(0, -5), b(0, -5);
  // The piece from 150 to 199 widens to the full height of the cell it crosses, 100 to 200.
  t.table.Grid().GetVertLineSpan(300, 150, 199, a, b);
  EXPECT_EQ(a, CPoint(300, 100));
  EXPECT_EQ(b, CPoint(300, 200));
  cells.clear();
  // A cell whose top lies on the line is not across it.
  EXPECT_EQ(t.table.Grid().GetCellsAcrossHorzLine(0, 100, 399, cells), 1);
  EXPECT_EQ(cells, (std::vector<CTableCell*>{t.merged}));
  // The horizontal calls take the start x, the line's y and then the end x, while the vertical
  // ones take x first and then the two y values. The piece from 10 to 390 crosses both lower cells
  // and widens to 0 and 400.
  t.table.Grid().GetHorzLineSpan(10, 150, 390, a, b);
  EXPECT_EQ(a, CPoint(0, 150));
  EXPECT_EQ(b, CPoint(400, 150));
}

// A cell whose right side is at kFarEdge must not stretch the table when its extent is computed.
TEST(TableGrid, SizeIgnoresFarEdgesAndTheNameFallsBackToTheNumber) {
  CTableFrame table(nullptr, CRect(0, 0, 600, 200), 2, 3);
  CTableCell* cell = table.GetCell(0, 2);
  cell->SetRectDirect(400, 0, CTableFrame::kFarEdge, 100);
  table.RebuildRowsCols();
  EXPECT_EQ(table.GetRect(), CRect(0, 0, 600, 200));  // the lower right cell still ends at 600
  table.SetTableNo(3);
  EXPECT_EQ(table.GetName(), "Tab3");
  EXPECT_EQ(table.GetFieldName(), "Tab3");
  // A field name replaces the name made from the number only where GetFieldName is asked.
  table.SetFieldName("Results");
  EXPECT_EQ(table.GetFieldName(), "Results");
}

// The right cell goes in before the left one, so the order in the row must come from the
// rectangles.
TEST(TableGrid, SortedInsertionReportsNewLines) {
  CTableFrame table(nullptr, CRect(0, 0, 400, 200));
  auto first = std::make_unique<CTableCell>(nullptr, CRect(200, 100, 400, 200), &table);
  auto second = std::make_unique<CTableCell>(nullptr, CRect(0, 100, 200, 200), &table);
  // OwnCell only takes ownership; the cell joins a row through the separate call below.
  CTableCell* a = table.Cells().OwnCell(std::move(first));
  CTableCell* b = table.Cells().OwnCell(std::move(second));
  // The result is the row that had to be created, or null when the cell went into an existing one.
  EXPECT_NE(table.Grid().AddCellToRows(a), nullptr);
  EXPECT_EQ(table.Grid().AddCellToRows(b), nullptr);
  EXPECT_EQ(table.GetRow(0)->Cells(), (std::vector<CTableCell*>{b, a}));
  EXPECT_EQ(b->GetRowLink(), table.GetRow(0));
  // Inserting the same cell again neither makes a row nor adds a second entry.
  EXPECT_EQ(table.Grid().AddCellToRows(b), nullptr);
  EXPECT_EQ(table.GetRow(0)->GetCellCount(), 2);
  EXPECT_EQ(table.GetRow(0)->GetRect(), CRect(0, 100, 400, 200));
}

// Ownership is separate from the rows and columns: a cell missing from its row is still owned, and
// a rebuild puts it back.
TEST(TableGrid, ARebuildKeepsEveryCellTheTableOwns) {
  MergedTable t;
  // A cell that only its column still holds.
  t.table.GetRow(1)->RemoveCell(t.lowerRight);
  t.table.RebuildRowsCols();
  EXPECT_EQ(t.table.GetCell(1, 1), t.lowerRight);
  // With false the cell is handed to the caller, and with true the call returns null. Either way
  // the table owns one cell fewer.
  std::unique_ptr<CTableCell> taken = t.table.RemoveCell(t.lowerLeft, false);
  EXPECT_EQ(taken.get(), t.lowerLeft);
  EXPECT_EQ(t.table.Cells().GetOwnedCellCount(), 2);
  EXPECT_EQ(t.table.GetCell(1, 0), nullptr);
  EXPECT_EQ(t.table.RemoveCell(t.lowerRight, true), nullptr);
  EXPECT_EQ(t.table.Cells().GetOwnedCellCount(), 1);
  // Hands back the cells still owned and leaves the table without rows or columns, so the merged
  // cell lives on in the returned vector.
  std::vector<std::unique_ptr<CTableCell>> kept = t.table.RemoveRowsCols(false);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].get(), t.merged);
  EXPECT_EQ(t.table.GetRowCount(), 0);
  EXPECT_EQ(t.table.Cells().GetOwnedCellCount(), 0);
}

// Every lookup has to cope with a table that has no rows: pointers come back null, indexes as -1,
// and sizes and counts as 0.
TEST(TableGrid, ATableWithoutCellsAnswersNothing) {
  CTableFrame table(nullptr, CRect(0, 0, 300, 100));
  table.RebuildRowsCols();
  EXPECT_EQ(table.GetLastRow(), nullptr);
  EXPECT_EQ(table.GetLastCol(), nullptr);
  EXPECT_EQ(table.GetFirstSelection(), nullptr);
  EXPECT_EQ(table.GetCell(0, 0), nullptr);
  EXPECT_EQ(table.RowFromY(0), -1);
  EXPECT_EQ(table.ColFromX(0), -1);
  EXPECT_EQ(table.CellFromPoint(nullptr, 1, 1), nullptr);
  EXPECT_EQ(table.GetRowHeight(0), 0);
  EXPECT_EQ(table.GetInnerMargins(), CRect());
  std::vector<CTableCell*> cells;
  EXPECT_EQ(table.Grid().GetCellsAcrossVertLine(10, 0, 50, cells), 0);
  EXPECT_EQ(table.Grid().GetCellsAcrossHorzLine(0, 10, 50, cells), 0);
  // The rebuild found no cells, so nothing is left of the 300 by 100 rectangle given at the start.
  EXPECT_EQ(table.GetRect(), CRect(0, 0, 0, 0));
  // There is no result to check; the call only has to return.
  table.InsertText(nullptr, "x", 1, 0);
}

TEST(TableGrid, RowOperations) {
  CTableFrame table(nullptr, CRect(0, 0, 300, 100), 1, 3);
  CTableRC* row = table.GetRow(0);
  EXPECT_EQ(row->GetMinHeight(), 14);
  EXPECT_EQ(CTableRC().GetMinHeight(), 13);
  EXPECT_TRUE(row->IsRegularRow());
  // A height of 11 is ignored and 12 is accepted, although GetMinHeight answers 14 for this row.
  row->SetHeight(11);
  EXPECT_EQ(row->GetCell(0)->GetRect().Height(), 100);
  row->SetHeight(12);
  EXPECT_EQ(row->GetCell(2)->GetRect().Height(), 12);
  EXPECT_EQ(row->GetRect().Height(), 12);
  // 301 / 3 gives 100 for each cell, and the last one takes the remaining unit: 200 to 301.
  row->SpreadWidths(nullptr, 301);
  EXPECT_EQ(row->GetCell(0)->GetRect(), CRect(0, 0, 100, 12));
  EXPECT_EQ(row->GetCell(2)->GetRect(), CRect(200, 0, 301, 12));
  EXPECT_EQ(row->GetNextCell(row->GetCell(0)), row->GetCell(1));
  EXPECT_EQ(row->GetPrevCell(row->GetCell(0)), nullptr);
  EXPECT_EQ(row->GetNextCell(nullptr), nullptr);
  EXPECT_TRUE(row->IsLastCell(row->GetCell(2)));
  EXPECT_FALSE(row->IsFirstCell(nullptr));
  row->OffsetCellsY(50);
  EXPECT_EQ(row->GetRect(), CRect(0, 50, 301, 62));
  CTableFrame column(nullptr, CRect(0, 0, 100, 300), 3, 1);
  // The same rule for heights: 100, 100 and 101.
  column.GetCol(0)->SpreadHeights(nullptr, 301);
  EXPECT_EQ(column.GetCell(0, 0)->GetRect(), CRect(0, 0, 100, 100));
  EXPECT_EQ(column.GetCell(2, 0)->GetRect(), CRect(0, 200, 100, 301));
  EXPECT_TRUE(column.GetCol(0)->IsRegularCol());
  // One cell ten units narrower than its neighbours is enough to make the column irregular.
  column.GetCell(1, 0)->SetRectDirect(0, 100, 90, 200);
  EXPECT_FALSE(column.GetCol(0)->IsRegularCol());
}

TEST(TableGrid, APageNumbersTheTablesAddedToIt) {
  CVexelData document;
  document.NewDocument();
  CViewServices view;
  view.SetDocData(&document);
  CTablePage* page = document.GetWorkForm(0)->GetPage(0);
  std::vector<CTableFrame*> tables;
  for (int i = 0; i < 2; ++i) {
    auto table = std::make_unique<CTableFrame>(&document, CRect(0, 0, 100, 100), 1, 1);
    // The raw pointer is saved first, because the page takes over the table in the next line.
    tables.push_back(table.get());
    page->AddObject(&view, std::move(table), false);
  }
  EXPECT_EQ(tables[0]->GetTableNo(), 1);
  EXPECT_EQ(tables[1]->GetName(), "Tab2");
}

// Cell names are matched without regard to case. An empty name finds nothing, even though three of
// the four cells were given no name.
TEST(TableGrid, NamedCellsAreFoundThroughTheirTableAndPage) {
  CVexelData document;
  document.NewDocument();
  CTablePage* page = document.GetWorkForm(0)->GetPage(0);
  auto table = std::make_unique<CTableFrame>(&document, CRect(0, 0, 200, 100), 2, 2);
  CTableCell* age = table->GetCell(1, 1);
  age->SetFieldName("Age");
  table->SetFieldName("Vitals");
  page->AppendObject(std::move(table));
  EXPECT_EQ(page->FindNamedObject("age"), age);
  EXPECT_EQ(page->FindNamedObject("Vitals"), nullptr) << "only cells are named objects";
  EXPECT_EQ(page->FindNamedObject(""), nullptr);
  EXPECT_EQ(document.GetWorkForm(0)->FindNamedObject("AGE"), age);
}

// The lookups search by halving; their answers must be those of walking the
// rows, columns and cells in order as the definitions read.
CTableCell* LinearCell(const CTableFrame& table, int r, int c) {
  // GetRow and GetCol answer null outside the grid, and so does this search.
  const CTableRC* row = table.GetRow(r);
  const CTableRC* col = table.GetCol(c);
  if (row == nullptr || col == nullptr) return nullptr;
  // The cell at a position is the one its row and its column both hold; where a merged cell covers
  // the position there is none.
  for (CTableCell* cell : row->Cells())
    for (const CTableCell* other : col->Cells())
      if (cell == other) return cell;
  return nullptr;
}

// PtInRect leaves out the right and bottom edges, so a point on a shared edge falls to the next
// cell.
CTableCell* LinearCellFromPoint(const CTableFrame& table, int x, int y) {
  for (int r = 0; r < table.GetRowCount(); ++r)
    for (CTableCell* cell : table.GetRow(r)->Cells())
      if (cell->GetRect().PtInRect(CPoint(x, y))) return cell;
  return nullptr;
}

// The last row whose top is not below y. With tops 0 and 100 and a height of 200, y 99 gives 0,
// while 100 and 200 give 1.
int LinearRowFromY(const CTableFrame& table, int y) {
  if (y < 0 || y > table.GetRect().Height() || table.GetRowCount() == 0) return -1;
  int found = -1;
  for (int r = 0; r < table.GetRowCount(); ++r)
    if (table.GetRow(r)->GetRect().top <= y) found = r;
  return found;
}

TEST(TableGrid, HalvingLookupsEqualTheLinearDefinitionsOnRandomMergedGrids) {
  // The fixed seed makes a failing round repeatable.
  std::mt19937 random(24);
  for (int round = 0; round < 40; ++round) {
    const int rows = 1 + int(random() % 8), cols = 1 + int(random() % 6);
    std::vector<int> tops{0}, lefts{0};
    // One edge more than there are rows, so that tops[r + span] exists for a block ending at the
    // last row.
    for (int i = 0; i < rows; ++i) tops.push_back(tops.back() + 12 + int(random() % 60));
    for (int i = 0; i < cols; ++i) lefts.push_back(lefts.back() + 13 + int(random() % 90));
    CTableFrame table(nullptr, CRect(0, 0, lefts.back(), tops.back()));
    std::vector<std::vector<bool>> taken(static_cast<size_t>(rows), std::vector<bool>(static_cast<size_t>(cols)));
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < cols; ++c) {
        if (taken[size_t(r)][size_t(c)]) continue;
        int spanR = 1 + int(random() % 2), spanC = 1 + int(random() % 3);
        spanR = std::min(spanR, rows - r);
        // It is enough to look at row r: blocks are placed from the top down, so one that already
        // covers a place in the next row also covers the place above it in this row.
        int reach = 0;
        while (reach < spanC && c + reach < cols && !taken[size_t(r)][size_t(c + reach)]) ++reach;
        spanC = reach;
        for (int i = 0; i < spanR; ++i)
          for (int j = 0; j < spanC; ++j) taken[size_t(r + i)][size_t(c + j)] = true;
        Add(table, CRect(lefts[size_t(c)], tops[size_t(r)], lefts[size_t(c + spanC)], tops[size_t(r + spanR)]));
      }
    }
    table.RebuildRowsCols();
    // Runs one step past both ends, so indexes outside the grid are compared too.
    for (int r = -1; r <= table.GetRowCount(); ++r)
      for (int c = -1; c <= table.GetColCount(); ++c) ASSERT_EQ(table.GetCell(r, c), LinearCell(table, r, c));
    for (int i = 0; i < 200; ++i) {
      // Gives -10 up to 9 past the right edge, so some points miss the table; y is drawn the same
      // way.
      const int x = int(random() % unsigned(lefts.back() + 20)) - 10;
      const int y = int(random() % unsigned(tops.back() + 20)) - 10;
      ASSERT_EQ(table.CellFromPoint(nullptr, x, y), LinearCellFromPoint(table, x, y)) << x << "," << y;
      ASSERT_EQ(table.RowFromY(y), LinearRowFromY(table, y)) << y;
    }
  }
}

}  // namespace

namespace {

// Formulas read a real table through the model's view of it: the grid's
// cells by position and name, their plain text, and the name sheets find.
TEST(TableGrid, FormulasReadTheTableThroughItsCells) {
  MergedTable t;
  t.table.SetTableNo(3);
  t.merged->SetText(nullptr, "12.5");
  t.lowerRight->SetText(nullptr, "text");
  // The checks go through the interface, not the frame's own methods.
  const ITableObject& table = t.table;
  EXPECT_EQ(table.GetTableName(), "Tab3");
  EXPECT_EQ(table.GetCellAt(0, 0), t.merged);
  EXPECT_EQ(table.GetCellAt(0, 1), nullptr);  // covered by the merged cell
  EXPECT_EQ(table.GetCellValueText(*t.lowerRight), "text");
  EXPECT_EQ(table.GetCellValueText(*t.merged), "12.5");
  // A position answers a value only where a cell is; the cell's number
  // comes with its value side.
  double value = 0;
  EXPECT_TRUE(TableCellValueByName(table, "A1", value));
  EXPECT_TRUE(TableCellValue(table, 1, 1, value));
  // Both a position covered by the merged cell and a row past the end must be refused.
  EXPECT_FALSE(TableCellValue(table, 0, 1, value));
  EXPECT_FALSE(TableCellValue(table, 2, 0, value));
}

}  // namespace
