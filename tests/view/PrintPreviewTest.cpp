// Print preview: the preview frame in place of the main window, its page
// count and page keys, a second preview command, and the end that gives
// everything back.

#include <gtest/gtest.h>

#include "platform/Gb2312.h"
#include "platform/MainWindow.h"
#include "platform/PrintPreviewFrame.h"
#include "platform/VirtualKeys.h"
#include "tests/support/ScriptedUiRunner.h"
#include "tests/view/ViewHost.h"
#include "view/PrintPreviewView.h"

namespace {

TEST(PrintPreview, ShowsThePagesStepsThemAndRestoresTheMainWindow) {
  SViewHost h(CSize(600, 700), 3, 1, 10);
  h.view.PrintSettings().mirror = true;
  CWnd* const before = SetMainWindow(&h.host);
  ScriptedUiRunner ui;
  ASSERT_TRUE(RunPrintPreview(&h.host, h.view));
  COCXPrintView* preview = ActivePrintPreview();
  ASSERT_NE(preview, nullptr);
  CPrintPreviewFrame* frame = preview->GetPreviewFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(Gb2312ToUtf8(frame->GetWindowText()), "预览窗口");
  EXPECT_EQ(GetMainWindow(), frame);
  EXPECT_FALSE(h.host.IsWindowVisible());
  EXPECT_TRUE(h.view.IsPrintPreview());
  EXPECT_FALSE(h.view.IsPrinting());

  EXPECT_EQ(frame->GetPageCount(), 3);
  EXPECT_EQ(frame->GetCurrentPage(), 1);
  const struct {
    int key;
    int page;
  } steps[] = {{VK_NEXT, 2}, {VK_NEXT, 3}, {VK_NEXT, 3}, {VK_PRIOR, 2}, {VK_PRIOR, 1}, {VK_PRIOR, 1}};
  for (const auto& step : steps) {
    frame->SendMessage(WM_KEYDOWN, WPARAM(step.key));
    EXPECT_EQ(frame->GetCurrentPage(), step.page);
  }
  // Drawing the pages again runs the job again, with the settings it began with.
  frame->RefreshPages();
  EXPECT_EQ(frame->GetPageCount(), 3);
  EXPECT_TRUE(h.view.PrintSettings().mirror);

  // While the preview runs, the command only brings it forward.
  EXPECT_FALSE(RunPrintPreview(&h.host, h.view));
  EXPECT_EQ(ActivePrintPreview(), preview);

  frame->RequestClose();
  RunLoop();
  EXPECT_EQ(ActivePrintPreview(), nullptr);
  EXPECT_EQ(GetMainWindow(), &h.host);
  EXPECT_TRUE(h.host.IsWindowVisible());
  EXPECT_FALSE(h.view.IsPrintPreview());
  // The end of the preview gives the settings their defaults.
  EXPECT_FALSE(h.view.PrintSettings().mirror);
  EXPECT_EQ(h.view.GetResolution(), 96);

  // A new preview starts afresh.
  ASSERT_TRUE(RunPrintPreview(&h.host, h.view));
  ActivePrintPreview()->GetPreviewFrame()->RequestClose();
  RunLoop();
  EXPECT_EQ(ActivePrintPreview(), nullptr);
  SetMainWindow(before);
}

TEST(PrintPreview, AViewThatGoesTakesItsPreviewWithIt) {
  CWnd* const before = GetMainWindow();
  ScriptedUiRunner ui;
  {
    SViewHost h(CSize(600, 700), 2, 1, 10);
    SetMainWindow(&h.host);
    ASSERT_TRUE(RunPrintPreview(&h.host, h.view));
    ASSERT_NE(ActivePrintPreview(), nullptr);
  }
  // Nothing is left holding the view, its frame or the preview window.
  EXPECT_EQ(ActivePrintPreview(), nullptr);
  EXPECT_EQ(GetMainWindow(), nullptr);
  RunLoop();
  SetMainWindow(before);
}

}  // namespace
