// The table interface by name as a host drives it: commands by their index,
// cells found by alias or by table name, row and column, read back from the
// sheet.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "hostlib/CommandTable.h"
#include "model/TablePage.h"
#include "model/VexelData.h"
#include "model/WorkForm.h"
#include "platform/MessageLoop.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"
#include "tests/hostlib/HostArgBuilders.h"
#include "tests/hostlib/TestHost.h"
#include "tests/support/GbText.h"
#include "tests/support/ScopedConfigFolder.h"
#include "text/TextFrame.h"
#include "view/TableView.h"

namespace {

// Drives the table commands as a host does: arguments are packed into SHostArg records, sent by
// command index through CallOnInterface, and the effect is then read from the table itself or
// through the matching getter. The tests start from a sheet whose first page holds the table
// "Patient" of 2 rows and 3 columns, with one cell named "Name" and one named "Age". Host rows and
// columns count from 1 while GetCell counts from 0, so a command on (2, 3) is checked on
// GetCell(1, 2). The calls act on the unit made in SetUp, which has to live until TearDown.
enum Command {
  kGetRowCount = 140,
  kGetColCount = 141,
  kGetOutlookStyle = 142,
  kSetOutlookStyle = 143,
  kGetBelongTable = 144,
  kAddCandAlias = 175,
  kDelAllCellAlias = 176,
  kGetBelongRow = 177,
  kGetBelongCol = 178,
  kGetCellBkColor = 179,
  kGetCellValue = 180,
  kGetCellText = 181,
  kGetCellNote = 182,
  kGetCellVerAlign = 183,
  kGetDropMenuText = 185,
  kGetCellAlias = 186,
  kSetCellFont = 189,
  kSetCellBkColor = 190,
  kSetCellValue = 191,
  kSetCellText = 192,
  kSetCellNote = 193,
  kSetCellTextColor = 194,
  kSetCellPic = 195,
  kSetCellVerAlign = 196,
  kSetCandMenuText = 198,
  kGetCellType = 200,
  kSetCellType = 201,
  kSetRowHeight = 202,
  kSetColWidth = 203,
  kGetTableCellText = 239,
  kLockCell = 240,
  kSetCellAlias = 283,
  kSetTableCellText = 284,
};

// The unit, view, sheet and table pointers are borrowed; the page owns the table. Because TearDown
// destroys the unit before the members go, the host is still installed for any notice sent
// meanwhile.
class TableNameCommands : public testing::Test {
 protected:
  // A failed assertion here skips the test body but not TearDown, which is why TearDown checks the
  // unit for null.
  void SetUp() override {
    unit = host.Create();
    ASSERT_NE(unit, nullptr);
    // Runs what the creation left in the queue, so that it is not still waiting when a test
    // starts.
    CMessageLoop::Get().RunPending();
    view = unit->GetActiveView();
    sheet = unit->GetActiveWorkForm();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(sheet, nullptr);
    objPtr = unit;
    table = PutTable(sheet->GetPage(0), "Patient", 2, 3);
    // Only two of the six cells get an alias. GetCell(0, 1) must stay without one, as the check on
    // the empty alias depends on it.
    table->GetCell(0, 0)->SetFieldName("Name");
    table->GetCell(1, 2)->SetFieldName("Age");
  }
  void TearDown() override {
    if (unit != nullptr) unit->DestroyWindow();
  }

  // Sizes the rectangle for columns 300 wide and rows 100 high: 2 rows and 3 columns give (200,
  // 300) to (1100, 500). The row height of 100 is relied on later, where a refused change must
  // leave it so.
  CTableFrame* PutTable(CTablePage* page, const std::string& name, int rows, int columns) {
    auto made = std::make_unique<CTableFrame>(unit->GetDocData(), CRect(200, 300, 200 + columns * 300,
                                                                        300 + rows * 100), rows, columns);
    made->SetFieldName(name);
    // Taken before the move, since `made` is null afterwards; the page then owns the table and
    // callers must not delete it.
    CTableFrame* placed = made.get();
    page->AppendObject(std::move(made));
    return placed;
  }
  SHostArg Call(int command, std::vector<SHostArg> args = {}) {
    return CallOnInterface(command, objPtr, std::move(args));
  }
  std::string CallText(int command, std::vector<SHostArg> args = {}) {
    return ResultText(Call(command, std::move(args)));
  }

  CScopedConfigFolder config;
  CTestHost host;
  CUnitWnd* unit = nullptr;
  CTableView* view = nullptr;
  CWorkForm* sheet = nullptr;
  CTableFrame* table = nullptr;
  void* objPtr = nullptr;
};

TEST_F(TableNameCommands, SetCellTextMakesEveryLineBreakAParagraphAndReachesEveryCellOfTheAlias) {
  CTableFrame* second = PutTable(sheet->AppendPage(view), "Other", 1, 1);
  second->GetCell(0, 0)->SetFieldName("name");  // the alias in another case
  // The pair \r\n counts as one break and a lone \n as another, so two paragraph marks come out
  // and the cell has three paragraphs.
  Call(kSetCellText, {Text("Name"), Text(Gb("张三\r\n男\n45"))});
  const std::string expected = Gb("张三\r男\r45");
  EXPECT_EQ(table->GetCell(0, 0)->GetTextString(), expected);
  EXPECT_EQ(second->GetCell(0, 0)->GetTextString(), expected);
  EXPECT_EQ(table->GetCell(0, 0)->GetRowCount(), 3);
  EXPECT_EQ(CallText(kGetCellText, {Text("NAME")}), expected);
  // Position (1, 1) of "Other" is the cell filled through its alias, here reached by the table's
  // name instead.
  EXPECT_EQ(CallText(kGetTableCellText, {Text("Other"), Int(1), Int(1)}), expected);

  // The per-cell commands change the first cell only.
  EXPECT_EQ(Call(kSetCellBkColor, {Text("Name"), Int(0x00FF00)}).m_int, 1);
  EXPECT_EQ(table->GetCell(0, 0)->GetFillColor(), COLORREF(0x00FF00));
  // The fill flag is read apart from the colour: setting a colour must also leave the cell filled.
  EXPECT_EQ(table->GetCell(0, 0)->IsNoFill(), 0);
  EXPECT_NE(second->GetCell(0, 0)->GetFillColor(), COLORREF(0x00FF00));
  EXPECT_EQ(Call(kGetCellBkColor, {Text("Name")}).m_int, 0x00FF00);

  // An empty alias reaches nothing, not the cells without one.
  Call(kSetCellText, {Text(""), Text("x")});
  // This cell has no alias. If an empty alias were compared like any other, it would match here
  // and the cell would read "x".
  EXPECT_EQ(table->GetCell(0, 1)->GetTextString(), "");
}

TEST_F(TableNameCommands, NumbersAndPicturesTravelAsTextsOfTheChannel) {
  struct SCase {
    const char* text;
    double value;
  };
  // Reading a value parses the cell's text: the thousands comma is passed over, so "1,234.5" gives
  // 1234.5, while letters or no text give 0.
  const SCase cases[] = {{"1,234.5", 1234.5}, {"abc", 0}, {"-7", -7}, {"", 0}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.text);
    // Cleared each round so that the text of the case before cannot supply the value. The last
    // case sends no text and reads the cleared cell.
    table->GetCell(1, 2)->ClearText(view);
    if (*c.text != '\0') Call(kSetCellText, {Text("Age"), Text(c.text)});
    EXPECT_DOUBLE_EQ(Call(kGetCellValue, {Text("Age")}).m_double, c.value);
  }
  // Writing goes the other way and keeps no needless decimals: 2.5 becomes "2.5" and 45 becomes
  // "45", not "45.0".
  Call(kSetCellValue, {Text("Age"), Double(2.5)});
  EXPECT_EQ(table->GetCell(1, 2)->GetTextString(), "2.5");
  Call(kSetCellValue, {Text("Age"), Double(45)});
  EXPECT_EQ(table->GetCell(1, 2)->GetTextString(), "45");
}

// The text is written into host memory as long as the cell's cells: a cell
// of paragraph marks alone, whose text is empty, answers none, as an empty
// cell does.
TEST_F(TableNameCommands, ACellWithoutCharactersReadsAsNoText) {
  table->GetCell(0, 1)->SetText(view, "\r\r");
  // Makes sure the case is the intended one: the cell has a length, though its text is empty.
  ASSERT_GT(table->GetCell(0, 1)->GetLength(), 0);
  ASSERT_EQ(table->GetCell(0, 1)->GetTextString(), "");
  // Host column 2 is the cell of marks and column 3 one that was never filled. Both must give a
  // null block, not a pointer to an empty text.
  for (int column : {2, 3}) EXPECT_EQ(Call(kGetTableCellText, {Text("Patient"), Int(1), Int(column)}).m_pBlock, nullptr);
}

// Row 99 and column -1, and names that find nothing: the neutral results,
// and nothing changes.
TEST_F(TableNameCommands, CellsOutOfRangeOrNotFoundAnswerTheNeutralResult) {
  table->GetCell(0, 0)->SetText(view, "kept");
  // Each answer is compared through m_int, also for the commands that give a text or a flag.
  struct SCase {
    const char* name;
    int command;
    std::vector<SHostArg> args;
    int32_t result;
  };
  // With 2 rows and 3 columns, 0, -1, 4 and 99 all fall outside. INT32_MIN is there because taking
  // 1 from it to reach a zero-based index would overflow. The neutral result is not 0 throughout:
  // a missing style answers -1 and a missing cell's colour 0xFFFFFF. "Name" is a cell's alias, so
  // it must not be found as a table, and "CurCell" finds nothing because no cell has been entered.
  const std::vector<SCase> cases = {
      {"alias at row 99", kGetCellAlias, {Text("Patient"), Int(99), Int(1)}, 0},
      {"alias at column -1", kGetCellAlias, {Text("Patient"), Int(1), Int(-1)}, 0},
      {"text at row 99", kGetTableCellText, {Text("Patient"), Int(99), Int(1)}, 0},
      {"text at column -1", kGetTableCellText, {Text("Patient"), Int(1), Int(-1)}, 0},
      {"text at row 0", kGetTableCellText, {Text("Patient"), Int(0), Int(1)}, 0},
      {"text at the lowest row", kGetTableCellText, {Text("Patient"), Int(INT32_MIN), Int(1)}, 0},
      {"text at the lowest column", kGetTableCellText, {Text("Patient"), Int(1), Int(INT32_MIN)}, 0},
      {"alias at the highest row", kGetCellAlias, {Text("Patient"), Int(INT32_MAX), Int(1)}, 0},
      {"set alias at row 0", kSetCellAlias, {Text("Patient"), Int(0), Int(1), Text("X")}, 0},
      {"set alias at row 99", kSetCellAlias, {Text("Patient"), Int(99), Int(1), Text("X")}, 0},
      {"set alias at column 4", kSetCellAlias, {Text("Patient"), Int(1), Int(4), Text("X")}, 0},
      {"set alias at column -1", kSetCellAlias, {Text("Patient"), Int(1), Int(-1), Text("X")}, 0},
      {"set alias on a cell's name", kSetCellAlias, {Text("Name"), Int(1), Int(1), Text("X")}, 0},
      {"set text at row 99", kSetTableCellText, {Text("Patient"), Int(99), Int(1), Text("X")}, 0},
      {"set text at column -1", kSetTableCellText, {Text("Patient"), Int(1), Int(-1), Text("X")}, 0},
      {"row height of row 99", kSetRowHeight, {Text("Patient"), Int(99), Int(300)}, 0},
      {"column width of column -1", kSetColWidth, {Text("Patient"), Int(-1), Int(300)}, 0},
      {"rows of no table", kGetRowCount, {Text("Nothing")}, 0},
      {"columns of no table", kGetColCount, {Text("Nothing")}, 0},
      {"style of no table", kGetOutlookStyle, {Text("Nothing")}, -1},
      {"table of no cell", kGetBelongTable, {Text("Nobody")}, 0},
      {"row of no cell", kGetBelongRow, {Text("Nobody")}, 0},
      {"column of no cell", kGetBelongCol, {Text("Nobody")}, 0},
      {"colour of no cell", kGetCellBkColor, {Text("Nobody")}, 0xFFFFFF},
      {"set colour of no cell", kSetCellBkColor, {Text("Nobody"), Int(1)}, 0},
      {"text colour of no cell", kSetCellTextColor, {Text("Nobody"), Int(1)}, 0},
      {"note of no cell", kSetCellNote, {Text("Nobody"), Text("n")}, 0},
      {"note of no current cell", kSetCellNote, {Text("CurCell"), Text("n")}, 0},
      {"alignment of no cell", kSetCellVerAlign, {Text("Nobody"), Int(1)}, 0},
      {"lock of no cell", kLockCell, {Text("Nobody"), Logical(true)}, 0},
      {"type of no cell", kGetCellType, {Text("Nobody")}, 0},
      {"menu of nothing", kSetCandMenuText, {Text("Nobody"), Text("a")}, 0},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    const SHostArg result = Call(c.command, c.args);
    EXPECT_EQ(result.m_int, c.result);
  }
  // Looks through the whole table, since an index wrongly clamped or wrapped could have put the
  // "X" into some other cell.
  for (CTableCell* cell : table->GetAllCells()) {
    EXPECT_NE(cell->GetFieldName(), "X");
    EXPECT_NE(cell->GetTextString(), "X");
  }
  EXPECT_EQ(table->GetCell(0, 0)->GetTextString(), "kept");
  EXPECT_EQ(table->GetRowHeight(0), 100);
}

TEST_F(TableNameCommands, CellsAreAddressedFromOneAndAnswerWhereTheyStand) {
  EXPECT_EQ(Call(kGetRowCount, {Text("patient")}).m_int, 2);
  EXPECT_EQ(Call(kGetColCount, {Text("Patient")}).m_int, 3);
  // Host (2, 3) is GetCell(1, 2), which SetUp named "Age"; the new alias replaces that one.
  EXPECT_EQ(Call(kSetCellAlias, {Text("Patient"), Int(2), Int(3), Text("Sex")}).m_int, 1);
  EXPECT_EQ(table->GetCell(1, 2)->GetFieldName(), "Sex");
  EXPECT_EQ(CallText(kGetCellAlias, {Text("Patient"), Int(2), Int(3)}), "Sex");
  EXPECT_EQ(CallText(kGetBelongTable, {Text("Sex")}), "Patient");
  // The answers count from 1 too, so they can be passed back as they are to commands that take a
  // row and column.
  EXPECT_EQ(Call(kGetBelongRow, {Text("Sex")}).m_int, 2);
  EXPECT_EQ(Call(kGetBelongCol, {Text("Sex")}).m_int, 3);
  EXPECT_EQ(Call(kGetBelongRow, {Text("Name")}).m_int, 1);

  // Taken as it is, and an empty text leaves the cell alone.
  Call(kSetTableCellText, {Text("Patient"), Int(1), Int(2), Text("a\nb")});
  // The \n is kept here, whereas kSetCellText turns it into a paragraph mark.
  EXPECT_EQ(CallText(kGetTableCellText, {Text("Patient"), Int(1), Int(2)}), "a\nb");
  Call(kSetTableCellText, {Text("Patient"), Int(1), Int(2), Text("")});
  EXPECT_EQ(CallText(kGetTableCellText, {Text("Patient"), Int(1), Int(2)}), "a\nb");

  // Host row 2 is GetRowHeight(1), and below, host column 1 is GetColWidth(0).
  Call(kSetRowHeight, {Text("Patient"), Int(2), Int(150)});
  EXPECT_EQ(table->GetRowHeight(1), 150);
  Call(kSetColWidth, {Text("Patient"), Int(1), Int(400)});
  EXPECT_EQ(table->GetColWidth(0), 400);
}

TEST_F(TableNameCommands, AutoFormatStylesAreStoredAndNegativeOnesRefused) {
  // A table without a stored style answers -1, the same as a table that is not found.
  EXPECT_EQ(Call(kGetOutlookStyle, {Text("Patient")}).m_int, -1);
  Call(kSetOutlookStyle, {Text("Patient"), Int(3)});
  EXPECT_EQ(Call(kGetOutlookStyle, {Text("Patient")}).m_int, 3);
  // A refused style leaves the stored 3 in place and does not reset it to -1.
  Call(kSetOutlookStyle, {Text("Patient"), Int(-2)});
  EXPECT_EQ(Call(kGetOutlookStyle, {Text("Patient")}).m_int, 3);
}

TEST_F(TableNameCommands, NoCellVarClearsTheCurrentSheetsAliasesOnly) {
  // A second sheet that is not the current one. Its cell has the alias "Name" as well, so clearing
  // the whole document would show.
  CWorkForm* other = unit->GetDocData()->CreateWorkForm(kFirstWorkFormId + 7, "Second");
  ASSERT_NE(other, nullptr);
  ASSERT_GT(other->GetPageCount(), 0);
  CTableFrame* kept = PutTable(other->GetPage(0), "Kept", 1, 1);
  kept->GetCell(0, 0)->SetFieldName("Name");
  Call(kDelAllCellAlias);
  for (CTableCell* cell : table->GetAllCells()) EXPECT_EQ(cell->GetFieldName(), "");
  EXPECT_EQ(kept->GetCell(0, 0)->GetFieldName(), "Name");
  // Only cell aliases go: the table keeps its own field name and can still be found by it.
  EXPECT_EQ(table->GetFieldName(), "Patient");
}

TEST_F(TableNameCommands, CandidateAliasesAndQuickInputListsAreBarredItems) {
  // An empty text adds no item, not even an empty one.
  Call(kAddCandAlias, {Text("")});
  EXPECT_TRUE(sheet->GetFieldNames().empty());
  Call(kAddCandAlias, {Text(Gb("姓名|年龄"))});
  // Bars at the ends make no empty items, and a second call appends to the list: two names and
  // then "Sex" give three.
  Call(kAddCandAlias, {Text("|Sex|")});
  EXPECT_EQ(sheet->GetFieldNames(), (std::vector<std::string>{Gb("姓名"), Gb("年龄"), "Sex"}));

  // The second list replaces the first, and reading gives the items between bars, so "男" comes
  // back as "|男|".
  EXPECT_EQ(Call(kSetCandMenuText, {Text("Name"), Text("a|b")}).m_int, 1);
  EXPECT_EQ(Call(kSetCandMenuText, {Text("Name"), Text(Gb("男"))}).m_int, 1);
  EXPECT_EQ(CallText(kGetDropMenuText, {Text("Name")}), Gb("|男|"));
  // A text box of the field name holds one too.
  auto box = std::make_unique<CTextFrame>(unit->GetDocData(), CRect(100, 1000, 600, 1200));
  box->SetFieldName("Remark");
  sheet->GetPage(0)->AppendObject(std::move(box));
  EXPECT_EQ(Call(kSetCandMenuText, {Text("Remark"), Text("x|")}).m_int, 1);
  // The closing bar that was passed in is not doubled: "x|" reads back as "|x|".
  EXPECT_EQ(CallText(kGetDropMenuText, {Text("Remark")}), "|x|");
}

TEST_F(TableNameCommands, SetCellFontSkipsASizeTheCellCannotTake) {
  struct SCase {
    int32_t size;
    int expected;
  };
  // Sizes 4, 0, 748 and -15 are passed over and leave the -9 set beforehand; -3 and 12 are taken.
  const SCase cases[] = {{4, -9}, {0, -9}, {-3, -3}, {12, 12}, {748, -9}, {-15, -9}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.size);
    CTableCell* cell = table->GetCell(1, 2);
    // Set anew each round, so that a skipped size shows as -9 and not as the size of the case
    // before.
    cell->SetFontSize(view, -9);
    cell->SetFontWeight(view, 400);
    // The record lives on the stack and is passed by address, so it has to outlive the call.
    SHostFont font{0, 1, 1, 1, 1, c.size, "SimHei"};
    Call(kSetCellFont, {Text("Age"), Font(&font)});
    EXPECT_EQ(cell->GetFontSize(), c.expected);
    // The rest of the font is applied even when the size is skipped: the weight goes from 400 to
    // 700 in every case.
    EXPECT_EQ(cell->GetFontWeight(), 700);
    EXPECT_EQ(cell->GetItalic(), 1);
    EXPECT_EQ(cell->GetFontName(), "SimHei");
  }
}

TEST_F(TableNameCommands, PerCellSettersOfTheFirstCellOfAnAlias) {
  EXPECT_EQ(Call(kSetCellTextColor, {Text("Age"), Int(0x0000FF)}).m_int, 1);
  EXPECT_EQ(table->GetCell(1, 2)->GetTextColor(), COLORREF(0x0000FF));
  EXPECT_EQ(Call(kSetCellNote, {Text("Age"), Text("note")}).m_int, 1);
  EXPECT_EQ(CallText(kGetCellNote, {Text("Age")}), "note");
  EXPECT_EQ(Call(kLockCell, {Text("Age"), Logical(true)}).m_int, 1);
  EXPECT_EQ(table->GetCell(1, 2)->GetLock(), 1);
  Call(kSetCellType, {Text("Age"), Int(2)});
  EXPECT_EQ(Call(kGetCellType, {Text("Age")}).m_int, 2);

  // The alignment: 0 to 2 only; an omitted alias is the current cell.
  EXPECT_EQ(Call(kSetCellVerAlign, {Text("Name"), Int(2)}).m_int, 1);
  EXPECT_EQ(Call(kGetCellVerAlign, {Text("Name")}).m_int, 2);
  // A value out of range answers 0 and leaves the 2 set just before.
  EXPECT_EQ(Call(kSetCellVerAlign, {Text("Name"), Int(3)}).m_int, 0);
  EXPECT_EQ(Call(kGetCellVerAlign, {Text("Name")}).m_int, 2);
  // Makes GetCell(0, 1) the current cell, which both the omitted alias and the name "CurCell" then
  // reach.
  view->Select(table, false);
  table->CellSelection().SetCurrentCell(table->GetCell(0, 1));
  EXPECT_EQ(Call(kSetCellVerAlign, {kOmitted, Int(3)}).m_int, 0);
  EXPECT_EQ(Call(kSetCellVerAlign, {kOmitted, Int(1)}).m_int, 1);
  EXPECT_EQ(table->GetCell(0, 1)->GetVertAlign(), 1);
  EXPECT_EQ(Call(kSetCellNote, {Text("CurCell"), Text("current")}).m_int, 1);
  EXPECT_EQ(table->GetCell(0, 1)->GetNote(), "current");
}

// "Image:" exactly: a file that decodes as a picture becomes the cell's
// picture; anything else leaves the cell as it was.
TEST_F(TableNameCommands, APicturePathIsShownOnlyWhenItIsAPicture) {
  const std::string notPicture = testing::TempDir() + "/not-a-picture.bmp";
  const std::string empty = testing::TempDir() + "/empty.jpg";
  // The temporary stream closes at the end of the statement, so the file is complete before it is
  // read. Its first two letters are those of a bitmap, so a look at them alone would not tell it
  // apart.
  std::ofstream(notPicture) << "BM but no bitmap";
  std::ofstream(empty).close();
  const std::string fixtures = VEXEL_FIXTURES;
  struct SCase {
    const char* name;
    std::string path;
    bool shown;
  };
  const SCase cases[] = {
      {"a bitmap", fixtures + "/bmp/rgb24_3x2.bmp", true},
      {"a JPEG", fixtures + "/jpeg/ycc420_45x37.jpg", true},
      {"a file that is no picture", notPicture, false},
      {"an empty file", empty, false},
      {"no file", fixtures + "/bmp/missing.bmp", false},
  };
  CTableCell* cell = table->GetCell(1, 2);
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Picture and text are both put back, so each case shows its own effect: a picture empties the
    // text, a failure leaves "kept".
    cell->SetFillImage(view, nullptr);
    cell->SetText(view, "kept");
    Call(kSetCellPic, {Text("Age"), Text(c.path)});
    EXPECT_EQ(cell->GetFillImage() != nullptr, c.shown);
    EXPECT_EQ(cell->GetTextString(), c.shown ? "" : "kept");
  }
  // Another case of the prefix is a text like any other.
  Call(kSetCellText, {Text("Age"), Text("image:" + fixtures + "/bmp/rgb24_3x2.bmp")});
  // The first case shows this same bitmap as a picture, so it is not the file that keeps it a text
  // here.
  EXPECT_EQ(cell->GetFillImage(), nullptr);
  EXPECT_EQ(cell->GetTextString(), "image:" + fixtures + "/bmp/rgb24_3x2.bmp");
}

}  // namespace
