// The page-number, find and replace dialogs as the user first sees them.

#include <gtest/gtest.h>

#include "dialogs/FindDlg.h"
#include "dialogs/PageNumDlg.h"
#include "platform/DialogImage.h"
#include "platform/Dib.h"
#include "tests/support/GoldenImage.h"

namespace {

TEST(FindDialogsGolden, PageNumberFindAndReplaceAsTheyOpen) {
  CPageNumDlg pageNumber;
  EXPECT_TRUE(MatchesGolden(RenderDialogImage(pageNumber), "page-number-dialog"));
  CFindDlg find(nullptr, nullptr, "abc");
  EXPECT_TRUE(MatchesGolden(RenderDialogImage(find), "find-dialog"));
  CReplaceDlg replace(nullptr, nullptr, "abc");
  EXPECT_TRUE(MatchesGolden(RenderDialogImage(replace), "replace-dialog"));
}

}  // namespace
