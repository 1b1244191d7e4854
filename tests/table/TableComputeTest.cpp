// The row and column functions and formula fill: the formulas they write,
// their refusals, and one undo step for each.

#include <gtest/gtest.h>

#include "tests/support/ScriptedUiRunner.h"
#include "tests/table/TableEditFixture.h"

namespace {

using Compute = TableEdit;

// Runs the row and column functions and the formula fill on selected cells of a small table, then
// reads back formulas, undo count and document bytes. The commands take no range, so the selection
// must stand before each call. SelectBlock drops the old selection, adds the block cell by cell
// and makes its top left cell current. Looping tests share one view and remove their table before
// placing the next.
void SelectBlock(CViewServices& view, CTableFrame& table, int r0, int c0, int r1, int c1) {
  table.ClearSelection(&view);
  for (int r = r0; r <= r1; ++r)
    for (int c = c0; c <= c1; ++c) table.SelectCell(&view, table.GetCell(r, c), false);
  table.CellSelection().SetCurrentCell(table.GetCell(r0, c0));
}

// A1 to C1 fill the whole row, so the result needs a new fourth column; its value is 1 + 2 + 4 =
// 7. Adding the column and writing the formula must count as one undo step.
TEST_F(Compute, ARowSumAtTheTableEndAddsAColumnInTheSameStep) {
  Place(2, 3);
  Type(0, 0, "1");
  Type(0, 1, "2");
  Type(0, 2, "4");
  const std::vector<uint8_t> before = view.Bytes();
  SelectBlock(view, *table, 0, 0, 0, 2);
  table->Compute().ComputeInRow(&view, "sum");
  ASSERT_EQ(table->GetColCount(), 4);
  EXPECT_EQ(Cell(0, 3)->GetFormula(), "=sum(A1:C1)");
  EXPECT_EQ(Text(0, 3), "7");
  EXPECT_EQ(view.Undo().GetUndoCount(), 1);
  ExpectUndoRedo(before);
  EXPECT_EQ(table->GetColCount(), 3);
}

TEST_F(Compute, ABlockWritesOneFormulaPerRowOrColumn) {
  struct Case {
    bool inRow;
    std::vector<std::pair<CPoint, std::string>> written;  // (column, row) and formula
  };
  const Case cases[] = {
      {true, {{{2, 0}, "=sum(A1:B1)"}, {{2, 1}, "=sum(A2:B2)"}, {{2, 2}, "=sum(A3:B3)"}}},
      {false, {{{0, 3}, "=sum(A1:A3)"}, {{1, 3}, "=sum(B1:B3)"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.inRow);
    Place(5, 4);
    const std::vector<uint8_t> before = view.Bytes();
    // The block is A1:B3 of a table with five rows and four columns, so the results fit into
    // column C or row 4 and no column is added.
    SelectBlock(view, *table, 0, 0, 2, 1);
    if (c.inRow)
      table->Compute().ComputeInRow(&view, "sum");
    else
      table->Compute().ComputeInCol(&view, "sum");
    // CPoint holds the column in x and the row in y, while Cell takes the row first.
    for (const auto& [at, formula] : c.written) EXPECT_EQ(Cell(at.y, at.x)->GetFormula(), formula);
    EXPECT_EQ(table->GetColCount(), 4);
    EXPECT_EQ(view.Undo().GetUndoCount(), 1);
    ExpectUndoRedo(before);
    view.Form()->GetPage(0)->RemoveObject(&view, table, true);
    // The history belongs to the view and outlasts the table; the next case needs it empty to
    // count one step.
    view.Undo().ClearUndo();
    view.Undo().ClearRedo();
  }
}

TEST_F(Compute, RefusalsChangeNothing) {
  struct Case {
    const char* name;
    int r0, c0, r1, c1;
    bool inRow;
    int message;  // 0: silent
  };
  const Case cases[] = {
      {"one cell", 1, 1, 1, 1, true, 0},
      {"row function over one column", 0, 1, 2, 1, true, 41477},
      {"column function over one row", 1, 0, 1, 2, false, 41476},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Place(3, 3);
    SelectBlock(view, *table, c.r0, c.c0, c.r1, c.c1);
    const std::vector<uint8_t> before = view.Bytes();
    ScriptedUiRunner ui;
    if (c.message != 0) ui.ExpectMessage(c.message);
    if (c.inRow)
      table->Compute().ComputeInRow(&view, "max");
    else
      table->Compute().ComputeInCol(&view, "max");
    EXPECT_EQ(view.Bytes(), before);
    view.Form()->GetPage(0)->RemoveObject(&view, table, true);
  }
}

TEST_F(Compute, FormulaFillMovesOnlyTheReferencesAboveTheFirstCell) {
  struct Case {
    const char* formula;
    int toCol;
    const char* expected;
    bool namesNoTable;  // its evaluation says so
  };
  // The formula sits in A3, so a plain reference to column A above row 3 moves with the fill: two
  // columns on, A1 becomes C1. B1 is in another column, A10 lies below the first cell, BA1 merely
  // ends in the same characters, and tab7@A1 names a table, so these keep their cell.
  const Case cases[] = {
      {"=A1+A2+B1", 2, "=C1+C2+B1", false},
      {"=tab7@A1+A1", 1, "=TAB7@A1+B1", true},
      {"=BA1+A1", 1, "=BA1+B1", false},
      {"=A10+A1", 1, "=A10+B1", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.formula);
    Place(3, 3);
    Cell(2, 0)->SetFormula(c.formula);
    SelectBlock(view, *table, 2, 0, 2, c.toCol);
    ScriptedUiRunner ui;
    if (c.namesNoTable) ui.ExpectMessage("公式存在错误!");
    table->Compute().FillFormula(&view);
    EXPECT_EQ(Cell(2, c.toCol)->GetFormula(), c.expected);
    EXPECT_EQ(view.Undo().GetUndoCount(), 1);
    view.Form()->GetPage(0)->RemoveObject(&view, table, true);
    view.Undo().ClearUndo();
  }
}

TEST_F(Compute, FormulaFillRefusals) {
  struct Case {
    const char* name;
    const char* formula;
    std::vector<std::pair<int, int>> cells;
    int message;
  };
  // The formula goes into the first listed cell. A diagonal pair gives no line to fill along; the
  // last case begins along one row and its third cell leaves it.
  const Case cases[] = {
      {"no formula", "", {{0, 0}, {0, 1}}, 41480},
      {"not in one line", "=A1", {{1, 0}, {2, 1}}, 41549},
      {"leaving the row", "=A1", {{1, 0}, {1, 1}, {2, 2}}, 41475},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Place(3, 3);
    Cell(c.cells[0].first, c.cells[0].second)->SetFormula(c.formula);
    table->ClearSelection(&view);
    for (const auto& [r, col] : c.cells) table->SelectCell(&view, Cell(r, col), false);
    const std::vector<uint8_t> before = view.Bytes();
    ScriptedUiRunner ui;
    ui.ExpectMessage(c.message);
    table->Compute().FillFormula(&view);
    EXPECT_EQ(view.Bytes(), before);
    view.Form()->GetPage(0)->RemoveObject(&view, table, true);
  }
}

}  // namespace
