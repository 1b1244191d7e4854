#include <gtest/gtest.h>

#include "model/VexelData.h"
#include "model/WorkForm.h"
#include "platform/Archive.h"
#include "tests/support/HexFixture.h"
#include "tests/text/ChainFixture.h"
#include "tests/support/SheetSettings.h"

namespace {

// Pages whose columns hold four rows of ten full-width cells: the band ends
// at 285 and a new row needs 63 below the one before it.
class ChainFlowTest : public ChainTest {
 protected:
  void SetUp() override {
    ChainTest::SetUp();
    m_form = MakeForm({2 * 200 + 400, 700, 1});
  }
};

TEST_F(ChainFlowTest, TypingPastAFullPageAppendsPages) {
  ASSERT_EQ(m_form->GetPageCount(), 1);
  CTextObj* first = Column(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetRect(), CRect(200, 200, 600, 500));
  const std::string text = Chinese(100);
  Fill(*first, text);
  // The overflow made a page; its column was off screen, so it waits.
  EXPECT_EQ(m_form->GetPageCount(), 2);
  EXPECT_EQ(first->GetRowCount(), 4);
  ASSERT_NE(Column(1), nullptr);
  EXPECT_TRUE(Column(1)->IsDirty());
  EXPECT_EQ(Column(1)->GetRow(0)->GetTop(), 0);
  EXPECT_EQ(ChainText(), text);

  ReflowDirtyLinks();
  EXPECT_EQ(m_form->GetPageCount(), 3);
  for (int id = 0; id < 3; ++id) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(Column(id)->IsDirty());
    // A column's first row has no line spacing above it.
    EXPECT_EQ(Column(id)->GetRow(0)->GetRect().top, 15);
    EXPECT_EQ(Column(id)->GetRow(0)->GetRect().Height(), 37);
  }
  EXPECT_EQ(Column(0)->GetRow(1)->GetRect().Height(), 57);
  EXPECT_EQ(Column(2)->GetCellText(), Chinese(20));
  EXPECT_EQ(ChainText(), text);

  // With immediate flow the next link is laid out at once, the one after it
  // waits for its page to be shown.
  CSentence* run = first->GetRow(0)->GetSentence(0);
  run->SetSenText(Chinese(10) + run->GetSenText());
  first->Reflow(&m_view, 0, true);
  EXPECT_FALSE(Column(1)->IsDirty());
  EXPECT_EQ(Column(1)->GetRow(0)->GetTop(), 15);
  EXPECT_TRUE(Column(2)->IsDirty());
  ReflowDirtyLinks();
  EXPECT_EQ(ChainText(), Chinese(10) + text);
}

TEST_F(ChainFlowTest, DeletingPullsRowsBackAndDropsEmptyPages) {
  const std::string text = Chinese(100);
  Fill(*Column(0), text);
  ReflowDirtyLinks();
  ASSERT_EQ(m_form->GetPageCount(), 3);
  // Delete the second and third rows of the first column.
  Column(0)->RemoveRowAt(1, true);
  Column(0)->RemoveRowAt(1, true);
  Column(0)->Reflow(&m_view, 1, true);
  ReflowDirtyLinks();
  EXPECT_EQ(ChainText(), Chinese(10) + text.substr(60));
  EXPECT_EQ(Column(0)->GetRowCount(), 4);
  EXPECT_EQ(m_form->GetPageCount(), 2);
  EXPECT_EQ(Column(1)->GetCellText(), text.substr(120));
}

TEST_F(ChainFlowTest, EmptyTrailingPagesGoButNeverTheFirst) {
  Fill(*Column(0), Chinese(100));
  ReflowDirtyLinks();
  ASSERT_EQ(m_form->GetPageCount(), 3);
  // A page that holds an object stays even without text.
  m_form->GetPage(2)->AppendObject(std::make_unique<CBasicObj>(CRect(10, 10, 20, 20)));
  for (int id = 0; id < 3; ++id) Column(id)->DeleteAllRows();
  Column(0)->Reflow(&m_view, 0, true);
  EXPECT_EQ(m_form->GetPageCount(), 3);
  m_form->RemovePage(m_form->GetPage(2));
  EXPECT_EQ(m_form->GetPageCount(), 2);
  Column(0)->Reflow(&m_view, 0, true);
  EXPECT_EQ(m_form->GetPageCount(), 1);
  EXPECT_NE(Column(0), nullptr);
  m_form->RemoveEmptyPages(&m_view);
  EXPECT_EQ(m_form->GetPageCount(), 1);
}

TEST_F(ChainFlowTest, PagesReLayTheirColumnsAndWrapTheirText) {
  Fill(*Column(0), Chinese(30));
  ASSERT_EQ(Column(0)->GetRowCount(), 3);
  // Wider columns: the page marks its column changed and reflows it.
  EditPageSetup(*m_form, [](SPageSetup& s) { s.width += 5 * kCell; });
  m_form->GetPage(0)->LayoutColumns(nullptr);
  EXPECT_TRUE(Column(0)->IsColumnChanged());
  m_form->GetPage(0)->ReflowColumns(&m_view);
  EXPECT_FALSE(Column(0)->IsColumnChanged());
  EXPECT_EQ(Column(0)->GetRowCount(), 2);
  EXPECT_EQ(Column(0)->GetRow(0)->GetTextLength(), 2 * 15);
  // An object the text flows around, top and bottom, over the first row.
  auto picture = std::make_unique<CBasicObj>(CRect(0, 0, 2000, 280));
  picture->SetWrapType(2);
  picture->SetWrapMargins(CRect());
  m_form->GetPage(0)->AppendObject(std::move(picture));
  m_form->GetPage(0)->RewrapText(&m_view);
  // The column starts at y 200: its first row moves to 80 below its top.
  EXPECT_EQ(Column(0)->GetRow(0)->GetTop(), 80);
  EXPECT_EQ(ChainText(), Chinese(30));
}

TEST_F(ChainFlowTest, TextComesBackIntoTheLastRowOfAColumn) {
  Fill(*Column(0), Chinese(60));
  ReflowDirtyLinks();
  // Three cells go from the end of the first column's last row.
  CTextRow* last = Column(0)->GetLastRow();
  CSentence* run = last->GetSentence(last->GetRunCount() - 1);
  run->SetSenText(run->GetSenText().substr(0, run->GetSenText().size() - 6));
  const std::string text = ChainText();
  Column(0)->Reflow(&m_view, Column(0)->GetRowCount() - 1, true);
  ReflowDirtyLinks();
  EXPECT_EQ(ChainText(), text);
  EXPECT_EQ(Column(0)->GetCellText().size(), size_t(2 * 40));
}

TEST_F(ChainFlowTest, TheFirstRowOfAColumnNeverMovesOn) {
  EditPageSetup(*m_form, [](SPageSetup& s) { s.height = 500; });  // a band that ends at 85
  m_form->GetPage(0)->LayoutColumns(nullptr);
  SenAttrib huge;
  huge.m_nFontSize = 0;  // 初号: 148 high and wide
  Fill(*Column(0), C("一二三四"), RowAttrib(), huge);
  ReflowDirtyLinks();
  ASSERT_EQ(Column(0)->GetRowCount(), 1);
  EXPECT_EQ(Column(0)->GetCellText(), C("一二"));
  ASSERT_NE(Column(1), nullptr);
  EXPECT_EQ(Column(1)->GetCellText(), C("三四"));
  EXPECT_EQ(m_form->GetPageCount(), 2);
}

TEST_F(ChainFlowTest, JustificationLooksIntoTheNextLink) {
  Fill(*Column(0), Chinese(60));
  ReflowDirtyLinks();
  CTextRow* last = Column(0)->GetLastRow();
  EXPECT_TRUE(last->IsRowJustified());
  // Once the next link starts a paragraph, the row ends one.
  CSentence* head = Column(1)->GetRow(0)->GetSentence(0);
  head->SetSenText(std::string(CSentence::kParagraphMarkCell) + head->GetSenText());
  EXPECT_FALSE(last->IsRowJustified());
  // The last link looks nowhere.
  EXPECT_FALSE(Column(1)->GetLastRow()->IsRowJustified());
}

TEST_F(ChainFlowTest, ReflowOfAnUnchangedChainChangesNothing) {
  // Mixed text: Latin words, punctuation kept off line starts and ends,
  // paragraphs, so that link boundaries fall on the rules.
  std::string text;
  const char* parts[] = {"一二三四五六七八九，", "abc defgh ijk", "（十一）", "\r", "甲乙丙丁。", "Word"};
  for (int i = 0; i < 40; ++i) text += C(parts[i % 6]);
  Fill(*Column(0), text);
  ReflowDirtyLinks();
  ASSERT_GT(m_form->GetPageCount(), 3);
  EXPECT_EQ(ChainText(), text);
  const std::vector<std::string> before = Snapshot();
  for (int pass = 0; pass < 2; ++pass) {
    for (int id = 0; id <= m_form->GetMaxColumnId(); ++id) {
      Column(id)->Reflow(&m_view, 0, false);
      // No row went to the next link and none came back from it.
      for (int other = 0; other <= m_form->GetMaxColumnId(); ++other) EXPECT_FALSE(Column(other)->IsDirty()) << id;
    }
    EXPECT_EQ(Snapshot(), before) << pass;
  }
}

// Once caught: rows that came back into a link's last row and went again,
// justification that moved on every arrangement, and a line that lost its
// right edge with a dropped segment.
TEST_F(ChainFlowTest, RandomTextsSettleInOneReflow) {
  // Words, full-width punctuation and paragraph marks in random order, so that
  // link boundaries meet every rule; rows of different heights too.
  const char* pieces[] = {"一", "二", "，", "。", "（", "）", "a", "b", "c", " ", "W", "\r", "“", "”", "1", "!"};
  SenAttrib big;
  big.m_nFontSize = -4;  // 小二号
  for (unsigned seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE(seed);
    unsigned state = seed;
    std::string text;
    for (int i = 0; i < 400; ++i) {
      state = state * 1103515245u + 12345u;
      text += C(pieces[(state >> 16) % 16]);
    }
    Fill(*Column(0), text, RowAttrib(), seed % 3 == 0 ? big : SenAttrib());
    ReflowDirtyLinks();
    ASSERT_EQ(ChainText(), text);
    const std::vector<std::string> before = Snapshot();
    for (int id = 0; id <= m_form->GetMaxColumnId(); ++id) {
      Column(id)->Reflow(&m_view, 0, false);
      for (int other = 0; other <= m_form->GetMaxColumnId(); ++other) ASSERT_FALSE(Column(other)->IsDirty()) << id;
    }
    EXPECT_EQ(Snapshot(), before);
    for (int id = m_form->GetMaxColumnId(); id > 0; --id) Column(id)->DeleteAllRows();
    m_form->RemoveEmptyPages(&m_view);
  }
}

TEST_F(ChainFlowTest, ChangingTheColumnCountKeepsTheTextInOrder) {
  EditPageSetup(*m_form, [](SPageSetup& s) { s.width = 2 * 200 + 2 * 400 + 65; });
  EditColumnSetup(*m_form, [](SColumnSetup& c) { c.count = 2; });
  m_form->GetPage(0)->LayoutColumns(nullptr);
  ASSERT_EQ(m_form->GetPage(0)->GetColumnCount(), 2);
  EXPECT_EQ(m_form->GetPage(0)->GetColumn(1)->GetRect(), CRect(665, 200, 1065, 500));
  // Sixteen short paragraphs: four to a column, four columns on two pages.
  std::string text;
  for (int i = 0; i < 16; ++i) text += (i == 0 ? std::string() : std::string(CSentence::kParagraphMarkCell)) + Chinese(1 + i % 5);
  Fill(*Column(0), text);
  ReflowDirtyLinks();
  ASSERT_EQ(m_form->GetPageCount(), 2);
  ASSERT_EQ(m_form->GetMaxColumnId(), 3);
  for (int id = 0; id < 4; ++id) EXPECT_EQ(Column(id)->GetRowCount(), 4) << id;

  EditColumnSetup(*m_form, [](SColumnSetup& c) { c.count = 1; });
  m_form->Repaginate(&m_view);
  EXPECT_EQ(m_form->GetPageCount(), 4);
  EXPECT_EQ(m_form->GetMaxColumnId(), 3);
  EXPECT_EQ(ChainText(), text);
  for (int p = 0; p < 4; ++p) EXPECT_EQ(m_form->GetPage(p)->GetColumnCount(), 1);

  EditColumnSetup(*m_form, [](SColumnSetup& c) { c.count = 2; });
  m_form->Repaginate(&m_view);
  EXPECT_EQ(m_form->GetPageCount(), 2);
  EXPECT_EQ(m_form->GetMaxColumnId(), 3);
  EXPECT_EQ(ChainText(), text);
}

TEST_F(ChainFlowTest, ChainIdsAreRenumberedAfterLoading) {
  EditColumnSetup(*m_form, [](SColumnSetup& c) { c.count = 2; });
  EditPageSetup(*m_form, [](SPageSetup& s) { s.width = 2 * 200 + 2 * 400 + 65; });
  m_form->GetPage(0)->LayoutColumns(nullptr);
  m_form->AppendPage(&m_view);
  m_form->AppendPage(&m_view);
  for (int p = 0; p < 3; ++p)
    for (int i = 0; i < 2; ++i) AsColumnText(m_form->GetPage(p)->GetColumn(i))->SetChainId(40 - p);
  CArchive out(CArchive::store);
  out.WriteObject(m_form.get());
  const std::vector<uint8_t> bytes = out.TakeBytes();
  CArchive in(bytes);
  std::unique_ptr<CWorkForm> loaded = in.ReadOwned<CWorkForm>();
  ASSERT_TRUE(loaded);
  int expected = 0;
  for (int p = 0; p < 3; ++p) {
    for (int i = 0; i < 2; ++i) {
      const CBasicObj* column = loaded->GetPage(p)->GetColumn(i);
      EXPECT_EQ(AsColumnText(column)->GetChainId(), expected);
      EXPECT_EQ(loaded->GetColumnById(expected), column);
      EXPECT_EQ(column->GetPage(), loaded->GetPage(p));
      ++expected;
    }
  }
  EXPECT_EQ(loaded->GetMaxColumnId(), 5);
  EXPECT_EQ(loaded->GetPrevColumn(loaded->GetColumnById(3)), loaded->GetColumnById(2));
  EXPECT_EQ(loaded->GetColumnById(-1), nullptr);
}

TEST(NewDocument, CarriesItsFirstColumn) {
  CVexelData doc;
  doc.NewDocument();
  CArchive ar(CArchive::store);
  EXPECT_EQ(doc.Serialize(ar, "", false), 1);
  EXPECT_EQ(ar.TakeBytes(), LoadHexFixture("text/new-document-2005.hex"));
  const CBasicObj* column = doc.GetWorkForm(0)->GetColumnById(0);
  ASSERT_NE(column, nullptr);
  EXPECT_EQ(column->IsActive(), 1);
}

}  // namespace

// Columns fill the band between max(top margin, header distance) and the
// paper height less max(bottom margin, footer distance). Once their height
// ignored a header distance beyond the top margin, so they reached past the
// footer's band.
TEST_F(ChainFlowTest, ColumnsFillTheBandTheMarginsAndDistancesLeave) {
  struct Case { int columns, header, footer; CRect first, last; } cases[] = {
      {1, 150, 170, CRect(200, 200, 1900, 2770), CRect(200, 200, 1900, 2770)},
      {2, 150, 170, CRect(200, 200, 1017, 2770), CRect(1082, 200, 1899, 2770)},
      {1, 300, 250, CRect(200, 300, 1900, 2720), CRect(200, 300, 1900, 2720)},
      {1, 100, 300, CRect(200, 200, 1900, 2670), CRect(200, 200, 1900, 2670)},
  };
  for (const Case& c : cases) {
    CWorkForm form(nullptr, 1, "a4");
    EditColumnSetup(form, [&](SColumnSetup& s) { s.count = c.columns; });
    EditPageSetup(form, [&](SPageSetup& s) {
      s.headerDistance = c.header;
      s.footerDistance = c.footer;
    });
    form.Initialize();
    CTablePage* page = form.GetPage(0);
    ASSERT_EQ(page->GetColumnCount(), c.columns);
    EXPECT_EQ(page->GetColumn(0)->GetRect(), c.first) << c.header << "/" << c.footer;
    EXPECT_EQ(page->GetColumn(c.columns - 1)->GetRect(), c.last) << c.header << "/" << c.footer;
  }
}
