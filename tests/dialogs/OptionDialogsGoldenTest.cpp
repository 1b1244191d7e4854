// The dialogs no command opens, the page setup dialog with its decimal edits
// and spins, and the hyperlink in its three colours, as they are seen:
// reviewed screenshots, offscreen, as the program's runner builds them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "dialogs/FastInputMenuDataDlg.h"
#include "dialogs/OptionDlg.h"
#include "dialogs/PageSetupDlg.h"
#include "dialogs/controls/LinkStatic.h"
#include "platform/DialogSnapshot.h"
#include "platform/Gb2312.h"
#include "platform/WinMessages.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/ScopedConfigFolder.h"
#include "tests/support/ScriptedUiRunner.h"
#include "text/FormFillProfiles.h"

namespace {

void ExpectLooks(CDialog& dialog, const std::string& golden) {
  ScriptedUiRunner ui;
  dialog.BeginModal();
  EXPECT_TRUE(MatchesGolden(SnapshotDialog(dialog), golden));
}

TEST(OptionDialogsGolden, TheOptionsAndTheMenuItemDialogs) {
  {
    COptionDlg dlg;
    dlg.m_strStartFile = "/home/user/report.kdc";
    ExpectLooks(dlg, "option-dialog");
  }
  {
    CAddMenuItemDlg dlg;
    dlg.m_strItem = Utf8ToGb2312("肝脏未见异常");
    ExpectLooks(dlg, "add-menu-item-dialog");
  }
}

// The quick-input menu editor on a stored list, its first type chosen, and
// the two dialogs its buttons open.
TEST(OptionDialogsGolden, TheQuickInputMenuEditor) {
  CScopedConfigFolder config;
  std::ofstream(std::filesystem::path(config.Path()) / kQuickInputFile, std::ios::binary)
      << Utf8ToGb2312("[MenuType]\r\nMenuType=|CT|超声|\r\n[MenuData]\r\nCT=|肝脏未见异常|胆囊不大|\r\n");
  {
    CFastInputMenuDataDlg dlg;
    ScriptedUiRunner ui;
    dlg.BeginModal();
    dlg.UserSelect(CFastInputMenuDataDlg::kTypeList, 0);
    EXPECT_TRUE(MatchesGolden(SnapshotDialog(dlg), "quick-input-menu-editor"));
  }
  {
    CAddMenuTypeDlg dlg;
    dlg.m_strName = Utf8ToGb2312("磁共振");
    ExpectLooks(dlg, "add-menu-type-dialog");
  }
  {
    CEditMenuItemDlg dlg;
    dlg.m_strItems = Utf8ToGb2312("|肝脏未见异常|胆囊不大|");
    ExpectLooks(dlg, "edit-menu-item-dialog");
  }
}

TEST(OptionDialogsGolden, ThePageSetupDialog) {
  CPageSetupDlg dlg;
  dlg.m_nLeft = 254;
  dlg.m_nTop = 200;
  dlg.m_nColumns = 2;
  dlg.m_nColumnSpacingMm = 5;
  ExpectLooks(dlg, "page-setup-dialog");
}

// A link as it first shows, one under the mouse and one opened before.
TEST(OptionDialogsGolden, ALinkNormalHoveredAndVisited) {
  SDialogTemplate t;
  t.name = "TEST_IDD_LINKS";
  t.size = CSize(140, 50);
  t.controls = {
      DlgCustom(1, "CLinkStatic", "https://example.org", DlgRect(7, 7, 120, 10)),
      DlgCustom(2, "CLinkStatic", "主页", DlgRect(7, 21, 120, 10)),
      DlgCustom(3, "CLinkStatic", "mailto:someone@example.org", DlgRect(7, 35, 120, 10)),
  };
  CDialog dialog(t);
  ScriptedUiRunner ui;
  dialog.BeginModal();
  dialog.UserMouse(2, WM_MOUSEMOVE, CPoint(2, 2));
  dialog.GetDlgControlAs<CLinkStatic>(3)->SetVisited(true);
  EXPECT_TRUE(MatchesGolden(SnapshotDialog(dialog), "link-static-states"));
}

}  // namespace
