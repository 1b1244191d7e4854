// Find and replace inside one text object, as a table steps through its cells.

#include <gtest/gtest.h>

#include "model/UndoManager.h"
#include "tests/text/TextCaretFixture.h"
#include "text/Sentence.h"

namespace {

using TextObjFindTest = TextCaretTest;

// The selection as byte indexes (anchor, caret).
std::pair<int, int> Selected(const CTextObj& box) {
  // PosToIndex flattens a row, run and byte position into one number, so a test can compare plain
  // integers wherever the ends fall. A character takes two index bytes, single-byte letters
  // included: in "abXYcd" the X starts at 4.
  return {box.PosToIndex(box.GetAnchor()), box.PosToIndex(box.GetCaret())};
}

TEST_F(TextObjFindTest, FindSelectsTheOccurrenceAndFoldsOnlySingleByteLetters) {
  struct Case {
    const char* text;
    const char* find;
    // With matchCase set, "xy" passes over "Xy" at byte 4 of "abXyxy" and hits at 8.
    bool matchCase;
    int at;  // byte index of the hit, -1 for none
  } cases[] = {
      {"abXYcd", "xy", false, 4},     {"abXYcd", "xy", true, -1},   {"abXyxy", "xy", true, 8},
      {"ab一X", "一x", false, 4},     {"ab一X", "一", true, 4},     {"x甲y", "乙", false, -1},
      // Single-byte text with its zero pad bytes still matches.
      {"  a b", "a b", true, 4},
  };
  for (const Case& c : cases) {
    auto box = ActiveBox(20, C(c.text));
    const std::string find = Gb(c.find);
    const int found = box->FindText(&m_view, find, c.matchCase);
    EXPECT_EQ(found, c.at >= 0 ? 1 : 0) << c.text << " / " << c.find;
    if (c.at < 0) {
      EXPECT_FALSE(box->IsActive()) << "a failed search ends the editing";
      continue;
    }
    // The search text goes in as plain bytes, while positions count cells. The expected width
    // therefore comes from the cell form: "xy" is two bytes to search for but covers 4 to 8.
    const int length = int(C(c.find).size());
    EXPECT_EQ(Selected(*box), std::make_pair(c.at, c.at + length)) << c.text;
    EXPECT_EQ(box->PosToIndex(box->GetLastPaintedCaret()), c.at + length);
  }
}

TEST_F(TextObjFindTest, RepeatedSearchesStepThroughEveryOccurrenceOnCellBoundaries) {
  // "中文" holds the bytes of "形" across its two characters.
  auto box = ActiveBox(30, C("ab中文ABab"));
  // The loop ends only because a new search starts behind the last hit and the final one returns
  // 0. The cells of "ab中文ABab" put ab at 0, AB at 8 and ab at 12.
  std::vector<int> hits;
  while (box->FindText(&m_view, "AB", false) != 0) hits.push_back(Selected(*box).first);
  EXPECT_EQ(hits, (std::vector<int>{0, 8, 12}));
  EXPECT_FALSE(box->IsActive());
  auto chinese = ActiveBox(10, C("中文"));
  // In GBK 中文 is D6 D0 CE C4, so D0 CE would match at offset 1. Characters start at even offsets,
  // which rules that hit out.
  EXPECT_EQ(chinese->FindText(&m_view, "\xD0\xCE", true), 0);

  // An inactive object searches from its start.
  auto idle = MakeBox(20 * kCell);
  Fill(*idle, C("xyzxy"));
  ASSERT_FALSE(idle->IsActive());
  // A hit on an inactive object also starts editing, so that the selection 0 to 4 has a caret to
  // end on.
  EXPECT_EQ(idle->FindText(&m_view, "xy", true), 1);
  EXPECT_TRUE(idle->IsActive());
  EXPECT_EQ(Selected(*idle), std::make_pair(0, 4));

  auto empty = MakeBox(20 * kCell);
  EXPECT_EQ(empty->FindText(&m_view, "x", true), 0);
}

TEST_F(TextObjFindTest, ReplaceSelectionKeepsTheReplacementSelectedAndUndoable) {
  auto box = ActiveBox(30, C("xaya"));
  CUndoManager& undo = m_view.UndoManager();
  // Without a selection the call returns 0 and must leave the undo list empty.
  EXPECT_EQ(box->ReplaceSelection(&m_view, "q"), 0) << "no selection";
  EXPECT_EQ(undo.GetUndoCount(), 0);

  // A replacement holding the text to find is not searched again.
  int replaced = 0;
  // Trace: the a at 2 becomes aa, selected from 2 to 6. The next search goes on behind it and
  // finds the last a at 8. Were the selection lost or placed before the new text, the search would
  // find its own replacement and the loop would not end.
  while (box->FindText(&m_view, "a", true) != 0) {
    ASSERT_EQ(box->ReplaceSelection(&m_view, "aa"), 1);
    EXPECT_EQ(Selected(*box).second - Selected(*box).first, 4) << "the replacement stays selected";
    ++replaced;
  }
  EXPECT_EQ(replaced, 2);
  EXPECT_EQ(box->GetCellText(), C("xaayaa"));
  EXPECT_EQ(undo.GetUndoCount(), 2);
  // One record is filed per replacement, so two steps back restore the first text.
  undo.Undo();
  undo.Undo();
  EXPECT_EQ(box->GetCellText(), C("xaya"));
}

TEST_F(TextObjFindTest, ReplaceRangeTakesTheStartFormatAndLeavesAnInvalidRangeAlone) {
  auto box = MakeBox(30 * kCell);
  SenAttrib bold;
  bold.m_nWeight = 700;
  Fill(*box, C("abcd"), RowAttrib(), bold);
  // Bytes 2 to 6 of "abcd" are "bc". The new text is passed as cells, unlike the plain text of
  // ReplaceSelection, and the expected 6 equals the bytes of three cells.
  EXPECT_EQ(box->ReplaceRange(&m_view, TextPos{0, 0, 2}, TextPos{0, 0, 6}, C("XYZ"), nullptr, nullptr), 6);
  EXPECT_EQ(box->GetCellText(), C("aXYZd"));
  for (const auto& run : box->GetRow(0)->Runs()) EXPECT_EQ(run->GetCharFormat().m_nWeight, 700);

  // The first range ends in row 5 of a one-row object, the second starts in row -1. Both must
  // return 0 before a byte of the text changes.
  const TextPos invalid[][2] = {{{0, 0, 2}, {5, 0, 0}}, {{-1, 0, 0}, {0, 0, 2}}};
  for (const auto& range : invalid) {
    EXPECT_EQ(box->ReplaceRange(&m_view, range[0], range[1], C("Q"), nullptr, nullptr), 0);
    EXPECT_EQ(box->GetCellText(), C("aXYZd"));
  }
}

TEST_F(TextObjFindTest, ReplaceWholeTextIfReplacesAllOrOnlyAnEqualWholeText) {
  struct Case {
    const char* text;
    const char* find;
    const char* replacement;
    bool matchCase;
    bool whole;
    // The result is 1 for a change, not a count of hits: "abxab" has two and still gives 1.
    int result;
    const char* after;
  } cases[] = {
      {"abxab", "AB", "c", false, false, 1, "cxc"}, {"abxab", "AB", "c", true, false, 0, "abxab"},
      {"Abc", "aBC", "甲", false, true, 1, "甲"},   {"Abc", "aBC", "甲", true, true, 0, "Abc"},
      {"Abc", "ab", "甲", false, true, 0, "Abc"},
  };
  for (const Case& c : cases) {
    auto box = ActiveBox(30, C(c.text));
    EXPECT_EQ(box->ReplaceWholeTextIf(&m_view, Gb(c.find), Gb(c.replacement), c.matchCase, c.whole), c.result)
        << c.text << " / " << c.find;
    EXPECT_EQ(box->GetText(), Gb(c.after));
  }
  auto cleared = ActiveBox(30, C("Abc"));
  // An empty replacement is valid and clears the object.
  EXPECT_EQ(cleared->ReplaceWholeTextIf(&m_view, "abc", "", false, true), 1);
  EXPECT_EQ(cleared->GetText(), "");
  auto empty = MakeBox(30 * kCell);
  // An object without rows also answers 1, yet gets no row from it.
  EXPECT_EQ(empty->ReplaceWholeTextIf(&m_view, "a", "b", false, true), 1);
  EXPECT_EQ(empty->GetRowCount(), 0);
}

TEST_F(TextObjFindTest, MoveLeadingRowsAppendsThemToTheTarget) {
  auto source = MakeBox(4 * kCell);
  Fill(*source, C("一二三四五六七八九十"));
  ASSERT_EQ(source->GetRowCount(), 3);
  auto target = MakeBox(4 * kCell);
  Fill(*target, C("甲"));
  // Four characters fit a row, so the source holds 4, 4 and 2. The moved rows keep their own
  // breaks: 甲 stays alone in its row and is not filled up from the text behind it.
  source->MoveLeadingRowsTo(*target, 2);
  EXPECT_EQ(RowTexts(*source), (std::vector<std::string>{C("九十")}));
  EXPECT_EQ(RowTexts(*target), (std::vector<std::string>{C("甲"), C("一二三四"), C("五六七八")}));
  // A moved row must point to its new owner and lie below the rows already there.
  EXPECT_EQ(target->GetRow(1)->GetParent(), target.get());
  EXPECT_GE(target->GetRow(2)->GetRect().top, target->GetRow(1)->GetRect().bottom);
  // Asking for more rows than remain moves what is left: one row here, which makes 3 + 1 = 4.
  source->MoveLeadingRowsTo(*target, 5);
  EXPECT_EQ(source->GetRowCount(), 0);
  EXPECT_EQ(target->GetRowCount(), 4);
}

}  // namespace
