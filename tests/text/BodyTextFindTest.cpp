// Find and replace in the body text: matching, the search across a column
// boundary, the wrap rule, and the replacements with their undo records.

#include <gtest/gtest.h>

#include "tests/support/GbText.h"
#include "tests/support/ScriptedUiRunner.h"
#include "tests/text/TextToolFixture.h"

namespace {

constexpr int kReplaceDone = 41544;

class BodyTextFindTest : public TextToolTest {
 protected:
  // Anchor first, then caret, both as byte indexes that run on through the columns.
  std::pair<int, int> Selected() { return {m_tool->GetAnchorIndex(V()), m_tool->GetCaretIndex(V())}; }

  ScriptedUiRunner m_ui;
};

// A letter in the body takes two bytes, just as a Chinese character does, so in 一xABCx the x is at
// 2 and ABC starts at 4. The text to find is plain, with one byte a letter. In the last case the
// body is D2 BB B6 FE and 欢 is BB B6, which a bare byte search would hit at offset 1.
TEST_F(BodyTextFindTest, MatchingFoldsSingleByteLettersOnlyAndKeepsToCellBoundaries) {
  struct Case {
    const char* name;
    std::string body;  // cell form
    std::string find;  // plain GB2312
    bool matchCase;
    int foundAt;  // byte index, -1 for none
  };
  const Case cases[] = {
      {"small finds capitals", C("一") + Cells("xABCx"), "abc", false, 4},
      {"mixed case", C("一") + Cells("xAbCx"), "aBc", false, 4},
      {"match case keeps case", C("一") + Cells("xABCx"), "abc", true, -1},
      {"match case finds same case", C("一") + Cells("abxAbC"), "AbC", true, 8},
      {"double-byte only itself", C("一二"), Gb("二"), false, 2},
      // The bytes of 欢 stand across the two characters of 一二.
      {"no match inside two characters", C("一二"), Gb("欢"), false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Body(c.body);
    // The search starts from the caret, so each case has to begin at the start of the text.
    CaretAt(0);
    const bool found = m_tool->FindText(V(), c.find, c.matchCase);
    EXPECT_EQ(found, c.foundAt >= 0);
    if (found) {
      EXPECT_EQ(m_tool->GetAnchorIndex(V()), c.foundAt);
    }
  }
}

TEST_F(BodyTextFindTest, AWordAcrossAColumnBoundaryIsFoundAndSelectedAcrossBoth) {
  // 甲 takes the last cell of column 0 and pushes 乙 into the first cell of column 1; the assertion
  // below makes sure of that split.
  Body(Chinese(kCellsPerColumn - 1) + C("甲乙") + Chinese(10));
  ASSERT_EQ(Column(1)->GetRow(0)->GetCellText().substr(0, 2), C("乙"));
  ASSERT_TRUE(m_tool->FindText(V(), Gb("甲乙"), false));
  // The column boundary adds nothing to the index, so the selection is two cells long here as
  // anywhere else.
  EXPECT_EQ(Selected(), std::make_pair(Bytes(kCellsPerColumn - 1), Bytes(kCellsPerColumn + 1)));
  EXPECT_EQ(m_tool->Anchor().id, 0);
  EXPECT_EQ(m_tool->Caret().id, 1);
}

TEST_F(BodyTextFindTest, TheSearchWrapsToColumnZeroOnlyWhenTheCaretWasNotInIt) {
  // Three columns; the only 甲 in column 0.
  Body(C("一甲") + Chinese(2 * kCellsPerColumn + 10));
  // The text is 2 * kCellsPerColumn + 12 cells long, which puts 12 of them in column 2.
  ASSERT_TRUE(Column(2)->HoldsRows());
  CaretAt(Bytes(2 * kCellsPerColumn + 3));
  ASSERT_EQ(m_tool->Caret().id, 2);
  EXPECT_TRUE(m_tool->FindText(V(), Gb("甲"), false));
  EXPECT_EQ(Selected(), std::make_pair(2, 4));
  // Repeating goes on after it; from column 0 the search does not wrap.
  EXPECT_FALSE(m_tool->FindText(V(), Gb("甲"), false));
  CaretAt(Bytes(5));
  EXPECT_FALSE(m_tool->FindText(V(), Gb("甲"), false));
}

TEST_F(BodyTextFindTest, ReplaceNextReplacesTheOccurrenceSelectsTheNextAndIsUndoneByteForByte) {
  Body(C("一甲二甲三"));
  CaretAt(0);
  const auto before = Records();
  // One call finds the first 甲 at 2, replaces it and selects the next. The replacement is one
  // character longer, so the second 甲 moves from 6 to 8.
  EXPECT_TRUE(m_tool->ReplaceNext(V(), Gb("甲"), Gb("丙丁"), false, CTextTool::DoneMessage::kShow));
  EXPECT_EQ(ChainText(), C("一丙丁二甲三"));
  EXPECT_EQ(Selected(), std::make_pair(8, 10));
  EXPECT_EQ(m_tv.UndoManager().GetUndoCount(), 1);
  // The round trip ends in the redone state; the steps below rely on 丙丁 being in the text.
  ExpectUndoRoundTrips(before);
  // The last occurrence replaced: the completion message, no next one.
  CaretAt(8);
  m_ui.ExpectMessage(kReplaceDone);
  EXPECT_FALSE(m_tool->ReplaceNext(V(), Gb("甲"), "", false, CTextTool::DoneMessage::kShow));
  EXPECT_EQ(ChainText(), C("一丙丁二三"));
}

TEST_F(BodyTextFindTest, ReplaceAllEndsWhenTheReplacementHoldsTheTextToFind) {
  // Occurrences in three columns; the caret starts after the first.
  Body(C("甲") + Chinese(kCellsPerColumn) + C("甲") + Chinese(kCellsPerColumn) + C("甲"));
  // This is behind the second occurrence too, which is at cell kCellsPerColumn + 1, yet all three
  // are replaced: the caret does not limit the command.
  CaretAt(Bytes(kCellsPerColumn + 3));
  m_ui.ExpectMessage(kReplaceDone);
  // The result counts replacements. Text just put in is not searched again, or 甲甲 would be found
  // without end, so 3 occurrences become 6.
  EXPECT_EQ(m_tool->ReplaceAll(V(), Gb("甲"), Gb("甲甲"), false, CTextTool::DoneMessage::kShow), 3);
  const std::string text = ChainText();
  size_t count = 0;
  for (size_t at = text.find(C("甲")); at != std::string::npos; at = text.find(C("甲"), at + 2)) ++count;
  EXPECT_EQ(count, 6u);
}

TEST_F(BodyTextFindTest, ReplaceAllOfAbsentTextChangesNothingAndSaysNothing) {
  Body(C("一二三"));
  CaretAt(4);
  const auto before = Records();
  EXPECT_EQ(m_tool->ReplaceAll(V(), Gb("甲"), Gb("乙"), false, CTextTool::DoneMessage::kShow), 0);
  EXPECT_TRUE(Records() == before);
  // The caret goes to the start although nothing was replaced.
  EXPECT_EQ(m_tool->GetCaretIndex(V()), 0);
  EXPECT_TRUE(m_ui.Messages().empty());
  EXPECT_FALSE(m_tv.UndoManager().CanUndo());
}

TEST_F(BodyTextFindTest, ReplaceAllWithNothingDeletesEveryOccurrenceAndEachReplacementIsUndone) {
  Body(C("甲一甲二甲"));
  EXPECT_EQ(m_tool->ReplaceAll(V(), Gb("甲"), "", false, CTextTool::DoneMessage::kSilent), 3);
  EXPECT_EQ(ChainText(), C("一二"));
  // Each replacement has an undo record of its own, so three deletions take three steps back.
  for (int i = 0; i < 3; ++i) m_tv.UndoManager().Undo();
  EXPECT_EQ(ChainText(), C("甲一甲二甲"));
}

TEST_F(BodyTextFindTest, ARangeThatIsNotValidIsNotReplaced) {
  Body(C("一二"));
  const auto before = Records();
  // The end of this range lies outside the two-character text; the next call names column 7 while
  // the text is in column 0. Both give 0 and leave no undo record.
  EXPECT_EQ(m_tool->ReplaceRange(V(), C("三"), ChainPos{0, TextPos{0, 0, 0}}, ChainPos{0, TextPos{9, 0, 0}}), 0);
  EXPECT_EQ(m_tool->ReplaceRange(V(), C("三"), ChainPos{7, TextPos{0, 0, 0}}, ChainPos{7, TextPos{0, 0, 2}}), 0);
  EXPECT_TRUE(Records() == before);
  EXPECT_FALSE(m_tv.UndoManager().CanUndo());
}

}  // namespace
