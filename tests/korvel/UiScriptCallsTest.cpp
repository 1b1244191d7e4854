// korvel-call with its plug-in answering the library's dialogs and messages
// from a script, as a user of a host program would: page setup by the page
// interface, the import from an ODBC data source by the unit's command, and
// the faults of a script that does not match what the library asks.

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <unistd.h>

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
  std::string Run(const std::string& calls, const std::string& answers, int& exitCode) const {
    const std::string answersFile = (folder / "answers.txt").string();
    std::ofstream(answersFile) << answers;
    return RunProgram(KORVEL_CALL_EXECUTABLE, {"--ui-plugin", KORVEL_UI_PLUGIN, "--ui-script",
                                               QString::fromStdString(answersFile), "-"},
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
