/*
 * Checks how text is broken into rows. Each test makes a box of a given text width, fills it,
 * which lays the text out, and then reads the rows' texts, edges and runs. The first tests cover
 * line breaks, spacing, indents and very narrow characters. The WrapTest cases add a picture on
 * the box's page and check where the rows go around it; the wrap type or rectangle has to be set
 * before the fill.
 */
#include <gtest/gtest.h>

#include "model/TablePage.h"
#include "tests/text/TextLayoutFixture.h"

namespace {

using ReflowTest = TextLayoutTest;

// Ten full-width cells to a line (Latin: twenty) unless the case says otherwise.
TEST_F(ReflowTest, LineBreakCases) {
  // In the comma case the eleventh character may not start a row, so the tenth goes down with it.
  // An opening parenthesis may not end a row and moves down, unless a paragraph mark follows,
  // which nothing crosses. The mark itself opens the next row. A row takes at least one character
  // even when that is wider than the line.
  struct Case {
    const char* name;
    int textWidth;
    const char* text;  // UTF-8; "\r" is the paragraph mark
    std::vector<const char*> rows;
  } cases[] = {
      {"a Latin word moves down whole", 10 * kCell, "aaaaaaaaaaaaaaa bbbbbbbb", {"aaaaaaaaaaaaaaa ", "bbbbbbbb"}},
      {"a word longer than the line is broken", 10 * kCell, "abcdefghijklmnopqrstuvwxyz",
       {"abcdefghijklmnopqrst", "uvwxyz"}},
      {"a comma at a line start pulls one character down", 10 * kCell, "一二三四五六七八九十，甲乙",
       {"一二三四五六七八九", "十，甲乙"}},
      {"an opening parenthesis at a line end goes down", 10 * kCell, "一二三四五六七八九（甲乙",
       {"一二三四五六七八九", "（甲乙"}},
      {"a Latin comma at a line start", 10 * kCell, "aaaaaaaaaaaaaaaaaaaa,b", {"aaaaaaaaaaaaaaaaaaa", "a,b"}},
      {"a character wider than the line sits alone", 20, "一二", {"一", "二"}},
      {"a paragraph mark breaks the row", 10 * kCell, "一二\r三", {"一二", "\r三"}},
      {"a mark after a full row starts the next row", 10 * kCell, "一二三四五六七八九十\r甲",
       {"一二三四五六七八九十", "\r甲"}},
      {"nothing crosses a paragraph mark", 10 * kCell, "一二三四五六七八九（\r甲",
       {"一二三四五六七八九（", "\r甲"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto box = MakeBox(c.textWidth);
    Fill(*box, C(c.text));
    std::vector<std::string> expected;
    for (const char* r : c.rows) expected.push_back(C(r));
    EXPECT_EQ(RowTexts(*box), expected);
  }
}

TEST_F(ReflowTest, RowsStackWithLineSpacingAndTheTextWidthHolds) {
  auto box = MakeBox(10 * kCell);
  Fill(*box, C("一二三四五六七八九十甲乙丙"));
  ASSERT_EQ(box->GetRowCount(), 2);
  // 20 (line spacing) above the tallest run, 37.
  EXPECT_EQ(box->GetRow(0)->GetRect(), CRect(15, 15, 15 + 10 * kCell, 15 + 57));
  // Rows follow without a gap: 15 + 57 = 72, where 57 is the line spacing of 20 plus 37.
  EXPECT_EQ(box->GetRow(1)->GetTop(), 72);
  EXPECT_EQ(box->GetRow(1)->GetBottom(), 72 + 57);
}

TEST_F(ReflowTest, FirstLineIndents) {
  struct Case {
    int indent;
    int left;   // of the first run
    int cells;  // in the first row
  } cases[] = {{2, 74, 8}, {-50, 50, 8}, {0, 0, 10}, {20, 10 * kCell - kCell, 1}};
  // A positive indent counts characters, so 2 gives 2 * 37 = 74; a negative one is a distance, so
  // -50 gives 50. An indent of 20 characters exceeds the line and is limited so that one cell
  // remains.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.indent);
    auto box = MakeBox(10 * kCell);
    RowAttrib para;
    para.m_nFirstIndent = c.indent;
    Fill(*box, C("一二三四五六七八九十甲乙丙丁"), para);
    const CTextRow* first = box->GetRow(0);
    EXPECT_EQ(first->GetSentence(0)->GetLeft(), c.left);
    // The length is in bytes, two for each Chinese character.
    EXPECT_EQ(first->GetTextLength(), 2 * c.cells);
    // The paragraph's next row starts at the margin.
    EXPECT_EQ(box->GetRow(1)->GetSentence(0)->GetLeft(), 0);
  }
}

TEST_F(ReflowTest, NegativeCharacterSpacingNeverMakesWidthlessCharacters) {
  SenAttrib squeezed;
  // Without a lower limit the widths would fall below zero and no line would ever be full.
  squeezed.m_nCharSpacing = -1000;  // from a damaged file
  // Every character keeps 0.01 mm, so a line 0.2 mm wide holds twenty.
  auto latin = MakeBox(2);
  Fill(*latin, C(std::string(25, 'a')), RowAttrib(), squeezed);
  EXPECT_EQ(RowTexts(*latin), (std::vector<std::string>{C(std::string(20, 'a')), C(std::string(5, 'a'))}));
  auto chinese = MakeBox(2);
  Fill(*chinese, C("一二三四五六七八九十一二三四五六七八九十甲"), RowAttrib(), squeezed);
  EXPECT_EQ(RowTexts(*chinese), (std::vector<std::string>{C("一二三四五六七八九十一二三四五六七八九十"), C("甲")}));
}

class WrapTest : public TextLayoutTest {
 protected:
  void SetUp() override {
    TextLayoutTest::SetUp();
    m_box = MakeBox(10 * kCell);
    m_box->SetPage(&m_page);
    // A picture two cells wide after the fourth cell, over the first rows.
    auto picture = std::make_unique<CBasicObj>(CRect(15 + 4 * kCell, 0, 15 + 6 * kCell, 100));
    // Zero margins make the text meet the picture's exact edges, which keeps the expected
    // positions in whole cells.
    picture->SetWrapMargins(CRect());
    m_picture = picture.get();
    m_page.AppendObject(std::move(picture));
  }
  void TearDown() override {
    m_box.reset();
    TextLayoutTest::TearDown();
  }
  // The page owns the picture and m_picture only points to it. The box refers to the page, so the
  // page is declared first and outlives it.
  CTablePage m_page;
  CBasicObj* m_picture = nullptr;
  std::unique_ptr<CTextObj> m_box;
};

TEST_F(WrapTest, BothSidesSplitTheLine) {
  m_picture->SetWrapType(1);
  RowAttrib left;
  // Left alignment keeps each run at the start of its stretch: four cells, the picture's two, then
  // four more from cell 6.
  left.m_nAlignment = 0;
  Fill(*m_box, C("一二三四五六七八九十甲乙"), left);
  const CTextRow* row = m_box->GetRow(0);
  ASSERT_EQ(row->GetRunCount(), 2);
  EXPECT_TRUE(row->IsClipped());
  EXPECT_EQ(row->GetSentence(0)->GetSenText(), C("一二三四"));
  EXPECT_EQ(row->GetSentence(1)->GetSenText(), C("五六七八"));
  EXPECT_EQ(row->GetSentence(1)->GetLeft(), 6 * kCell);
}

TEST_F(WrapTest, TopAndBottomPlacesTheRowBelow) {
  m_picture->SetWrapType(2);
  Fill(*m_box, C("一二三"));
  // The box's text would begin at 15, but the row is pushed to the picture's bottom edge at 100.
  EXPECT_EQ(m_box->GetRow(0)->GetTop(), 100);
  EXPECT_EQ(m_box->GetRow(0)->GetCellText(), C("一二三"));
}

TEST_F(WrapTest, LargerSideTakesTheRightOnATie) {
  m_picture->SetWrapType(3);
  m_picture->SetRect(15 + 3 * kCell, 0, 15 + 7 * kCell, 100);  // 3 cells either side
  Fill(*m_box, C("一二三四五六七八"));
  const CTextRow* row = m_box->GetRow(0);
  ASSERT_EQ(row->GetRunCount(), 1);
  EXPECT_EQ(row->GetSentence(0)->GetLeft(), 7 * kCell);
  EXPECT_EQ(row->GetCellText(), C("一二三"));
  // Wider on the left: the left side.
  m_picture->SetRect(15 + 5 * kCell, 0, 15 + 7 * kCell, 100);
  // The text is filled again because the layout has to see the new rectangle: five cells on the
  // left against three on the right.
  Fill(*m_box, C("一二三四五六七八"));
  EXPECT_EQ(m_box->GetRow(0)->GetSentence(0)->GetLeft(), 0);
  EXPECT_EQ(m_box->GetRow(0)->GetCellText(), C("一二三四五"));
}

TEST_F(WrapTest, RowsBelowThePictureUseTheWholeLine) {
  m_picture->SetWrapType(1);
  Fill(*m_box, C("一二三四五六七八九十甲乙丙丁戊己庚辛壬癸子丑"));
  // Rows at 15 and 72 meet the picture (0..100); the third does not.
  EXPECT_TRUE(m_box->GetRow(1)->IsClipped());
  // The third row starts at 15 + 2 * 57 = 129, below the picture. The 22 characters fall into rows
  // of 8, 8 and 6.
  EXPECT_FALSE(m_box->GetRow(2)->IsClipped());
  EXPECT_EQ(m_box->GetCellText(), C("一二三四五六七八九十甲乙丙丁戊己庚辛壬癸子丑"));
}

}  // namespace
