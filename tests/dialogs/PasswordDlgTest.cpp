/*
 * Scripts the password dialogs from opening to closing and checks the messages, the result and the
 * members left for the caller. The prompt compares the typed text with m_strExpected and stays
 * open until they match. The set dialog refuses an empty password, asks for it again in a nested
 * confirmation, and then lets the scrambler accept or reject it. Nested dialogs are scripted
 * inside the outer script, at the point where the click opens them.
 */
#include <gtest/gtest.h>

#include "dialogs/InputPasswordDlg.h"
#include "dialogs/ModifyPowerDlg.h"
#include "dialogs/SetFilePasswordDlg.h"
#include "platform/Gb2312.h"
#include "platform/StringTable.h"
#include "tests/support/ScriptedUiRunner.h"

namespace {

// The prompt, the modify, the set and the confirmation dialogs all use this id for their password
// edit.
constexpr int kEdit = 1018;
constexpr char kPrompt[] = "VEXEL_IDD_INPUT_PASSWORD_DLG";
constexpr char kSetPassword[] = "VEXEL_IDD_SET_FILE_PASSWORD_DLG";
constexpr char kConfirm[] = "VEXEL_IDD_CONFIG_PASSWORD_DLG";

// The edit holds GB2312, so its text is converted before it is compared with the UTF-8 literal.
void ExpectEdit(CDialog& d, const std::string& utf8) { EXPECT_EQ(Gb2312ToUtf8(d.GetDlgItemText(kEdit)), utf8); }

TEST(InputPasswordDlg, StaysOpenUntilTheExactPassword) {
  ScriptedUiRunner ui;
  CInputPasswordDlg dlg(nullptr, LoadStringRes(41669));
  // Must be set before DoModal, as the script's OK clicks are checked against it.
  dlg.m_strExpected = "Secret";
  ui.ExpectDialog(kPrompt)
      .Inspect([](CDialog& d) {
        EXPECT_EQ(Gb2312ToUtf8(d.GetWindowText()), "文件密码");
        EXPECT_EQ(d.GetControlKind(kEdit), DlgControlKind::kPasswordEdit);
        EXPECT_EQ(d.GetLimitText(kEdit), 20);
      })
      .SetText(kEdit, "secret")  // case counts
      .Click(IDOK)
      .ExpectMessage(41668)
      .SetText(kEdit, "")
      .Click(IDOK)
      .ExpectMessage(41668)
      .SetText(kEdit, "Secret")
      .Click(IDOK);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  ASSERT_EQ(ui.Messages().size(), 2u);
  EXPECT_EQ(ui.Messages()[0].Utf8Text(), "密码错误!");
  EXPECT_EQ(ui.Messages()[0].Utf8Caption(), "zozi");
  // The mask picks out the icon bits, leaving the other flags unchecked.
  EXPECT_EQ(ui.Messages()[0].flags & MB_ICONMASK, MB_ICONERROR);
  EXPECT_EQ(dlg.m_strInput, "Secret");
}

// The limit counts bytes, and each of these Chinese characters takes two in GB2312. The text is 1
// + 10 * 2 = 21 bytes; a cut at 20 would split the tenth character, so it goes entirely and 19
// bytes remain.
TEST(InputModifyPasswordDlg, TakesTwentyBytesWithoutHalvingACharacter) {
  ScriptedUiRunner ui;
  CInputModifyPasswordDlg dlg;
  ui.ExpectDialog("VEXEL_IDD_INPUT_MODIFY_PASSWORD_DLG")
      .Inspect([](CDialog& d) { EXPECT_EQ(d.GetControlKind(kEdit), DlgControlKind::kPasswordEdit); })
      .SetText(kEdit, "a一二三四五六七八九十")
      .Click(IDOK);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(Gb2312ToUtf8(dlg.m_strPassword), "a一二三四五六七八九");
}

TEST(InputPasswordDlg, CaptionDefaultsAndCancel) {
  ScriptedUiRunner ui;
  CInputPasswordDlg dlg;
  dlg.m_strExpected = "x";
  ui.ExpectDialog(kPrompt)
      .Inspect([](CDialog& d) { EXPECT_EQ(Gb2312ToUtf8(d.GetWindowText()), "密码"); })
      .SetText(kEdit, "wrong")
      .Click(IDOK)
      .ExpectMessage(41668)
      .Click(IDCANCEL);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);

  // A password longer than the edit takes cannot be typed: the prompt refuses
  // what fits.
  CInputPasswordDlg longer(nullptr, Utf8ToGb2312("印章密码"));
  // This is 23 bytes long and the edit keeps the first 20, so even the right password typed in
  // full does not match.
  longer.m_strExpected = "0123456789abcdefghijXYZ";
  ui.ExpectDialog(kPrompt)
      .SetText(kEdit, "0123456789abcdefghijXYZ")
      .Inspect([](CDialog& d) { ExpectEdit(d, "0123456789abcdefghij"); })
      .Click(IDOK)
      .ExpectMessage(41668)
      .Close();
  EXPECT_EQ(longer.DoModal(), IDCANCEL);
}

class SetFilePasswordDlgTest : public testing::Test {
 protected:
  // The fixture is built anew for each test, so recorded messages and dialogs are counted from
  // zero.
  ScriptedUiRunner ui;
};

TEST_F(SetFilePasswordDlgTest, NewPasswordIsTypedTwice) {
  CSetFilePasswordDlg dlg(nullptr, LoadStringRes(41669));
  dlg.m_strPassword = "old";
  // The empty password is refused before any confirmation opens. A mismatch is reported inside the
  // confirmation, which stays open; cancelling it returns to the first dialog with "abc123" still
  // in the edit, so the next OK can ask again without retyping.
  ui.ExpectDialog(kSetPassword)
      .Inspect([](CDialog& d) {
        EXPECT_EQ(Gb2312ToUtf8(d.GetWindowText()), "文件密码");
        ExpectEdit(d, "old");
        EXPECT_EQ(d.GetLimitText(kEdit), 20);
      })
      .SetText(kEdit, "")
      .Click(IDOK)
      .ExpectMessage("密码不能为空！")
      .SetText(kEdit, "abc123")
      .Click(IDOK)
      .ExpectDialog(kConfirm, ScriptedDialog()
                                  .SetText(kEdit, "abc124")
                                  .Click(IDOK)
                                  .ExpectMessage("新密码与确认密码不一致。请重新输入。")
                                  .Click(IDCANCEL))  // back to the first dialog
      .Inspect([](CDialog& d) { EXPECT_FALSE(d.IsEnded()); })
      .Click(IDOK)
      .ExpectDialog(kConfirm, ScriptedDialog().SetText(kEdit, "abc123").Click(IDOK));
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_strPassword, "abc123");
  EXPECT_FALSE(dlg.m_bClear);

  ASSERT_EQ(ui.Messages().size(), 2u);
  EXPECT_EQ(ui.Messages()[0].flags & MB_ICONMASK, MB_ICONERROR);
  // The mismatch is shown as information, whereas the empty password counts as an error.
  EXPECT_EQ(ui.Messages()[1].flags, MB_OK | MB_TASKMODAL | MB_ICONINFORMATION);
  EXPECT_EQ(ui.Messages()[1].Utf8Caption(), "zozi");
  ASSERT_EQ(ui.Dialogs().size(), 3u);
  // Dialogs are recorded in the order they end: the cancelled confirmation, the accepted one, and
  // last the outer dialog that opened both.
  EXPECT_EQ(ui.Dialogs()[0].result, IDCANCEL);  // the confirmation that was cancelled
  EXPECT_EQ(Gb2312ToUtf8(ui.Dialogs()[0].caption), "确认密码");
  EXPECT_EQ(ui.Dialogs()[2].name, kSetPassword);
}

TEST_F(SetFilePasswordDlgTest, PasswordTheScramblerRefusesIsEmptied) {
  CSetFilePasswordDlg dlg(nullptr, LoadStringRes(41670));
  // The scrambler is asked only after both entries agree. Its refusal empties the edit and keeps
  // the dialog open, so the next password has to be typed and confirmed from the start.
  ui.ExpectDialog(kSetPassword)
      .Inspect([](CDialog& d) { EXPECT_EQ(Gb2312ToUtf8(d.GetWindowText()), "工作表密码"); })
      .SetText(kEdit, "密码1")
      .Click(IDOK)
      .ExpectDialog(kConfirm, ScriptedDialog().SetText(kEdit, "密码1").Click(IDOK))
      .ExpectMessage("加密失败!")
      .Inspect([](CDialog& d) { ExpectEdit(d, ""); })
      .SetText(kEdit, "\r\nok")  // a leading line end is skipped by the scrambler
      .Click(IDOK)
      .ExpectDialog(kConfirm, ScriptedDialog().SetText(kEdit, "\r\nok").Click(IDOK));
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_strPassword, "\r\nok");
  ASSERT_EQ(ui.Messages().size(), 1u);
  EXPECT_EQ(ui.Messages()[0].flags, MB_OK | MB_TASKMODAL | MB_ICONERROR);

  // The document's scrambler decides: a byte it stores as zero (0x02 at the
  // third place, whose amount is 2) would end the password when the file
  // gives it back.
  const std::string cut("ab\x02" "c");
  // The literal above is split in two because "\x02c" would be read as a single hexadecimal
  // escape.
  CSetFilePasswordDlg again;
  ui.ExpectDialog(kSetPassword)
      .Inspect([](CDialog& d) { EXPECT_EQ(Gb2312ToUtf8(d.GetWindowText()), "密码设置"); })
      .SetText(kEdit, cut)
      .Click(IDOK)
      .ExpectDialog(kConfirm, ScriptedDialog().SetText(kEdit, cut).Click(IDOK))
      .ExpectMessage("加密失败!")
      .Close();
  // The password was never accepted, so closing the dialog counts as cancelling.
  EXPECT_EQ(again.DoModal(), IDCANCEL);
}

TEST_F(SetFilePasswordDlgTest, ClearAndCancel) {
  // "清除密码" ends at once, also with an empty edit.
  CSetFilePasswordDlg clear;
  clear.m_strPassword = "keep";
  ui.ExpectDialog(kSetPassword).SetText(kEdit, "").Click(CSetFilePasswordDlg::kClearButton);
  // Clearing also returns IDOK, so the caller has to look at m_bClear to tell it from a new
  // password.
  EXPECT_EQ(clear.DoModal(), IDOK);
  EXPECT_TRUE(clear.m_bClear);

  // Cancel leaves the opener's value, whatever an earlier OK read.
  CSetFilePasswordDlg cancel;
  cancel.m_strPassword = "before";
  // OK has already read "typed" when the confirmation opens. Both dialogs are then cancelled, and
  // "before" must still be in m_strPassword.
  ui.ExpectDialog(kSetPassword)
      .SetText(kEdit, "typed")
      .Click(IDOK)
      .ExpectDialog(kConfirm, ScriptedDialog().Click(IDCANCEL))
      .Click(IDCANCEL);
  EXPECT_EQ(cancel.DoModal(), IDCANCEL);
  EXPECT_EQ(cancel.m_strPassword, "before");
  EXPECT_FALSE(cancel.m_bClear);
}

}  // namespace
