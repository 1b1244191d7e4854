// The sheet database through the view's commands and the frame: the states
// of the commands, moving through the records, saving, the output of records
// to a new sheet, finding a record and renaming a sheet with its file.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "model/TablePage.h"
#include "platform/Database.h"
#include "platform/File.h"
#include "platform/Gb2312.h"
#include "tests/support/GbText.h"
#include "tests/support/ScopedConfigFolder.h"
#include "tests/support/ScriptedUiRunner.h"
#include "tests/view/FrameHost.h"
#include "text/TextFrame.h"
#include "view/ViewCommandIds.h"

namespace {

// Commands that stay disabled until the database file exists. ID_BUILD_DATABASE is left out
// because it makes that file and is enabled before it is there.
constexpr UINT kRecordCommands[] = {ID_FIRST_RECORD, ID_PREV_RECORD, ID_NEXT_RECORD,         ID_LAST_RECORD,
                                    ID_ADD_RECORD,   ID_SAVE_RECORD, ID_DELETE_RECORD,       ID_OUTPUT_TO_NEW_SHEET,
                                    ID_FIND_IN_DATABASE, ID_DATABASE_RESERVED, ID_FIELD_NAME_FIRST, ID_FIELD_NAME_LAST};

// Fixture with a document path and a sheet named S1 but no database file yet; a test creates one
// with MakeFile when it needs it.
class SheetDatabaseCommandsTest : public ::testing::Test {
 protected:
  // The database path is derived from the document's path and the sheet's name, so both are set
  // before it is read. For b.kdc and S1 it is b.files/S1.mdb in the test's folder. The b.files
  // folder is made here because MakeFile creates just the file.
  void SetUp() override {
    m_host.Doc().SetPathName(m_folder.Path() + "/b.kdc");
    Sheet().SetName("S1");
    m_path = Sheet().GetDatabasePath();
    ASSERT_FALSE(m_path.empty());
    ASSERT_TRUE(CreateFolder(m_folder.Path() + "/b.files"));
  }
  CWorkForm& Sheet() { return *m_host.View().GetCurrentWorkForm(); }
  // FirstTable with the one field Name and these values.
  void MakeFile(const std::vector<std::string>& names) {
    // The database object lives only in this method, so the commands under test start from the
    // file alone.
    CDatabase db;
    db.Create(m_path);
    db.CreateTable("FirstTable", {"Name"});
    for (const std::string& name : names) db.AddRecord("FirstTable", {name});
  }
  // Puts a text box bound to the field on the sheet's first page. The page owns the box; the
  // returned pointer is taken before the move and is valid as long as the page keeps the box.
  CTextFrame* AddBox(const std::string& field) {
    auto box = std::make_unique<CTextFrame>(&m_host.Doc(), CRect(100, 100, 1500, 400));
    box->SetFieldName(field);
    CTextFrame* raw = box.get();
    Sheet().GetPage(0)->AddObject(&m_host.View(), std::move(box), false);
    return raw;
  }
  // Asks the view for the command's state through its update handler, without running the command.
  bool Enabled(UINT id) {
    CCmdUI ui(id);
    ui.DoUpdate(&m_host.View(), true);
    return ui.m_bEnabled;
  }
  // Reads the values back from the file in record order, so a test sees what was stored and not
  // what the sheet or its boxes show.
  std::vector<std::string> Names() {
    CDatabase db;
    db.Open(m_path);
    std::vector<std::string> names;
    for (int i = 0; i < db.CountRecords("FirstTable"); ++i) names.push_back(db.GetRecordAt("FirstTable", i)->values[0]);
    return names;
  }

  CScopedConfigFolder m_folder;
  SFrameHost m_host;
  std::string m_path;
};

TEST_F(SheetDatabaseCommandsTest, RecordCommandsWaitForTheFileAndTheEditorForASavedDocument) {
  for (UINT id : kRecordCommands) EXPECT_FALSE(Enabled(id)) << id;
  EXPECT_TRUE(Enabled(ID_BUILD_DATABASE));
  // A table without any record is enough: the commands depend on the file, not on its contents.
  MakeFile({});
  for (UINT id : kRecordCommands) EXPECT_TRUE(Enabled(id)) << id;
  // Without a usable path there is no file to build.
  for (const char* path : {"", "/tmp/no-extension"}) {
    // Neither an empty path nor one without an extension yields a database path, so the commands
    // go back to disabled although the earlier file still exists.
    m_host.Doc().SetPathName(path);
    for (UINT id : kRecordCommands) EXPECT_FALSE(Enabled(id)) << id;
    ScriptedUiRunner ui;
    ui.ExpectMessage("请先保存文件！");
    m_host.Command(ID_BUILD_DATABASE);
  }
}

TEST_F(SheetDatabaseCommandsTest, TheRecordCommandsMoveThroughTheRecords) {
  MakeFile({"a", "b", "c", "d", "e"});
  CTextFrame* box = AddBox("Name");
  // The indexes count from 0 over five records. Next on the last record stays at 4 and Prev on the
  // first stays at 0, so moving neither wraps round nor leaves the range.
  struct Step {
    UINT command;
    int index;
  } steps[] = {{ID_LAST_RECORD, 4},  {ID_NEXT_RECORD, 4}, {ID_PREV_RECORD, 3},
               {ID_FIRST_RECORD, 0}, {ID_PREV_RECORD, 0}, {ID_NEXT_RECORD, 1}};
  ScriptedUiRunner ui;  // moving never asks anything
  for (const Step& step : steps) {
    m_host.Command(step.command);
    EXPECT_EQ(Sheet().GetCurrentRecord(), step.index) << step.command;
    // Record i holds the letter 'a' + i, so index 3 must show "d" in the bound box.
    EXPECT_EQ(box->GetText(), std::string(1, char('a' + step.index)));
  }
  // Adding appends a blank record at index 5 and makes it current, which empties the box. Saving
  // then writes "f" into that record, and deleting the first record leaves b to f with "b" shown.
  m_host.Command(ID_ADD_RECORD);
  EXPECT_EQ(Sheet().GetCurrentRecord(), 5);
  EXPECT_EQ(box->GetText(), "");
  box->SetText(&m_host.View(), "f");
  m_host.Command(ID_SAVE_RECORD);
  m_host.Command(ID_FIRST_RECORD);
  m_host.Command(ID_DELETE_RECORD);
  EXPECT_EQ(Names(), (std::vector<std::string>{"b", "c", "d", "e", "f"}));
  EXPECT_EQ(box->GetText(), "b");
}

TEST_F(SheetDatabaseCommandsTest, SavingSaysWhenThereIsNoRecordAndWhenTheFileRefuses) {
  MakeFile({});
  AddBox("Name")->SetText(&m_host.View(), "x");
  m_host.Command(ID_FIRST_RECORD);
  ScriptedUiRunner ui;
  ui.ExpectMessage("数据库中没有当前记录，请先加新记录。");
  m_host.Command(ID_SAVE_RECORD);
  // Saving writes to the current record and never adds one, so the "x" in the box does not reach
  // the empty table.
  EXPECT_EQ(Names(), std::vector<std::string>{});
  ui.ExpectMessage("数据库操作失败！\ncannot add the record: attempt to write a readonly database");
  // With write permission gone, SQLite refuses the insert, and its own text follows the general
  // message. This works only for a user bound by file permissions, which root is not.
  ASSERT_EQ(::chmod(m_path.c_str(), 0400), 0);
  m_host.Command(ID_ADD_RECORD);
  // A failed add must not leave the sheet on a record that was never written.
  EXPECT_EQ(Sheet().GetCurrentRecord(), -1);
  ::chmod(m_path.c_str(), 0600);
}

// One copy of the sheet's pages per record, the copies in record order, the
// new sheet handed to the frame to go last.
TEST_F(SheetDatabaseCommandsTest, OutputRepeatsThePagesForEachRecordOfTheRun) {
  MakeFile({"r0", "r1", "r2"});
  AddBox("Name");
  // With all at 1 the dialog's first choice is kept; with 0 the range choice is clicked and start
  // and end are typed. Both ends are included and are cut to the existing records 0 to 2, so 1 to
  // 9 gives r1 and r2, and -4 to 0 gives r0.
  struct Case {
    int all;
    const char* start;
    const char* end;
    std::vector<std::string> records;
  } cases[] = {
      {1, "", "", {"r0", "r1", "r2"}},
      {0, "0", "1", {"r0", "r1"}},
      {0, "1", "9", {"r1", "r2"}},
      {0, "-4", "0", {"r0"}},
  };
  for (const Case& c : cases) {
    const int sheets = m_host.Doc().GetWorkFormCount();
    ScriptedUiRunner ui;
    auto& dialog = ui.ExpectDialog("VEXEL_IDD_OUTPUT_DATA_OPTION_DLG").Inspect([](CDialog& d) {
      // The dialog opens with all records chosen and the range filled in as 0 to 2, the first and
      // last index of three records.
      EXPECT_EQ(d.GetCheckedRadioButton(1413, 1415), 1413);
      EXPECT_EQ(d.GetDlgItemText(1018), "0");
      EXPECT_EQ(d.GetDlgItemText(1019), "2");
    });
    if (c.all == 0) dialog.Click(1415).SetText(1018, c.start).SetText(1019, c.end);
    dialog.Click(IDOK);
    // Taken before the command, which makes the new sheet current; after it Sheet() would return
    // the output.
    CWorkForm& source = Sheet();
    m_host.Command(ID_OUTPUT_TO_NEW_SHEET);
    ASSERT_EQ(m_host.Doc().GetWorkFormCount(), sheets + 1);
    CWorkForm* output = m_host.Doc().GetWorkForm(sheets);
    EXPECT_EQ(m_host.View().GetCurrentWorkForm(), output) << "the frame shows the new sheet";
    ASSERT_EQ(output->GetPageCount(), int(c.records.size()));
    for (int i = 0; i < output->GetPageCount(); ++i) {
      const auto& objects = output->GetPage(i)->Objects();
      ASSERT_EQ(objects.size(), 1u);
      EXPECT_EQ(static_cast<CTextFrame*>(objects[0].get())->GetText(), c.records[size_t(i)]);
    }
    // Goes back to the sheet with the database, so that the next case does not output from the
    // sheet just made.
    m_host.frame.ActivateWorkForm(m_host.Doc().GetWorkFormIndexById(source.GetId()));
  }
  ScriptedUiRunner ui;
  ui.ExpectDialog("VEXEL_IDD_OUTPUT_DATA_OPTION_DLG").Click(IDCANCEL);
  const int sheets = m_host.Doc().GetWorkFormCount();
  m_host.Command(ID_OUTPUT_TO_NEW_SHEET);
  EXPECT_EQ(m_host.Doc().GetWorkFormCount(), sheets);
}

// The value is bound and the field quoted: quotes and brackets find only
// the records holding exactly that text, letters in either case.
TEST_F(SheetDatabaseCommandsTest, FindShowsEachMatchingRecordAndOffersToStartAgain) {
  // Records 0 and 3 differ only in case, record 1 holds quote, bracket and SQL text as plain data,
  // and record 4 is the bare "x" that the last search names.
  MakeFile({"O'Neil", "x]\" OR 1=1", "smith", "o'neil", "x"});
  AddBox("Name");
  ScriptedUiRunner ui;
  // Pressing 1418 finds the next match after the current record: for O'Neil it gives 0, then 3,
  // then the question, and Yes starts over at 0. For "nobody" the question comes again after Yes,
  // and No leaves the sheet on record 1.
  ui.ExpectDialog("VEXEL_IDD_FIND_IN_DATABASE")
      .Inspect([](CDialog& d) {
        EXPECT_EQ(d.GetCount(1419), 1);
        EXPECT_EQ(d.GetDlgItemText(1419), "Name");
      })
      .SetText(1018, "O'Neil")
      .Click(1418)
      .Inspect([this](CDialog&) { EXPECT_EQ(Sheet().GetCurrentRecord(), 0); })
      .Click(1418)
      .Inspect([this](CDialog&) { EXPECT_EQ(Sheet().GetCurrentRecord(), 3); })
      .Click(1418)
      .ExpectMessage("找不到或达到数据库结尾，是否从头开始？", IDYES)
      .Inspect([this](CDialog&) { EXPECT_EQ(Sheet().GetCurrentRecord(), 0); })
      .SetText(1018, "x]\" OR 1=1")
      .Click(1418)
      .Inspect([this](CDialog&) { EXPECT_EQ(Sheet().GetCurrentRecord(), 1); })
      .SetText(1018, "nobody")
      .Click(1418)
      .ExpectMessage("找不到或达到数据库结尾，是否从头开始？", IDYES)
      .ExpectMessage("找不到或达到数据库结尾，是否从头开始？", IDNO)
      .Inspect([this](CDialog&) { EXPECT_EQ(Sheet().GetCurrentRecord(), 1); })
      .SetText(1018, "x")
      .SetText(1419, "Name\" OR 1=1 --")
      .Click(1418)
      .ExpectMessage("找不到或达到数据库结尾，是否从头开始？", IDNO)
      .Click(IDCANCEL);
  m_host.Command(ID_FIND_IN_DATABASE);
  // The text typed as a field name is quoted whole and names no field, so even "x" at index 4 is
  // not found and the sheet stays where it was.
  EXPECT_EQ(Sheet().GetCurrentRecord(), 1);
}

TEST_F(SheetDatabaseCommandsTest, RenamingASheetMovesItsFileButNeverOverAnother) {
  MakeFile({"kept"});
  const std::string original = Sheet().GetName();
  const std::string moved = m_folder.Path() + "/b.files/S2.mdb";
  // The rename returns 1 when done and 0 when refused. On success the file moves along with the
  // sheet's name.
  EXPECT_EQ(m_host.frame.RenameCurrentWorkForm("S2"), 1);
  EXPECT_FALSE(FileExists(m_path));
  ASSERT_TRUE(FileExists(moved));
  EXPECT_EQ(Sheet().GetDatabasePath(), moved);

  const std::vector<uint8_t> before = ReadFileBytes(moved);
  const std::vector<uint8_t> other = {'a', 'b'};
  // Another file now lies at the path the old name leads to, so renaming back would have to
  // overwrite it.
  WriteFileAtomically(m_path, other);
  ScriptedUiRunner ui;
  ui.ExpectMessage("数据库文件已存在，不能改名！");
  EXPECT_EQ(m_host.frame.RenameCurrentWorkForm(original), 0);
  // A refusal is complete: the name, the sheet's own file and the file in the way all stay as they
  // were.
  EXPECT_EQ(Sheet().GetName(), "S2");
  EXPECT_EQ(ReadFileBytes(moved), before);
  EXPECT_EQ(ReadFileBytes(m_path), other);
}

}  // namespace
