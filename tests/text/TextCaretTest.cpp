/*
 * Checks how text positions, character indexes, points and the system caret map to each other, and
 * how the caret moves within a box and between linked columns. A position is a row, a run and a
 * byte offset; a full-width character takes two bytes, so offsets here go up in twos. Where text
 * wraps, one index has two positions: the end of the upper row and the start of the lower. The
 * column test also follows what the view's tool records as the active text and its caret.
 */
#include <gtest/gtest.h>

#include "model/WorkForm.h"
#include "tests/text/TextCaretFixture.h"

namespace {

// Six characters in a box four cells wide: rows "一二三四" and "五六".
class TextPositionTest : public TextCaretTest {
 protected:
  // The base goes first, since it sets up the views that ActiveBox uses. The positions in the
  // tests hold only for this wrapping, so a different one stops the test here.
  void SetUp() override {
    TextCaretTest::SetUp();
    m_box = ActiveBox(4, C("一二三四五六"));
    ASSERT_EQ(RowTexts(*m_box), (std::vector<std::string>{C("一二三四"), C("五六")}));
  }
  std::unique_ptr<CTextObj> m_box;
};

// IndexToPos reads the position it is given before overwriting it: index 8 stays at the end of row
// 0 unless the caller already named row 1. An index of -1 gives no position, and one past the end
// is cut to the end, as 500 becomes {1, 0, 4}, which is index 12.
TEST_F(TextPositionTest, IndexAndPositionConvertWithTheRowBoundaryRule) {
  struct Case {
    int index;
    TextPos named;
    TextPos expected;
  };
  const Case cases[] = {
      {-1, TextPos{0, 0, 0}, TextPos::None()},
      {0, TextPos{1, 0, 0}, TextPos{0, 0, 0}},
      {6, TextPos::None(), TextPos{0, 0, 6}},
      // The end of the upper row, unless the position named the lower one.
      {8, TextPos::None(), TextPos{0, 0, 8}},
      {8, TextPos{0, 0, 2}, TextPos{0, 0, 8}},
      {8, TextPos{1, 0, 2}, TextPos{1, 0, 0}},
      {10, TextPos{1, 0, 0}, TextPos{1, 0, 2}},
      {12, TextPos::None(), TextPos{1, 0, 4}},
      {500, TextPos::None(), TextPos{1, 0, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    TextPos pos = c.named;
    m_box->IndexToPos(c.index, pos);
    EXPECT_EQ(pos, c.expected);
    // The round trip holds only for indexes inside the text; -1 and 500 have no position of their
    // own.
    if (c.index >= 0 && c.index <= 12) {
      EXPECT_EQ(m_box->PosToIndex(pos), c.index);
    }
  }
  EXPECT_EQ(m_box->PosToIndex(TextPos{1, -1, 0}), -1);

  // A row past the last goes to the end of the text, and a run past the last to the end of its
  // row.
  TextPos past{2, 0, 0};
  m_box->NormalizePos(past);
  EXPECT_EQ(past, (TextPos{1, 0, 4}));
  TextPos afterRuns{0, 1, 0};
  m_box->NormalizePos(afterRuns);
  EXPECT_EQ(afterRuns, (TextPos{0, 0, 8}));
  EXPECT_TRUE(m_box->IsValidPos(TextPos{1, 0, 4}));
  EXPECT_FALSE(m_box->IsValidPos(TextPos{1, 0, 6}));
  EXPECT_FALSE(m_box->IsValidPos(TextPos{0, -1, 0}));
}

TEST_F(TextPositionTest, LeftAndRightAcrossAWrappedRow) {
  ASSERT_EQ(m_box->SetCaretPosition(TextPos{1, 0, 0}), 1);
  m_box->MoveCaretLeft(&m_view);
  // Same character index, on the upper row.
  EXPECT_EQ(m_box->GetCaret(), (TextPos{0, 0, 8}));
  m_box->MoveCaretLeft(&m_view);
  EXPECT_EQ(m_box->GetCaret(), (TextPos{0, 0, 6}));
  // Right mirrors Left: two steps lead from index 6 to the start of the lower row, since crossing
  // the wrap is a step of its own.
  m_box->MoveCaretRight(&m_view);
  m_box->MoveCaretRight(&m_view);
  EXPECT_EQ(m_box->GetCaret(), (TextPos{1, 0, 0}));
  m_box->MoveCaretRight(&m_view);
  EXPECT_EQ(m_box->GetCaret(), (TextPos{1, 0, 2}));

  // Right at the end of free text stays; so does Left at its start.
  m_box->MoveToEnd(&m_view);
  EXPECT_TRUE(m_box->IsCaretAtTextEnd());
  m_box->MoveCaretRight(&m_view);
  EXPECT_EQ(m_box->GetCaret(), (TextPos{1, 0, 4}));
  m_box->MoveToBegin(&m_view);
  m_box->MoveCaretLeft(&m_view);
  EXPECT_EQ(m_box->GetCaret(), (TextPos{0, 0, 0}));
  EXPECT_TRUE(m_box->IsCaretAtTextStart());
}

TEST_F(TextPositionTest, UpAndDownKeepTheColumn) {
  ASSERT_EQ(m_box->SetCaretPosition(TextPos{1, 0, 2}), 1);
  m_box->MoveCaretUp(&m_view);
  EXPECT_EQ(m_box->GetCaret(), (TextPos{0, 0, 2}));
  m_box->MoveCaretDown(&m_view);
  EXPECT_EQ(m_box->GetCaret(), (TextPos{1, 0, 2}));
  m_box->MoveCaretDown(&m_view);
  EXPECT_EQ(m_box->GetCaret(), (TextPos{1, 0, 2}));
}

TEST_F(TextPositionTest, PointsAndTheSystemCaret) {
  // A point goes to the nearer cell boundary: x 57 is 5 past the one at 52, and x 84 is 5 short of
  // the one at 89.
  EXPECT_EQ(m_box->PointToPos(&m_view, 0, CellX(1) + 5, kRowTop + 5), (TextPos{0, 0, 2}));
  EXPECT_EQ(m_box->PointToPos(&m_view, 0, CellX(2) - 5, kRowTop + 5), (TextPos{0, 0, 4}));
  const CPoint p = m_box->PosToPoint(&m_view, TextPos{0, 0, 4});
  EXPECT_EQ(p.x, CellX(2));

  // Moving the box shows that the system caret includes the object's origin: x becomes 100 + 89 =
  // 189.
  m_box->SetRect(100, 50, 100 + m_box->GetRect().Width(), 1050);
  ASSERT_EQ(m_box->SetCaretPosition(TextPos{0, 0, 4}), 1);
  m_box->RefreshCaret(&m_view);
  EXPECT_TRUE(m_window.IsCaretVisible());
  const CPoint caret = m_window.GetCaretPos();
  EXPECT_EQ(caret.x, 100 + CellX(2));
  EXPECT_EQ(caret.y, 50 + m_box->GetRow(0)->GetTop() + m_box->GetRow(0)->GetSentence(0)->GetTop());
  int height = 0;
  // Row 1 holds four bytes, so offset 6 has no cell to measure and the height falls to 5.
  m_box->GetCaretPoint(&m_view, TextPos{1, 0, 6}, height);
  EXPECT_EQ(height, 5);  // past the end
}

TEST_F(TextCaretTest, EmptyBodyTextCaretSitsSevenPointFourMillimetresIn) {
  CTextObj body(nullptr, CRect(200, 100, 600, 500));
  body.SetChainId(0);
  RowAttrib left;
  left.m_nAlignment = 0;
  body.SetDefaultParaFormat(left);
  int height = 0;
  const CPoint p = body.GetCaretPoint(&m_view, TextPos{0, 0, 0}, height);
  // 74 is twice the full-width cell of 37. It applies while the chain id is 0; with -1 the left
  // margin counts instead.
  EXPECT_EQ(p.x, 200 + 74);
  EXPECT_EQ(p.y, 100 + body.TextBox().m_nTopMargin + left.m_nLineSpace);
  EXPECT_GT(height, 5);

  // A free box starts at its left margin.
  body.SetChainId(-1);
  EXPECT_EQ(body.GetCaretPoint(&m_view, TextPos{0, 0, 0}, height).x, 200 + body.TextBox().m_nLeftMargin);
}

TEST_F(TextCaretTest, CaretPastTheEndOfAColumnShowsInTheNextColumn) {
  CWorkForm form(nullptr, 1, "s");
  ASSERT_TRUE(form.SetPageSize(800, 700));
  form.Initialize();
  auto* first = DynamicDowncast<CTextObj>(form.GetColumnById(0));
  ASSERT_NE(first, nullptr);
  std::string text;
  for (int i = 0; i < 50; ++i) text += C("字");
  Fill(*first, text);
  auto* second = DynamicDowncast<CTextObj>(form.GetColumnById(1));
  ASSERT_NE(second, nullptr);
  // Fifty characters are more than the first column holds. The checks below need its four rows
  // full and some rows in the second column.
  second->Reflow(&m_toolView, 0, false);
  ASSERT_EQ(first->GetRowCount(), 4);
  ASSERT_TRUE(second->HoldsRows());

  first->Activate(&m_toolView);
  // Rows count from 0, so row 4 is one past the first column's last and becomes row 0 of the
  // second.
  first->ShowCaretAt(&m_toolView, TextPos{4, 0, 2});
  EXPECT_FALSE(first->IsActive());
  EXPECT_TRUE(second->IsActive());
  EXPECT_EQ(second->GetCaret(), (TextPos{0, 0, 2}));
  EXPECT_EQ(m_toolView.m_toolTextId, 1);
  EXPECT_EQ(m_toolView.m_toolCaret, (TextPos{0, 0, 2}));
  int height = 0;
  EXPECT_EQ(m_window.GetCaretPos(), second->GetCaretPoint(&m_toolView, TextPos{0, 0, 2}, height));
  EXPECT_TRUE(m_window.IsCaretVisible());
  // The view rectangle of an active link is its caret's, from the tool's caret.
  const CPoint p = second->GetCaretPoint(&m_toolView, TextPos{0, 0, 2}, height);
  EXPECT_EQ(second->GetViewRect(&m_toolView), CRect(p.x, p.y, p.x, p.y + height));

  // Left at the start of the second column ends the first one.
  second->SetCaretPosition(TextPos{0, 0, 0});
  second->MoveCaretLeft(&m_toolView);
  EXPECT_TRUE(first->IsActive());
  EXPECT_EQ(first->GetCaret(), first->GetEndPos());
  EXPECT_EQ(m_toolView.m_toolTextId, 0);

  // Down from the last row continues in the next column at the same x.
  first->SetCaretPosition(TextPos{3, 0, 4});
  first->MoveCaretDown(&m_toolView);
  EXPECT_TRUE(second->IsActive());
  EXPECT_EQ(second->GetCaret(), (TextPos{0, 0, 4}));
  EXPECT_EQ(m_toolView.m_toolTextId, 1);
  second->MoveCaretUp(&m_toolView);
  EXPECT_TRUE(first->IsActive());
  EXPECT_EQ(first->GetCaret(), (TextPos{3, 0, 4}));
}

}  // namespace
