// Review of revision marks in the body text: stepping through the marked
// runs in both directions with the wrap question, and accepting or
// rejecting one or all, each undone and redone to the same column records.

#include <gtest/gtest.h>

#include "tests/support/ScriptedUiRunner.h"
#include "tests/text/TextToolFixture.h"
#include "text/Emend.h"
#include "text/EmendInfo.h"
#include "text/Sentence.h"

namespace {

const char kWrapToStart[] = "已到文档结尾处，是否继续从文档开始处搜索？";
const char kWrapToEnd[] = "已到文档开始处，是否继续从文档结尾处搜索？";
const char kNoRevisions[] = "文档中没有修订。";

// Runs the text tool against scripted message boxes. Offsets are bytes, two to each Chinese
// character, and text deleted under tracking stays in the chain and still counts.
class RevisionReviewTest : public TextToolTest {
 protected:
  // 一 [二 deleted] 三 [甲 inserted] 四 [五 deleted] 六, by reviewer A.
  void MarkedBody() {
    // The edits go through the tool with tracking on, so the marks come from real editing. 二 stays
    // at 2 to 4 after its deletion, so 三 ends at 6, 甲 goes in at 6 to 8 and 五 moves to 10 to 12.
    Body(C("一二三四五六"));
    m_doc.SetTrackRevisions(1);
    Select(2, 4);
    m_tool->OnKeyDown(V(), CTextTool::kKeyDelete, 1, 0);
    CaretAt(6);
    m_tool->OnChar(V(), C("甲"));
    Select(10, 12);
    m_tool->OnKeyDown(V(), CTextTool::kKeyDelete, 1, 0);
    m_doc.SetTrackRevisions(0);
    // The records of these edits go, so that a test counts only the undo records of its own
    // commands.
    m_tv.UndoManager().ClearUndo();
    m_tv.UndoManager().ClearRedo();
    CaretAt(0);
    ASSERT_EQ(Marks(), (std::vector<std::string>{C("一"), "1:" + C("二"), C("三"), "2:" + C("甲"), C("四"),
                                                 "1:" + C("五"), C("六")}));
  }

  // The newest mark's kind with the text of every run of the chain.
  std::vector<std::string> Marks() {
    // Runs are taken row by row, so text laid out over two rows gives two entries. The prefix is 1
    // for deleted and 2 for inserted; unmarked text has none.
    std::vector<std::string> marks;
    for (int id = 0; id <= m_form->GetMaxColumnId(); ++id) {
      for (int r = 0; r < Column(id)->GetRowCount(); ++r) {
        for (const auto& run : Column(id)->GetRow(r)->Runs()) {
          const CEmendInfo* info = run->Format().GetEmendInfo();
          const CEmend* mark = info != nullptr ? info->GetLastEmend() : nullptr;
          marks.push_back(mark == nullptr ? run->GetSenText()
                                          : std::to_string(mark->GetKind()) + ":" + run->GetSenText());
        }
      }
    }
    return marks;
  }

  // Anchor first, caret second. A found revision has its caret at the end, whichever way the
  // search went.
  std::pair<int, int> Selected() { return {m_tool->GetAnchorIndex(V()), m_tool->GetCaretIndex(V())}; }

  ScriptedUiRunner m_ui;
};

TEST_F(RevisionReviewTest, FindingStepsThroughTheRevisionsInOrderAndAsksBeforeWrapping) {
  MarkedBody();
  m_tool->FindNextEmend(V());
  EXPECT_EQ(Selected(), std::make_pair(2, 4));
  m_tool->FindNextEmend(V());
  EXPECT_EQ(Selected(), std::make_pair(6, 8));
  m_tool->FindNextEmend(V());
  EXPECT_EQ(Selected(), std::make_pair(10, 12));
  // No: the selection stays; yes: on from the start.
  m_ui.ExpectMessage(kWrapToStart, IDNO);
  m_tool->FindNextEmend(V());
  EXPECT_EQ(Selected(), std::make_pair(10, 12));
  m_ui.ExpectMessage(kWrapToStart, IDYES);
  m_tool->FindNextEmend(V());
  EXPECT_EQ(Selected(), std::make_pair(2, 4));
  // Backwards from there wraps to the end.
  m_ui.ExpectMessage(kWrapToEnd, IDYES);
  m_tool->FindPrevEmend(V());
  EXPECT_EQ(Selected(), std::make_pair(10, 12));
  m_tool->FindPrevEmend(V());
  EXPECT_EQ(Selected(), std::make_pair(6, 8));
}

TEST_F(RevisionReviewTest, WithoutRevisionsFindingSaysSoInsteadOfAskingToWrap) {
  Body(C("一二三"));
  CaretAt(2);
  m_ui.ExpectMessage(kNoRevisions);
  m_tool->FindNextEmend(V());
  m_ui.ExpectMessage(kNoRevisions);
  m_tool->FindPrevEmend(V());
  // One message per search and no wrap question after it.
  EXPECT_EQ(m_ui.Messages().size(), 2u);
  EXPECT_FALSE(m_tool->HasSelection(V()));
}

TEST_F(RevisionReviewTest, SettlingOneRevisionIsUndoneAndRedoneByteForByte) {
  struct Case {
    const char* name;
    bool accept;
    int runStart;  // the revision selected
    std::vector<std::string> marksAfter;
  };
  const Case cases[] = {
      {"accepting a deletion removes the text", true, 2,
       {C("一"), C("三"), "2:" + C("甲"), C("四"), "1:" + C("五"), C("六")}},
      {"rejecting a deletion unmarks it", false, 2,
       {C("一"), C("二"), C("三"), "2:" + C("甲"), C("四"), "1:" + C("五"), C("六")}},
      {"accepting an insertion unmarks it", true, 6,
       {C("一"), "1:" + C("二"), C("三"), C("甲"), C("四"), "1:" + C("五"), C("六")}},
      {"rejecting an insertion removes it", false, 6,
       {C("一"), "1:" + C("二"), C("三"), C("四"), "1:" + C("五"), C("六")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MarkedBody();
    // The caret stands right at the start of the revision, and the search must take that one and
    // not the next.
    CaretAt(c.runStart);
    m_tool->FindNextEmend(V());
    ASSERT_EQ(m_tool->GetAnchorIndex(V()), c.runStart);
    const auto before = Records();
    c.accept ? m_tool->AcceptEmend(V()) : m_tool->RejectEmend(V());
    // Merged neighbours count as one run in the records, so compare texts.
    std::string joined;
    for (const std::string& m : Marks()) joined += m;
    // Joined, 三, 甲 and 四 as three runs give the same string as 三甲四 in one, while the prefixes
    // still show which text is marked.
    std::string expected;
    for (const std::string& m : c.marksAfter) expected += m;
    EXPECT_EQ(joined, expected);
    EXPECT_EQ(m_tv.UndoManager().GetUndoCount(), 1);
    // The search moved on to the next revision.
    EXPECT_TRUE(m_tool->HasNonEmptySelection(V()));
    ExpectUndoRoundTrips(before);
    m_tv.UndoManager().ClearUndo();
    m_tv.UndoManager().ClearRedo();
  }
}

TEST_F(RevisionReviewTest, SettlingAllKeepsTheUndoDepthAndOneUndoBringsEveryMarkBack) {
  for (bool accept : {true, false}) {
    SCOPED_TRACE(accept ? "accept all" : "reject all");
    MarkedBody();
    // Three revisions against a depth of 2: with one undo record each they would not all fit, and
    // a single Undo could not bring every mark back.
    m_tv.UndoManager().SetDepth(2);
    CaretAt(14);
    const auto before = Records();
    const auto marksBefore = Marks();
    accept ? m_tool->AcceptAllEmends(V()) : m_tool->RejectAllEmends(V());
    // Accepting drops 二 and 五 and keeps 甲, rejecting does the reverse, so the 14 bytes shrink to
    // 10 or 12.
    EXPECT_EQ(ChainText(), accept ? C("一三甲四六") : C("一二三四五六"));
    EXPECT_EQ(m_tv.UndoManager().GetDepth(), 2);
    // The caret at its old index, or at the end of the shorter text.
    EXPECT_EQ(m_tool->GetCaretIndex(V()), accept ? 10 : 12);
    ExpectUndoRoundTrips(before);
    m_tv.UndoManager().Undo();
    EXPECT_EQ(Marks(), marksBefore);
    m_tv.UndoManager().ClearUndo();
    m_tv.UndoManager().ClearRedo();
    // Both passes share one fixture, so the depth goes back to the default for the next.
    m_tv.UndoManager().SetDepth(CUndoManager::kDefaultDepth);
  }
}

TEST_F(RevisionReviewTest, TenRevisionsAcrossColumnsAreAllSettledUnderOneRecord) {
  Body(Chinese(2 * kCellsPerColumn + 20));
  m_doc.SetTrackRevisions(1);
  // Deleted text stays in place under tracking, so the offsets need no correction from one pass to
  // the next.
  for (int i = 0; i < 10; ++i) {
    Select(Bytes(i * 10), Bytes(i * 10 + 2));
    m_tool->OnKeyDown(V(), CTextTool::kKeyDelete, 1, 0);
  }
  m_doc.SetTrackRevisions(0);
  m_tv.UndoManager().ClearUndo();
  CaretAt(Bytes(5));
  const auto before = Records();
  size_t deletedBytes = 0;
  // The search for the prefix looks only at position 0, and its two bytes are not text, so they
  // come off the size.
  for (const std::string& m : Marks()) deletedBytes += m.rfind("1:", 0) == 0 ? m.size() - 2 : 0;
  ASSERT_GE(deletedBytes, size_t(Bytes(10)));
  m_tool->AcceptAllEmends(V());
  EXPECT_EQ(ChainText().size(), size_t(Bytes(2 * kCellsPerColumn + 20)) - deletedBytes);
  for (const std::string& m : Marks()) EXPECT_NE(m.substr(0, 2), "1:");
  EXPECT_EQ(m_tv.UndoManager().GetUndoCount(), 1);
  // The caret keeps its index, not its place in the text: the first two characters, which stood
  // before it, are gone, yet it is still at Bytes(5).
  EXPECT_EQ(m_tool->GetCaretIndex(V()), Bytes(5));
  ExpectUndoRoundTrips(before);
}

}  // namespace
