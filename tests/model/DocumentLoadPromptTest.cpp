// Loading with the user in the loop: the newer-format message through the
// scripted interaction runner, the file password prompt through a fake user
// interface.

#include <gtest/gtest.h>

#include <filesystem>

#include "model/DocInfo.h"
#include "model/VexelData.h"
#include "platform/Archive.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"
#include "tests/model/FakeDocumentUi.h"
#include "tests/support/GbText.h"
#include "tests/support/HexFixture.h"
#include "tests/support/ScopedConfigFolder.h"
#include "tests/support/ScriptedUiRunner.h"

namespace {

using Bytes = std::vector<uint8_t>;

int Load(CVexelData& doc, const Bytes& bytes, const std::string& password, bool prompt) {
  CArchive ar(bytes);
  return doc.Serialize(ar, password, prompt);
}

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

// The prompt belongs to the user interface: the document asks it with the
// caption and the stored password, and keeps its rulers still meanwhile.
TEST(DocumentLoad, PasswordPromptGoesThroughTheUserInterface) {
  const Bytes bytes = LoadHexFixture("document/v2002-password.hex");
  CVexelData doc;
  CFakeDocumentUi ui;
  int rulerDuringPrompt = -1;
  ui.duringPrompt = [&] { rulerDuringPrompt = doc.IsRulerUpdateOn(); };
  ui.promptAnswers = {true};
  EXPECT_EQ(Load(doc, bytes, "wrong", true), 1);
  ASSERT_EQ(ui.prompts.size(), 1u);
  EXPECT_EQ(ui.prompts[0].caption, Gb("文件密码"));
  EXPECT_EQ(ui.prompts[0].password, "ab");
  EXPECT_EQ(rulerDuringPrompt, 0);
  EXPECT_EQ(doc.IsRulerUpdateOn(), 1);
  EXPECT_EQ(doc.GetWorkFormName(0), "P");
  EXPECT_EQ(doc.m_nProtectMode, kProtectFormFill);
}

TEST(DocumentLoad, RightPasswordFromTheCallerShowsNoPrompt) {
  CFakeDocumentUi ui;  // fails the test on any dialog
  CVexelData doc;
  EXPECT_EQ(Load(doc, LoadHexFixture("document/v2002-password.hex"), "ab", true), 1);
}

TEST(DocumentLoad, CancelledPromptGivesAFreshDocument) {
  CFakeDocumentUi ui;
  ui.promptAnswers = {false};
  CVexelData doc;
  EXPECT_EQ(Load(doc, LoadHexFixture("document/v2002-password.hex"), "", true), 0);
  ASSERT_EQ(doc.GetWorkFormCount(), 1);
  EXPECT_EQ(doc.GetWorkFormName(0), Gb("工作表1"));
  EXPECT_EQ(doc.IsRulerUpdateOn(), 1);
  // Fresh through and through: the header values just read do not stay, as
  // they do when no prompt may be shown.
  EXPECT_EQ(doc.m_nFormatVersion, kFormatVersion);
  EXPECT_EQ(doc.GetFilePassword(), "");
}

// Without a user interface nobody can type the password: the load is refused.
TEST(DocumentLoad, PasswordWithoutAUserInterfaceIsRefused) {
  CVexelData doc;
  EXPECT_EQ(Load(doc, LoadHexFixture("document/v2002-password.hex"), "", true), 0);
  EXPECT_EQ(doc.IsRulerUpdateOn(), 1);
}

TEST(DocumentSave, ModifiedDocumentIsStampedWithTheProfileOwner) {
  CScopedConfigFolder config;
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

TEST(DocumentModel, SetFilePasswordTakesTheUsersChoice) {
  CFakeDocumentUi ui;
  ui.newPasswordAnswers = {std::nullopt, std::string("abc"), std::string()};
  CVexelData doc;
  doc.NewDocument();
  doc.SetFilePassword();  // cancelled
  EXPECT_EQ(doc.IsModified(), 0);
  doc.SetFilePassword();
  EXPECT_EQ(doc.GetFilePassword(), "abc");
  EXPECT_EQ(doc.IsModified(), 1);
  doc.SetFilePassword();  // cleared
  EXPECT_EQ(doc.GetFilePassword(), "");
  ASSERT_EQ(ui.newPasswordAsks.size(), 3u);
  EXPECT_EQ(ui.newPasswordAsks[0].caption, Gb("文件密码"));
  EXPECT_EQ(ui.newPasswordAsks[2].password, "abc");
}

TEST(DocumentModel, UserNameFallsBackToTheDefaultReviewer) {
  CScopedConfigFolder config;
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

TEST(DocumentModel, ShowDocInfoEditsTheFirstInfo) {
  CFakeDocumentUi ui;
  ui.docInfoEdits = {[](CDocInfo& info) { info.m_strTitle = "CT report"; }};
  CVexelData doc;
  doc.NewDocument();
  doc.ShowDocInfo();
  EXPECT_EQ(DynamicDowncast<CDocInfo>(doc.GetDocInfoAt(0))->m_strTitle, "CT report");
}
