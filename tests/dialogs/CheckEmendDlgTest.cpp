// The revision review dialog: its template, its buttons driving the view's
// body text in order, one dialog per view, and closing with its view.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "dialogs/CheckEmendDlg.h"
#include "tests/support/ScriptedUiRunner.h"
#include "tests/text/TextToolFixture.h"
#include "text/Emend.h"

namespace {

// Drives the dialog against the fixture's real text tool. A Chinese character takes two bytes, so
// positions step by two: in the marked body 一 starts at 0, 二 at 2, 三 at 4, 甲 at 6 and 四 at 8.
class CheckEmendDlgTest : public TextToolTest {
 protected:
  // 一 [二 deleted] 三 [甲 inserted] 四, by reviewer A.
  void MarkedBody() {
    // The plain text goes in before tracking is switched on, otherwise it would itself count as a
    // revision and the tests would not find just two.
    Body(C("一二三四"));
    m_doc.SetTrackRevisions(1);
    Select(2, 4);
    // With tracking on, the deleted 二 stays in the text as a marked run. Position 6 therefore
    // still lies between 三 and 四 when 甲 is typed.
    m_tool->OnKeyDown(V(), CTextTool::kKeyDelete, 1, 0);
    CaretAt(6);
    m_tool->OnChar(V(), C("甲"));
    m_doc.SetTrackRevisions(0);
    // Drops the steps made here, so the dialog's undo button can take back no more than what the
    // dialog did.
    m_tv.UndoManager().ClearUndo();
    // Searching starts from the caret; at 0 both revisions lie ahead and the first forward search
    // lands on 二.
    CaretAt(0);
  }

  // Anchor first, then caret, so the order tells the direction: a selection of 二 made backwards
  // would read (4, 2) and not match.
  std::pair<int, int> Selected() { return {m_tool->GetAnchorIndex(V()), m_tool->GetCaretIndex(V())}; }

  ScriptedUiRunner m_ui;
};

TEST_F(CheckEmendDlgTest, TheTemplateHoldsTheLabelAndTheEightButtons) {
  const SDialogTemplate t = CCheckEmendDlg::Template();
  EXPECT_EQ(t.name, "VEXEL_IDD_CHECK_EMEND_DLG");
  EXPECT_EQ(t.caption, "接受或拒绝修订");
  EXPECT_EQ(t.size, CSize(240, 87));
  struct Expected {
    int id;
    const char* text;
    CRect rect;
    DlgControlKind kind;
  };
  // The buttons stand in two rows, at 45 and 64, and in four columns 58 apart: 7, 65, 123 and 181.
  // Searching forward is the default button.
  const Expected expected[] = {
      {1508, "尚未选定修订之处，请使用“查找按钮”。", DlgRect(12, 13, 212, 17), DlgControlKind::kStatic},
      {1509, "<- 查找(&I)", DlgRect(7, 45, 50, 14), DlgControlKind::kButton},
      {1510, "接受(&A)", DlgRect(65, 45, 50, 14), DlgControlKind::kButton},
      {1511, "全部接受(&C)", DlgRect(123, 45, 50, 14), DlgControlKind::kButton},
      {1512, "撤消(&U)", DlgRect(181, 45, 50, 14), DlgControlKind::kButton},
      {1507, "-> 查找(&F)", DlgRect(7, 64, 50, 14), DlgControlKind::kDefButton},
      {1513, "拒绝(&R)", DlgRect(65, 64, 50, 14), DlgControlKind::kButton},
      {1514, "全部拒绝(&J)", DlgRect(123, 64, 50, 14), DlgControlKind::kButton},
      {IDCANCEL, "关闭", DlgRect(181, 64, 50, 14), DlgControlKind::kButton},
  };
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.id);
    // Looks controls up by id, so their order in the template does not matter. The ASSERT below
    // stops the test before a missing control's end iterator is dereferenced.
    auto it = std::find_if(t.controls.begin(), t.controls.end(), [&](const SDlgControl& c) { return c.id == e.id; });
    ASSERT_NE(it, t.controls.end());
    EXPECT_EQ(it->text, e.text);
    EXPECT_EQ(it->rect, e.rect);
    EXPECT_EQ(it->kind, e.kind);
  }
}

TEST_F(CheckEmendDlgTest, TheButtonsStepThroughTheRevisionsSettleThemAndUndo) {
  MarkedBody();
  m_ui.ExpectModeless(CCheckEmendDlg::kTemplateName);
  CCheckEmendDlgSlot slot;
  CCheckEmendDlg& dlg = slot.Open(V());
  EXPECT_EQ(m_ui.OpenModeless(CCheckEmendDlg::kTemplateName), &dlg) << "shown, and open while the view works";
  EXPECT_EQ(dlg.GetDlgItemText(CCheckEmendDlg::kEmendLabel), "") << "the empty member fills the label";
  ASSERT_TRUE(dlg.UserClick(CCheckEmendDlg::kFindNext));
  EXPECT_EQ(Selected(), std::make_pair(2, 4));
  dlg.UserClick(CCheckEmendDlg::kFindNext);
  EXPECT_EQ(Selected(), std::make_pair(6, 8));
  dlg.UserClick(CCheckEmendDlg::kFindPrev);
  EXPECT_EQ(Selected(), std::make_pair(2, 4));
  // Accepting the deletion moves on backwards, the direction of the last search.
  m_ui.ExpectMessage("已到文档开始处，是否继续从文档结尾处搜索？", IDYES);
  // Accepting removes 二, which moves 甲 from 6..8 to 4..6. Nothing lies before position 2, so the
  // backward search asks, wraps to the end on yes and selects 甲.
  dlg.UserClick(CCheckEmendDlg::kAccept);
  EXPECT_EQ(ChainText(), C("一三甲四"));
  EXPECT_EQ(Selected(), std::make_pair(4, 6));
  dlg.UserClick(CCheckEmendDlg::kUndo);
  EXPECT_EQ(ChainText(), C("一二三甲四"));
  // Rejecting drops the inserted 甲 and keeps the deleted 二, which gives back the text as it was
  // before tracking.
  dlg.UserClick(CCheckEmendDlg::kRejectAll);
  EXPECT_EQ(ChainText(), C("一二三四"));
  EXPECT_EQ(Column(0)->CountRevisedRuns(), 0);
  // One undo brings back both marks, so settling the whole text is a single undo step.
  dlg.UserClick(CCheckEmendDlg::kUndo);
  EXPECT_EQ(Column(0)->CountRevisedRuns(), 2);
  dlg.UserClick(CCheckEmendDlg::kAcceptAll);
  EXPECT_EQ(ChainText(), C("一三甲四"));
  // The text equals the one after accepting 二 alone; the count of zero is what shows that the
  // insertion of 甲 was settled as well.
  EXPECT_EQ(Column(0)->CountRevisedRuns(), 0);
}

TEST_F(CheckEmendDlgTest, OneDialogAtATimeAndClosingLetsAnotherOpen) {
  MarkedBody();
  m_ui.ExpectModeless(CCheckEmendDlg::kTemplateName);
  // Two windows are expected for three calls of Open, since the call made while a dialog is open
  // returns that dialog.
  m_ui.ExpectModeless(CCheckEmendDlg::kTemplateName);
  CCheckEmendDlgSlot slot;
  CCheckEmendDlg* first = &slot.Open(V());
  EXPECT_EQ(&slot.Open(V()), first);
  first->UserClick(IDCANCEL);
  EXPECT_EQ(slot.Get(), nullptr);
  EXPECT_EQ(m_ui.OpenModelessCount(), 0u) << "its window went with it";
  CCheckEmendDlg& second = slot.Open(V());
  // The first dialog closed without searching, so the caret is still at 0 and the search finds 二.
  EXPECT_TRUE(second.UserClick(CCheckEmendDlg::kFindNext));
  EXPECT_EQ(Selected(), std::make_pair(2, 4));
}

// A view that keeps its review dialog as the editing view does.
class CReviewingView : public CViewServices {
 public:
  CCheckEmendDlgSlot m_review;
};

TEST(CheckEmendDlgLifeTest, TheDialogGoesWithItsView) {
  ScriptedUiRunner ui;
  ui.ExpectModeless(CCheckEmendDlg::kTemplateName);
  ui.ExpectModeless(CCheckEmendDlg::kTemplateName);
  // Held on the heap so that the view can be destroyed while the runner is still alive to count
  // the open windows.
  auto view = std::make_unique<CReviewingView>();
  CCheckEmendDlg& dlg = view->m_review.Open(view.get());
  EXPECT_EQ(dlg.GetView(), view.get());
  EXPECT_FALSE(dlg.IsEnded());
  EXPECT_EQ(ui.OpenModelessCount(), 1u);
  // The leak checker of the sanitizer build fails the run if the dialog outlives it.
  view.reset();
  EXPECT_EQ(ui.OpenModelessCount(), 0u) << "its window went with it";
  CCheckEmendDlgSlot standalone;
  // Without a view the search button has nothing to work on; the click must simply come back, with
  // no message expected. This dialog uses up the second expected window.
  standalone.Open(nullptr).UserClick(CCheckEmendDlg::kFindNext);
  standalone.Close();
  EXPECT_EQ(standalone.Get(), nullptr);
}

}  // namespace
