// Fill series: the lists, repetition, progressions and dates, each written
// as one undo step that tells the dependents.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/Attribute.h"
#include "table/TableFill.h"
#include "tests/support/GbText.h"
#include "tests/table/TableEditFixture.h"

namespace {

using Fill = TableEdit;

// kAuto and kRepeat both run AutoFill and differ only in the mode passed; the other two call a
// fill method of their own. The switch in the test below makes that choice.
enum class Command { kAuto, kRepeat, kArithmetic, kGeometric };

// One line of five cells: the texts it starts with, the command run on it, and the texts it must
// end with.
struct SFillCase {
  const char* name;
  Command command;
  // True places a table of one row and five columns, false one of five rows and one column.
  bool alongRow;
  // The texts typed into the line's first cells (UTF-8), then what the
  // whole line holds afterwards.
  std::vector<std::string> typed;
  // Needs five entries, because the check reads indexes 0 to 4 without looking at the size. The
  // typed cells are checked too, so " x1 " must keep its blanks in the first cell while the filled
  // ones lose them.
  std::vector<std::string> expected;
};

// The step comes from the first two cells: 0.5 and 2 differ by 1.5, so 3.5, 5 and 6.5 follow. A
// lone 1 counts up by 1, and so does 1 followed by a text under the arithmetic command: the text
// stays and the third cell gets 3. The geometric ratio is 6 / 2 = 3, giving 18, 54 and 162; with a
// zero or a missing second number there is no ratio and the remaining cells stay empty.
const SFillCase kCases[] = {
    {"letters", Command::kAuto, true, {"A"}, {"A", "B", "C", "D", "E"}},
    {"letters wrap", Command::kAuto, true, {"Y"}, {"Y", "Z", "A", "B", "C"}},
    {"small letters", Command::kAuto, false, {"a"}, {"a", "b", "c", "d", "e"}},
    {"months", Command::kAuto, true, {"January"}, {"January", "February", "March", "April", "May"}},
    {"short weekdays", Command::kAuto, true, {"Mon"}, {"Mon", "Tues", "Wed", "Thur", "Fri"}},
    {"weekdays", Command::kAuto, true, {"Monday"}, {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday"}},
    {"case counts", Command::kAuto, true, {"monday"}, {"monday", "monday", "monday", "monday", "monday"}},
    {"outer blanks go", Command::kAuto, true, {" x1 "}, {" x1 ", "x1", "x1", "x1", "x1"}},
    {"chinese weekdays", Command::kAuto, true, {"星期六"}, {"星期六", "星期日", "星期一", "星期二", "星期三"}},
    {"arithmetic", Command::kAuto, true, {"1", "3"}, {"1", "3", "5", "7", "9"}},
    {"arithmetic from one", Command::kAuto, false, {"1"}, {"1", "2", "3", "4", "5"}},
    {"arithmetic, text second", Command::kArithmetic, true, {"1", "x"}, {"1", "x", "3", "4", "5"}},
    {"arithmetic, fractions", Command::kAuto, true, {"0.5", "2"}, {"0.5", "2", "3.5", "5", "6.5"}},
    {"geometric", Command::kGeometric, true, {"2", "6"}, {"2", "6", "18", "54", "162"}},
    {"geometric, empty second", Command::kGeometric, true, {"2"}, {"2", "", "", "", ""}},
    {"geometric, zero first", Command::kGeometric, true, {"0", "6"}, {"0", "6", "", "", ""}},
    {"repeat a number", Command::kRepeat, true, {"1", "3"}, {"1", "1", "1", "1", "1"}},
    {"date", Command::kAuto, false, {"2000-1-31"}, {"2000-1-31", "2000-2-1", "2000-2-2", "2000-2-3", "2000-2-4"}},
    {"leap day", Command::kAuto, true, {"2000年2月28日"}, {"2000年2月28日", "2000年2月29日", "2000年3月1日", "2000年3月2日", "2000年3月3日"}},
    {"new year", Command::kAuto, true, {"1999-12-31"}, {"1999-12-31", "2000-1-1", "2000-1-2", "2000-1-3", "2000-1-4"}},
    {"leading zeros", Command::kAuto, true, {"2000-06-30"}, {"2000-06-30", "2000-7-1", "2000-7-2", "2000-7-3", "2000-7-4"}},
    {"slashes", Command::kAuto, true, {"2000/12/31"}, {"2000/12/31", "2001/1/1", "2001/1/2", "2001/1/3", "2001/1/4"}},
    {"impossible day", Command::kAuto, true, {"2000-2-31"}, {"2000-2-31", "2000-3-1", "2000-3-2", "2000-3-3", "2000-3-4"}},
    {"year below 1000", Command::kAuto, true, {"0999-1-1"}, {"0999-1-1", "0999-1-1", "0999-1-1", "0999-1-1", "0999-1-1"}},
};

// Runs the whole table of cases on one view, so each round first takes away what the round before
// left: its undo steps, its selection and its table.
TEST_F(Fill, EveryCaseFillsItsLineAsOneUndo) {
  for (const SFillCase& c : kCases) {
    SCOPED_TRACE(c.name);
    // The undo count checked at the end of a round is absolute, so a step left by an earlier case
    // would make it wrong.
    view.Undo().ClearUndo();
    if (table != nullptr) {
      view.Select(nullptr, false);
      view.Form()->GetPage(0)->RemoveObject(&view, table, true);
    }
    Place(c.alongRow ? 1 : 5, c.alongRow ? 5 : 1);
    const auto at = [&](int i) { return c.alongRow ? Cell(0, i) : Cell(i, 0); };
    // Typed and expected texts both pass through Gb, so they are compared in the same encoding.
    for (size_t i = 0; i < c.typed.size(); ++i) at(int(i))->SetText(&view, Gb(c.typed[i]));
    // The first cell is made current and the other four join the selection, so the fill sees one
    // full line with its start at index 0.
    table->SetCurrentCell(&view, at(0));
    for (int i = 1; i < 5; ++i) table->SelectCell(&view, at(i), false);
    // Taken after typing and selecting, so that a difference found later can come only from the
    // fill.
    const std::vector<uint8_t> before = view.Bytes();
    CTableFill fill(*table);
    switch (c.command) {
      case Command::kAuto: fill.AutoFill(&view, CTableFill::Mode::kAutomatic); break;
      case Command::kRepeat: fill.AutoFill(&view, CTableFill::Mode::kRepeatOnly); break;
      case Command::kArithmetic: fill.FillArithmetic(&view); break;
      case Command::kGeometric: fill.FillGeometric(&view); break;
    }
    for (int i = 0; i < 5; ++i) EXPECT_EQ(at(i)->GetText(), Gb(c.expected[size_t(i)])) << "cell " << i;
    // The bytes decide whether a step is due: a fill that writes something must leave exactly one,
    // and a fill that leaves the document as it was must leave none.
    const bool changed = view.Bytes() != before;
    EXPECT_EQ(view.Undo().GetUndoCount(), changed ? 1 : 0);
    if (changed) ExpectUndoRedo(before);
  }
}

// The first fill has cells of two rows selected and must write nothing; the second runs after the
// stray cell has left the selection.
TEST_F(Fill, SelectedCellsOffTheFirstCellsLineStayAndMergedPositionsAreSkipped) {
  Place(2, 4);
  Type(0, 0, "1");
  Type(1, 1, "keep");
  // Cells (0, 1) and (0, 2) become one: the merged position takes no value.
  table->SetCurrentCell(&view, Cell(0, 1));
  table->SelectCell(&view, Cell(0, 2), false);
  table->MergeSelectedCells(&view);
  ASSERT_EQ(Cell(0, 2), nullptr);
  table->SetCurrentCell(&view, Cell(0, 0));
  table->SelectCell(&view, Cell(0, 3), false);
  // This cell lies in the second row, which makes the selection more than a single line.
  table->SelectCell(&view, Cell(1, 1), false);
  // Two rows selected: not one row, not one column.
  CTableFill(*table).AutoFill(&view, CTableFill::Mode::kAutomatic);
  EXPECT_EQ(Text(0, 3), "");
  table->DeselectCell(&view, Cell(1, 1));
  CTableFill(*table).AutoFill(&view, CTableFill::Mode::kAutomatic);
  EXPECT_EQ(Text(0, 1), "2");
  // The series moves on by written cells and not by columns: 1, then 2 in the merged cell, then 3
  // here, although this is the fourth column.
  EXPECT_EQ(Text(0, 3), "3");
  EXPECT_EQ(Text(1, 1), "keep");
}

// The formula sums the row being filled: 1 + 2 + 3 + 4 gives 10. After the undo only the 1
// remains, so the sum must return to 1, which shows that undo reaches the dependents as well.
TEST_F(Fill, WrittenCellsTellTheirDependents) {
  Place(2, 4);
  Type(0, 0, "1");
  Cell(1, 0)->SetFormula("=sum(a1:d1)");
  Cell(1, 0)->RebuildReferences(&view.document);
  table->SetCurrentCell(&view, Cell(0, 0));
  for (int c = 1; c < 4; ++c) table->SelectCell(&view, Cell(0, c), false);
  CTableFill(*table).AutoFill(&view, CTableFill::Mode::kAutomatic);
  EXPECT_EQ(Text(0, 3), "4");
  EXPECT_EQ(Text(1, 0), "10");
  view.Undo().Undo();
  EXPECT_EQ(Text(1, 0), "1");
}

// The fill replaces three cells that carry a wrapped bold text, a money format and a note; undo
// has to restore all of that and not just the plain texts.
TEST_F(Fill, UndoAndRedoGiveBackFormattedTextsOfSeveralRows) {
  Place(5, 1);
  Type(0, 0, "1");
  Type(1, 0, "2");
  // A text wrapping over rows, in bold; a money format; a note.
  Type(2, 0, "a text long enough to wrap over several rows of the cell");
  Cell(2, 0)->ApplyAttributeToAll(&view, kAttribWeight, 700);
  // A precondition: if the text fitted on one row, the row counts compared later would prove
  // nothing.
  ASSERT_GT(Cell(2, 0)->GetRowCount(), 1);
  Type(3, 0, "12.5");
  Cell(3, 0)->SetMoneyFormat(&view);
  Type(4, 0, "kept");
  Cell(4, 0)->SetNote("a note");
  MakeCurrent(0, 0);
  for (int r = 1; r < 5; ++r) table->SelectCell(&view, Cell(r, 0), false);
  const std::vector<uint8_t> before = view.Bytes();
  // Drops whatever the typing and formatting recorded, so the single step counted later is the
  // fill's.
  view.Undo().ClearUndo();
  CTableFill(*table).AutoFill(&view, CTableFill::Mode::kAutomatic);
  EXPECT_EQ(Text(2, 0), "3");
  EXPECT_EQ(Cell(2, 0)->GetRowCount(), 1);
  EXPECT_EQ(Text(4, 0), "5");
  EXPECT_EQ(view.Undo().GetUndoCount(), 1);
  ExpectUndoRedo(before);
  // ExpectUndoRedo ends with the fill undone, so the long text is back and wraps again.
  EXPECT_GT(Cell(2, 0)->GetRowCount(), 1);
}

// Fills a row, undoes it, removes the table, then fills a new one while the redo record of the
// first still exists.
TEST_F(Fill, ARedoRecordOutlivesTheTableItWroteInto) {
  // Place puts a new table into the fixture's pointer, so the second call works on other cells
  // than the first.
  const auto fillRow = [&] {
    Place(1, 4);
    Type(0, 0, "1");
    MakeCurrent(0, 0);
    for (int c = 1; c < 4; ++c) table->SelectCell(&view, Cell(0, c), false);
    CTableFill(*table).AutoFill(&view, CTableFill::Mode::kAutomatic);
  };
  fillRow();
  view.Undo().Undo();
  ASSERT_TRUE(view.Undo().CanRedo());
  // The redo record keeps the filled texts after their cells are gone; the
  // next edit drops it without touching them.
  view.Select(nullptr, false);
  view.Form()->GetPage(0)->RemoveObject(&view, table, true);
  fillRow();
  EXPECT_FALSE(view.Undo().CanRedo());
  EXPECT_EQ(Text(0, 3), "4");
}

}  // namespace
