// The view's character and paragraph commands on the body text: the typing
// format without a selection, whole ranges across columns with the
// selection kept, paragraphs across pages, the size step, and their undo.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "model/Attribute.h"
#include "tests/text/TextToolFixture.h"
#include "text/FontSizeCode.h"
#include "text/Sentence.h"

namespace {

// A COLORREF keeps red in its low byte.
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kShade = 0xC0C0C0;
constexpr int kCentred = 1;

// The character setters leave the undo record to their caller, so the cases call RecordCharFormat
// before them. The paragraph setters take a ParaUndo argument that says whether they record the
// step themselves.
class BodyTextFormatTest : public TextToolTest {
 protected:
  // The format of the run holding the character at the index.
  SenAttrib FormatAt(int index) {
    ChainPos at = m_tool->LinearIndexToPos(V(), index);
    // An index between two runs is the end of one and the start of the next. Normalising with true
    // settles on the next, so with runs at 0 to 4 and 4 to 8, index 4 gives the format of the
    // second.
    m_tool->NormalizePos(V(), at, true);
    return Column(at.id)->GetRow(at.pos.row)->GetSentence(at.pos.run)->GetCharFormat();
  }

  int DocEnd() { return m_tool->GetLinearIndex(V(), m_tool->GetDocEndPos(V())); }
};

// Each entry pairs a setter with its getter and attribute id. One loop can then check the getter's
// answer before anything is typed and the attribute stored in the run afterwards.
TEST_F(BodyTextFormatTest, WithoutASelectionEverySetterGoesToTheTypingFormatAndItsGetterAnswersAtOnce) {
  struct Case {
    const char* name;
    std::function<void(CTextTool&, CViewServices*)> set;
    std::function<CAttribValue(CTextTool&, CViewServices*)> get;
    int id;
    // One value type holds numbers and strings alike, which lets a single comparison serve all
    // entries. Colours are cast to int32_t on both sides so that they are compared in the same
    // form.
    CAttribValue value;
  };
  const std::string kHei = C("黑体");
  const std::vector<Case> cases = {
      {"face", [&](CTextTool& t, CViewServices* v) { t.SetFontName(v, kHei); },
       [](CTextTool& t, CViewServices* v) { return CAttribValue(t.GetFontName(v)); }, kAttribFaceName, kHei},
      {"size", [](CTextTool& t, CViewServices* v) { t.SetFontSize(v, 14); },
       [](CTextTool& t, CViewServices* v) { return CAttribValue(t.GetFontSize(v)); }, kAttribFontSize, 14},
      {"colour", [](CTextTool& t, CViewServices* v) { t.SetFontColor(v, kRed); },
       [](CTextTool& t, CViewServices* v) { return CAttribValue(int32_t(t.GetFontColor(v))); }, kAttribTextColor,
       int32_t(kRed)},
      {"weight", [](CTextTool& t, CViewServices* v) { t.SetFontWeight(v, 700); },
       [](CTextTool& t, CViewServices* v) { return CAttribValue(t.GetFontWeight(v)); }, kAttribWeight, 700},
      {"italic", [](CTextTool& t, CViewServices* v) { t.SetItalic(v, 1); },
       [](CTextTool& t, CViewServices* v) { return CAttribValue(t.GetItalic(v)); }, kAttribItalic, 1},
      {"spacing", [](CTextTool& t, CViewServices* v) { t.SetCharSpacing(v, 5); },
       [](CTextTool& t, CViewServices* v) { return CAttribValue(t.GetCharSpacing(v)); }, kAttribCharSpacing, 5},
      {"underline", [](CTextTool& t, CViewServices* v) { t.SetUnderline(v, 1); },
       [](CTextTool& t, CViewServices* v) { return CAttribValue(t.GetUnderline(v)); }, kAttribUnderline, 1},
      {"strike-out", [](CTextTool& t, CViewServices* v) { t.SetStrikeOut(v, 1); },
       [](CTextTool& t, CViewServices* v) { return CAttribValue(t.GetStrikeOut(v)); }, kAttribStrikeOut, 1},
      {"scale", [](CTextTool& t, CViewServices* v) { t.SetCharScale(v, 150); },
       [](CTextTool& t, CViewServices* v) { return CAttribValue(t.GetCharScale(v)); }, kAttribCharScale, 150},
      {"script", [](CTextTool& t, CViewServices* v) { t.SetScript(v, kScriptSuper); },
       [](CTextTool& t, CViewServices* v) { return CAttribValue(t.GetScript(v)); }, kAttribScript,
       int32_t(kScriptSuper)},
      {"macro", [](CTextTool& t, CViewServices* v) { t.SetMacro(v, "CHECKBOX()"); },
       [](CTextTool& t, CViewServices* v) { return CAttribValue(t.GetMacro(v)); }, kAttribMacro,
       std::string("CHECKBOX()")},
      {"effect", [](CTextTool& t, CViewServices* v) { t.SetTextEffect(v, kEffectHollow); },
       [](CTextTool& t, CViewServices* v) { return CAttribValue(t.GetTextEffect(v)); }, kAttribTextEffect,
       int32_t(kEffectHollow)},
      {"background", [](CTextTool& t, CViewServices* v) { t.SetBackColor(v, kShade); },
       [](CTextTool& t, CViewServices* v) { return CAttribValue(int32_t(t.GetBackColor(v))); }, kAttribBackColor,
       int32_t(kShade)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Body(C("一二"));
    // The same tool serves all entries, so without this reset the typing format could still hold
    // what an earlier entry set.
    m_tool->SetTypingFormat(SenAttrib());
    CaretAt(2);
    const auto before = Records();
    c.set(*m_tool, V());
    // With only a caret the setter leaves the column records as they were; the format waits for
    // the next typed character.
    EXPECT_TRUE(Records() == before);
    EXPECT_EQ(c.get(*m_tool, V()), c.value);
    // The character goes in at byte 2, where the caret stands, so its format is read back at that
    // index.
    m_tool->OnChar(V(), C("三"));
    EXPECT_EQ(FormatAt(2).GetById(c.id), c.value) << "the typed character carries it";
  }
}

TEST_F(BodyTextFormatTest, TheBackgroundNoneReadsAsNone) {
  Body(C("一二"));
  m_tool->SetTypingFormat(SenAttrib());
  // Asked first without a selection, where the typing format answers, and then with one, where the
  // text itself does.
  EXPECT_EQ(m_tool->GetBackColor(V()), kNoBackColor);
  Select(0, 4);
  EXPECT_EQ(m_tool->GetBackColor(V()), kNoBackColor);
}

TEST_F(BodyTextFormatTest, AColourOverThreePagesChangesEveryColumnAndKeepsTheSelection) {
  // Six columns on three pages; the selection runs from column 0 into column 5.
  Body(Chinese(6 * kCellsPerColumn - 10));
  // The text stops ten cells short of six full columns, so column 5 holds rows and the selection
  // can end four cells into it.
  ASSERT_TRUE(Column(5)->HoldsRows());
  const int first = Bytes(3);
  const int last = Bytes(5 * kCellsPerColumn + 4);
  const auto before = Records();
  // Right to left: the caret ends at the selection's end all the same.
  Select(last, first);
  // The record has to be made before the colour changes, or undo would bring back the new colour.
  // The indexes are passed as the selection has them, the larger one first.
  m_tv.UndoManager().RecordCharFormat(UndoMode::NewEdit, m_tool->GetAnchorIndex(V()), m_tool->GetCaretIndex(V()));
  m_tool->SetFontColor(V(), kRed);
  // A character takes two bytes, so last - 2 is the last one selected. Those at first - 2 and at
  // last are the neighbours just outside and keep the colour 0.
  for (int index : {first, Bytes(kCellsPerColumn * 3), last - 2}) EXPECT_EQ(FormatAt(index).m_crTextColor, kRed);
  EXPECT_EQ(FormatAt(first - 2).m_crTextColor, 0u);
  EXPECT_EQ(FormatAt(last).m_crTextColor, 0u);
  // The selection comes back in ascending order: the anchor, set at last, is now at first.
  EXPECT_EQ(m_tool->GetAnchorIndex(V()), first);
  EXPECT_EQ(m_tool->GetCaretIndex(V()), last);
  EXPECT_EQ(m_tool->GetFontColor(V()), kRed);
  ExpectUndoRoundTrips(before);
}

TEST_F(BodyTextFormatTest, ALargerSizeOverColumnsReflowsTheRestOfTheChain) {
  const std::string text = Chinese(3 * kCellsPerColumn);
  Body(text);
  // The text fills three columns exactly, so growth in the first two has to push text into column
  // 3.
  ASSERT_FALSE(Column(3)->HoldsRows());
  Select(0, Bytes(2 * kCellsPerColumn));
  const auto before = Records();
  m_tv.UndoManager().RecordCharFormat(UndoMode::NewEdit, 0, Bytes(2 * kCellsPerColumn));
  m_tool->SetFontSize(V(), 28);
  EXPECT_EQ(ChainText(), text);
  EXPECT_TRUE(Column(3)->HoldsRows()) << "the text after the selection moved on";
  // An index counts text, not places on the page, so it stays the same although the character has
  // moved to another spot.
  EXPECT_EQ(m_tool->GetCaretIndex(V()), Bytes(2 * kCellsPerColumn));
  ExpectUndoRoundTrips(before);
}

TEST_F(BodyTextFormatTest, AlignmentCoversAParagraphThatSpansPages) {
  // A short paragraph, then one that runs from page 0 into page 1, then another.
  const std::string text = C("一二") + MarkCells("") + Chinese(2 * kCellsPerColumn + 8) + MarkCells("") + C("三");
  Body(text);
  // There is no selection here; the caret inside the long paragraph is what tells the setter which
  // paragraph to align.
  CaretAt(Bytes(2 * kCellsPerColumn));
  const auto before = Records();
  m_tool->SetAlignment(V(), kCentred, CTextTool::ParaUndo::kRecord);
  ASSERT_TRUE(m_tv.UndoManager().CanUndo());
  std::vector<int> alignments;
  for (int id = 0; id <= 2; ++id) {
    for (int r = 0; r < Column(id)->GetRowCount(); ++r) alignments.push_back(Column(id)->GetRow(r)->GetAlignment());
  }
  // The count below leaves out two rows, so there must be at least one more for the middle
  // paragraph.
  ASSERT_GE(alignments.size(), 3u);
  EXPECT_NE(alignments.front(), kCentred) << "the paragraph before";
  EXPECT_NE(alignments.back(), kCentred) << "the paragraph after";
  // The first and the last row belong to the short paragraphs; all rows between them, on either
  // page, must be centred.
  EXPECT_EQ(std::count(alignments.begin(), alignments.end(), kCentred), int(alignments.size()) - 2);
  EXPECT_EQ(m_tool->GetAlignment(V()), kCentred);
  EXPECT_EQ(m_tool->GetCaretIndex(V()), Bytes(2 * kCellsPerColumn));
  ExpectUndoRoundTrips(before);
}

TEST_F(BodyTextFormatTest, AParagraphSetterInAnEmptyColumnSetsItsDefaultFormat) {
  // No body text is set, so there is no row to format. The setters write to the column's default
  // paragraph format instead, and the getters read it from there.
  m_tool->SetCaret(V(), ChainPos{0, TextPos{0, 0, 0}});
  m_tool->SetLineSpace(V(), 40, CTextTool::ParaUndo::kRecord);
  m_tool->SetFirstIndent(V(), 2, CTextTool::ParaUndo::kLeaveToCaller);
  EXPECT_EQ(Column(0)->GetDefaultParaFormat().m_nLineSpace, 40);
  EXPECT_EQ(m_tool->GetLineSpace(V()), 40);
  EXPECT_EQ(m_tool->GetFirstIndent(V()), 2);
  // No undo step exists, even though the first setter was called with kRecord.
  EXPECT_FALSE(m_tv.UndoManager().CanUndo());
}

TEST_F(BodyTextFormatTest, TheSizeStepStepsEveryRunOfTheSelection) {
  SenAttrib small;
  small.m_nFontSize = 9;
  Body(C("一二三四"));
  // The first run at 9 points, the rest at the default named size.
  m_tool->ApplySenAttribToRange(V(), small, m_tool->LinearIndexToPos(V(), 0), m_tool->LinearIndexToPos(V(), 4));
  // The text is laid out with the new size before the records for the undo check are taken, so
  // that they describe a settled state.
  m_tool->ReflowTexts(V(), true);
  // Byte 2 lies in the middle of the 9-point run, so 二 has to be split off while 一 stays at 9.
  Select(2, 8);
  const auto before = Records();
  m_tv.UndoManager().RecordCharFormat(UndoMode::NewEdit, 2, 8);
  m_tool->StepFontSize(V(), kSizeGrow);
  EXPECT_EQ(FormatAt(0).m_nFontSize, 9);
  // Each run steps from its own size, not from one size taken for the whole selection.
  EXPECT_EQ(FormatAt(2).m_nFontSize, StepSizeCode(9, kSizeGrow));
  EXPECT_EQ(FormatAt(4).m_nFontSize, StepSizeCode(kDefaultSizeCode, kSizeGrow));
  EXPECT_EQ(FormatAt(6).m_nFontSize, StepSizeCode(kDefaultSizeCode, kSizeGrow));
  EXPECT_EQ(m_tool->GetAnchorIndex(V()), 2);
  EXPECT_EQ(m_tool->GetCaretIndex(V()), 8);
  ExpectUndoRoundTrips(before);
  // Without a selection the typing format steps.
  CaretAt(0);
  // Resetting the typing format makes the starting size known, whatever the steps above have left
  // in it.
  m_tool->SetTypingFormat(SenAttrib());
  m_tool->StepFontSize(V(), kSizeShrink);
  EXPECT_EQ(m_tool->GetFontSize(V()), StepSizeCode(kDefaultSizeCode, kSizeShrink));
}

TEST_F(BodyTextFormatTest, InnerMarginsPassToTheCaretColumn) {
  Body(C("一二"));
  m_tool->SetInnerMargins(V(), 10, 20, 30, 40);
  EXPECT_EQ(m_tool->GetInnerMargins(V()), Column(0)->GetInnerMargins());
  m_tool->SetCaret(V(), ChainPos{99, TextPos{0, 0, 0}});
  // There is no column 99, and the getter answers with an empty rectangle.
  EXPECT_EQ(m_tool->GetInnerMargins(V()), CRect(0, 0, 0, 0));
}

}  // namespace
