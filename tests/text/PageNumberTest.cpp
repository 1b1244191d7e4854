/*
 * Checks page numbers, which each page holds as a text frame of its own. SetPageNumber builds,
 * replaces or removes that frame from a number, style, position and total, and UpdatePageNumbers
 * does so for the sheet from its numbering settings. The later tests change the page list or the
 * page setup and expect numbers, totals and places to follow, through undo and redo as well. A
 * view is needed throughout: with a null one the frames stay as they are.
 */
#include <gtest/gtest.h>

#include "model/UndoMode.h"
#include "model/VexelData.h"
#include "model/WorkForm.h"
#include "platform/DC.h"
#include "tests/text/TextLayoutFixture.h"
#include "text/TextFrame.h"
#include "tests/support/SheetSettings.h"

namespace {

class PageNumberTest : public TextLayoutTest {
 protected:
  void SetUp() override {
    TextLayoutTest::SetUp();
    // The view needs both the document and the current sheet, because the undo records, AppendPage
    // and the modified flag are reached through it.
    m_view.SetDocData(&m_document);
    m_sheet.Initialize();
    m_sheet.SetView(&m_view);
    m_view.SetCurrentWorkForm(&m_sheet);
    // Print rectangle (250, 200, 1950, 2770): centre 1100; header distance
    // 160, footer line 2970 - 170 = 2800: middle 1480.
    m_sheet.SetMargins(250, 200, 150, 200);
    // Only the header distance is set; the expected footer line rests on the initial footer
    // distance of 170.
    EditPageSetup(m_sheet, [](SPageSetup& s) { s.headerDistance = 160; });
  }

  // Null when the page has no number, which Numbers relies on. FrameText does not check, so call
  // it only for a numbered page.
  CTextFrame* Frame(int page = 0) const {
    return DynamicDowncast<CTextFrame>(m_sheet.GetPage(page)->GetPageNumberFrame());
  }
  std::string FrameText(int page = 0) const {
    std::string text = Frame(page)->GetCellText();
    CellsToText(text);
    return text;
  }

  // Every page's number text, "" for a page without one.
  std::vector<std::string> Numbers() const {
    std::vector<std::string> numbers;
    for (int i = 0; i < m_sheet.GetPageCount(); ++i) numbers.push_back(Frame(i) != nullptr ? FrameText(i) : "");
    return numbers;
  }
  // Changes the settings only. Frames appear or change when something renumbers afterwards, such
  // as UpdatePageNumbers or AppendPage. The text is then like "1/3", centred at the top.
  void NumberWithTotals() {
    EditPageNumbering(m_sheet, [](SPageNumbering& n) {
      n.style = 1;
      n.position = 1;
      n.showTotal = 1;
    });
  }

  CVexelData m_document;
  CWorkForm m_sheet{nullptr, 1, "s"};
};

using Texts = std::vector<std::string>;

TEST_F(PageNumberTest, PositionsGiveRectangleAndAlignment) {
  struct Case {
    int position;
    int number;
    CRect rect;
    int alignment;
  };
  // Positions 0 to 2 end at the header distance and are 300 high, so the top is 160 - 300 = -140;
  // 3 to 5 start at the footer line. Positions 6 and 7 are 900 wide and centred on a side margin,
  // 1950 - 450 = 1500 for the right one. Position 8 takes the left margin for an even number and
  // the right for an odd one. 9 and -1 fall back to the whole print rectangle.
  const Case cases[] = {
      {0, 1, CRect(250, -140, 1150, 160), 0},    {1, 1, CRect(650, -140, 1550, 160), 1},
      {2, 1, CRect(1050, -140, 1950, 160), 2},   {3, 1, CRect(250, 2800, 1150, 3100), 0},
      {4, 1, CRect(650, 2800, 1550, 3100), 1},   {5, 1, CRect(1500, 2800, 1950, 3250), 2},
      {6, 1, CRect(1500, 1368, 2400, 1592), 1},  {7, 1, CRect(-200, 1368, 700, 1592), 1},
      {8, 2, CRect(-200, 1368, 700, 1592), 1},   {8, 3, CRect(1500, 1368, 2400, 1592), 1},
      {9, 1, CRect(250, 200, 1950, 2770), 2},    {-1, 1, CRect(250, 200, 1950, 2770), 2},
  };
  CTablePage* page = m_sheet.GetPage(0);
  for (const Case& c : cases) {
    page->SetPageNumber(&m_view, c.number, 1, c.position, "");
    ASSERT_NE(Frame(), nullptr) << c.position;
    EXPECT_EQ(Frame()->GetRect(), c.rect) << c.position << " " << c.number;
    EXPECT_EQ(Frame()->GetAlignment(), c.alignment) << c.position;
    EXPECT_EQ(Frame()->GetPage(), page);
  }
}

TEST_F(PageNumberTest, NumberBelowFooterMovesByTheFooterHeight) {
  // A plain object is enough as footer, since only its height of 2920 - 2800 = 120 counts.
  m_sheet.SetFooter(std::make_unique<CBasicObj>(CRect(0, 2800, 2100, 2920)));
  CTablePage* page = m_sheet.GetPage(0);
  page->SetPageNumber(&m_view, 1, 1, 4, "");
  EXPECT_EQ(Frame()->GetRect(), CRect(650, 2800, 1550, 3100));  // flag off
  EditPageNumbering(m_sheet, [](SPageNumbering& n) { n.belowFooter = 1; });
  // The setting does not move an existing frame; the number has to be set again, and its top
  // becomes 2800 + 120 = 2920.
  page->SetPageNumber(&m_view, 1, 1, 4, "");
  EXPECT_EQ(Frame()->GetRect(), CRect(650, 2920, 1550, 3220));
  page->SetPageNumber(&m_view, 1, 1, 1, "");
  EXPECT_EQ(Frame()->GetRect(), CRect(650, -140, 1550, 160));  // header positions stay
  m_sheet.SetFooter(nullptr);
  page->SetPageNumber(&m_view, 1, 1, 5, "");
  EXPECT_EQ(Frame()->GetRect(), CRect(1500, 2800, 1950, 3250));  // no footer, no shift
}

TEST_F(PageNumberTest, StylesFormTheText) {
  struct Case {
    int style;
    std::string withTotal;
    std::string without;
  };
  // Style 3 keeps its dot without a total, and style 7 ignores the total. The literals of style 6
  // are split because a hex escape takes in the hex digits that follow, so the 3 would become part
  // of it.
  const Case cases[] = {
      {1, "3/12", "3"},
      {2, "- 3/12 -", "- 3 -"},
      {3, "3.12", "3."},
      {4, "( 3/12 )", "( 3 )"},
      {5, Gb("第 3 页  共 12 页"), Gb("第 3 页")},
      {6, "\xA1\xA4" "3/12\xA1\xA4", "\xA1\xA4" "3\xA1\xA4"},
      {7, "3", "3"},
  };
  CTablePage* page = m_sheet.GetPage(0);
  for (const Case& c : cases) {
    page->SetPageNumber(&m_view, 3, c.style, 5, "12");
    ASSERT_NE(Frame(), nullptr) << c.style;
    EXPECT_EQ(FrameText(), c.withTotal) << c.style;
    page->SetPageNumber(&m_view, 3, c.style, 5, "");
    EXPECT_EQ(FrameText(), c.without) << c.style;
  }
  // Style 0 removes the number; without a view nothing changes.
  page->SetPageNumber(&m_view, 3, 0, 5, "12");
  EXPECT_EQ(Frame(), nullptr);
  // Puts a number back first, so that the call without a view has something it could remove.
  page->SetPageNumber(&m_view, 3, 1, 5, "");
  page->SetPageNumber(nullptr, 3, 0, 5, "");
  EXPECT_NE(Frame(), nullptr);
}

TEST_F(PageNumberTest, PageDrawShowsTheNumber) {
  m_view.SetCurrentPage(m_sheet.GetPage(0), 0);
  m_sheet.GetPage(0)->SetPageNumber(&m_view, 7, 1, 4, "");
  CRecordingDC dc(254);
  m_sheet.GetPage(0)->Draw(&m_view, &dc);
  bool found = false;
  for (const CDCCall& call : dc.Calls()) found = found || (call.name == "ExtTextOut" && call.text.find('7') != std::string::npos);
  EXPECT_TRUE(found);
}

// Three pages with the first left out give numbers 1 and 2, and the total counts only the numbered
// pages, hence "1/2" and "2/2".
TEST_F(PageNumberTest, UpdateNumbersSkipsAnUnnumberedFirstPage) {
  m_sheet.AddPage(std::make_unique<CTablePage>(nullptr, CRect(0, 0, 2100, 2970)));
  m_sheet.AddPage(std::make_unique<CTablePage>(nullptr, CRect(0, 0, 2100, 2970)));
  EditPageNumbering(m_sheet, [](SPageNumbering& n) {
    n.style = 1;
    n.firstNumber = 1;
    n.firstPageUnnumbered = 1;
    n.showTotal = 1;
  });
  for (int modified : {0, 1}) {
    m_document.SetModified(modified);
    m_sheet.UpdatePageNumbers(&m_view);
    // Renumbering must leave the document's modified flag as it was, so both starting values are
    // tried.
    EXPECT_EQ(m_document.IsModified(), modified);
    EXPECT_EQ(Frame(0), nullptr);
    ASSERT_NE(Frame(1), nullptr);
    ASSERT_NE(Frame(2), nullptr);
    EXPECT_EQ(FrameText(1), "1/2");
    EXPECT_EQ(FrameText(2), "2/2");
  }

  // Numbered from 5 with the first page counted, and no total shown.
  EditPageNumbering(m_sheet, [](SPageNumbering& n) {
    n.firstPageUnnumbered = 0;
    n.firstNumber = 5;
    n.showTotal = 0;
  });
  m_sheet.UpdatePageNumbers(&m_view);
  EXPECT_EQ(FrameText(0), "5");
  EXPECT_EQ(FrameText(2), "7");
  // Without a view nothing happens.
  EditPageNumbering(m_sheet, [](SPageNumbering& n) { n.style = 0; });
  // Style 0 would remove the frames, so a surviving frame shows that the call did nothing.
  m_sheet.UpdatePageNumbers(nullptr);
  EXPECT_NE(Frame(0), nullptr);
}

// The numbers follow every change of the page list; once nothing in the
// program renumbered, so pages kept the numbers and totals of before.
TEST_F(PageNumberTest, UndoAndRedoOfAPageDeleteRenumber) {
  NumberWithTotals();
  m_view.AppendPage();
  m_view.AppendPage();
  ASSERT_EQ(Numbers(), (Texts{"1/3", "2/3", "3/3"}));
  // "删除当前页", which renumbers as it goes.
  std::unique_ptr<CTablePage> removed;
  // RemovePage hands the page over through its second argument. The undo record then takes
  // ownership along with index 1, where Undo puts the page back.
  ASSERT_NE(m_sheet.RemovePage(m_sheet.GetPage(1), &removed), nullptr);
  m_view.UndoManager().RecordPageInsertDelete(UndoMode::NewEdit, std::move(removed), 1);
  m_sheet.UpdatePageNumbers(&m_view);
  ASSERT_EQ(Numbers(), (Texts{"1/2", "2/2"}));
  m_view.UndoManager().Undo();
  // Undo and Redo are followed by no UpdatePageNumbers here: they have to renumber by themselves.
  EXPECT_EQ(Numbers(), (Texts{"1/3", "2/3", "3/3"}));
  m_view.UndoManager().Redo();
  EXPECT_EQ(Numbers(), (Texts{"1/2", "2/2"}));
}

TEST_F(PageNumberTest, UndoOfAPageSetupPlacesTheNumbersAgain) {
  NumberWithTotals();
  m_sheet.UpdatePageNumbers(&m_view);
  ASSERT_EQ(Frame()->GetRect().top, 160 - 300);
  // Recorded before the edit, so that the old header distance is what Undo restores. The frame's
  // top follows the distance, from -140 to 100 and back.
  m_view.UndoManager().RecordPageSetup(UndoMode::NewEdit);
  // The page setup, which renumbers as it goes.
  EditPageSetup(m_sheet, [](SPageSetup& s) { s.headerDistance = 400; });
  m_sheet.UpdatePageNumbers(&m_view);
  ASSERT_EQ(Frame()->GetRect().top, 400 - 300);
  m_view.UndoManager().Undo();
  EXPECT_EQ(Frame()->GetRect().top, 160 - 300);
  m_view.UndoManager().Redo();
  EXPECT_EQ(Frame()->GetRect().top, 400 - 300);
}

TEST_F(PageNumberTest, PagesAppendedOrDroppedByTheTextAreNumbered) {
  NumberWithTotals();
  m_sheet.UpdatePageNumbers(&m_view);
  ASSERT_EQ(Numbers(), (Texts{"1/1"}));
  m_view.AppendPage();
  EXPECT_EQ(Numbers(), (Texts{"1/2", "2/2"}));
  // The appended page is empty and goes, while the first stays although it has no text either; the
  // total drops with it.
  m_sheet.RemoveEmptyPages(&m_view);
  EXPECT_EQ(Numbers(), (Texts{"1/1"}));
}

TEST_F(PageNumberTest, RepaginationNumbersThePagesItLeaves) {
  NumberWithTotals();
  m_sheet.UpdatePageNumbers(&m_view);
  EditPageSetup(m_sheet, [](SPageSetup& s) { s.headerDistance = 400; });
  // The new header distance is picked up by Repaginate alone: the top becomes 400 - 300 = 100.
  m_sheet.Repaginate(&m_view);
  EXPECT_EQ(Numbers(), (Texts{"1/1"}));
  EXPECT_EQ(Frame()->GetRect().top, 400 - 300);
}

}  // namespace
