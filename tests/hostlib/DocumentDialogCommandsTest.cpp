// The host's commands that open the document's dialogs, through the function
// table as a host calls them: the file password, the date and the symbol.

#include <gtest/gtest.h>

#include "dialogs/DateDlg.h"
#include "dialogs/SetFilePasswordDlg.h"
#include "dialogs/SymbolDlg.h"
#include "hostlib/CommandTable.h"
#include "model/VexelData.h"
#include "platform/Gb2312.h"
#include "platform/MessageLoop.h"
#include "platform/WinMessages.h"
#include "tests/hostlib/TestHost.h"
#include "tests/support/ManualClock.h"
#include "tests/support/ScriptedUiRunner.h"
#include "text/TextTool.h"
#include "view/TableView.h"

namespace {

// The values are indices into the host's function table, so they have to match its order.
enum Command { kSetFilePassword = 10, kInsertDate = 16, kInsertSymbol = 18 };

struct SDialogCommands : testing::Test {
  void SetUp() override {
    unit = host.Create();
    ASSERT_NE(unit, nullptr);
    // Handles what creating the unit left in the queue, so that no command meets a half-settled
    // window.
    CMessageLoop::Get().RunPending();
  }
  void TearDown() override {
    // GoogleTest runs TearDown even when SetUp failed, so the unit may still be null here.
    if (unit != nullptr) unit->DestroyWindow();
  }
  // The unit is passed as the single argument, and the command's result is dropped.
  void Run(int command) {
    SHostArg arg = CTestHost::UnitArg();
    SHostArg result{};
    CommandFunctionTable()[command](&result, 1, &arg);
  }
  std::string BodyText() {
    CTableView& view = *unit->GetActiveView();
    // The document text is GB2312; converting it lets the tests compare with UTF-8 literals.
    return Gb2312ToUtf8(static_cast<CTextTool*>(view.GetTextTool())->GetDocText(&view));
  }

  CTestHost host;
  CUnitWnd* unit = nullptr;
};

TEST_F(SDialogCommands, SetFilePasswordIsTheFramesDialog) {
  ScriptedUiRunner ui;
  ui.ExpectDialog("VEXEL_IDD_SET_FILE_PASSWORD_DLG")
      .Inspect([](CDialog& d) { EXPECT_EQ(Gb2312ToUtf8(d.GetWindowText()), "文件密码"); })
      .SetText(CSetFilePasswordDlg::kPasswordEdit, "k9")
      .Click(IDOK)
      .ExpectDialog("VEXEL_IDD_CONFIG_PASSWORD_DLG", ScriptedDialog().SetText(1018, "k9").Click(IDOK));
  // The script must be complete before the command runs. The OK of the first dialog leads to a
  // second one, which is given the same password.
  Run(kSetFilePassword);
  EXPECT_EQ(unit->GetDocData()->GetFilePassword(), "k9");
  EXPECT_EQ(unit->GetDocData()->IsModified(), 1);
}

TEST_F(SDialogCommands, TheDateAndTheSymbolGoInAtTheCaret) {
  CManualClock clock;
  std::tm now{};
  // std::tm counts years from 1900 and months from 0, so these fields mean 9 January 2026.
  now.tm_year = 2026 - 1900;
  now.tm_mon = 0;
  now.tm_mday = 9;
  clock.SetLocalTime(now);
  ScriptedUiRunner ui;
  ui.ExpectDialog("VEXEL_IDD_DATEDIALOG").Select(CDateDlg::kFormatList, 1).Click(IDOK);
  Run(kInsertDate);
  // Cells count from 0, so index 1 is the second one; its centre keeps the click clear of the
  // borders.
  const CPoint second = CSymbolGrid::CellRect(1).CenterPoint();
  ui.ExpectDialog("VEXEL_IDD_SYMBLE_DLG")
      .Mouse(CSymbolDlg::kGrid, WM_LBUTTONDOWN, second)
      .Mouse(CSymbolDlg::kGrid, WM_LBUTTONUP, second)
      .Click(IDOK);
  Run(kInsertSymbol);
  // The symbol follows the date because the caret moved behind the inserted text. The 11 bytes are
  // 8 for the date and 3 for the full stop in UTF-8.
  EXPECT_EQ(BodyText().substr(0, 11), "2026-1-9。");
}

TEST_F(SDialogCommands, AProtectedDocumentGetsNoDate) {
  unit->GetDocData()->m_nProtectMode = kProtectReadOnly;
  ScriptedUiRunner ui;
  Run(kInsertDate);
  // The runner has no dialog scripted, and its list shows that the command stopped before opening
  // one.
  EXPECT_TRUE(ui.Dialogs().empty());
}

}  // namespace
