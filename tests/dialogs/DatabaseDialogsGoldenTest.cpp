// The sheet database's dialogs as they are seen: reviewed screenshots of the
// editor on a table of two records, the field name, the output options and
// the find dialog on a sheet whose file has three fields, offscreen.

#include <gtest/gtest.h>

#include <filesystem>

#include "dialogs/DatabaseDialogs.h"
#include "dialogs/NewDatabaseDlg.h"
#include "model/VexelData.h"
#include "model/ViewServices.h"
#include "model/WorkForm.h"
#include "platform/Database.h"
#include "platform/DialogSnapshot.h"
#include "platform/Gb2312.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/ScopedConfigFolder.h"
#include "tests/support/ScriptedUiRunner.h"

namespace {

void ExpectLooks(CDialog& dialog, const std::string& golden) {
  ScriptedUiRunner ui;
  dialog.BeginModal();
  EXPECT_TRUE(MatchesGolden(SnapshotDialog(dialog), golden));
}

TEST(DatabaseDialogsGolden, TheEditorAndItsSmallDialogs) {
  CScopedConfigFolder folder;
  CVexelData document;
  document.NewDocument();
  document.SetPathName(folder.Path() + "/b.kdc");
  CWorkForm* sheet = document.GetWorkForm(0);
  sheet->SetName("S1");
  {
    std::filesystem::create_directories(std::filesystem::path(sheet->GetDatabasePath()).parent_path());
    CDatabase db;
    db.Create(sheet->GetDatabasePath());
    db.CreateTable("FirstTable", {Utf8ToGb2312("姓名"), Utf8ToGb2312("性别"), "CT"});
    db.AddRecord("FirstTable", {Utf8ToGb2312("张三"), Utf8ToGb2312("男"), std::string("1024")});
    db.AddRecord("FirstTable", {Utf8ToGb2312("李四"), Utf8ToGb2312("女"), std::nullopt});
  }
  {
    CNewDatabaseDlg editor;
    editor.m_strDatabasePath = sheet->GetDatabasePath();
    ExpectLooks(editor, "database-editor");
  }
  {
    CFieldNameDlg name;
    name.m_strName = Utf8ToGb2312("检查部位");
    ExpectLooks(name, "database-field-name");
  }
  {
    COutputDataOptionDlg output;
    output.m_nAll = 0;
    output.m_nStart = 1;
    output.m_nEnd = 2;
    ExpectLooks(output, "database-output-options");
  }
  {
    CViewServices view;
    view.SetDocData(&document);
    view.SetCurrentWorkForm(sheet);
    CFindInDatabaseDlg find(view);
    find.m_strValue = Utf8ToGb2312("李四");
    ExpectLooks(find, "database-find");
  }
}

}  // namespace
