/*
 * Checks how a text row arranges, edits, hit-tests, stores and copies its runs. Rows are built
 * either run by run through AddRun, or by filling a box whose line breaking makes them; LayoutRuns
 * then places the runs and the tests read their rectangles back. Text offsets count two bytes to a
 * character, Latin letters included, so offset 4 lies after two characters. Positions name a row,
 * a run in it and an offset in that run.
 */
#include <gtest/gtest.h>

#include "platform/Archive.h"
#include "tests/support/HexFixture.h"
#include "tests/text/TextLayoutFixture.h"

namespace {

using TextRowTest = TextLayoutTest;

// The row takes ownership of the run, so the returned pointer is only borrowed and lasts as long
// as the row keeps that run. The run count is read after the append, which makes the last index
// the new run.
CSentence* AddRun(CTextRow& row, const std::string& cells, const SenAttrib& format, CRect rect = CRect()) {
  row.AppendRun(std::make_unique<CSentence>(nullptr, &row, rect, cells, format));
  return row.GetSentence(row.GetRunCount() - 1);
}

TEST_F(TextRowTest, ScriptRunsSitByTheRunBeforeThem) {
  auto box = MakeBox(10 * kCell);
  auto owned = std::make_unique<CTextRow>(&m_view, box.get(), CRect(15, 100, 15 + 10 * kCell, 163));
  // The reference is taken before the unique_ptr is moved into the box; the move hands over
  // ownership but leaves the row at the same address.
  CTextRow& row = *owned;
  box->InsertRowAt(0, std::move(owned));
  RowAttrib left;
  left.m_nAlignment = 0;
  row.SetParaFormat(left);
  SenAttrib normal, super, sub;
  super.m_nScript = 1;
  sub.m_nScript = 2;
  AddRun(row, C("中"), normal);
  CSentence* up = AddRun(row, C("2"), super);
  AddRun(row, C("中"), normal);
  CSentence* down = AddRun(row, C("2"), sub);
  row.LayoutRuns(&m_view, true);
  // The normal run: line spacing 20 + (37 - 37); the script runs are 28 high.
  EXPECT_EQ(row.GetSentence(0)->GetTop(), 20);
  // The raise is a quarter of the script run's height: 20 - 7 = 13.
  EXPECT_EQ(up->GetTop(), 20 - 28 / 4);
  // The lowered run starts two thirds of its height above the row's bottom of 57; integer division
  // makes that 56 / 3 = 18, so its top is 39.
  EXPECT_EQ(down->GetTop(), 57 - 2 * 28 / 3);
  EXPECT_EQ(row.GetBottom() - row.GetTop(), 57);
  // Packed from the left: 37 + 14 (three quarters of 18.5) + 37 + 14.
  EXPECT_EQ(up->GetLeft(), 37);
  EXPECT_EQ(row.GetRect().Width(), row.GetSentence(3)->GetRight());

  // A superscript never climbs above the row.
  CTextRow top(&m_view, box.get(), CRect(15, 0, 100, 63));
  SenAttrib small;
  small.m_nFontSize = -14;  // 小七号
  AddRun(top, C("a"), small);
  AddRun(top, C("2"), super);
  top.SetParaFormat(left);
  // Without line spacing there is no room above for the usual raise of a quarter of the height, so
  // the expected top is held at 0.
  top.SetRowLineSpace(0);
  top.SetRowVertAlign(0);
  top.LayoutRuns(&m_view, true);
  EXPECT_EQ(top.GetSentence(1)->GetTop(), 0);
}

TEST_F(TextRowTest, JustificationOfAParagraphsLastRow) {
  struct Case {
    int alignment;
    const char* text;
    bool lastJustified;
  } cases[] = {{3, "一二三四五六七八九十甲乙", false}, {4, "一二三四五六七八九十甲乙", true},
               {0, "一二三四五六七八九十甲乙", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.alignment);
    auto box = MakeBox(10 * kCell);
    RowAttrib para;
    para.m_nAlignment = c.alignment;
    Fill(*box, C(c.text), para);
    ASSERT_EQ(box->GetRowCount(), 2);
    EXPECT_EQ(box->GetRow(0)->IsRowJustified(), c.alignment == 3 || c.alignment == 4);
    EXPECT_EQ(box->GetRow(1)->IsRowJustified(), c.lastJustified);
  }
  // A justified row spreads its slack; arranging it again gives the same row.
  auto box = MakeBox(10 * kCell);
  Fill(*box, C("一二三四五六七八九十甲") + C("abc") + C("乙丙"));
  CTextRow* row = box->GetRow(0);
  // The last run shows a drift best, since a shift in the runs before it would move it too.
  const CRect before = row->GetSentence(row->GetRunCount() - 1)->GetRect();
  row->LayoutRuns(&m_view, true);
  row->LayoutRuns(&m_view, true);
  EXPECT_EQ(row->GetSentence(row->GetRunCount() - 1)->GetRect(), before);
}

TEST_F(TextRowTest, TypingInTheMiddleOfARunInAnotherFormatMakesThreeRuns) {
  auto box = MakeBox(10 * kCell);
  Fill(*box, C("abcd"));
  box->SetActive(&m_view, 1);
  // Offset 4 is after "ab", in the middle of the only run, so bold text has to split it.
  box->SetCaret(TextPos{0, 0, 4});
  SenAttrib bold;
  bold.m_nWeight = 700;
  box->SetTypingFormat(bold);
  CTextRow* row = box->GetRow(0);
  row->InsertText(&m_view, C("x"));
  ASSERT_EQ(row->GetRunCount(), 3);
  EXPECT_EQ(row->GetSentence(0)->GetSenText(), C("ab"));
  EXPECT_EQ(row->GetSentence(1)->GetSenText(), C("x"));
  EXPECT_EQ(row->GetSentence(1)->GetFontWeight(), 700);
  EXPECT_EQ(row->GetSentence(2)->GetSenText(), C("cd"));
  EXPECT_EQ(box->GetCaret(), (TextPos{0, 1, 2}));

  // At the end of "ab" the next run has the typing format: it takes the text.
  box->SetCaret(TextPos{0, 0, 4});
  row->InsertText(&m_view, C("y"));
  EXPECT_EQ(row->GetSentence(1)->GetSenText(), C("yx"));
  EXPECT_EQ(box->GetCaret(), (TextPos{0, 1, 2}));
  // Same format and class: straight into the run at the caret.
  box->SetTypingFormat(SenAttrib());
  // Run 2 is "cd" and offset 2 lies between its letters, so the run count stays at three.
  box->SetCaret(TextPos{0, 2, 2});
  row->InsertText(&m_view, C("z"));
  EXPECT_EQ(row->GetSentence(2)->GetSenText(), C("czd"));
  EXPECT_EQ(row->GetRunCount(), 3);
}

// A point on the edge shared by two runs goes to the left one in the left half of the row and to
// the right one otherwise: with a width of 100, x = 30 picks "a" over "b", and x = 60 picks "c"
// over "b".
TEST_F(TextRowTest, ChildAtOnABorderUsesTheHalfWidthRule) {
  CTextRow row(&m_view, CRect(0, 0, 100, 40));
  SenAttrib f;
  CSentence* a = AddRun(row, C("a"), f, CRect(0, 0, 30, 37));
  AddRun(row, C("b"), f, CRect(30, 0, 60, 37));
  CSentence* c = AddRun(row, C("c"), f, CRect(60, 0, 90, 37));
  EXPECT_EQ(row.ChildAt(&m_view, CPoint(30, 5)), a);  // 30 < 50
  EXPECT_EQ(row.ChildAt(&m_view, CPoint(60, 5)), c);
  EXPECT_EQ(row.ChildAt(&m_view, CPoint(45, 5)), row.GetSentence(1));
  CTextRow empty(&m_view, CRect(0, 0, 100, 40));
  EXPECT_EQ(empty.ChildAt(&m_view, CPoint(10, 5)), nullptr);
}

TEST_F(TextRowTest, EmptyRunsGoAndGiveTheirWidthToTheRunBefore) {
  CTextRow row(&m_view, CRect(0, 10, 200, 73));
  SenAttrib f;
  AddRun(row, "", f, CRect(0, 0, 40, 37));
  row.LayoutRuns(&m_view, true);
  EXPECT_EQ(row.GetRunCount(), 0);
  EXPECT_EQ(row.GetRect(), CRect(0, 10, 200, 73));  // height untouched
  RowAttrib justified;
  row.SetParaFormat(justified);
  AddRun(row, C("a"), f, CRect(0, 0, 40, 37));
  // The empty run is 30 wide (40 to 70). When it is removed, "a" stretches over that space and its
  // right edge goes from 40 to 70.
  AddRun(row, "", f, CRect(40, 0, 70, 37));
  row.LayoutRuns(&m_view, false);
  ASSERT_EQ(row.GetRunCount(), 1);
  EXPECT_EQ(row.GetSentence(0)->GetRight(), 70);
}

TEST_F(TextRowTest, RecordAndCopy) {
  auto box = MakeBox(370, 200);
  auto row = std::make_unique<CTextRow>(nullptr, box.get(), CRect(15, 15, 385, 52));
  AddRun(*row, C("ab"), SenAttrib(), CRect(0, 0, 19, 37));
  box->InsertRowAt(0, std::move(row));
  CArchive out(CArchive::store);
  out.WriteObject(box.get());
  const std::vector<uint8_t> bytes = out.TakeBytes();
  // Comparing with stored bytes pins the record format itself; a round trip alone would accept a
  // change made to both writing and reading.
  EXPECT_EQ(bytes, LoadHexFixture("text/text-obj-margins-15.hex"));

  CArchive in(bytes);
  std::unique_ptr<CTextObj> loaded = in.ReadOwned<CTextObj>();
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->GetInnerMargins(), CRect(15, 15, 15, 0));
  ASSERT_EQ(loaded->GetRowCount(), 1);
  // Parent pointers must lead to the newly loaded objects at both levels, box to row and row to
  // run.
  EXPECT_EQ(loaded->GetRow(0)->GetParent(), loaded.get());
  EXPECT_EQ(loaded->GetRow(0)->GetSentence(0)->GetParent(), loaded->GetRow(0));
  EXPECT_EQ(loaded->GetCellText(), C("ab"));
  EXPECT_EQ(loaded->GetChainId(), -1);

  // A copy of a row is deep.
  std::unique_ptr<CBasicObj> copy = loaded->GetRow(0)->Clone();
  auto* copied = DynamicDowncast<CTextRow>(copy.get());
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(copied->GetSentence(0), loaded->GetRow(0)->GetSentence(0));
  // A run still pointing at the source row would be left dangling once that row is gone.
  EXPECT_EQ(copied->GetSentence(0)->GetParent(), copied);
  EXPECT_EQ(copied->GetCellText(), C("ab"));
}

TEST_F(TextRowTest, TruncatedRecordsFailCleanly) {
  const std::vector<uint8_t> bytes = LoadHexFixture("text/text-obj-margins-15.hex");
  // Tries each proper prefix, from no bytes up to one short of the whole record, with a new
  // archive for each. Only the throw is required, not a certain exception type.
  for (size_t n = 0; n < bytes.size(); ++n) {
    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + long(n));
    CArchive in(cut);
    EXPECT_ANY_THROW((void)in.ReadOwned<CTextObj>()) << n;
  }
}

}  // namespace
