// The format dialogs as they are seen: reviewed screenshots of both
// paragraph dialogs, the auto-instruction dialog with an entry chosen, the
// rotated-character dialog and the view's font sheet, each as it opens on
// typical values.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "dialogs/CellFontPage.h"
#include "dialogs/CellProSheet.h"
#include "dialogs/InputRotateCharDlg.h"
#include "dialogs/ParagraphDlg.h"
#include "dialogs/SetMacroDlg.h"
#include "platform/DialogSnapshot.h"
#include "platform/FontMetricsProvider.h"
#include "platform/Gb2312.h"
#include "tests/support/FixedFontMetricsProvider.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/ScriptedUiRunner.h"

namespace {

// The picture of the dialog `name` once `steps` ran in it, for `run` to open.
CDib Shown(const std::string& name, const std::function<void(ScriptedDialog&)>& steps,
           const std::function<void()>& run) {
  ScriptedUiRunner ui;
  CDib shot;
  ScriptedDialog& script = ui.ExpectDialog(name);
  steps(script);
  script.Inspect([&](CDialog& d) { shot = SnapshotDialog(d); }).Click(IDCANCEL);
  run();
  return shot;
}

TEST(FormatDialogsGolden, TheTextParagraphDialog) {
  CPageTextParagraphDlg dialog;
  dialog.m_nAlign = 1;
  dialog.m_nVertAlign = 0;
  dialog.m_nLineSpace = 15;
  dialog.SetFirstIndent(2);
  EXPECT_TRUE(MatchesGolden(Shown(CPageTextParagraphDlg::kTemplateName, [](ScriptedDialog&) {},
                                  [&] { dialog.DoModal(); }),
                            "dialog-paragraph-text"));
}

TEST(FormatDialogsGolden, TheObjectParagraphDialogInMillimetres) {
  CParagraphDlg dialog;
  dialog.m_nAlign = 3;
  dialog.m_nVertAlign = 1;
  dialog.m_nLeftMargin = 10;
  dialog.m_nTopMargin = 15;
  dialog.m_nRightMargin = 10;
  dialog.SetFirstIndent(-50);
  EXPECT_TRUE(MatchesGolden(Shown(CParagraphDlg::kTemplateName, [](ScriptedDialog&) {}, [&] { dialog.DoModal(); }),
                            "dialog-paragraph-objects"));
}

TEST(FormatDialogsGolden, TheAutoInstructionDialogWithAnEntryDescribed) {
  CSetMacroDlg dialog(nullptr);
  dialog.m_strMacro = "Print()";
  const int print = 13;
  ASSERT_EQ(CSetMacroDlg::CommonInstructions()[print], "Print()");
  EXPECT_TRUE(MatchesGolden(
      Shown(CSetMacroDlg::kTemplateName, [&](ScriptedDialog& s) { s.Select(CSetMacroDlg::kCommonList, print); },
            [&] { dialog.DoModal(); }),
      "dialog-set-macro"));
}

TEST(FormatDialogsGolden, TheRotatedCharacterDialog) {
  CInputRotateCharDlg dialog;
  dialog.m_strText = Utf8ToGb2312("旋");
  EXPECT_TRUE(MatchesGolden(Shown("VEXEL_IDD_INPUT_ROTATE_CHAR_DLG", [](ScriptedDialog&) {}, [&] { dialog.DoModal(); }),
                            "dialog-rotate-char"));
}

// Faces of our own, so that the list does not follow the fonts installed.
class CThreeFaces final : public CFixedFontMetricsProvider {
 public:
  std::vector<std::string> EnumScalableFaces() override {
    return {"Arial", Utf8ToGb2312("宋体"), Utf8ToGb2312("黑体")};
  }
};

TEST(FormatDialogsGolden, TheFontSheet) {
  SetFontMetricsProvider(std::make_unique<CThreeFaces>());
  CCellFontPage page;
  page.m_nSize = -8;
  page.m_bBold = 1;
  page.m_bUnderline = 1;
  page.m_nColor = 0x0000C0;
  page.m_nCharSpacing = 15;
  page.m_spacing = CCellFontPage::Spacing::kApplied;
  CCellProSheet sheet(41491);
  sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
  sheet.AddPage(&page);
  const CDib shot = Shown(CCellProSheet::kTemplateName, [](ScriptedDialog&) {}, [&] { sheet.DoModal(); });
  SetFontMetricsProvider(nullptr);
  EXPECT_TRUE(MatchesGolden(shot, "dialog-font-sheet"));
}

}  // namespace
