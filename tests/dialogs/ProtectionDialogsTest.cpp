/*
 * Drives the document protection dialog and the form rename dialog through scripted input and
 * checks the members they leave behind. A test sets the members, queues a script, and then calls
 * DoModal, which plays it. The members are read after the dialog has ended.
 */
#include <gtest/gtest.h>

#include "dialogs/ModifyPowerDlg.h"
#include "dialogs/RenameWorkFormDlg.h"
#include "platform/Gb2312.h"
#include "tests/support/ScriptedUiRunner.h"

namespace {

constexpr char kPowerDlg[] = "VEXEL_IDD_MODIFY_POWER_DLG";

// Mode 1 is the read-only button and mode 2 the form-filling one. Mode 0 checks neither, and OK
// without a choice must hand it back as 0.
TEST(ModifyPowerDlg, TheModeShowsAsItsRadioButtonAndNoneForZero) {
  for (int mode : {0, 1, 2}) {
    CModifyPowerDlg dlg;
    dlg.m_nMode = mode;
    ScriptedUiRunner ui;
    ui.ExpectDialog(kPowerDlg)
        .Inspect([mode](CDialog& d) {
          EXPECT_EQ(d.IsDlgButtonChecked(CModifyPowerDlg::kReadOnlyRadio), mode == 1 ? 1 : 0);
          EXPECT_EQ(d.IsDlgButtonChecked(CModifyPowerDlg::kFormFillRadio), mode == 2 ? 1 : 0);
          EXPECT_EQ(Gb2312ToUtf8(d.GetWindowText()), "保护文档");
        })
        .Click(IDOK);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_nMode, mode);
  }
}

TEST(ModifyPowerDlg, DifferentPasswordsKeepItOpenAndRemoveSkipsTheCheck) {
  CModifyPowerDlg dlg;
  ScriptedUiRunner ui;
  ui.ExpectDialog(kPowerDlg)
      .Click(CModifyPowerDlg::kFormFillRadio)
      .SetText(CModifyPowerDlg::kPasswordEdit, "a")
      .SetText(CModifyPowerDlg::kConfirmEdit, "b")
      .Click(IDOK)
      .ExpectMessage("新密码与确认密码不一致。请重新输入。")
      .SetText(CModifyPowerDlg::kConfirmEdit, "a")
      .Click(IDOK);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_nMode, 2);
  EXPECT_EQ(dlg.m_strPassword, "a");
  EXPECT_EQ(dlg.m_bRemove, 0);

  // The confirmation is left empty and so differs from "x", yet the remove button ends the dialog
  // with IDOK and no message.
  CModifyPowerDlg removing;
  ui.ExpectDialog(kPowerDlg)
      .SetText(CModifyPowerDlg::kPasswordEdit, "x")
      .Click(CModifyPowerDlg::kRemoveButton);
  EXPECT_EQ(removing.DoModal(), IDOK);
  EXPECT_EQ(removing.m_bRemove, 1);
  // The runner is shared by both dialogs, so the single message is the one about the differing
  // passwords above.
  EXPECT_EQ(ui.Messages().size(), 1u);
}

// Of the 60 characters typed, the first 50 remain. The test uses one-byte letters, so characters
// and bytes count the same.
TEST(RenameWorkFormDlg, TheNameTakesAtMostFiftyBytes) {
  CRenameWorkFormDlg dlg;
  dlg.m_strName = "old";
  ScriptedUiRunner ui;
  ui.ExpectDialog("VEXEL_IDD_RNAMEWFORM")
      .Inspect([](CDialog& d) { EXPECT_EQ(d.GetDlgItemText(CRenameWorkFormDlg::kNameEdit), "old"); })
      .SetText(CRenameWorkFormDlg::kNameEdit, std::string(60, 'n'))
      .Click(IDOK);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_strName, std::string(50, 'n'));
  // Cancel leaves the opener's value.
  CRenameWorkFormDlg cancelled;
  cancelled.m_strName = "kept";
  ui.ExpectDialog("VEXEL_IDD_RNAMEWFORM").SetText(CRenameWorkFormDlg::kNameEdit, "new").Click(IDCANCEL);
  EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
  EXPECT_EQ(cancelled.m_strName, "kept");
}

}  // namespace
