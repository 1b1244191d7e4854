// Loading with the user in the loop: the newer-format message and the file
// password prompt, through the scripted interaction runner.

#include <gtest/gtest.h>

#include <filesystem>

#include "model/DocInfo.h"
#include "model/SharedSwitches.h"
#include "model/VexelData.h"
#include "platform/Archive.h"
#include "platform/Dialog.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"
#include "tests/support/GbText.h"
#include "tests/support/HexFixture.h"
#include "tests/support/ScriptedUiRunner.h"

namespace {

using Bytes = std::vector<uint8_t>;

int Load(CVexelData& doc, const Bytes& bytes, const std::string& password, bool prompt) {
  CArchive ar(bytes);
  return doc.Serialize(ar, password, prompt);
}

// Points the profile at a private folder for the test's duration.
class ScopedConfigFolder {
 public:
  ScopedConfigFolder() {
    m_path = std::filesystem::temp_directory_path() / ("vexel-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_path);
    SetConfigFolder(m_path.string());
  }
  ~ScopedConfigFolder() { std::filesystem::remove_all(m_path); }

 private:
  std::filesystem::path m_path;
};

}  // namespace

TEST(DocumentLoad, NewerVersionShowsTheMessageAndLeavesAFreshSheet) {
  Bytes bytes = LoadHexFixture("document/new-2005.hex");
  bytes[17] = 0xD6;  // version 2006
  ScriptedUiRunner ui;
  ui.ExpectMessage(41654);
  CVexelData doc;
  doc.NewDocument();
  doc.CreateWorkForm(0xE901, "other");
  EXPECT_EQ(Load(doc, bytes, "", true), 0);
  ASSERT_EQ(ui.Messages().size(), 1u);
  EXPECT_EQ(ui.Messages()[0].Utf8Caption(), "zozi");
  EXPECT_EQ(ui.Messages()[0].flags & (MB_ICONERROR | MB_TASKMODAL), MB_ICONERROR | MB_TASKMODAL);
  ASSERT_EQ(doc.GetWorkFormCount(), 1);
  EXPECT_EQ(doc.GetWorkFormName(0), Gb("工作表1"));
  EXPECT_EQ(doc.GetWorkFormId(0), kFirstWorkFormId);
}

TEST(DocumentLoad, PromptStaysOpenUntilTheRightPassword) {
  const Bytes bytes = LoadHexFixture("document/v2002-password.hex");
  ScriptedUiRunner ui;
  int rulerDuringPrompt = -1;
  ui.ExpectDialog("VEXEL_IDD_INPUT_PASSWORD_DLG")
      .Inspect([&](CDialog&) { rulerDuringPrompt = g_bRulerUpdate; })
      .SetText(1018, "AB").Click(IDOK)
      .ExpectMessage(41668)
      .SetText(1018, "ab").Click(IDOK);
  CVexelData doc;
  EXPECT_EQ(Load(doc, bytes, "wrong", true), 1);
  EXPECT_EQ(rulerDuringPrompt, 0);
  EXPECT_EQ(g_bRulerUpdate, 1);
  ASSERT_EQ(ui.Dialogs().size(), 1u);
  EXPECT_EQ(doc.GetWorkFormName(0), "P");
  EXPECT_EQ(doc.m_nProtectMode, kProtectFormFill);
}

TEST(DocumentLoad, RightPasswordFromTheCallerShowsNoPrompt) {
  ScriptedUiRunner ui;  // fails the test on any dialog
  CVexelData doc;
  EXPECT_EQ(Load(doc, LoadHexFixture("document/v2002-password.hex"), "ab", true), 1);
}

TEST(DocumentLoad, CancelledPromptGivesAFreshDocument) {
  ScriptedUiRunner ui;
  ui.ExpectDialog("VEXEL_IDD_INPUT_PASSWORD_DLG").Click(IDCANCEL);
  CVexelData doc;
  EXPECT_EQ(Load(doc, LoadHexFixture("document/v2002-password.hex"), "", true), 0);
  ASSERT_EQ(doc.GetWorkFormCount(), 1);
  EXPECT_EQ(doc.GetWorkFormName(0), Gb("工作表1"));
  EXPECT_EQ(g_bRulerUpdate, 1);
  // Fresh through and through: the header values just read do not stay, as
  // they do when no prompt may be shown.
  EXPECT_EQ(doc.m_nFormatVersion, kFormatVersion);
  EXPECT_EQ(doc.GetFilePassword(), "");
}

TEST(DocumentSave, ModifiedDocumentIsStampedWithTheProfileOwner) {
  ScopedConfigFolder config;
  WriteSettingString("Owner", "Dr. Lin");
  CVexelData doc;
  doc.NewDocument();
  {
    CArchive ar(CArchive::store);
    doc.Serialize(ar, "", false);
  }
  EXPECT_EQ(doc.GetDocInfo()->m_strLastModifiedBy, "");  // not modified: left alone
  doc.SetModified(1);
  CArchive ar(CArchive::store);
  doc.Serialize(ar, "", false);
  EXPECT_EQ(doc.GetDocInfo()->m_strLastModifiedBy, "Dr. Lin");
  CVexelData read;
  CArchive in(ar.Bytes());
  ASSERT_EQ(read.Serialize(in, "", false), 1);
  EXPECT_EQ(read.GetDocInfo()->m_strLastModifiedBy, "Dr. Lin");
}

TEST(DocumentModel, WorkFormListOperations) {
  CVexelData doc;
  doc.NewDocument();
  EXPECT_EQ(doc.GetNeighbourIndex(0), 1);
  EXPECT_EQ(doc.GetMaxWorkFormId(), 0xE900);
  doc.SetWorkFormId(0, 5);
  EXPECT_EQ(doc.GetMaxWorkFormId(), 0xE900);  // never below the first id
  doc.CreateWorkForm(0xE902, "Abc");
  doc.CreateWorkFormAt(-3, 0xE903, "\xD6\xD0x");  // 中x, inserted first
  EXPECT_EQ(doc.GetWorkFormName(0), "\xD6\xD0x");
  EXPECT_EQ(doc.FindWorkFormIndex("aBC"), 2);
  EXPECT_EQ(doc.FindWorkFormIndex("\xD6\xD0X"), 0);
  EXPECT_EQ(doc.FindWorkFormUpper("abc"), 2);
  EXPECT_EQ(doc.SetWorkFormId(2, 0xE903), 0);  // taken
  EXPECT_EQ(doc.SetWorkFormId(7, 0xE909), 0);  // no such slot
  EXPECT_EQ(doc.GetWorkFormId(7), -1);
  EXPECT_EQ(doc.GetWorkFormName(7), "nuknow");
  EXPECT_EQ(doc.GetWorkFormIndexById(0), -1);
  EXPECT_EQ(doc.GetNeighbourIndex(2), 1);
  doc.AddWorkForm(nullptr);
  EXPECT_EQ(doc.GetWorkFormCount(), 3);
  doc.RenameWorkForm(2, "");
  EXPECT_EQ(doc.GetWorkFormName(2), "Abc");
}

TEST(DocumentModel, FileTitleAcceptsBothFolderSeparators) {
  struct Case { const char* path; const char* title; } cases[] = {
      {"C:\\reports\\ct.kdc", "ct"},
      {"/home/lin/reports/ct 12.kdc", "ct 12"},
      {"/home/lin/noext", ""},
      {"ct.kdc", ""},
      {"", ""},
  };
  CVexelData doc;
  for (const Case& c : cases) {
    doc.SetPathName(c.path);
    EXPECT_EQ(doc.GetFileTitle(), c.title) << c.path;
  }
}

TEST(DocumentModel, SetFilePasswordTakesTheDialogsChoice) {
  ScriptedUiRunner ui;
  ui.ExpectDialog("VEXEL_IDD_SET_FILE_PASSWORD_DLG").Click(IDCANCEL);
  ui.ExpectDialog("VEXEL_IDD_SET_FILE_PASSWORD_DLG")
      .SetText(1018, "abc")
      .Click(IDOK)
      .ExpectDialog("VEXEL_IDD_CONFIG_PASSWORD_DLG", ScriptedDialog().SetText(1018, "abc").Click(IDOK));
  ui.ExpectDialog("VEXEL_IDD_SET_FILE_PASSWORD_DLG").Click(3);  // clear
  CVexelData doc;
  doc.NewDocument();
  doc.SetFilePassword();
  EXPECT_EQ(doc.IsModified(), 0);
  doc.SetFilePassword();
  EXPECT_EQ(doc.GetFilePassword(), "abc");
  EXPECT_EQ(doc.IsModified(), 1);
  doc.SetFilePassword();
  EXPECT_EQ(doc.GetFilePassword(), "");
}

TEST(DocumentModel, UserNameFallsBackToTheDefaultReviewer) {
  ScopedConfigFolder config;
  CVexelData doc;
  doc.NewDocument();
  EXPECT_EQ(doc.GetUserName(), Gb("管理员"));
}

// Once answered the last document info, while the properties sheet and the
// save stamp use the first: a file with two infos tracked revisions in one and
// showed another. An array whose first slots hold no document info appended
// a new one on every call, and what was set through it was lost.
TEST(DocumentModel, DocInfoIsTheFirstOne) {
  CArchive out(CArchive::store);
  out << int16_t(1) << std::string("x") << uint16_t(2005) << int16_t(134) << int32_t(1) << std::string()
      << int32_t(0) << std::string();
  CWorkForm sheet;
  sheet.Initialize();
  out.WriteCount(1);
  out.WriteObject(&sheet);
  CBasicObj other;
  CDocInfo a, b;
  a.m_strTitle = "first";
  b.m_strTitle = "second";
  out.WriteCount(4);
  out.WriteObject(nullptr);
  out.WriteObject(&other);
  out.WriteObject(&a);
  out.WriteObject(&b);
  CVexelData doc;
  CArchive in(out.Bytes());
  ASSERT_EQ(doc.Serialize(in, "", false), 1);
  EXPECT_EQ(doc.GetDocInfo()->m_strTitle, "first");
  doc.SetTrackRevisions(1);
  EXPECT_EQ(doc.GetDocInfoCount(), 4);
  EXPECT_EQ(DynamicDowncast<CDocInfo>(doc.GetDocInfoAt(2))->m_bTrackRevisions, 1);
  EXPECT_EQ(DynamicDowncast<CDocInfo>(doc.GetDocInfoAt(3))->m_bTrackRevisions, 0);
}

// A file without a single sheet would leave nothing to show or edit.
TEST(DocumentModel, FileWithoutSheetsIsRefused) {
  CArchive out(CArchive::store);
  out << int16_t(1) << std::string("x") << uint16_t(2005) << int16_t(134) << int32_t(1) << std::string()
      << int32_t(0) << std::string();
  out.WriteCount(0);
  out.WriteCount(0);
  CVexelData doc;
  doc.NewDocument();
  CArchive in(out.Bytes());
  EXPECT_THROW(doc.Serialize(in, "", false), CArchiveException);
  EXPECT_EQ(doc.GetWorkFormCount(), 1);
}

TEST(DocumentModel, ShowDocInfoCopiesTheFieldsBackOnOkOnly) {
  ScriptedUiRunner ui;
  ui.ExpectDialog("VEXEL_IDD_CELL_PRO_SHEET").SetText(1018, "CT report").SetText(1442, "2.5").Click(IDOK);
  ui.ExpectDialog("VEXEL_IDD_CELL_PRO_SHEET").SetText(1018, "changed").Click(IDCANCEL);
  ui.ExpectDialog("VEXEL_IDD_CELL_PRO_SHEET")
      .SetText(1442, "1,5")
      .Click(IDOK)
      .ExpectMessage("请输入一个数。")
      .Click(IDCANCEL);
  CVexelData doc;
  doc.NewDocument();
  doc.ShowDocInfo();
  EXPECT_EQ(doc.GetDocInfo()->m_strTitle, "CT report");
  EXPECT_FLOAT_EQ(doc.GetDocInfo()->m_fVersion, 2.5f);
  doc.ShowDocInfo();
  EXPECT_EQ(doc.GetDocInfo()->m_strTitle, "CT report");
  doc.ShowDocInfo();
  EXPECT_FLOAT_EQ(doc.GetDocInfo()->m_fVersion, 2.5f);
}
