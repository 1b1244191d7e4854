// The preset looks: every recipe on a 3 x 3 table against the lines, fills
// and border it must leave, and one undo step that gives the table back.

#include <gtest/gtest.h>

#include "graphics/Line.h"
#include "tests/table/TableEditFixture.h"

namespace {

using AutoFormat = TableEdit;

// Lies outside the range of a COLORREF, so it cannot be mistaken for a colour; black is 0 and is a
// real fill in the table below.
constexpr int N = -1;  // no fill
constexpr COLORREF W = 0xFFFFFF;

// What a recipe leaves at a few telling places of a 3 x 3 table: fills of
// cells (0, 0), (1, 1) and (2, 1); bottom lines of (0, 0) and (1, 1); right
// lines of (1, 1) and (1, 0); the border sides (left, top, right, bottom as
// digits) and style; whether (0, 0) got a diagonal.
struct SLook {
  int style;
  // Wider than COLORREF and signed, so that N and each colour have values of their own.
  int64_t fill00, fill11, fill21;
  int bottom00, bottom11, right11, right10;
  // A digit 1 means the side is visible: "0101" is a border at the top and bottom, "1010" one at
  // the left and right.
  const char* sides;
  int borderStyle;
  bool diagonal;
};

// One row for each style from 0 to 35. COLORREF keeps blue in the high byte, so 0x800000 is a dark
// blue and 0x00FFFF is yellow.
const SLook kLooks[] = {
    {0, N, N, N, 5, 5, 5, 5, "0000", 100, false},
    {1, N, N, N, 0, 5, 5, 5, "0101", 100, false},
    {2, N, N, N, 100, 5, 5, 100, "0000", 100, false},
    {3, 0, N, N, 5, 5, 5, 5, "1111", 100, false},
    {4, N, N, N, 0, 5, 5, 0, "0101", 100, false},
    {5, 0x800080, N, N, 0, 5, 5, 5, "0101", 100, false},
    {6, 0x800000, 0xC0C0C0, 0xC0C0C0, 0, 5, 5, 5, "1111", 100, false},
    {7, 0x800000, 0x808040, 0x808040, 0, 0, 5, 5, "1111", 100, false},
    {8, 0x000080, 0x80FFFF, 0x80FFFF, 5, 5, 5, 5, "0101", 100, false},
    {9, 0xC0C0C0, 0xA6FFFF, 0xA6FFFF, 0, 5, 5, 5, "1111", 100, false},
    {10, 0x800000, 0x80FF80, 0x80FF80, 5, 5, 5, 5, "0000", 100, false},
    {11, 0x800000, 0xC8C8C8, 0xC8C8C8, 5, 5, 5, 5, "1111", 0, false},
    {12, 0, 0xC8C8C8, 0xC8C8C8, 5, 5, 5, 5, "0000", 100, false},
    {13, 0xC8C8C8, W, W, 0, 5, 5, 5, "1111", 0, false},
    {14, N, N, N, 0, 0, 0, 0, "1111", 0, true},
    {15, N, N, N, 0, 0, 0, 0, "0000", 100, false},
    {16, N, N, N, 0, 5, 0, 0, "1111", 100, false},
    {17, 0x80FFFF, N, N, 0, 0, 0, 0, "1010", 100, false},
    {18, N, N, N, 100, 0, 0, 0, "1111", 100, true},
    {19, N, N, N, 0, 5, 0, 0, "1111", 100, true},
    {20, 0x800000, N, N, 0, 0, 0, 0, "1111", 0, false},
    {21, 0xB4B4B4, 0xB4B4B4, N, 0, 5, 5, 5, "1111", 100, false},
    {22, 0x808040, 0xE1E100, N, 0, 5, 5, 5, "0101", 100, false},
    {23, N, N, N, 100, 0, 5, 5, "0101", 100, false},
    {24, 0x808080, N, N, 100, 0, 5, 5, "1111", 100, false},
    {25, N, N, N, 100, 0, 5, 5, "1111", 0, false},
    {26, 0xC0C0C0, 0x808080, 0xC0C0C0, 100, 0, 5, 100, "1111", 0, true},
    {27, 0xC0C0C0, 0xC0C0C0, 0xC0C0C0, 100, 0, 5, 5, "1111", 100, false},
    {28, 0x00FFFF, 0xC8FFFF, 0x8080FF, 0, 5, 0, 0, "1111", 0, true},
    {29, 0xC0C0C0, 0xC0C0C0, 0xC0C0C0, 0, 0, 5, 5, "0000", 100, false},
    {30, 0xC0C0C0, 0xC0C0C0, 0xC0C0C0, 5, 5, 0, 0, "0000", 100, false},
    {31, 0xC0C0C0, 0xE6E6E6, 0xC0C0C0, 100, 100, 100, 100, "0000", 100, false},
    {32, 0xC0C0C0, N, 0xC0C0C0, 5, 5, 0, 0, "0000", 100, false},
    {33, 0xC0C0C0, N, N, 0, 0, 5, 5, "0000", 100, false},
    {34, N, N, N, 0, 0, 0, 0, "1111", 102, false},
    {35, 0, N, N, 0, 0, 0, 0, "1111", 0, false},
};

// A cell keeps a colour even while it is marked as not filled, so the mark is asked first and the
// colour counts only without it.
int64_t FillOf(const CTableCell* cell) { return cell->IsNoFill() ? N : int64_t(cell->GetFillColor()); }

std::string Sides(const CTableFrame& table) {
  std::string sides;
  for (int side = 0; side < 4; ++side) sides += table.IsBorderVisible(side) ? '1' : '0';
  return sides;
}

TEST_F(AutoFormat, EveryRecipeLeavesItsLookAndUndoesInOneStep) {
  for (const SLook& look : kLooks) {
    SCOPED_TRACE(look.style);
    Place(3, 3);
    // Gives the middle cell a fill of its own beforehand. A recipe listed with N for (1, 1) must
    // therefore take a fill away, and cannot pass by leaving the cell alone.
    Cell(1, 1)->SetFillColor(&view, 0x123456);
    Cell(1, 1)->SetNoFill(&view, 0);
    // Taken after the fill is set, so undoing the recipe has to bring that colour back too.
    const std::vector<uint8_t> before = view.Bytes();
    table->ApplyAutoFormat(&view, look.style);
    EXPECT_EQ(table->GetAutoFormat(), look.style);
    EXPECT_EQ(FillOf(Cell(0, 0)), look.fill00);
    EXPECT_EQ(FillOf(Cell(1, 1)), look.fill11);
    EXPECT_EQ(FillOf(Cell(2, 1)), look.fill21);
    EXPECT_EQ(Cell(0, 0)->GetLineStyle(1), look.bottom00);
    EXPECT_EQ(Cell(1, 1)->GetLineStyle(1), look.bottom11);
    EXPECT_EQ(Cell(1, 1)->GetLineStyle(0), look.right11);
    EXPECT_EQ(Cell(1, 0)->GetLineStyle(0), look.right10);
    EXPECT_EQ(Sides(*table), look.sides);
    EXPECT_EQ(table->GetLineStyle(0), look.borderStyle);
    // A diagonal is a line object embedded in the cell, so it shows as a child.
    EXPECT_EQ(Cell(0, 0)->GetChildCount(), look.diagonal ? 1 : 0);
    // Black rows carry white text.
    const bool blackRow = look.style == 3 || look.style == 7 || look.style == 12 || look.style == 35;
    EXPECT_EQ(Cell(0, 1)->GetFontColor(), blackRow ? W : COLORREF(0));
    // The recipe touches many cells, lines and the border, yet must leave one step for the user to
    // undo.
    EXPECT_EQ(view.Undo().GetUndoCount(), 1);
    ExpectUndoRedo(before);
    // The next style starts from a new table. The undo lists are cleared after the removal, so
    // that nothing recorded in this pass can enter the next pass's count.
    view.Form()->GetPage(0)->RemoveObject(&view, table, true);
    view.Undo().ClearUndo();
    view.Undo().ClearRedo();
  }
}

// The coloured body rows depend on how many rows there are: five rows give two coloured ones, and
// a table of two rows gives none. The 3 x 3 case in kLooks has row 1 coloured and row 2 plain.
TEST_F(AutoFormat, BodyRowsOfStyle22FollowTheRowCount) {
  for (const auto& [rows, filled] : {std::pair{5, 2}, std::pair{2, 0}}) {
    SCOPED_TRACE(rows);
    Place(rows, 2);
    table->ApplyAutoFormat(&view, 22);
    int count = 0;
    // Counting starts at row 1 because the heading row has another colour. The colour alone is not
    // enough, since a cell without a fill may still hold one.
    for (int r = 1; r < rows; ++r) count += Cell(r, 0)->GetFillColor() == 0xE1E100 && !Cell(r, 0)->IsNoFill();
    EXPECT_EQ(count, filled);
    view.Form()->GetPage(0)->RemoveObject(&view, table, true);
  }
}

// Three recipes are applied, 14, 14 and 0, and make three undo steps. Two undos go back to the
// state after the first 14, where the diagonal is already there; the third removes it, and one
// redo brings it back.
TEST_F(AutoFormat, ADiagonalIsAddedOnceAndStyleZeroLeavesIt) {
  Place(2, 2);
  table->ApplyAutoFormat(&view, 14);
  table->ApplyAutoFormat(&view, 14);
  ASSERT_EQ(Cell(0, 0)->GetChildCount(), 1);
  // The diagonal spans the whole 200 x 80 cell.
  EXPECT_EQ(Cell(0, 0)->GetChild(0)->GetRect(), CRect(0, 0, 200, 80));
  table->ApplyAutoFormat(&view, 0);
  EXPECT_EQ(Cell(0, 0)->GetChildCount(), 1);
  view.Undo().Undo();
  view.Undo().Undo();
  EXPECT_EQ(Cell(0, 0)->GetChildCount(), 1);
  view.Undo().Undo();
  EXPECT_EQ(Cell(0, 0)->GetChildCount(), 0);
  view.Undo().Redo();
  EXPECT_EQ(Cell(0, 0)->GetChildCount(), 1);
}

// Recipe 1 switches the sides but sets no border style, so the 103 given beforehand stays. The 100
// listed for it in kLooks is therefore what the new table already had.
TEST_F(AutoFormat, TopAndBottomAloneKeepTheFormerBorderStyle) {
  Place(2, 2);
  table->SetLineStyle(&view, 103, 0);
  table->ApplyAutoFormat(&view, 1);
  EXPECT_EQ(table->GetLineStyle(0), 103);
  EXPECT_EQ(Sides(*table), "0101");
}

// 40 is past the last recipe, 35. With the stored number put back to -1 the bytes equal the
// earlier ones, so nothing but that number had changed.
TEST_F(AutoFormat, AStyleWithoutARecipeIsOnlyStored) {
  Place(2, 2);
  const std::vector<uint8_t> before = TableBytes();
  table->ApplyAutoFormat(&view, 40);
  EXPECT_EQ(table->GetAutoFormat(), 40);
  table->SetAutoFormat(-1);
  EXPECT_EQ(TableBytes(), before);
}

}  // namespace
