// The undo records of format commands on the body text: one snapshot per run
// or row touched, undone and redone to the same column records.

#include <gtest/gtest.h>

#include "tests/text/TextToolFixture.h"
#include "text/TextFormatUndoActions.h"

namespace {

constexpr COLORREF kRed = 0x0000FF;

class BodyTextFormatUndoTest : public TextToolTest {
 protected:
  void ExpectRoundTrips(const std::vector<std::vector<uint8_t>>& before) { ExpectUndoRoundTrips(before); }
};

TEST_F(BodyTextFormatUndoTest, ACharacterFormatOverColumnsUndoesWholeRuns) {
  Body(C("一二三") + Cells("abc") + Chinese(2 * kCellsPerColumn));
  const auto before = Records();
  // From inside the first run to inside the third column.
  m_tv.UndoManager().RecordCharFormat(UndoMode::NewEdit, 2, 190);
  SenAttrib red;
  red.m_crTextColor = kRed;
  m_tool->ApplySenAttribToRange(V(), red, m_tool->LinearIndexToPos(V(), 2), m_tool->LinearIndexToPos(V(), 190));
  m_tool->ReflowTexts(V(), true);
  ExpectRoundTrips(before);
  EXPECT_EQ(m_tool->GetAnchorIndex(V()), 2);
  EXPECT_EQ(m_tool->GetCaretIndex(V()), 190);
}

TEST_F(BodyTextFormatUndoTest, TheSnapshotHoldsEachTouchedRunWhole) {
  Body(C("一二三") + Cells("abc") + C("四五"));
  CUndoCharFormatAction action(m_tv.UndoManager());
  ASSERT_TRUE(action.Init(2, 8));
  // The two runs share their format, so one snapshot holds both whole.
  ASSERT_EQ(action.Snapshots().size(), 1u);
  EXPECT_EQ(action.Snapshots()[0].m_nStart, 0);
  EXPECT_EQ(action.Snapshots()[0].m_nEnd, 12);
  // In two formats, each run keeps its own.
  SenAttrib red;
  red.m_crTextColor = kRed;
  m_tool->ApplySenAttribToRange(V(), red, m_tool->LinearIndexToPos(V(), 6), m_tool->LinearIndexToPos(V(), 12));
  CUndoCharFormatAction two(m_tv.UndoManager());
  ASSERT_TRUE(two.Init(2, 8));
  ASSERT_EQ(two.Snapshots().size(), 2u);
  EXPECT_EQ(two.Snapshots()[0].m_nEnd, 6);
  EXPECT_EQ(two.Snapshots()[1].m_nStart, 6);
  EXPECT_EQ(two.Snapshots()[1].m_nEnd, 12);
  CUndoCharFormatAction empty(m_tv.UndoManager());
  EXPECT_FALSE(empty.Init(4, 4));
}

TEST_F(BodyTextFormatUndoTest, AParagraphFormatWithTheCaretOnlyRecordsItsParagraph) {
  // Two paragraphs; the second spans three rows.
  Body(C("一二") + MarkCells("") + Chinese(20));
  CaretAt(30);
  CUndoParaFormatAction probe(m_tv.UndoManager());
  ASSERT_TRUE(probe.Init(30, 30));
  EXPECT_EQ(probe.Snapshots().size(), 3u);
  EXPECT_EQ(probe.Snapshots().front().m_nStart, 4);

  const auto before = Records();
  m_tv.UndoManager().RecordParaFormat(UndoMode::NewEdit, 30, 30);
  RowAttrib centred;
  centred.m_nAlignment = 1;
  m_tool->ApplyRowAttribToRange(V(), centred, 0, 1, 0, 3);
  m_tool->ReflowTexts(V(), true);
  ExpectRoundTrips(before);
  EXPECT_FALSE(m_tool->HasSelection(V()));
}

}  // namespace
