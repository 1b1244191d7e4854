// Body-text edits while revisions are tracked: where the caret goes, which
// text stays marked deleted, and what the clipboard gets.

#include <gtest/gtest.h>

#include "platform/OleDate.h"
#include "tests/text/TextToolFixture.h"
#include "text/Emend.h"
#include "text/EmendInfo.h"
#include "text/FormatTextClipboard.h"
#include "text/RevisionMarking.h"
#include "text/Sentence.h"

namespace {

class BodyTextRevisionTest : public TextToolTest {
 protected:
  // Tracking is switched on after the base has set up the document and before a case fills the
  // body. Text put in with Body carries no mark all the same, as the expected lists show.
  void SetUp() override {
    TextToolTest::SetUp();
    m_doc.SetTrackRevisions(1);
  }

  // The newest mark of every run of column 0, as "kind:user" with the text.
  std::vector<std::string> Marks() {
    // Kind 1 is a deletion and kind 2 an insertion, so 1:A:二三 says that A deleted 二三. A run
    // without a mark is listed as its bare text.
    std::vector<std::string> marks;
    const CTextObj* column = Column(0);
    for (int r = 0; r < column->GetRowCount(); ++r) {
      for (const auto& run : column->GetRow(r)->Runs()) {
        const CEmendInfo* info = run->Format().GetEmendInfo();
        const CEmend* mark = info != nullptr ? info->GetLastEmend() : nullptr;
        marks.push_back(mark == nullptr ? run->GetSenText()
                                        : std::to_string(mark->GetKind()) + ":" + mark->GetUser() + ":" +
                                              run->GetSenText());
      }
    }
    return marks;
  }
};

TEST_F(BodyTextRevisionTest, DeleteAndBackspaceLeaveTheTextMarkedWithTheCaretAfterOrBefore) {
  struct Case {
    UINT key;
    int caretAfter;
  };
  // Bytes 2 to 6 are 二三. The marked text stays in place, so the caret has to step past it: Delete
  // leaves it behind the text at 6, Backspace in front of it at 2.
  for (const Case& c : {Case{CTextTool::kKeyDelete, 6}, Case{CTextTool::kKeyBack, 2}}) {
    SCOPED_TRACE(c.key);
    Body(C("一二三四"));
    Select(2, 6);
    const double before = OleDateNow();
    m_tool->OnKeyDown(V(), c.key, 1, 0);
    EXPECT_EQ(ChainText(), C("一二三四"));
    // Marking the middle of a run splits it in three, and sentence 1 is the marked one.
    EXPECT_EQ(Marks(), (std::vector<std::string>{C("一"), "1:A:" + C("二三"), C("四")}));
    EXPECT_EQ(m_tool->GetCaretIndex(V()), c.caretAfter);
    const CEmend* mark = Column(0)->GetRow(0)->GetSentence(1)->Format().GetEmendInfo()->GetLastEmend();
    // The dates count days, so 1e-6 is a tolerance of about 0.09 seconds.
    EXPECT_GE(mark->GetDate(), before - 1e-6);
    EXPECT_LE(mark->GetDate(), OleDateNow() + 1e-6);
    // Undo takes the marks away again.
    m_tv.UndoManager().Undo();
    // The single undo step also joins the three runs into one again.
    EXPECT_EQ(Marks(), (std::vector<std::string>{C("一二三四")}));
  }
}

TEST_F(BodyTextRevisionTest, OnesOwnInsertionGoesAnotherReviewersIsMarked) {
  Body(C("一四"));
  CaretAt(2);
  m_tool->OnChar(V(), C("二"));
  m_doc.SetUserName("B");
  m_tool->OnChar(V(), C("三"));
  ASSERT_EQ(Marks(), (std::vector<std::string>{C("一"), "2:A:" + C("二"), "2:B:" + C("三"), C("四")}));
  // B deletes both: B's own insertion goes, A's is marked deleted.
  Select(2, 6);
  m_tool->OnKeyDown(V(), CTextTool::kKeyDelete, 1, 0);
  EXPECT_EQ(Marks(), (std::vector<std::string>{C("一"), "1:B:" + C("二"), C("四")}));
  // Before the caret stand 一 and the marked 二, four bytes. 三 is really gone, so the caret is at 4
  // and not at 6.
  EXPECT_EQ(m_tool->GetCaretIndex(V()), 4);
  // Backspace over one's own single character removes it without a trace.
  m_tool->OnChar(V(), C("五"));
  m_tool->OnKeyDown(V(), CTextTool::kKeyBack, 1, 0);
  EXPECT_EQ(Marks(), (std::vector<std::string>{C("一"), "1:B:" + C("二"), C("四")}));
  // And undo brings it back.
  m_tv.UndoManager().Undo();
  // 二 is part of the text although it is marked deleted.
  EXPECT_EQ(ChainText(), C("一二五四"));
}

TEST_F(BodyTextRevisionTest, CopyStripsTheMarksAndLeavesDeletedTextBehind) {
  Body(C("一二三四"));
  Select(2, 4);
  m_tool->OnKeyDown(V(), CTextTool::kKeyDelete, 1, 0);
  CaretAt(6);
  m_tool->OnChar(V(), C("甲"));
  // Ten bytes are five characters: the marked 二 still counts, and 甲 has been added.
  Select(0, 10);
  m_tool->Copy(V());
  auto rows = GetFormatTextFromClipboard(V());
  ASSERT_TRUE(rows.has_value());
  std::string text;
  for (const auto& row : *rows) {
    for (const auto& run : row->Runs()) {
      EXPECT_EQ(run->Format().GetEmendInfo(), nullptr);
      text += run->GetSenText();
    }
  }
  // 二 is left out because it is marked deleted; 甲 was an insertion and is copied as ordinary text.
  EXPECT_EQ(text, C("一三甲四"));
}

TEST_F(BodyTextRevisionTest, RowMarkersTable) {
  // One row: A's insertion, B's insertion, a deletion, plain text.
  auto row = std::make_unique<CTextRow>(V(), CRect());
  // The run is built with the row as its parent and then moved into it, so the row owns it. With
  // kEmendNone it gets no mark.
  auto run = [&](const std::string& cells, uint16_t kind, const std::string& user) {
    auto r = std::make_unique<CSentence>(V(), row.get(), CRect(), cells, SenAttrib());
    if (kind != kEmendNone) r->AddEmend(user, kind, 1.0);
    row->AppendRun(std::move(r));
  };
  run(C("甲"), kEmendInserted, "A");
  run(C("乙"), kEmendInserted, "B");
  run(C("丙"), kEmendDeleted, "B");
  run(C("丁"), kEmendNone, "");
  // Gives one digit for each run, 0 for a run without a mark, so the row built above reads 2210.
  auto kinds = [](const CTextRow& r) {
    std::string out;
    for (const auto& s : r.Runs()) {
      const CEmendInfo* info = s->Format().GetEmendInfo();
      out += std::to_string(info != nullptr && info->GetLastEmend() ? info->GetLastEmend()->GetKind() : 0);
    }
    return out;
  };
  // The functions under test change a row in place, so each gets a fresh copy. Clone hands back a
  // pointer to a base type; ownership is released and taken up again as a CTextRow.
  auto copy = [&] { return std::unique_ptr<CTextRow>(dynamic_cast<CTextRow*>(row->Clone().release())); };
  auto deleted = copy();
  EXPECT_FALSE(MarkRowDeleted("A", 2.0, *deleted));
  // A's own 甲 goes, and 乙, 丙 and 丁 end up marked deleted.
  EXPECT_EQ(kinds(*deleted), "111");
  auto inserted = copy();
  EXPECT_FALSE(MarkRowInserted("A", 2.0, *inserted));
  // Three of the four runs are left: the deleted 丙 does not come back as inserted text.
  EXPECT_EQ(kinds(*inserted), "222");
  auto dropped = copy();
  EXPECT_FALSE(DropDeletedRuns(*dropped));
  EXPECT_EQ(kinds(*dropped), "220");
  auto stripped = copy();
  EXPECT_FALSE(StripRowRevisions(*stripped));
  // Stripping drops the deleted run as well as the marks, which leaves three plain runs.
  EXPECT_EQ(kinds(*stripped), "000");
  TextRows rows;
  rows.push_back(std::make_unique<CTextRow>(V(), CRect()));
  rows.back()->AppendRun(std::make_unique<CSentence>(V(), rows.back().get(), CRect(), C("甲"), SenAttrib()));
  rows.back()->GetSentence(0)->AddEmend("A", kEmendInserted, 1.0);
  // The row's one run is the current user's own insertion, so it is removed outright. That empties
  // the row, and the empty row leaves the list too.
  MarkRowsDeleted(V(), rows);
  EXPECT_TRUE(rows.empty());
}

}  // namespace
