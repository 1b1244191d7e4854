// Where the caret shows when nothing was clicked yet: at the start of the
// body text once the view has the focus, and again after the document was
// cleared; without the focus the view shows none.

#include <gtest/gtest.h>

#include "model/TablePage.h"
#include "platform/VirtualKeys.h"
#include "tests/support/ScriptedUiRunner.h"
#include "tests/view/FrameHost.h"

namespace {

// The body text's top-left corner in the view's client area.
CPoint BodyStart(CTableView& view) {
  CTablePage* page = view.GetCurrentWorkForm()->GetPage(0);
  const CRect column = page->GetColumn(0)->GetRect();
  return view.LayoutToClientRect(view.PageToLayoutRect(view.RectToPixels(column), page)).TopLeft();
}

void ExpectCaretAtBodyStart(CTableView& view) {
  ASSERT_TRUE(view.IsCaretVisible());
  const CPoint caret = view.GetCaretPos();
  const CPoint start = BodyStart(view);
  // The caret stands on the first row, inside the column's left margin.
  EXPECT_NEAR(caret.x, start.x, 8);
  EXPECT_GE(caret.y, start.y);
  EXPECT_LT(caret.y, start.y + 30);
}

TEST(ViewCaret, TheFocusShowsTheCaretAtTheStartAndTakingItAwayHidesIt) {
  SFrameHost host;
  host.View().SetFocus();
  CMessageLoop::Get().RunPending();
  ExpectCaretAtBodyStart(host.View());
  host.unit.SetFocus();
  CMessageLoop::Get().RunPending();
  EXPECT_FALSE(host.View().IsCaretVisible());
}

TEST(ViewCaret, ANewDocumentPutsTheCaretAtTheStartOfItsBody) {
  SFrameHost host;
  CTableView& view = host.View();
  view.SetFocus();
  for (int i = 0; i < 5; ++i) {
    view.SendMessage(WM_CHAR, 'a');
    view.SendMessage(WM_KEYDOWN, VK_RETURN);
  }
  ASSERT_GT(view.GetCaretPos().y, BodyStart(view).y + 30);
  ScriptedUiRunner ui;
  ui.ExpectMessage("文档已修改，是否保存？", IDNO);
  EXPECT_EQ(host.frame.NewDocument(), 1);
  CMessageLoop::Get().RunPending();
  ExpectCaretAtBodyStart(*host.frame.GetActiveTableView());
}

}  // namespace
