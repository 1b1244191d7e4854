// The options dialog: its values through OK, the auto-save check box
// governing its interval, the ranges it refuses, and the "..." buttons
// putting the chosen file into their edits.

#include <gtest/gtest.h>

#include "dialogs/FastInputMenuDataDlg.h"
#include "dialogs/OptionDlg.h"
#include "platform/Gb2312.h"
#include "platform/StringTable.h"
#include "tests/support/ScriptedUiRunner.h"

namespace {

using D = COptionDlg;

// Runs the options dialog and the small menu-item dialog through scripted input and compares the
// members after OK with what was entered. Each script is queued before DoModal, and the members
// set before that call are what the controls first show. A refused OK leaves the dialog open, so
// one script can go on from a bad value to a good one.
TEST(OptionDlg, ShowsItsDefaultsAndTakesWhatIsTypedThroughOk) {
  ScriptedUiRunner ui;
  // Both refusals lie one step outside their range: 121 against 1 to 120, and 49 against 50 to
  // 1000. The interval is put right before the iterations are spoiled, so each OK has one fault to
  // report.
  ui.ExpectDialog(D::kTemplateName)
      .Inspect([](CDialog& d) {
        EXPECT_EQ(d.IsDlgButtonChecked(D::kShowWelcomeCheck), 1);
        EXPECT_EQ(d.IsDlgButtonChecked(D::kShowMarginsCheck), 0);
        EXPECT_EQ(d.IsDlgButtonChecked(D::kAutoSaveCheck), 1);
        EXPECT_EQ(d.GetDlgItemText(D::kAutoSaveEdit), "5");
        EXPECT_TRUE(d.IsDlgItemEnabled(D::kAutoSaveEdit));
        EXPECT_EQ(d.IsDlgButtonChecked(D::kAltSelectsUnderCheck), 1);
        EXPECT_EQ(d.GetDlgItemText(D::kMoveStepEdit), "0.2");
      })
      .SetText(D::kAutoSaveEdit, "121")
      .Click(IDOK)
      .ExpectMessage("请输入一个介于 1 和 120 之间的整数。")
      .SetText(D::kAutoSaveEdit, "30")
      .SetText(D::kIterationsEdit, "49")
      .Click(IDOK)
      .ExpectMessage("请输入一个介于 50 和 1000 之间的整数。")
      .SetText(D::kIterationsEdit, "500")
      .Spin(D::kMoveStepSpin, 1)
      .SetCheck(D::kRecentFilesCheck, 1)
      .Click(IDOK);
  COptionDlg dialog;
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.m_nAutoSaveMinutes, 30);
  EXPECT_EQ(dialog.m_nMaxIterations, 500);
  // Kept in tenths: the edit opened at "0.2", and one spin step up makes it 0.3.
  EXPECT_EQ(dialog.m_nMoveStep, 3);
  EXPECT_EQ(dialog.m_bListRecentFiles, 1);
}

TEST(OptionDlg, AutoSavingGovernsItsIntervalAndTheBrowseButtonsFillTheirEdits) {
  ScriptedUiRunner ui;
  ui.ExpectDialog(D::kTemplateName)
      .Inspect([](CDialog& d) {
        EXPECT_FALSE(d.IsDlgItemEnabled(D::kAutoSaveEdit));
        EXPECT_FALSE(d.IsDlgItemEnabled(D::kAutoSaveSpin));
      })
      .Click(D::kAutoSaveCheck)
      .Inspect([](CDialog& d) {
        EXPECT_TRUE(d.IsDlgItemEnabled(D::kAutoSaveEdit));
        EXPECT_TRUE(d.IsDlgItemEnabled(D::kAutoSaveSpin));
      })
      .Click(D::kCoverBrowse)
      .ExpectFileDialog("/tmp/封面.bmp")
      .Click(D::kStartFileBrowse)
      .ExpectFileDialog("/tmp/start.kdc")
      .Click(D::kStartFileBrowse)
      .ExpectFileDialog("")
      .Click(IDOK);
  COptionDlg dialog;
  // Set before DoModal so that the interval's edit and spin open disabled; the scripted click then
  // enables both.
  dialog.m_bAutoSave = 0;
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(Gb2312ToUtf8(dialog.m_strCoverPicture), "/tmp/封面.bmp");
  // The third browse returned an empty path, as when no file is chosen, and the earlier choice has
  // to survive it.
  EXPECT_EQ(dialog.m_strStartFile, "/tmp/start.kdc");
  EXPECT_EQ(dialog.m_bAutoSave, 1);
  ASSERT_EQ(ui.FileDialogs().size(), 3u);
  // The two buttons offer different file filters, one for the cover picture and one for the start
  // file.
  EXPECT_EQ(ui.FileDialogs()[0].filter, LoadStringRes(41495));
  EXPECT_EQ(ui.FileDialogs()[1].filter, LoadStringRes(41624));
}

TEST(AddMenuItemDlg, TakesTheItemTyped) {
  ScriptedUiRunner ui;
  ui.ExpectDialog(CAddMenuItemDlg::kTemplateName).SetText(CAddMenuItemDlg::kItemEdit, "肝脏").Click(IDOK);
  CAddMenuItemDlg dialog;
  ASSERT_EQ(dialog.DoModal(), IDOK);
  // Typed as UTF-8 in the script but held by the dialog in GB2312, so it is converted before
  // comparing.
  EXPECT_EQ(Gb2312ToUtf8(dialog.m_strItem), "肝脏");
  EXPECT_EQ(Gb2312ToUtf8(dialog.GetWindowText()), "增加菜单选项");
}

}  // namespace
