// The page-number, find and replace dialogs as the user first sees them.

#include <gtest/gtest.h>

#include "dialogs/FindDlg.h"
#include "dialogs/PageNumDlg.h"
#include "platform/DialogSnapshot.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/ScriptedUiRunner.h"

namespace {

// The dialog's picture as it opens, then closed.
CDib AsOpened(CDialog& dialog) {
  ScriptedUiRunner ui;
  CDib shot;
  ui.ExpectDialog(dialog.GetTemplateName()).Inspect([&](CDialog& d) { shot = SnapshotDialog(d); }).Click(IDCANCEL);
  dialog.DoModal();
  return shot;
}

TEST(FindDialogsGolden, PageNumberFindAndReplaceAsTheyOpen) {
  CPageNumDlg pageNumber;
  EXPECT_TRUE(MatchesGolden(AsOpened(pageNumber), "page-number-dialog"));
  CFindDlg find(nullptr, nullptr, "abc");
  EXPECT_TRUE(MatchesGolden(AsOpened(find), "find-dialog"));
  CReplaceDlg replace(nullptr, nullptr, "abc");
  EXPECT_TRUE(MatchesGolden(AsOpened(replace), "replace-dialog"));
}

}  // namespace
