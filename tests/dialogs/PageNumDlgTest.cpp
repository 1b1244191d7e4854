// The page-number dialog: its five values round-trip, and the first page's
// number is taken from 0 up to 9999 only.

#include <gtest/gtest.h>

#include "dialogs/PageNumDlg.h"
#include "platform/Gb2312.h"
#include "tests/support/ScriptedUiRunner.h"

namespace {

// Opens the page-number dialog with known values and accepts it, once untouched to show that the
// members survive the trip through the controls, and then with typed first numbers at the edges of
// the allowed range.
TEST(PageNumDlg, TheFiveValuesComeBackAsTheyWentIn) {
  ScriptedUiRunner ui;
  ui.ExpectDialog(CPageNumDlg::kTemplateName)
      .Inspect([](CDialog& d) {
        EXPECT_EQ(d.GetCount(CPageNumDlg::kFormatList), 7);
        EXPECT_EQ(Gb2312ToUtf8(d.GetLBText(CPageNumDlg::kFormatList, 0)), "不显示页号");
        EXPECT_EQ(Gb2312ToUtf8(d.GetLBText(CPageNumDlg::kFormatList, 6)), "·1·");
        EXPECT_EQ(d.GetCount(CPageNumDlg::kPositionList), 9);
        int lower = 0, upper = 0;
        d.GetSpinRange(CPageNumDlg::kFirstNumberSpin, lower, upper);
        // The spin starts at 1, although a typed 0 is accepted as well.
        EXPECT_EQ(lower, 1);
        EXPECT_EQ(upper, 9999);
      })
      .Click(IDOK);
  CPageNumDlg dlg;
  // The last entry of each list, 6 of seven and 8 of nine, so an index cut short would show.
  dlg.m_nFormat = 6;
  dlg.m_nPosition = 8;
  dlg.m_nFirstNumber = 42;
  dlg.m_bShowOnFirst = 0;
  dlg.m_bShowTotal = 1;
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_nFormat, 6);
  EXPECT_EQ(dlg.m_nPosition, 8);
  EXPECT_EQ(dlg.m_nFirstNumber, 42);
  EXPECT_EQ(dlg.m_bShowOnFirst, 0);
  EXPECT_EQ(dlg.m_bShowTotal, 1);
}

TEST(PageNumDlg, TheFirstNumberRunsFromZeroToTheLimit) {
  struct SCase {
    const char* typed;
    int taken;  // -1: refused, the dialog stays open
  };
  // Each limit is paired with the first number beyond it.
  for (const SCase& c : {SCase{"0", 0}, SCase{"9999", 9999}, SCase{"10000", -1}, SCase{"-1", -1}}) {
    ScriptedUiRunner ui;
    ScriptedDialog& script = ui.ExpectDialog(CPageNumDlg::kTemplateName);
    script.SetText(CPageNumDlg::kFirstNumberEdit, c.typed).Click(IDOK);
    if (c.taken < 0) {
      // After the refusal a valid 3 is entered, so that the dialog can close and DoModal returns
      // IDOK.
      script.ExpectMessage("请输入一个介于 0 和 9999 之间的整数。").SetText(CPageNumDlg::kFirstNumberEdit, "3").Click(IDOK);
    }
    CPageNumDlg dlg;
    ASSERT_EQ(dlg.DoModal(), IDOK) << c.typed;
    EXPECT_EQ(dlg.m_nFirstNumber, c.taken < 0 ? 3 : c.taken) << c.typed;
  }
}

}  // namespace
