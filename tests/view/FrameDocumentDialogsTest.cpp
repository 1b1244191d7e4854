// The frame's document dialogs as the user reaches them by command id: the
// document information (41714) and the file password (33186).

#include <gtest/gtest.h>

#include <functional>

#include "dialogs/DocInfoPage.h"
#include "dialogs/SetFilePasswordDlg.h"
#include "model/DocInfo.h"
#include "platform/Gb2312.h"
#include "platform/Profile.h"
#include "tests/support/ScopedConfigFolder.h"
#include "tests/support/ScriptedUiRunner.h"
#include "tests/view/FrameHost.h"

namespace {

// Template names by which the script recognises the dialog that opens.
constexpr char kSheet[] = "VEXEL_IDD_CELL_PRO_SHEET";
constexpr char kSetPassword[] = "VEXEL_IDD_SET_FILE_PASSWORD_DLG";
constexpr char kConfirmPassword[] = "VEXEL_IDD_CONFIG_PASSWORD_DLG";

// Asks the frame for the command's state as a menu would before showing it. As in MFC, the true
// argument disables a command that has no handler, so an enabled result also shows that something
// answers the id.
bool Enabled(COFrame& frame, UINT id) {
  CCmdUI state(id);
  state.DoUpdate(&frame, true);
  return state.m_bEnabled;
}

// ---- document information ----

TEST(FrameDocInfo, TheFieldsRoundTripThroughTheSheet) {
  // One row drives three things: the text typed into the control, the check of the stored member,
  // and the check of what the reopened sheet shows. The member pointer lets one loop reach a
  // different string in each row.
  struct SField {
    int control;
    std::string CDocInfo::*field;
    const char* typed;
  };
  const SField fields[] = {
      {CDocInfoPage::kTitleEdit, &CDocInfo::m_strTitle, "CT 报告"},
      {CDocInfoPage::kAuthorEdit, &CDocInfo::m_strAuthor, "李医生"},
      {CDocInfoPage::kCompanyEdit, &CDocInfo::m_strCompany, "市医院"},
      {CDocInfoPage::kKeywordsEdit, &CDocInfo::m_strKeywords, "胸部"},
      {CDocInfoPage::kCommentsEdit, &CDocInfo::m_strComments, "两行\r\n备注"},
      {CDocInfoPage::kLastModifiedByEdit, &CDocInfo::m_strLastModifiedBy, "王医生"},
      {CDocInfoPage::kCategoryCombo, &CDocInfo::m_strCategory, "报告"},
  };
  SFrameHost host;
  EXPECT_TRUE(Enabled(host.frame, ID_FILE_INFO));
  // Cleared first, so that the 1 expected after OK can only come from the dialog.
  host.Doc().SetModified(0);
  ScriptedUiRunner ui;
  // The reference is kept so that the loop below can add its steps. The script must be complete
  // before the command runs, because the sheet is played out inside that call.
  ScriptedDialog& first = ui.ExpectDialog(kSheet).Inspect(
      [](CDialog& d) { EXPECT_EQ(Gb2312ToUtf8(d.GetWindowText()), "文件信息"); });
  for (const SField& f : fields) first.SetText(f.control, f.typed);
  first.SetText(CDocInfoPage::kVersionEdit, "3.5").Click(IDOK);
  host.Command(ID_FILE_INFO);
  CDocInfo& info = *host.Doc().GetDocInfo();
  // Strings are stored in GB2312 while the literals here are UTF-8, so each is converted before it
  // is compared.
  for (const SField& f : fields) EXPECT_EQ(Gb2312ToUtf8(info.*f.field), f.typed) << f.control;
  EXPECT_FLOAT_EQ(info.m_fVersion, 3.5f);
  EXPECT_EQ(host.Doc().IsModified(), 1);

  // The sheet opens on what it stored; Cancel keeps it and the modified flag.
  host.Doc().SetModified(0);
  // The lambda captures by reference and runs inside the second command, while the table is still
  // in scope.
  ScriptedDialog& second = ui.ExpectDialog(kSheet).Inspect([&](CDialog& d) {
    for (const SField& f : fields) EXPECT_EQ(Gb2312ToUtf8(d.GetDlgItemText(f.control)), f.typed) << f.control;
    EXPECT_EQ(d.GetDlgItemText(CDocInfoPage::kVersionEdit), "3.5");
  });
  second.SetText(CDocInfoPage::kTitleEdit, "changed").Click(IDCANCEL);
  host.Command(ID_FILE_INFO);
  // The same reference is read after the second sheet, so Cancel must have left the stored title
  // as the first OK wrote it.
  EXPECT_EQ(Gb2312ToUtf8(info.m_strTitle), "CT 报告");
  EXPECT_EQ(host.Doc().IsModified(), 0);
}

TEST(FrameDocInfo, ADocumentWithoutOneGetsTheOwnerAndCompanyOfTheSettings) {
  CScopedConfigFolder folder;
  // Settings are written in GB2312, the encoding in which the dialog's text is read back below.
  // They must be in place before the command creates the information.
  WriteSettingString("Owner", Utf8ToGb2312("张三").c_str());
  WriteSettingString("CompanyName", Utf8ToGb2312("人民医院").c_str());
  auto document = std::make_unique<CVexelData>();
  // Only a sheet is created, so the document starts with no information record. The assertion
  // below guards that starting point, without which the defaults would not be exercised.
  document->CreateWorkForm(kFirstWorkFormId, "S");
  ASSERT_EQ(document->GetDocInfoCount(), 0);
  SFrameHost host(CSize(640, 480), std::move(document));
  ScriptedUiRunner ui;
  ui.ExpectDialog(kSheet)
      .Inspect([](CDialog& d) {
        EXPECT_EQ(Gb2312ToUtf8(d.GetDlgItemText(CDocInfoPage::kAuthorEdit)), "张三");
        EXPECT_EQ(Gb2312ToUtf8(d.GetDlgItemText(CDocInfoPage::kCompanyEdit)), "人民医院");
      })
      .Click(IDCANCEL);
  host.Command(ID_FILE_INFO);
  // The record is created when the sheet opens, so it remains even though the sheet was cancelled.
  EXPECT_EQ(host.Doc().GetDocInfoCount(), 1);
}

TEST(FrameDocInfo, AVersionAboveAHundredOpensAndConfirms) {
  SFrameHost host;
  host.Doc().GetDocInfo()->m_fVersion = 120.5f;
  ScriptedUiRunner ui;
  // No message is queued, so OK must accept the value unchanged instead of refusing it by a range
  // check.
  ui.ExpectDialog(kSheet)
      .Inspect([](CDialog& d) { EXPECT_EQ(d.GetDlgItemText(CDocInfoPage::kVersionEdit), "120.5"); })
      .Click(IDOK);
  host.Command(ID_FILE_INFO);
  EXPECT_FLOAT_EQ(host.Doc().GetDocInfo()->m_fVersion, 120.5f);
}

// ---- the file password ----

ScriptedDialog Confirmation(const char* utf8) { return std::move(ScriptedDialog().SetText(1018, utf8).Click(IDOK)); }

// Every case gets its own frame with the password "old" and states which password the document
// holds afterwards. The play functions only queue steps; the dialog itself runs when the command
// is sent.
TEST(FrameFilePassword, TheDialogsRulesDecideWhatTheDocumentKeeps) {
  // A constant expression, so the lambdas below can use it without capturing it.
  constexpr int kEdit = CSetFilePasswordDlg::kPasswordEdit;
  struct SCase {
    const char* name;
    // What the user does in the dialog, which opens on "old".
    std::function<void(ScriptedDialog&)> play;
    const char* kept;  // UTF-8
  };
  const SCase cases[] = {
      {"an empty password stays open",
       [](ScriptedDialog& d) { d.SetText(kEdit, "").Click(IDOK).ExpectMessage("密码不能为空！").Click(IDCANCEL); },
       "old"},
      {"a different confirmation stays open",
       [](ScriptedDialog& d) {
         // The confirmation opens while the first dialog is handling OK, so its script is nested
         // in the outer one. Its mismatch leaves both dialogs open, and each needs its own Cancel.
         d.SetText(kEdit, "abc").Click(IDOK).ExpectDialog(
             kConfirmPassword,
             std::move(Confirmation("abd").ExpectMessage("新密码与确认密码不一致。请重新输入。").Click(IDCANCEL)));
         d.Click(IDCANCEL);
       },
       "old"},
      {"a Chinese first character cannot be scrambled",
       [](ScriptedDialog& d) {
         // The confirmation matches, so the refusal comes only after it. The dialog then stays
         // open with its edit emptied, and the old password is kept.
         d.SetText(kEdit, "中abc").Click(IDOK).ExpectDialog(kConfirmPassword, Confirmation("中abc"));
         d.ExpectMessage("加密失败!")
             .Inspect([](CDialog& dlg) { EXPECT_EQ(dlg.GetDlgItemText(kEdit), ""); })
             .Click(IDCANCEL);
       },
       "old"},
      {"a confirmed password",
       [](ScriptedDialog& d) { d.SetText(kEdit, "new").Click(IDOK).ExpectDialog(kConfirmPassword, Confirmation("new")); },
       "new"},
      // Typed beyond 20 bytes, the edit keeps what fits without halving a character.
      {"two-byte characters beyond the limit",
       [](ScriptedDialog& d) {
         // The letter takes 1 byte and nine characters take 18, which makes 19. The tenth would
         // need 21, so it is dropped whole. The confirmation edit is given the same text and must
         // cut it alike, or the two would not match.
         d.SetText(kEdit, "a一二三四五六七八九十")
             .Click(IDOK)
             .ExpectDialog(kConfirmPassword, Confirmation("a一二三四五六七八九十"));
       },
       "a一二三四五六七八九"},
      {"clearing with an empty edit",
       [](ScriptedDialog& d) { d.SetText(kEdit, "").Click(CSetFilePasswordDlg::kClearButton); }, ""},
      {"cancel", [](ScriptedDialog& d) { d.SetText(kEdit, "other").Click(IDCANCEL); }, "old"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    SFrameHost host;
    host.Doc().SetFilePasswordText("old");
    // Reset after the password is set, so the flag shows only what the dialog did.
    host.Doc().SetModified(0);
    ScriptedUiRunner ui;
    // Queued ahead of the case's own steps, so the caption and the old password are checked before
    // anything is typed.
    ScriptedDialog& dialog = ui.ExpectDialog(kSetPassword).Inspect([](CDialog& d) {
      EXPECT_EQ(Gb2312ToUtf8(d.GetWindowText()), "文件密码");
      EXPECT_EQ(d.GetDlgItemText(CSetFilePasswordDlg::kPasswordEdit), "old");
    });
    c.play(dialog);
    host.Command(ID_SET_FILE_PASSWORD);
    const std::string kept = Gb2312ToUtf8(host.Doc().GetFilePassword());
    EXPECT_EQ(kept, c.kept);
    // The flag must follow a real change: "new" or the cleared password gives 1, while the refused
    // and cancelled cases, still "old", give 0.
    EXPECT_EQ(host.Doc().IsModified(), kept != "old" ? 1 : 0);
  }
}

TEST(FrameFilePassword, TheSavedFileAsksForThePasswordOnOpen) {
  CScopedConfigFolder folder;
  const std::string path = folder.Path() + "/locked.kdc";
  {
    // The saving frame lives in its own block and is gone before the file is opened, so the
    // password can only come from the file.
    SFrameHost host;
    ScriptedUiRunner ui;
    ui.ExpectDialog(kSetPassword)
        .SetText(CSetFilePasswordDlg::kPasswordEdit, "Pw1")
        .Click(IDOK)
        .ExpectDialog(kConfirmPassword, ScriptedDialog().SetText(1018, "Pw1").Click(IDOK));
    host.Command(ID_SET_FILE_PASSWORD);
    ASSERT_EQ(host.frame.SaveDocument(path), 1);
  }
  SFrameHost host;
  ScriptedUiRunner ui;
  // The first try differs only in the case of one letter and is refused. The dialog stays open
  // after the message, and the second try in it succeeds.
  ui.ExpectDialog("VEXEL_IDD_INPUT_PASSWORD_DLG").SetText(1018, "pw1").Click(IDOK).ExpectMessage("密码错误!").SetText(
      1018, "Pw1").Click(IDOK);
  EXPECT_EQ(host.frame.OpenDocument(path, "", false, true), 1);
  // The opened document keeps the password it was unlocked with.
  EXPECT_EQ(host.Doc().GetFilePassword(), "Pw1");
}

TEST(FrameFilePassword, APasswordDialogsRecordHoldsNoTypedText) {
  SFrameHost host;
  ScriptedUiRunner ui;
  // The first confirmation is wrong, so a message is recorded too. Both texts share the word
  // searched for below, which lets one search cover them.
  ui.ExpectDialog(kSetPassword)
      .SetText(CSetFilePasswordDlg::kPasswordEdit, "Secret7")
      .Click(IDOK)
      .ExpectDialog(kConfirmPassword, ScriptedDialog()
                                          .SetText(1018, "Secret8")
                                          .Click(IDOK)
                                          .ExpectMessage("新密码与确认密码不一致。请重新输入。")
                                          .SetText(1018, "Secret7")
                                          .Click(IDOK));
  host.Command(ID_SET_FILE_PASSWORD);
  // Shows that the typed text really reached the document. Otherwise the searches below could pass
  // because nothing had been entered.
  ASSERT_EQ(host.Doc().GetFilePassword(), "Secret7");
  for (const auto& shown : ui.Dialogs()) EXPECT_EQ(shown.caption.find("Secret"), std::string::npos) << shown.name;
  for (const auto& shown : ui.Messages()) EXPECT_EQ(shown.text.find("Secret"), std::string::npos) << shown.text;
}

}  // namespace
