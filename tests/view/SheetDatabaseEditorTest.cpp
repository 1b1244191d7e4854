// The database editor as the view's build command runs it: the file made on
// first use, columns and rows added in the grid, OK writing them, and the
// records then reached through the context menu.

#include <gtest/gtest.h>

#include "dialogs/NewDatabaseDlg.h"
#include "model/TablePage.h"
#include "platform/Database.h"
#include "platform/File.h"
#include "platform/MessageLoop.h"
#include "platform/VirtualKeys.h"
#include "tests/support/ScopedConfigFolder.h"
#include "tests/support/ScriptedUiRunner.h"
#include "tests/view/FrameHost.h"
#include "tests/view/GridRows.h"
#include "text/TextFrame.h"
#include "view/ViewCommandIds.h"

namespace {

// The cast is unchecked, so this may be called only with the database editor itself, not with the
// field name dialog it opens.
CVexelGridCtrl& Grid(CDialog& d) { return static_cast<CNewDatabaseDlg&>(d).m_grid; }

// The grid as lines of text, the column names first and the rows after them.
std::vector<std::string> Cells(CDialog& d) { return GridRows(Grid(d)); }

// The script for the dialog that the add-column button opens. It is nested in the editor's script
// because it runs while that button's click is still being handled.
ScriptedDialog FieldName(const std::string& name) {
  return ScriptedDialog().SetText(1018, name).Click(IDOK);
}

// The database folder and file are not made here, since creating them is part of what the build
// command has to do.
class SheetDatabaseEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_host.Doc().SetPathName(m_folder.Path() + "/b.kdc");
    Sheet().SetName("S1");
    m_path = Sheet().GetDatabasePath();
  }
  CWorkForm& Sheet() { return *m_host.View().GetCurrentWorkForm(); }
  // Reads the first table from the file as text: a line with its name and fields, then one line
  // per record. Fields A and B with the values 1 and 2 give "FirstTable: A B" and "1|2". A
  // separator is added only once the line has text, so an empty first value leaves no bar.
  std::vector<std::string> Table() {
    CDatabase db;
    db.Open(m_path);
    const std::string name = db.GetFirstTableName();
    std::string fields = name + ":";
    for (const std::string& field : db.GetFieldNames(name)) fields += " " + field;
    std::vector<std::string> lines{fields};
    for (int i = 0; i < db.CountRecords(name); ++i) {
      std::string line;
      const std::optional<SDatabaseRecord> record = db.GetRecordAt(name, i);
      for (const std::string& value : record->values) line += (line.empty() ? "" : "|") + value;
      lines.push_back(line);
    }
    return lines;
  }
  CScopedConfigFolder m_folder;
  SFrameHost m_host;
  std::string m_path;
};

using Lines = std::vector<std::string>;

TEST_F(SheetDatabaseEditorTest, AFirstBuildMakesTheFileAndAColumnOfAnEmptyGridIsOneRecord) {
  ScriptedUiRunner ui;
  // While the dialog is open the file already exists with a field Week, yet the grid starts empty.
  // The second column is refused because names are compared without regard to case, so "a" counts
  // as "A".
  ui.ExpectDialog("VEXEL_IDD_NEW_DATABASE")
      .Inspect([this](CDialog& d) {
        EXPECT_EQ(Table(), Lines{"FirstTable: Week"});
        EXPECT_EQ(Cells(d), Lines{""});
        EXPECT_TRUE(d.IsDlgItemEnabled(CNewDatabaseDlg::kImport));
        EXPECT_FALSE(d.IsDlgItemEnabled(CNewDatabaseDlg::kTableCombo));
      })
      .Click(CNewDatabaseDlg::kAddColumn)
      .ExpectDialog("VEXEL_IDD_FIELD_NAME_DLG", FieldName("A"))
      .Inspect([](CDialog& d) { EXPECT_EQ(Cells(d), (Lines{"A", ""})); })
      .Click(CNewDatabaseDlg::kAddColumn)
      .ExpectDialog("VEXEL_IDD_FIELD_NAME_DLG", FieldName("a"))
      .ExpectMessage("字段名称已存在！")
      .Inspect([](CDialog& d) { EXPECT_EQ(Cells(d), (Lines{"A", ""})); })
      .Click(IDOK);
  m_host.Command(ID_BUILD_DATABASE);
  // OK replaced the field Week by A, and the blank row under the column name became one record
  // with an empty value.
  EXPECT_EQ(Table(), (Lines{"FirstTable: A", ""}));
}

TEST_F(SheetDatabaseEditorTest, OkOnAnEmptyGridLeavesTheFileAsItWas) {
  ScriptedUiRunner ui;
  ui.ExpectDialog("VEXEL_IDD_NEW_DATABASE").Click(IDOK);
  m_host.Command(ID_BUILD_DATABASE);
  // Read after the first build has made the file, so the comparison covers just the second OK.
  // Equal bytes rule out even a change that would leave the records looking the same.
  const std::vector<uint8_t> before = ReadFileBytes(m_path);
  ui.ExpectDialog("VEXEL_IDD_NEW_DATABASE").Click(IDOK);
  m_host.Command(ID_BUILD_DATABASE);
  EXPECT_EQ(ReadFileBytes(m_path), before);
}

// As a new user would: build the database from the context menu, type two
// records, and step through them in the bound box.
TEST_F(SheetDatabaseEditorTest, RecordsTypedInTheEditorShowInTheBoundBox) {
  auto box = std::make_unique<CTextFrame>(&m_host.Doc(), CRect(100, 100, 1500, 400));
  box->SetFieldName("Name");
  CTextFrame* bound = box.get();
  Sheet().GetPage(0)->AddObject(&m_host.View(), std::move(box), false);
  // Returns a script step that focuses a row's first cell, types the text key by key and ends the
  // edit with Return. Row and text are captured by value because the step runs later, when the
  // dialog is open.
  auto type = [](int row, const char* text) {
    return [row, text](CDialog& d) {
      Grid(d).SetFocusCell(row, 0);
      for (const char* c = text; *c != '\0'; ++c) d.UserChar(CNewDatabaseDlg::kGrid, UINT(*c));
      d.UserKey(CNewDatabaseDlg::kGrid, VK_RETURN);
    };
  };
  ScriptedUiRunner ui;
  ui.ExpectMenu(ID_BUILD_DATABASE);
  // Row 0 holds the column names, so the first record is typed in row 1. With the focus taken off
  // the grid, the added row comes after it as row 2.
  ui.ExpectDialog("VEXEL_IDD_NEW_DATABASE")
      .Click(CNewDatabaseDlg::kAddColumn)
      .ExpectDialog("VEXEL_IDD_FIELD_NAME_DLG", FieldName("Name"))
      .Inspect(type(1, "Li"))
      .Inspect([](CDialog& d) { Grid(d).SetFocusCell(-1, -1); })
      .Click(CNewDatabaseDlg::kAddRow)
      .Inspect(type(2, "Wang"))
      .Inspect([](CDialog& d) { EXPECT_EQ(Cells(d), (Lines{"Name", "Li", "Wang"})); })
      .Click(IDOK);
  m_host.View().ShowBuiltinMenu(CPoint(50, 50));
  // Handles the messages left by the menu, so that the chosen command and its dialog are finished
  // before the table is read.
  CMessageLoop::Get().RunPending();
  EXPECT_EQ(Table(), (Lines{"FirstTable: Name", "Li", "Wang"}));
  m_host.Command(ID_FIRST_RECORD);
  EXPECT_EQ(bound->GetText(), "Li");
  m_host.Command(ID_NEXT_RECORD);
  EXPECT_EQ(bound->GetText(), "Wang");
  m_host.Command(ID_PREV_RECORD);
  EXPECT_EQ(bound->GetText(), "Li");
}

}  // namespace
