/*
 * Checks a text box that keeps its text on one row: merging rows, alignment, vertical centring,
 * the Enter key, reflow, resizing and the stored record. The layout tests give a box its text
 * through SetText or hand-made rows and compare the row's rectangle, which is relative to the box.
 * The record tests write a configured box to an archive, compare the bytes with a fixture and read
 * them back. A full-width cell and the row height are both 37 units, and the expected numbers
 * follow from that.
 */
#include <gtest/gtest.h>

#include "platform/Archive.h"
#include "tests/support/ArchiveRoundTrip.h"
#include "tests/support/HexFixture.h"
#include "tests/text/TextLayoutFixture.h"
#include "text/SingleRowText.h"

namespace {

using SingleRowTextTest = TextLayoutTest;

// Appends a row of runs of the given cell texts.
void AddRow(CViewServices* view, CTextObj& obj, const std::vector<std::string>& runs) {
  auto row = std::make_unique<CTextRow>(view, &obj, CRect(0, 0, 0, 37));
  // Each run gets a raw pointer to its row. It stays valid when the row goes into the box below,
  // because only the unique_ptr moves.
  for (const std::string& cells : runs) row->AppendRun(std::make_unique<CSentence>(view, row.get(), CRect(), cells, SenAttrib()));
  obj.Rows().push_back(std::move(row));
  obj.Rows().back()->SetParent(&obj);
}

std::vector<std::string> RunTexts(const CTextRow& row) {
  std::vector<std::string> texts;
  for (const auto& run : row.Runs()) texts.push_back(run->GetSenText());
  return texts;
}

TEST_F(SingleRowTextTest, RowsMergeIntoOneInTheirOrder) {
  CSingleRowText box(nullptr, CRect(100, 100, 200, 120));
  EXPECT_EQ(box.GetInnerMargins(), CRect(0, 0, 0, 0));
  AddRow(&m_view, box, {C("\ra"), C("中")});
  AddRow(&m_view, box, {C("b"), C("文")});
  AddRow(&m_view, box, {C("c"), C("字")});
  box.ArrangeRows(&m_view, true, 2);
  ASSERT_EQ(box.GetRowCount(), 1);
  const CTextRow& row = *box.GetRow(0);
  EXPECT_EQ(RunTexts(row), (std::vector<std::string>{C("\ra"), C("中"), C("b"), C("文"), C("c"), C("字")}));
  EXPECT_EQ(row.GetLineSpace(), 0);
  // Three Latin cells of 18.5 (each run rounds to 19) and three Chinese of
  // 37, one 五号 line high: the box grows to the row, which then fills it.
  const int w = 3 * 19 + 3 * 37;
  // The width is 57 + 111 = 168, so the right edge moves from 200 to 268. The paragraph mark in
  // the first run adds no width.
  EXPECT_EQ(box.GetRect(), CRect(100, 100, 100 + w, 137));
  EXPECT_EQ(row.GetRect(), CRect(0, 0, w, 37));
}

TEST_F(SingleRowTextTest, RowIsAlignedAndCentredVerticallyInTheBox) {
  struct Case {
    int alignment;
    int left;
  } cases[] = {{0, 0}, {1, (400 - 37) / 2}, {2, 400 - 37}, {3, 0}};
  for (const Case& c : cases) {
    CSingleRowText box(nullptr, CRect(0, 0, 400, 101));
    box.SetAlignment(nullptr, c.alignment);
    box.SetText(&m_view, Gb("中"));
    ASSERT_EQ(box.GetRowCount(), 1);
    // The row is 37 high in a box of 101, so its top is (101 - 37) / 2 = 32 and its bottom 69.
    // Integer division puts the centred row's left at 181.
    EXPECT_EQ(box.GetRow(0)->GetRect(), CRect(c.left, 32, c.left + 37, 69)) << c.alignment;
    EXPECT_EQ(box.GetRect(), CRect(0, 0, 400, 101)) << "a box wide enough keeps its size";
  }
}

TEST_F(SingleRowTextTest, EnterAddsNoParagraph) {
  CSingleRowText box(nullptr, CRect(0, 0, 400, 100));
  box.SetText(&m_view, Gb("中文"));
  box.Activate(&m_view);
  const std::string before = box.GetCellText();
  const CRect rect = box.GetRect();
  box.OnKeyDown(&m_view, 13, 1, 0);
  EXPECT_EQ(box.GetCellText(), before);
  EXPECT_EQ(box.GetRowCount(), 1);
  EXPECT_EQ(box.GetRect(), rect);
}

TEST_F(SingleRowTextTest, ReflowLeavesTheLayoutCurrent) {
  CSingleRowText box(nullptr, CRect(0, 0, 400, 101));
  box.SetText(&m_view, Gb("中"));
  // Marked dirty first, so that the cleared flag checked below must come from Reflow.
  box.SetDirty(true);
  box.Reflow(&m_view, 3, false);
  EXPECT_FALSE(box.IsDirty());
  EXPECT_EQ(box.GetRow(0)->GetRect(), CRect(0, 32, 37, 69));
}

TEST_F(SingleRowTextTest, ResizingKeepsTheRowCentred) {
  CSingleRowText box(nullptr, CRect(0, 0, 400, 101));
  box.SetText(&m_view, Gb("中"));
  // The old rectangle is taken before the resize because OnSizeChanged needs it afterwards. The
  // new top is (201 - 37) / 2 = 82.
  const CRect previous = box.GetRect();
  box.SetRectDirect(0, 0, 400, 201);
  box.OnSizeChanged(&m_view, previous);
  EXPECT_EQ(box.GetRow(0)->GetRect(), CRect(0, 82, 37, 119));
}

// The box of the fixture single-row-text-2000.hex.
std::unique_ptr<CSingleRowText> FixtureBox() {
  auto box = std::make_unique<CSingleRowText>(nullptr, CRect(0, 0, 400, 200));
  box->SetSides(1, 0, 1, 1);
  box->SetLineStyle(nullptr, 0, 0);
  box->SetWrapType(1);  // not part of the older layout
  return box;
}

TEST_F(SingleRowTextTest, RecordMatchesFixture) {
  CArchive out(CArchive::store);
  auto box = FixtureBox();
  out.WriteObject(box.get());
  const std::vector<uint8_t> bytes = out.TakeBytes();
  EXPECT_EQ(bytes, LoadHexFixture("text/single-row-text-2000.hex"));

  std::unique_ptr<CSingleRowText> loaded = LoadObject<CSingleRowText>(bytes);
  ASSERT_TRUE(loaded);
  EXPECT_FALSE(loaded->HasSide(1));
  EXPECT_EQ(loaded->GetLineStyle(0), 0);
  EXPECT_EQ(loaded->GetInnerMargins(), CRect(0, 0, 0, 0));
  // FixtureBox set this to 1, but the record does not carry it, so the loaded box has 0.
  EXPECT_EQ(loaded->GetWrapType(), 0);

  // A copy is still a single-row box and stores the same record.
  std::unique_ptr<CBasicObj> copy = loaded->Clone();
  ASSERT_NE(DynamicDowncast<CSingleRowText>(copy.get()), nullptr);
  CArchive again(CArchive::store);
  again.WriteObject(copy.get());
  EXPECT_EQ(again.TakeBytes(), bytes);
}

TEST_F(SingleRowTextTest, TruncatedOrUnknownRecordsFailCleanly) {
  const std::vector<uint8_t> bytes = LoadHexFixture("text/single-row-text-2000.hex");
  ExpectEveryPrefixFails<CSingleRowText>(bytes);
  std::vector<uint8_t> unknown = bytes;
  // The schema is stored low byte first, so 2000 is D0 07 and only its first byte changes.
  unknown[2] = 0xD1;  // schema 2001
  ExpectLoadFailure<CSingleRowText>(unknown, CArchiveException::badSchema);
}

}  // namespace
