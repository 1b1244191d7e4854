// The view's command for the quick-input menu editor: the host's menus send
// it, and the editor lists the menu types every document shares.

#include <gtest/gtest.h>

#include <fstream>

#include "dialogs/FastInputMenuDataDlg.h"
#include "platform/Gb2312.h"
#include "platform/WinMessages.h"
#include "tests/support/ScopedConfigFolder.h"
#include "tests/support/ScriptedUiRunner.h"
#include "tests/view/ViewHost.h"
#include "view/ViewCommandIds.h"

namespace {

TEST(QuickInputMenuCommand, OpensTheEditorOnTheSharedFile) {
  CScopedConfigFolder config;
  std::ofstream(config.Path() + "/MenuData.ini", std::ios::binary) << "[MenuType]\r\nMenuType=|CT|\r\n";
  SViewHost h(CSize(600, 400));
  ScriptedUiRunner ui;
  ui.ExpectDialog(CFastInputMenuDataDlg::kTemplateName)
      .Inspect([](CDialog& d) {
        EXPECT_EQ(Gb2312ToUtf8(d.GetWindowText()), "快速输入菜单数据");
        ASSERT_EQ(d.GetCount(CFastInputMenuDataDlg::kTypeList), 1);
        EXPECT_EQ(d.GetLBText(CFastInputMenuDataDlg::kTypeList, 0), "CT");
      })
      .Click(IDOK);
  h.view.SendMessage(WM_COMMAND, ID_EDIT_QUICK_INPUT_MENU);
}

}  // namespace
