/*
 * Runs the seal's password prompt and its settings dialog through scripted input, and checks what
 * the seal itself holds. The settings dialog works on the live seal: a valid change is applied at
 * once, so it remains even though these scripts end with Cancel. An invalid one is refused and the
 * field goes back to its last value. Steps are queued first and played only when Run or the prompt
 * opens the dialog, so the seal can still be prepared in between.
 */
#include <gtest/gtest.h>

#include "dialogs/SealDialogs.h"
#include "dialogs/SealDlg.h"
#include "graphics/Seal.h"
#include "model/FilledObj.h"
#include "model/ModelTexts.h"
#include "model/ViewServices.h"
#include "platform/Gb2312.h"
#include "tests/graphics/SealTestServices.h"
#include "tests/support/GbText.h"
#include "tests/support/ScriptedUiRunner.h"
#include "text/RotateChar.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);

// The comparison is case-sensitive: "secret" gives the message and keeps the prompt open, and
// "Secret" ends it with true. The number is shown in a disabled field. Cancel gives false.
TEST(InputSealPasswordDlg, ShowsTheNumberAndRefusesAnotherCase) {
  CSealDialogs dialogs;
  ScriptedUiRunner ui;
  ui.ExpectDialog("VEXEL_IDD_INPUT_SEAL_PASSWORD_DLG")
      .Inspect([](CDialog& d) {
        EXPECT_EQ(Gb2312ToUtf8(d.GetWindowText()), "印章密码");
        EXPECT_EQ(d.GetDlgItemText(1467), "4321");
        EXPECT_FALSE(d.IsDlgItemEnabled(1467));
      })
      .SetText(1018, "secret").Click(IDOK)
      .ExpectMessage("密码错误!")
      .SetText(1018, "Secret").Click(IDOK);
  EXPECT_TRUE(dialogs.AskSealPassword("Secret", 4321));
  ui.ExpectDialog("VEXEL_IDD_INPUT_SEAL_PASSWORD_DLG").SetText(1018, "x").Click(IDCANCEL);
  EXPECT_FALSE(dialogs.AskSealPassword("Secret", 4321));
}

class SealDlgTest : public testing::Test {
 protected:
  // The members are constructed before the body runs, so the services and the view exist when the
  // text is built. The seal is 390 units wide and high.
  SealDlgTest() : seal(nullptr, CRect(0, 0, 390, 390)) { seal.BuildFromText(&view, Gb("你的公司名称")); }

  // The dialog's values are taken from the seal at the moment of the call, so a test that changes
  // the seal beforehand has the change included.
  void Run() {
    CSealDialogs dialogs;
    dialogs.RunSealDialog(&view, seal, NewSealDialogValues(seal));
  }

  CTestSealServices services;
  CViewServices view;
  CSeal seal;
  ScriptedUiRunner ui;
};

TEST_F(SealDlgTest, TheNewSealShowsItsValuesCollapsed) {
  ui.ExpectDialog("VEXEL_IDD_SEAL_DLG")
      .Inspect([&](CDialog& d) {
        EXPECT_EQ(Gb2312ToUtf8(d.GetWindowText()), "定制印章");
        EXPECT_EQ(Gb2312ToUtf8(d.GetDlgItemText(CSealDlg::kUpperText)), "你的公司名称");
        EXPECT_EQ(d.GetDlgItemText(CSealDlg::kUpperSpacing), "20");
        EXPECT_EQ(d.GetDlgItemText(CSealDlg::kUpperRadius), "15");
        EXPECT_EQ(d.GetDlgItemText(CSealDlg::kLowerRadius), "15");
        // The fields show tenths of the seal's units: half of the width 390 is 195, shown as 19.5.
        EXPECT_EQ(d.GetDlgItemText(CSealDlg::kRingRadius), "19.5");
        EXPECT_EQ(d.GetDlgItemText(CSealDlg::kStarRadius), "9.7");
        EXPECT_EQ(d.GetDlgItemText(CSealDlg::kNumber), std::to_string(seal.GetAntiForgeryNumber()));
        EXPECT_EQ(d.IsDlgButtonChecked(CSealDlg::kShowStar), 1);
        EXPECT_EQ(d.GetLBText(CSealDlg::kUpperFace, d.GetCurSel(CSealDlg::kUpperFace)), kSongTypeface);
        EXPECT_EQ(d.GetLBText(CSealDlg::kUpperSize, d.GetCurSel(CSealDlg::kUpperSize)), "16");
        EXPECT_EQ(d.GetCount(CSealDlg::kUpperSize), 33);
        EXPECT_FALSE(d.IsDlgItemEnabled(CSealDlg::kLowerText)) << "collapsed";
        EXPECT_TRUE(d.IsDlgItemEnabled(CSealDlg::kUpperText));
      })
      .Click(CSealDlg::kExpand)
      .Inspect([](CDialog& d) { EXPECT_TRUE(d.IsDlgItemEnabled(CSealDlg::kLowerText)); })
      .Click(IDCANCEL);
  Run();
}

TEST_F(SealDlgTest, ChangesReachTheSealWhileTheDialogRuns) {
  ui.ExpectDialog("VEXEL_IDD_SEAL_DLG")
      .SetText(CSealDlg::kUpperText, "印章")
      .Inspect([&](CDialog&) { EXPECT_EQ(seal.GetUpperText(), Gb("印章")); })
      .SetText(CSealDlg::kRingRadius, "25")
      .Click(CSealDlg::kExpand)
      .SetText(CSealDlg::kBottom1Text, "专用章")
      .Inspect([&](CDialog& d) { EXPECT_EQ(d.GetDlgItemText(CSealDlg::kBottom1Top), "37"); })
      .SetCheck(CSealDlg::kUpperBold, 1)
      .SetCheck(CSealDlg::kShowStar, 0)
      .Inspect([&](CDialog&) { EXPECT_EQ(seal.GetStar(), nullptr); })
      .SetCheck(CSealDlg::kShowStar, 1)
      .Select(CSealDlg::kUpperSize, 0)
      .Click(IDCANCEL);
  // Runs before the queued script, because the script is played only by Run. The dialog therefore
  // opens on a blue seal.
  seal.SetSealColor(&view, RGB(0, 0, 255));
  Run();
  // A ring radius of 25 is 250 units, which makes the seal 500 wide and high.
  EXPECT_EQ(seal.GetRect(), CRect(0, 0, 500, 500));
  EXPECT_EQ(seal.GetBottom1Text(), Gb("专用章"));
  EXPECT_EQ(seal.GetUpperWeight(), 700);
  EXPECT_EQ(seal.GetUpperSize(), 0) << "初号";
  // Clearing the check box removed the star altogether, so this is a new one, and it does not take
  // over the blue set above.
  ASSERT_NE(seal.GetStar(), nullptr);
  EXPECT_EQ(seal.GetStar()->GetFillColor(), kRed) << "a star shown again is red whatever the seal's colour";
}

// The Part applies a value after its range message; here it stays unapplied
// and the field shows its last valid value again.
TEST_F(SealDlgTest, AValueOutOfItsRangeIsNotApplied) {
  ui.ExpectDialog("VEXEL_IDD_SEAL_DLG")
      .SetText(CSealDlg::kUpperScale, "400")
      .ExpectMessage("请输入一个介于 30 和 300 之间的整数。")
      .Inspect([&](CDialog& d) { EXPECT_EQ(d.GetDlgItemText(CSealDlg::kUpperScale), "100"); })
      .SetText(CSealDlg::kRingRadius, "0.5")
      .ExpectMessage("请输入一个介于 1 和 999999 之间的数。")
      .Inspect([&](CDialog& d) { EXPECT_EQ(d.GetDlgItemText(CSealDlg::kRingRadius), "19.5"); })
      .SetText(CSealDlg::kUpperScale, "50")
      .Click(IDCANCEL);
  Run();
  // The refused 0.5 left the size alone, while the later scale of 50 lies within 30 to 300 and was
  // taken.
  EXPECT_EQ(seal.GetRect(), CRect(0, 0, 390, 390));
  EXPECT_EQ(seal.GetUpperScale(), 50);
}

TEST_F(SealDlgTest, ThePasswordButtonSetsTheEditPassword) {
  // The password dialog opens on top of the seal dialog, and the confirmation on top of that, so
  // their scripts are nested the same way. Both entries have to agree here for the password to be
  // set.
  ui.ExpectDialog("VEXEL_IDD_SEAL_DLG")
      .Click(CSealDlg::kSetPassword)
      .ExpectDialog("VEXEL_IDD_SET_FILE_PASSWORD_DLG",
                    ScriptedDialog().SetText(1018, "Pw").Click(IDOK).ExpectDialog(
                        "VEXEL_IDD_CONFIG_PASSWORD_DLG", ScriptedDialog().SetText(1018, "Pw").Click(IDOK)))
      .Click(IDCANCEL);
  Run();
  EXPECT_EQ(seal.GetEditPassword(), "Pw");
}

// The list has 15 named sizes, entries 0 to 14, followed by plain numbers from "5" on. A named
// size has minus its index as code, so entry 3 is -3; a number is its own code, so "16" at entry
// 24 is 16.
TEST(SealDlg, SizeCodesAndEntries) {
  const std::vector<std::string> entries = CSealDlg::SizeEntries();
  ASSERT_EQ(entries.size(), 33u);
  EXPECT_EQ(entries[0], Gb("初号"));
  EXPECT_EQ(entries[14], Gb("小七号"));
  EXPECT_EQ(entries[15], "5");
  struct SCase {
    int code;
    int entry;
  };
  // The cases include codes without an entry of their own: -20 lies beyond the named sizes and
  // falls back to entry 9, while 13 is not in the list and gives -1.
  for (const SCase c : {SCase{16, 24}, SCase{0, 0}, SCase{-9, 9}, SCase{-20, 9}, SCase{13, -1}, SCase{1, 20}}) {
    EXPECT_EQ(CSealDlg::SizeEntryOf(entries, c.code), c.entry) << c.code;
  }
  EXPECT_EQ(CSealDlg::SizeCodeOf(3, entries[3]), -3);
  EXPECT_EQ(CSealDlg::SizeCodeOf(24, "16"), 16);
  // Text that is not a number gives 0.
  EXPECT_EQ(CSealDlg::SizeCodeOf(24, "x"), 0);
}

}  // namespace
