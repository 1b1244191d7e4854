// The table interface on the selection as a host drives it: the caret put
// into a named table's cell, the view's table commands on what that selects,
// and the queries that say which of them can run.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "hostlib/CommandTable.h"
#include "model/TablePage.h"
#include "model/WorkForm.h"
#include "platform/MessageLoop.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"
#include "tests/hostlib/HostArgBuilders.h"
#include "tests/hostlib/TestHost.h"
#include "tests/support/ScopedConfigFolder.h"
#include "view/TableView.h"

namespace {

// Drives the table commands that take no table name and work on what is selected. A test first
// puts the caret into a cell through kSetCaretPos, or selects through the view, then calls a
// command and reads the effect from the table. The query commands are called beside the commands
// they speak for, so that a 0 can be matched with a command that changes nothing. The tests share
// a table "Grid" of 3 rows and 3 columns on the current sheet's first page, and further tables are
// placed below it.
enum Command {
  kIsTable = 139,
  kDelCurRow = 145,
  kHorMerge = 151,
  kInsertRow = 153,
  kInsertCol = 154,
  kCanDelCurRow = 160,
  kCanInsRowBefore = 164,
  kCanHorMerge = 168,
  kCanUniteCell = 171,
  kGetSelCellCount = 184,
  kSetCurCellHorAlign = 197,
  kLockCurCell = 199,
  kSetCaretPos = 241,
  kCanFill = 278,
};

// The row that makes kSetCaretPos select the table whole. It is not merely a row out of range: 99
// still puts the table into editing, this value does not.
constexpr int kWholeTable = 10000;

// The table pointers are borrowed from the page, so a command that joins or removes tables may
// leave them stale.
class TableSelectionCommands : public testing::Test {
 protected:
  void SetUp() override {
    unit = host.Create();
    ASSERT_NE(unit, nullptr);
    CMessageLoop::Get().RunPending();
    view = unit->GetActiveView();
    sheet = unit->GetActiveWorkForm();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(sheet, nullptr);
    objPtr = unit;
    table = PutTable("Grid", 3, 3, 300);
  }
  void TearDown() override {
    if (unit != nullptr) unit->DestroyWindow();
  }

  // The top is chosen by the caller so that tables on the one page lie apart: "Grid" takes 300 to
  // 600, and the others start at 700 or 1200.
  CTableFrame* PutTable(const std::string& name, int rows, int columns, int top) {
    auto made = std::make_unique<CTableFrame>(unit->GetDocData(), CRect(200, top, 200 + columns * 300,
                                                                        top + rows * 100), rows, columns);
    made->SetFieldName(name);
    CTableFrame* placed = made.get();
    sheet->GetPage(0)->AppendObject(std::move(made));
    return placed;
  }
  SHostArg Call(int command, std::vector<SHostArg> args = {}) {
    return CallOnInterface(command, objPtr, std::move(args));
  }
  // The caret into the cell, as a host puts it there.
  void EnterCell(const char* name, int row, int column) { Call(kSetCaretPos, {Text(name), Int(row), Int(column)}); }

  CScopedConfigFolder config;
  CTestHost host;
  CUnitWnd* unit = nullptr;
  CTableView* view = nullptr;
  CWorkForm* sheet = nullptr;
  CTableFrame* table = nullptr;
  void* objPtr = nullptr;
};

TEST_F(TableSelectionCommands, SetCaretPosEntersACellOrSelectsTheTableWhole) {
  struct SCase {
    const char* name;
    int row, column;
    bool selected, active;
    int currentRow, currentColumn;  // -1: no current cell
  };
  // The name is found in either case. A cell out of range still selects the table and starts
  // editing it; a name that finds nothing, or an empty one, selects nothing.
  const SCase cases[] = {
      {"Grid", 2, 3, true, true, 1, 2},
      {"grid", 1, 1, true, true, 0, 0},
      {"Grid", kWholeTable, 1, true, false, -1, -1},
      {"Grid", 2, 4, true, true, -1, -1},
      {"Grid", 99, 1, true, true, -1, -1},
      {"Grid", 1, -1, true, true, -1, -1},
      {"Nothing", 1, 1, false, false, -1, -1},
      {"", 1, 1, false, false, -1, -1},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.row) + "," + std::to_string(c.column));
    // Selection, editing state and current cell are all reset, otherwise a call that did nothing
    // could pass on what the case before left.
    view->Select(nullptr, false);
    table->Deactivate(view);
    table->CellSelection().SetCurrentCell(nullptr);
    EnterCell(c.name, c.row, c.column);
    EXPECT_EQ(view->GetFirstSelected() == table, c.selected);
    EXPECT_EQ(table->IsActive() != 0, c.active);
    CTableCell* current = c.currentRow >= 0 ? table->GetCell(c.currentRow, c.currentColumn) : nullptr;
    // Runs for the cases that name a cell; the others are judged by selection and editing state
    // alone.
    if (current != nullptr) {
      EXPECT_EQ(table->GetCurrentCell(), current);
      EXPECT_NE(current->IsActive(), 0);
    }
    EXPECT_EQ(Call(kIsTable).m_int, c.selected ? 1 : 0);
  }
}

TEST_F(TableSelectionCommands, InsertPositionsAsTheHostGivesThem) {
  struct SCase {
    int command;
    SHostArg position;
    int rows, columns;
  };
  // Position 1 inserts before the current row or column and 2 after it, while 0 and 7 insert
  // nothing. Left out, the position still inserts a row, after the current one, but no column.
  const SCase cases[] = {
      {kInsertRow, kOmitted, 4, 3}, {kInsertRow, Int(0), 3, 3}, {kInsertRow, Int(1), 4, 3},
      {kInsertRow, Int(2), 4, 3},   {kInsertRow, Int(7), 3, 3}, {kInsertCol, kOmitted, 3, 3},
      {kInsertCol, Int(0), 3, 3},   {kInsertCol, Int(1), 3, 4}, {kInsertCol, Int(2), 3, 4},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.command << " " << c.position.m_int << " " << c.position.m_dtDataType);
    // A new table each round, so that the counts start from 3 by 3 again.
    CTableFrame* grid = PutTable("Fresh", 3, 3, 1200);
    EnterCell("Fresh", 2, 2);
    // Marks the current cell, host (2, 2), so that its move shows on which side the new line went
    // in: after a row inserted before it, the mark stands at GetCell(2, 1).
    grid->GetCell(1, 1)->SetText(view, "here");
    Call(c.command, {c.position});
    EXPECT_EQ(grid->GetRowCount(), c.rows);
    EXPECT_EQ(grid->GetColCount(), c.columns);
    // Before moves the current row down; after leaves it in place.
    const int expectedRow = c.command == kInsertRow && c.position.m_int == 1 ? 2 : 1;
    const int expectedColumn = c.command == kInsertCol && c.position.m_int == 1 ? 2 : 1;
    EXPECT_EQ(grid->GetCell(expectedRow, expectedColumn)->GetTextString(), "here");
    view->Select(nullptr, false);
    // Gives up the name, so that the next round's EnterCell finds the new table and not this one.
    grid->SetFieldName("Used");
  }
}

TEST_F(TableSelectionCommands, DelCurRowAsksFirstAndAOneRowTableKeepsItsRow) {
  CTableFrame* single = PutTable("Single", 1, 2, 1200);
  EnterCell("Single", 1, 1);
  // Query and command must agree: with one row left both answer 0 and the row stays.
  EXPECT_EQ(Call(kCanDelCurRow).m_int, 0);
  EXPECT_EQ(Call(kDelCurRow).m_int, 0);
  EXPECT_EQ(single->GetRowCount(), 1);
  EnterCell("Grid", 2, 1);
  EXPECT_EQ(Call(kCanDelCurRow).m_int, 1);
  EXPECT_EQ(Call(kDelCurRow).m_int, 1);
  EXPECT_EQ(table->GetRowCount(), 2);
}

TEST_F(TableSelectionCommands, CanFillWantsMoreThanOneCellOfOneLine) {
  struct SCase {
    const char* name;
    std::vector<std::pair<int, int>> cells;
    bool canFill, canUnite;
  };
  // Filling needs a single row or column, uniting only more than one cell: the block of two by two
  // can be united but not filled.
  const std::vector<SCase> cases = {
      {"three of a row", {{0, 0}, {0, 1}, {0, 2}}, true, true},
      {"two of a column", {{0, 1}, {1, 1}}, true, true},
      {"two rows and two columns", {{0, 0}, {0, 1}, {1, 0}, {1, 1}}, false, true},
      {"one cell", {{0, 0}}, false, false},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Entering a cell selects the table and starts editing; the cell selection is then emptied so
    // that the count comes from the cells picked below alone.
    EnterCell("Grid", 1, 1);
    table->ClearSelection(view);
    for (const auto& [row, column] : c.cells) table->SelectCell(view, table->GetCell(row, column), false);
    EXPECT_EQ(Call(kGetSelCellCount).m_int, int(c.cells.size()));
    EXPECT_EQ(Call(kCanFill).m_int, c.canFill ? 1 : 0);
    EXPECT_EQ(Call(kCanUniteCell).m_int, c.canUnite ? 1 : 0);
  }
  view->Select(nullptr, false);
  EXPECT_EQ(Call(kCanFill).m_int, 0);
  EXPECT_EQ(Call(kGetSelCellCount).m_int, 0);
}

TEST_F(TableSelectionCommands, HorMergeJoinsTwoSelectedTablesAndEmptiesTheSelection) {
  CTableFrame* lower = PutTable("Lower", 2, 3, 700);
  view->Select(table, false);
  // One table is not enough to merge: the query answers 0 and the command leaves the 3 rows.
  EXPECT_EQ(Call(kCanHorMerge).m_int, 0);
  Call(kHorMerge);
  EXPECT_EQ(table->GetRowCount(), 3);
  view->Select(table, false);
  // The second argument adds to the selection; with false "Lower" would take the place of "Grid".
  view->Select(lower, true);
  EXPECT_EQ(Call(kCanHorMerge).m_int, 1);
  Call(kHorMerge);
  EXPECT_TRUE(view->Selection().empty());
  // One of the two names must be gone, and either may be the one that stays.
  EXPECT_EQ(sheet->FindTable("Lower") == nullptr || sheet->FindTable("Grid") == nullptr, true);
  // Fetched anew from the page, because `table` or `lower` may no longer exist after the merge.
  // The joined table has the rows of both, 3 and 2.
  const auto* joined = dynamic_cast<CTableFrame*>(sheet->GetPage(0)->Objects().front().get());
  ASSERT_NE(joined, nullptr);
  EXPECT_EQ(joined->GetRowCount(), 5);
}

TEST_F(TableSelectionCommands, TheCurrentCellTakesAnyAlignmentAndTheSelectionALock) {
  EnterCell("Grid", 1, 2);
  // The number is stored as given, with no check of its range, unlike kSetCellVerAlign, which
  // refuses 3.
  Call(kSetCurCellHorAlign, {Int(7)});
  EXPECT_EQ(table->GetCell(0, 1)->GetAlignment(), 7);
  // The lock reaches the entered cell and the one added here, but not GetCell(0, 0), which is not
  // selected.
  table->SelectCell(view, table->GetCell(0, 2), false);
  Call(kLockCurCell, {Logical(true)});
  EXPECT_EQ(table->GetCell(0, 1)->GetLock(), 1);
  EXPECT_EQ(table->GetCell(0, 2)->GetLock(), 1);
  EXPECT_EQ(table->GetCell(0, 0)->GetLock(), 0);
  // Selected whole, the table is not being edited: no current cell to align.
  EnterCell("Grid", kWholeTable, 1);
  Call(kSetCurCellHorAlign, {Int(2)});
  // Still the 7 from before, so the 2 did not reach the cell that was current earlier.
  EXPECT_EQ(table->GetCell(0, 1)->GetAlignment(), 7);
}

TEST_F(TableSelectionCommands, WithoutATableTheQueriesAreFalse) {
  view->Select(nullptr, false);
  for (int query : {kIsTable, kCanDelCurRow, kCanInsRowBefore, kCanHorMerge, kCanUniteCell, kCanFill}) {
    SCOPED_TRACE(query);
    EXPECT_EQ(Call(query).m_int, 0);
  }
}

}  // namespace
