/*
 * Checks how character and paragraph settings reach the text. A setter works on the selection if
 * there is one, on the whole text of an inactive object, and otherwise on the typing format, which
 * newly entered text will use. Ranges split runs at their ends, so the tests compare the runs of a
 * row before and after, by text, format and sometimes identity. Positions are row, run and byte,
 * with two bytes per character. The last test covers objects placed within the text, which are
 * refused when too tall.
 */
#include <gtest/gtest.h>

#include "base/FontSize.h"
#include "tests/support/ScriptedUiRunner.h"
#include "tests/text/TextCaretFixture.h"
#include "text/FontSizeCode.h"

namespace {

constexpr int kBold = 700;

class TextRangeFormatTest : public TextCaretTest {
 protected:
  // The runs of row 0 as "text:weight".
  std::vector<std::string> Runs(const CTextObj& box) {
    // The text stays in cell form, and R builds the expected strings in the same form, so both
    // sides can be compared directly.
    std::vector<std::string> out;
    const CTextRow* row = box.GetRow(0);
    for (int i = 0; i < row->GetRunCount(); ++i) {
      const CSentence* run = row->GetSentence(i);
      out.push_back(run->GetSenText() + ":" + std::to_string(run->GetFontWeight()));
    }
    return out;
  }
  static std::string R(const std::string& utf8, int weight) { return C(utf8) + ":" + std::to_string(weight); }
};

TEST_F(TextRangeFormatTest, ARangeSplitsItsEndRunsAndTheRunKeepsTheLastPiece) {
  struct Case {
    int from;
    int to;
    std::vector<std::string> runs;
    int originalAt;  // where the run object itself stands afterwards
  };
  // The existing run object stays with the last piece left outside the range: 四 for 2 to 6, 三四 for
  // 0 to 4, 一二 for 4 to 8. When the range covers the whole run, nothing is split and the object
  // itself turns bold.
  const Case cases[] = {
      {2, 6, {R("一", 400), R("二三", kBold), R("四", 400)}, 2},
      {0, 4, {R("一二", kBold), R("三四", 400)}, 1},
      {4, 8, {R("一二", 400), R("三四", kBold)}, 0},
      {0, 8, {R("一二三四", kBold)}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    auto box = ActiveBox(10, C("一二三四"));
    const CSentence* original = box->GetRow(0)->GetSentence(0);
    // After the row come start run, start byte, end run and end byte. The result 1 means that text
    // changed.
    ASSERT_EQ(box->ApplyAttributeToRowRange(&m_view, kAttribWeight, kBold, 0, 0, c.from, 0, c.to), 1);
    EXPECT_EQ(Runs(*box), c.runs);
    EXPECT_EQ(box->GetRow(0)->GetSentence(c.originalAt), original);
  }
  auto box = ActiveBox(10, C("一二三四"));
  // An empty range changes nothing and returns 0.
  EXPECT_EQ(box->ApplyAttributeToRange(&m_view, kAttribWeight, kBold, TextPos{0, 0, 4}, TextPos{0, 0, 4}), 0);
}

TEST_F(TextRangeFormatTest, RangesOnRunBoundariesSplitNothing) {
  auto box = ActiveBox(20, C("一二AB三四"));
  // Single-byte and Chinese characters do not share a run, so this text starts out as three.
  ASSERT_EQ(box->GetRow(0)->GetRunCount(), 3);
  // The start is the end of run 0 and the end is the start of run 2. Both touch run 1 from
  // outside, so it changes whole and no empty pieces appear.
  ASSERT_EQ(box->ApplyAttributeToRange(&m_view, kAttribWeight, kBold, TextPos{0, 0, 4}, TextPos{0, 2, 0}), 1);
  EXPECT_EQ(Runs(*box), (std::vector<std::string>{R("一二", 400), R("AB", kBold), R("三四", 400)}));
  // The ends are given in reverse and must be put in order first; the range then covers the whole
  // row.
  ASSERT_EQ(box->ApplyAttributeToRange(&m_view, kAttribItalic, 1, TextPos{0, 2, 4}, TextPos{0, 0, 0}), 1);
  EXPECT_EQ(box->GetRow(0)->GetRunCount(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(box->GetRow(0)->GetSentence(i)->GetItalic(), 1);
}

TEST_F(TextRangeFormatTest, AcrossRowsTheEndRowsSplitAndTheMiddleChangesWhole) {
  auto box = ActiveBox(4, C("一二三四五六七八九十"));
  ASSERT_EQ(box->GetRowCount(), 3);
  // The rows hold 4, 4 and 2 characters. The range runs from 四, at byte 6 of row 0, through all of
  // row 1 to 九 in row 2, so 十 keeps colour 0.
  ASSERT_EQ(box->ApplyAttributeToRange(&m_view, kAttribTextColor, 0xFF, TextPos{0, 0, 6}, TextPos{2, 0, 2}), 1);
  EXPECT_EQ(box->GetRow(0)->GetRunCount(), 2);
  EXPECT_EQ(box->GetRow(0)->GetSentence(1)->GetFontColor(), 0xFFu);
  EXPECT_EQ(box->GetRow(1)->GetRunCount(), 1);
  EXPECT_EQ(box->GetRow(1)->GetSentence(0)->GetFontColor(), 0xFFu);
  EXPECT_EQ(box->GetRow(2)->GetSentence(0)->GetSenText(), C("九"));
  EXPECT_EQ(box->GetRow(2)->GetSentence(0)->GetFontColor(), 0xFFu);
  EXPECT_EQ(box->GetRow(2)->GetSentence(1)->GetFontColor(), 0u);
}

TEST_F(TextRangeFormatTest, SettersFollowTheSelectionOrTheTypingFormat) {
  auto box = ActiveBox(10, C("一二三四"));
  // Active without a selection: only the typing format.
  box->SetCaretPosition(TextPos{0, 0, 2});
  // The result 0 tells that no text was changed; the weight waits in the typing format.
  EXPECT_EQ(box->SetCharAttrib(&m_view, kAttribWeight, kBold), 0);
  EXPECT_EQ(box->GetTypingFormat().m_nWeight, kBold);
  EXPECT_EQ(box->GetRow(0)->GetSentence(0)->GetFontWeight(), 400);

  // A selection made right to left ends with the anchor at its start.
  box->SetCaretPosition(TextPos{0, 0, 6});
  box->BeginShiftSelect();
  box->SetCaretPosition(TextPos{0, 0, 2});
  // The selection was made from 6 back to 2. Afterwards the same text is selected with its ends in
  // order, from 2 to 6.
  box->SetItalic(&m_view, 1);
  EXPECT_EQ(box->PosToIndex(box->GetAnchor()), 2);
  EXPECT_EQ(box->PosToIndex(box->GetCaret()), 6);
  EXPECT_TRUE(m_doc.IsModified());

  // Inactive: every run.
  box->SetActive(&m_view, 0);
  // Ending the editing leaves no selection to follow, so the setter covers the whole object.
  box->SetFontWeight(&m_view, kBold);
  for (const auto& run : box->GetRow(0)->Runs()) EXPECT_EQ(run->GetFontWeight(), kBold);
  EXPECT_EQ(box->GetFontWeight(), kBold);
}

TEST_F(TextRangeFormatTest, AnObjectWithoutRowsKeepsEverySettingInItsTypingFormat) {
  CTextObj box(nullptr, CRect(0, 0, 400, 200));
  box.SetFontWeight(&m_view, kBold);
  box.SetItalic(&m_view, 1);
  box.SetFontColor(&m_view, 0x00FF00);
  box.SetUnderline(&m_view, 1);
  box.SetCharScale(&m_view, 80);
  box.SetFontName(&m_view, "Arial");
  box.SetFontSize(&m_view, 12);
  box.SetMacro(&m_view, "DATE()");
  // Decided: the five setters left open store too, and their getters answer.
  box.SetCharSpacing(&m_view, 3);
  box.SetStrikeOut(&m_view, 1);
  box.SetScript(&m_view, 1);
  box.SetTextEffect(&m_view, 2);
  box.SetBackColor(&m_view, 0x123456);
  EXPECT_EQ(box.GetFontWeight(), kBold);
  EXPECT_EQ(box.GetItalic(), 1);
  EXPECT_EQ(box.GetFontColor(), 0x00FF00u);
  EXPECT_EQ(box.GetUnderline(), 1);
  EXPECT_EQ(box.GetCharScale(), 80);
  EXPECT_EQ(box.GetFontName(), "Arial");
  EXPECT_EQ(box.GetFontSize(), 12);
  // The height is not set separately but follows from the size.
  EXPECT_EQ(box.GetFontHeight(), FontSizeToHeight(12));
  EXPECT_EQ(box.GetMacro(), "DATE()");
  EXPECT_EQ(box.GetCharSpacing(), 3);
  EXPECT_EQ(box.GetStrikeOut(), 1);
  EXPECT_EQ(box.GetScript(), 1);
  EXPECT_EQ(box.GetTextEffect(), 2);
  EXPECT_EQ(box.GetBackColor(), 0x123456u);
  // With no rows there is no text to change, so the document must not count as modified.
  EXPECT_FALSE(m_doc.IsModified());

  // Decided: the typing format steps at every size, not only up to code 5.
  box.StepFontSize(&m_view, 1);
  EXPECT_EQ(box.GetFontSize(), StepSizeCode(12, kSizeGrow));
  box.SetAlignment(&m_view, 2);
  EXPECT_EQ(box.GetAlignment(), 2);
}

TEST_F(TextRangeFormatTest, SizeInAnEmptyParagraphChangesItsMarkAtOnce) {
  auto box = ActiveBox(10, C("一\r"));
  // The line break leaves a second row that holds nothing but its paragraph mark.
  ASSERT_EQ(box->GetRowCount(), 2);
  box->SetCaretPosition(TextPos{1, 0, 2});
  const int before = box->GetRow(1)->GetRect().Height();
  // Without a selection a size normally goes to the typing format alone. In an empty paragraph the
  // mark takes it too, so the row grows at once. Size 0 is a real code here, not a sign for no
  // size.
  box->SetFontSize(&m_view, 0);  // 初号
  EXPECT_EQ(box->GetRow(1)->GetSentence(0)->GetFontSize(), 0);
  EXPECT_GT(box->GetRow(1)->GetRect().Height(), before);
  EXPECT_EQ(box->GetRow(0)->GetSentence(0)->GetFontSize(), kDefaultSizeCode);
}

TEST_F(TextRangeFormatTest, StepInRangeStepsEachRunOverItsPart) {
  auto box = ActiveBox(20, C("一二AB三四"));
  box->SetCaretPosition(TextPos{0, 0, 2});
  box->BeginShiftSelect();
  box->SetCaretPosition(TextPos{0, 2, 2});
  // The selection starts inside the first run and ends inside the third, covering 二AB三. The two
  // outer runs split, which makes five, and the runs are stepped from their own size codes.
  box->StepFontSize(&m_view, 1);
  const int grown = StepSizeCode(kDefaultSizeCode, kSizeGrow);
  std::vector<std::pair<std::string, int>> sizes;
  for (const auto& run : box->GetRow(0)->Runs()) sizes.emplace_back(run->GetSenText(), run->GetFontSize());
  const std::vector<std::pair<std::string, int>> expected{
      {C("一"), kDefaultSizeCode}, {C("二"), grown}, {C("AB"), grown}, {C("三"), grown}, {C("四"), kDefaultSizeCode}};
  EXPECT_EQ(sizes, expected);
}

TEST_F(TextRangeFormatTest, ParagraphSettersChangeTheParagraphsOfTheCaret) {
  auto box = ActiveBox(4, C("一二三四五\r六七"));
  ASSERT_EQ(box->GetRowCount(), 3);
  box->SetCaretPosition(TextPos{2, 0, 4});
  // The text breaks into 一二三四, 五 with the line break, and 六七. The caret stands in the last row, a
  // paragraph of its own, so the two rows above keep 20.
  box->SetLineSpace(&m_view, 60);
  EXPECT_EQ(box->GetRow(0)->GetLineSpace(), 20);
  EXPECT_EQ(box->GetRow(1)->GetLineSpace(), 20);
  EXPECT_EQ(box->GetRow(2)->GetLineSpace(), 60);
  box->SetCaretPosition(TextPos{0, 0, 2});
  // Rows 0 and 1 form one paragraph, so both change although the caret is in row 0.
  box->SetAlignment(&m_view, 1);
  EXPECT_EQ(box->GetRow(0)->GetAlignment(), 1);
  EXPECT_EQ(box->GetRow(1)->GetAlignment(), 1);
  EXPECT_EQ(box->GetRow(2)->GetAlignment(), 3);
  EXPECT_EQ(box->GetCharCount(), 7);
  // The seven characters take 14 bytes and the line break another 2, which the character count
  // leaves out.
  EXPECT_EQ(box->GetLength(), 16);
}

TEST_F(TextRangeFormatTest, AnInlineObjectTallerThanTheRowAllowsIsRefused) {
  auto box = ActiveBox(10, C("一二"));
  const std::string before = box->GetCellText();
  {
    ScriptedUiRunner ui;
    ui.ExpectMessage(41685);
    // The object is 985 units high, more than the row may take. The refusal has to show its
    // message, return 0 and leave the pointer with the caller.
    std::unique_ptr<CBasicObj> tall = std::make_unique<CBasicObj>(CRect(0, 0, 50, 1000 - 15));
    EXPECT_EQ(box->EmbedObjectAt(&m_view, tall, 0, 0, 2), 0);
    EXPECT_NE(tall, nullptr);
  }
  EXPECT_EQ(box->GetCellText(), before);

  std::unique_ptr<CBasicObj> small = std::make_unique<CBasicObj>(CRect(0, 0, 50, 30));
  // A successful call takes the object out of the smart pointer, so its address is noted before.
  CBasicObj* object = small.get();
  ASSERT_EQ(box->EmbedObjectAt(&m_view, small, 0, 0, 2), 1);
  // An embedded object takes one cell in the text, 0x16 and a zero byte. The explicit length keeps
  // that zero in the string.
  EXPECT_EQ(box->GetCellText(), C("一") + std::string("\x16\0", 2) + C("二"));
  // The object belongs to a run, and that run to the row.
  EXPECT_EQ(object->GetParent()->GetParent(), box->GetRow(0));
}

}  // namespace
