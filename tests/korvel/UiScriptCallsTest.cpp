// korvel-call with its plug-in answering the library's dialogs and messages
// from a script, as a user of a host program would: page setup by the page
// interface, the import from an ODBC data source by the unit's command, and
// the faults of a script that does not match what the library asks.

#include <gtest/gtest.h>

#include <QImage>

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/korvel/RunProgram.h"
#include "tests/support/OdbcSource.h"

namespace {

namespace fs = std::filesystem;

struct SUiCalls : testing::Test {
  void SetUp() override { fs::create_directories(folder); }
  void TearDown() override { fs::remove_all(folder); }
  // korvel-call's output for the calls with the answers; the exit code in `exitCode`.
  std::string Run(const std::string& calls, const std::string& answers, int& exitCode,
                  const QStringList& options = {}) const {
    const std::string answersFile = (folder / "answers.txt").string();
    std::ofstream(answersFile) << answers;
    return RunProgram(KORVEL_CALL_EXECUTABLE,
                      QStringList(options) << "--ui-plugin" << KORVEL_UI_PLUGIN << "--ui-script"
                                           << QString::fromStdString(answersFile) << "-",
                      exitCode, QByteArray::fromStdString(calls));
  }
  const fs::path folder = fs::temp_directory_path() / ("korvel-ui-" + std::to_string(::getpid()));
};

TEST_F(SUiCalls, PageSetupThroughThePageInterfaceTakesWhatTheDialogWasGiven) {
  int exitCode = -1;
  const std::string printed = Run("unit\n"
                                  "p = call 26\n"
                                  "call 29 $p\n"
                                  "call 51 $p\n"
                                  "call 29 $p\n"
                                  "call 31 $p\n"
                                  "call 51 $p\n"
                                  "call 29 $p\n",
                                  "dialog VEXEL_IDD_PAGE_SETUP_DLG\n"
                                  "  set 1094 \"25\"   # top margin, mm\n"
                                  "  set 1096 \"30\"   # left\n"
                                  "  click 1083       # landscape\n"
                                  "  click ok\n"
                                  "end\n"
                                  "dialog VEXEL_IDD_PAGE_SETUP_DLG\n"
                                  "  set 1094 \"40\"\n"
                                  "  click cancel\n"
                                  "end\n",
                                  exitCode);
  EXPECT_EQ(exitCode, 0);
  // Margins left, top, right, bottom in tenths of a millimetre; true is portrait.
  EXPECT_EQ(printed, "26 -> IPage(1.1)\n"
                     "29 -> {200, 200, 200, 200}\n"
                     "ui dialog VEXEL_IDD_PAGE_SETUP_DLG -> ok\n"
                     "51 -> none\n"
                     "29 -> {300, 250, 200, 200}\n"
                     "31 -> false\n"
                     "ui dialog VEXEL_IDD_PAGE_SETUP_DLG -> cancel\n"
                     "51 -> none\n"
                     "29 -> {300, 250, 200, 200}\n");
}

// The rows of a table in the data source reach the document through the
// import dialog and the source picker; a cancelled import leaves its bytes.
TEST_F(SUiCalls, TheUnitsImportCommandPoursADataSourcesTableIn) {
  if (COdbcTestSource::SqliteDriver().empty()) GTEST_SKIP() << "the SQLite ODBC driver is not installed";
  COdbcTestSource source("korvel");
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(source.Database().c_str(), &db), SQLITE_OK);
  sqlite3_exec(db, "CREATE TABLE Patients(name, note); INSERT INTO Patients VALUES ('张三', 'a'), ('李四', NULL);",
               nullptr, nullptr, nullptr);
  sqlite3_close(db);
  int exitCode = -1;
  const std::string printed = Run("unit\n"
                                  "call 7\n"
                                  "call 230\n"
                                  "call 7\n"
                                  "call 230\n"
                                  "call 7\n",
                                  "dialog VEXEL_IDD_INPUT_DATA_DLG cancel\n"
                                  "dialog VEXEL_IDD_INPUT_DATA_DLG\n"
                                  "  click 3\n"
                                  "  dialog VEXEL_IDD_DATA_SOURCE_DLG\n"
                                  "    set 1002 \"DSN=VexelLab;\"\n"
                                  "    click ok\n"
                                  "  end\n"
                                  "  click ok\n"
                                  "end\n",
                                  exitCode);
  EXPECT_EQ(exitCode, 0) << printed;
  std::istringstream lines(printed);
  std::vector<std::string> seen;
  for (std::string line; std::getline(lines, line);) seen.push_back(line);
  ASSERT_EQ(seen.size(), 8u) << printed;
  EXPECT_EQ(seen[1], "ui dialog VEXEL_IDD_INPUT_DATA_DLG -> cancel");
  EXPECT_EQ(seen[3], seen[0]) << "nothing imported";
  EXPECT_EQ(seen[4], "ui dialog VEXEL_IDD_DATA_SOURCE_DLG -> ok");
  EXPECT_EQ(seen[5], "ui dialog VEXEL_IDD_INPUT_DATA_DLG -> ok");
  // The names in the document's stored text, in code page 936: 张三 and 李四.
  for (const char* gb : {"d5c5c8fd", "c0eecbc4"}) {
    EXPECT_EQ(seen[0].find(gb), std::string::npos) << gb;
    EXPECT_NE(seen[7].find(gb), std::string::npos) << gb;
  }
}

// A script of calls, the user's answers and what the run prints.
struct SScriptCase {
  const char* what;
  std::string calls;
  std::string answers;
  std::string printed;
};

// The printed output with each document's bytes named by the order they
// first appear in: "#1" for the first, the same name where they recur.
std::string NamedDocuments(const std::string& printed) {
  std::istringstream lines(printed);
  std::vector<std::string> documents;
  std::string out;
  for (std::string line; std::getline(lines, line);) {
    const size_t at = line.find(" -> #");
    if (at != std::string::npos) {
      const std::string bytes = line.substr(at + 4);
      auto known = std::find(documents.begin(), documents.end(), bytes);
      if (known == documents.end()) known = documents.insert(documents.end(), bytes);
      line = line.substr(0, at + 4) + "#" + std::to_string(known - documents.begin() + 1);
    }
    out += line + "\n";
  }
  return out;
}

// The format keys, the font sheet (277), the paragraph dialog (234) and the
// right-button menu's 修饰 items on typed text, as a user reaches them in a
// host program; 204 reads the selection's font, 217 its alignment and 7 the
// document's bytes. A click in the text gives it the input, and the font
// events the host hears.
TEST_F(SUiCalls, TheFormatKeysDialogsAndMenuChangeTheSelectedText) {
  const std::string typed = "unit\n"
                            "call 216 none 2 \"findings\"\n"
                            "click left 200 150\n"
                            "call 120\n";
  const SScriptCase cases[] = {
      {"Ctrl+B and Ctrl+E", "key \"Ctrl+B\"\ncall 204\nkey \"Ctrl+E\"\ncall 217\nkey \"Ctrl+B\"\ncall 204\n", "",
       "204 -> {true, false, false, false, 11, \"宋体\"}\n"
       "217 -> 1\n"
       "204 -> {false, false, false, false, 11, \"宋体\"}\n"},
      {"the font sheet", "call 277\ncall 204\ncall 277\ncall 204\n",
       "dialog VEXEL_IDD_CELL_PRO_SHEET\n"
       "  set 1018 \"Arial\"   # face\n"
       "  select 1058 8      # 小四\n"
       "  select 1056 3      # bold italic\n"
       "  click 1041         # underline\n"
       "  click ok\n"
       "end\n"
       "dialog VEXEL_IDD_CELL_PRO_SHEET\n"
       "  select 1058 2\n"
       "  click cancel\n"
       "end\n",
       "ui dialog VEXEL_IDD_CELL_PRO_SHEET -> ok\n"
       "277 -> none\n"
       "204 -> {true, true, false, true, 12, \"Arial\"}\n"
       "ui dialog VEXEL_IDD_CELL_PRO_SHEET -> cancel\n"
       "277 -> none\n"
       "204 -> {true, true, false, true, 12, \"Arial\"}\n"},
      {"the paragraph dialog", "call 234\ncall 217\ncall 234\ncall 217\n",
       "dialog VEXEL_IDD_PAGETEXT_PARAGRAPH\n"
       "  click 1118   # right\n"
       "  click ok\n"
       "end\n"
       "dialog VEXEL_IDD_PAGETEXT_PARAGRAPH\n"
       "  click 1117\n"
       "  click cancel\n"
       "end\n",
       "ui dialog VEXEL_IDD_PAGETEXT_PARAGRAPH -> ok\n"
       "234 -> none\n"
       "217 -> 2\n"
       "ui dialog VEXEL_IDD_PAGETEXT_PARAGRAPH -> cancel\n"
       "234 -> none\n"
       "217 -> 2\n"},
      // 阴影 changes the document, and one undo gives its bytes back.
      {"修饰 → 阴影", "call 7\nclick right 200 150\ncall 7\ncall 22\ncall 7\n", "menu 33298\n",
       "7 -> #1\n"
       "ui popup menu -> 33298\n"
       "7 -> #2\n"
       "22 -> none\n"
       "7 -> #1\n"},
  };
  const std::string start = "216 -> none\n120 -> none\n";
  for (const auto& row : cases) {
    int exitCode = -1;
    const std::string printed = Run(typed + row.calls, row.answers, exitCode);
    EXPECT_EQ(exitCode, 0) << row.what << "\n" << printed;
    EXPECT_EQ(NamedDocuments(printed), start + row.printed) << row.what;
  }

  // The click that gives the text the input tells the host its font, and so
  // does each size step.
  int exitCode = -1;
  const std::string printed = Run(typed + "call 213\n", "", exitCode, {"--log-events"});
  EXPECT_EQ(exitCode, 0) << printed;
  EXPECT_EQ(printed, "216 -> none\n"
                     "event 0\n"
                     "event 3 \"宋体\"\n"
                     "event 4 -9\n"
                     "event 2\n"
                     "120 -> none\n"
                     "event 3 \"宋体\"\n"
                     "event 4 -8\n"
                     "213 -> none\n");

  // Keys that name none and a point off the form fail the run.
  EXPECT_EQ(Run("unit\nkey \"Ctrl+Nokey\"\nclick left 900 10\n", "", exitCode),
            "line 2: no key Ctrl+Nokey\nline 3: nothing to click at 900, 10\n");
  EXPECT_EQ(exitCode, 1);
}

// Ctrl+F with a text and "查找下一个" selects the match (the cut takes
// exactly it), and the empty place's 页操作 items copy, paste and delete the
// current page, three right clicks at one point each a menu of its own.
TEST_F(SUiCalls, KeysAndThePagePopupReachTheUnitsCommands) {
  struct SCase {
    const char* what;
    const char* calls;
    const char* answers;
    const char* printed;
  };
  const SCase cases[] = {
      {"find",
       "unit\n"
       "click left 200 150\n"  // the view takes the input
       "call 216 none 0 \"肝脏 胆囊 肝脏\"\n"
       "w = call 53\n"
       "key \"Ctrl+F\"\n"
       "call 21\n"
       "call 61 $w\n",
       "modeless VEXEL_IDD_FIND_DLG\n"
       "  set 1018 \"胆囊\"\n"
       "  click 1265\n"
       "end\n",
       "216 -> none\n"
       "53 -> IWorkSheete(1.1)\n"
       "ui modeless dialog VEXEL_IDD_FIND_DLG -> open\n"
       "21 -> none\n"
       "61 -> \"肝脏  肝脏\"\n"},
      {"pages",
       "unit\n"
       "p = call 26\n"
       "click right 300 300\n"
       "call 45 $p\n"
       "click right 300 300\n"
       "call 45 $p\n"
       "click right 300 300\n"
       "call 45 $p\n",
       "menu 33053\n"
       "menu 33054\n"
       "menu 33058\n",
       "26 -> IPage(1.1)\n"
       "ui popup menu -> 33053\n"
       "45 -> 1\n"
       "ui popup menu -> 33054\n"
       "45 -> 2\n"
       "ui popup menu -> 33058\n"
       "45 -> 1\n"},
  };
  for (const SCase& c : cases) {
    int exitCode = -1;
    const std::string printed = Run(c.calls, c.answers, exitCode);
    EXPECT_EQ(exitCode, 0) << c.what << "\n" << printed;
    EXPECT_EQ(printed, c.printed) << c.what;
  }
}

// Keys as a user presses them on the shown form: Del takes the selected line
// off the page as one undo step (7 reads the document's bytes); in a 2 x 2
// table the insert dialog makes at the page's corner, Ctrl+C on row 1 (its
// header clicked) and Ctrl+V on row 2 copy the block, and Shift+Tab goes
// back a cell, where the next key types.
TEST_F(SUiCalls, KeysReachTheSelectedObjectsAndTheCellsOfATable) {
  const std::string table = "unit\n"
                            "click left 200 150\n"
                            "o = call 70\n"
                            "t = call 138\n"
                            "call 24 $o 21\n"
                            "call 284 $t \"Tab1\" 1 1 \"甲\"\n"
                            "call 284 $t \"Tab1\" 1 2 \"乙\"\n";
  const std::string twoByTwo = "dialog VEXEL_IDD_CUSTON_TABLE_DLG\n"
                               "  set 1018 \"2\"\n"
                               "  set 1019 \"2\"\n"
                               "  click ok\n"
                               "end\n";
  const std::string tableMade = "70 -> IObject(1.1)\n"
                                "138 -> ITable(1.1)\n"
                                "ui dialog VEXEL_IDD_CUSTON_TABLE_DLG -> ok\n"
                                "24 -> none\n"
                                "284 -> none\n"
                                "284 -> none\n";
  const SScriptCase cases[] = {
      {"Del",
       "unit\n"
       "click left 200 150\n"
       "o = call 70\n"
       "call 7\n"
       "call 253 $o 200 300 900 300\n"
       "call 7\n"
       "key \"Del\"\n"
       "call 7\n"
       "call 22\n"
       "call 7\n",
       "",
       "70 -> IObject(1.1)\n"
       "7 -> #1\n"
       "253 -> none\n"
       "7 -> #2\n"
       "7 -> #1\n"
       "22 -> none\n"
       "7 -> #2\n"},
      {"Ctrl+C and Ctrl+V",
       table + "click left 10 37\n"
               "key \"Ctrl+C\"\n"
               "click left 10 68\n"
               "key \"Ctrl+V\"\n"
               "call 239 $t \"Tab1\" 2 1\n"
               "call 239 $t \"Tab1\" 2 2\n",
       twoByTwo, tableMade + "239 -> \"甲\"\n239 -> \"乙\"\n"},
      {"Shift+Tab",
       table + "click left 135 37\n"
               "key \"Shift+Tab\"\n"
               "key \"X\"\n"
               "call 239 $t \"Tab1\" 1 1\n"
               "call 239 $t \"Tab1\" 1 2\n",
       twoByTwo, tableMade + "239 -> \"x甲\"\n239 -> \"乙\"\n"},
  };
  for (const auto& row : cases) {
    int exitCode = -1;
    const std::string printed = Run(row.calls, row.answers, exitCode);
    EXPECT_EQ(exitCode, 0) << row.what << "\n" << printed;
    EXPECT_EQ(NamedDocuments(printed), row.printed) << row.what;
  }
}

// A text box drawn with its tool, then its context menu's 文字框属性 (the
// right button just outside its edge): the look page's fill picker takes
// red, the box shows it, and one undo gives the document back as it was
// before the sheet.
TEST_F(SUiCalls, ATextBoxsSheetFillsItWithThePickedColour) {
  const std::string shot = (folder / "filled.png").string();
  int exitCode = -1;
  const std::string printed = Run("unit\n"
                                  "o = call 70\n"
                                  "call 24 $o 23\n"  // the text box tool
                                  "drag 200 150 400 300\n"
                                  "call 7\n"
                                  "click right 193 225\n"  // just left of its border
                                  "call 7\n"
                                  "shot \"" + shot + "\"\n"
                                  "call 22\n"
                                  "call 7\n",
                                  "menu 33063\n"
                                  "dialog VEXEL_IDD_CELL_PRO_SHEET\n"
                                  "  click 9901       # 外观\n"
                                  "  pick 11167 16    # the fill colour: red\n"
                                  "  click ok\n"
                                  "end\n",
                                  exitCode);
  EXPECT_EQ(exitCode, 0) << printed;
  EXPECT_EQ(NamedDocuments(printed), "70 -> IObject(1.1)\n"
                                     "24 -> none\n"
                                     "7 -> #1\n"
                                     "ui popup menu -> 33063\n"
                                     "ui dialog VEXEL_IDD_CELL_PRO_SHEET -> ok\n"
                                     "7 -> #2\n"
                                     "22 -> none\n"
                                     "7 -> #1\n");
  const QImage image(QString::fromStdString(shot));
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.pixelColor(300, 230), QColor(255, 0, 0)) << "inside the box";
}

// What the script expected and the library asked differ: each difference is
// a fault in the output and the run fails; a script that does not read runs
// nothing.
TEST_F(SUiCalls, AScriptThatDoesNotMatchFailsTheRun) {
  int exitCode = -1;
  std::string printed = Run("unit\np = call 26\ncall 51 $p\n",
                            "message \"没有的提示\"\ndialog VEXEL_IDD_PAGE_SETUP_DLG ok\n", exitCode);
  EXPECT_EQ(exitCode, 1);
  EXPECT_EQ(printed, "26 -> IPage(1.1)\n"
                     "ui fault: shown dialog VEXEL_IDD_PAGE_SETUP_DLG where message \"没有的提示\" was expected\n"
                     "ui dialog VEXEL_IDD_PAGE_SETUP_DLG -> cancel\n"
                     "51 -> none\n"
                     "ui fault: expected dialog VEXEL_IDD_PAGE_SETUP_DLG was never shown\n");
  printed = Run("unit\np = call 26\ncall 51 $p\n", "dialog VEXEL_IDD_PAGE_SETUP_DLG\n  click ok\n", exitCode);
  EXPECT_EQ(exitCode, 2);
  EXPECT_EQ(printed, "");
}

}  // namespace
