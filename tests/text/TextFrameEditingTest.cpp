/*
 * Drives single text boxes through key presses, typed text, menu building, XML import and drawing,
 * and checks the box height, texts, formats and recorded drawing calls that result. Each test
 * builds its own frame and uses the fixture's view, m_view. The editing tests lay text out with
 * Fill and then activate the frame before they send input. The import tests first place an XML
 * reader on an element, because the import methods read from the reader's current position.
 */
#include <gtest/gtest.h>

#include "base/XmlDocument.h"
#include "platform/DC.h"
#include "tests/text/TextLayoutFixture.h"
#include "text/TextFrame.h"

namespace {

using TextFrameEditingTest = TextLayoutTest;

// These equal the Windows virtual key codes VK_RETURN and VK_BACK, which is the form OnKeyDown
// takes.
constexpr UINT kEnter = 13;
constexpr UINT kBack = 8;

// Sums the row rectangles alone, so callers add the last row's line space to get the height of a
// box that fits its text. An object without rows gives 0.
int RowsHeight(const CTextObj& obj) {
  int h = 0;
  for (int i = 0; i < obj.GetRowCount(); ++i) h += obj.GetRow(i)->GetRect().Height();
  return h;
}

TEST_F(TextFrameEditingTest, EnterGrowsTheBoxAndAutoSizeShrinksItAgain) {
  CTextFrame frame(nullptr, CRect(0, 0, 400, 60));
  Fill(frame, C("ab"));
  frame.SetActive(&m_view, 1);
  frame.SetCaretPosition(frame.GetEndPos());
  // The box has to grow although SetTextBoxAutoInc has not been called yet; that switch matters
  // only for shrinking below.
  for (int i = 0; i < 3; ++i) frame.OnKeyDown(&m_view, kEnter, 1, 0);
  ASSERT_EQ(frame.GetRowCount(), 4);
  const int grown = RowsHeight(frame) + frame.GetLastRow()->GetLineSpace();
  EXPECT_EQ(frame.GetRect().Height(), grown);

  // Without the switch Backspace leaves the height alone.
  frame.OnKeyDown(&m_view, kBack, 1, 0);
  EXPECT_EQ(frame.GetRect().Height(), grown);
  m_view.SetTextBoxAutoInc(true);
  frame.OnKeyDown(&m_view, kBack, 1, 0);
  // Two rows have gone since the box last grew, but only the second Backspace ran with the switch
  // on. The height must fit the two rows left, not merely drop by one row.
  ASSERT_EQ(frame.GetRowCount(), 2);
  EXPECT_EQ(frame.GetRect().Height(), RowsHeight(frame) + frame.GetLastRow()->GetLineSpace());
  EXPECT_LT(frame.GetRect().Height(), grown);
}

TEST_F(TextFrameEditingTest, TypingIntoAHighBoxKeepsItsHeight) {
  CTextFrame frame(nullptr, CRect(0, 0, 400, 600));
  Fill(frame, C("ab"));
  frame.SetActive(&m_view, 1);
  frame.InsertText(&m_view, C("cd"));
  EXPECT_EQ(frame.GetRect().Height(), 600);
}

TEST_F(TextFrameEditingTest, ContextMenuOffersTheBoxItemsOnlyWhenInactive) {
  CTextFrame frame(nullptr, CRect(0, 0, 400, 200));
  auto ids = [&frame] {
    // Keeps only the two box items, so other menu entries do not disturb the test. Their order is
    // kept, so the comparison also checks that 33349 comes before 33063.
    CMenuData menu;
    frame.AddMenuItems(menu);
    std::vector<UINT> out;
    for (const CMenuItem& item : menu)
      if (item.id == 33349 || item.id == 33063) out.push_back(item.id);
    return out;
  };
  EXPECT_EQ(ids(), (std::vector<UINT>{33349, 33063}));
  frame.SetActive(&m_view, 1);
  EXPECT_TRUE(ids().empty());
}

TEST_F(TextFrameEditingTest, ReportItemPlacementCodesAndFontSize) {
  // Codes 0 to 8 split into vertAlign = code / 3 and alignment = code % 3: 5 gives 1 and 2, 7
  // gives 2 and 1. The codes 9 and -1 lie outside that range and come out centred both ways.
  struct Case {
    const char* locate;
    int vertAlign;
    int alignment;
  } cases[] = {{"0", 0, 0}, {"5", 1, 2}, {"7", 2, 1}, {"9", 1, 1}, {"-1", 1, 1}};
  for (const Case& c : cases) {
    CTextFrame frame(nullptr, CRect());
    CXmlDocument xml;
    ASSERT_TRUE(xml.ParseText(std::string("<Report><Item><Left>100</Left><Top>50</Top><Right>900</Right>"
                                          "<Bottom>250</Bottom><LineType>0</LineType><LineColor>red</LineColor>"
                                          "<LineWidth>3</LineWidth><PrintLocate>") +
                              c.locate + "</PrintLocate><FontSize>3</FontSize><Content>AB</Content></Item></Report>"));
    ASSERT_TRUE(xml.FindChildElement("Item"));
    frame.ImportReportItem(&m_view, xml);
    EXPECT_EQ(frame.GetRect(), CRect(100, 50, 900, 250)) << c.locate;
    EXPECT_EQ(frame.GetFrameVertAlign(), c.vertAlign) << c.locate;
    EXPECT_EQ(frame.GetAlignment(), c.alignment) << c.locate;
    EXPECT_EQ(frame.GetLineStyle(0), 0);
    // A COLORREF keeps red in its lowest byte, so "red" is 0x0000FF and not 0xFF0000.
    EXPECT_EQ(frame.GetLineColor(0), COLORREF(0x0000FF));
    EXPECT_EQ(frame.GetLineWidth(0), 3);
    EXPECT_EQ(frame.GetInnerMargins().left, 0);
    EXPECT_EQ(frame.GetLineSpace(), 10);
    // The size 3 in the item is raised to 5, while 12.7 further down loses its fraction and
    // becomes 12.
    EXPECT_EQ(frame.GetFontSize(), 5) << c.locate;
    EXPECT_EQ(frame.GetText(), "AB");
    EXPECT_FALSE(frame.IsActive());
  }
  // A centred block sits in the middle of the box.
  CTextFrame frame(nullptr, CRect());
  CXmlDocument xml;
  ASSERT_TRUE(xml.ParseText("<R><I><Right>800</Right><Bottom>400</Bottom><PrintLocate>4</PrintLocate>"
                            "<FontSize>12.7</FontSize><Content>x</Content></I></R>"));
  ASSERT_TRUE(xml.FindChildElement("I"));
  frame.ImportReportItem(&m_view, xml);
  EXPECT_EQ(frame.GetFontSize(), 12);
  const CRect row = frame.GetFirstRow()->GetRect();
  // The item has no Top, and the formula counts from 0. The block sits 2 units above the exact
  // middle: a row 50 high would start at (400 - 50) / 2 - 2 = 173.
  EXPECT_EQ(row.top, (400 - row.Height()) / 2 - 2);
}

TEST_F(TextFrameEditingTest, XmlElementGivesTextFieldNameAndSkipsTheBorder) {
  CTextFrame frame(nullptr, CRect(0, 0, 800, 400));
  CXmlDocument xml;
  ASSERT_TRUE(xml.ParseText("<Doc><Box><BorderObj><LineType>1</LineType></BorderObj>"
                            "<SimpleText>AB</SimpleText><ObjName>Name1</ObjName>"
                            "<TextObj><ParagraphArray><Paragraph><SentenceArray><Sentence><SenText>CD</SenText>"
                            "</Sentence></SentenceArray></Paragraph></ParagraphArray></TextObj>"
                            "<Unknown/></Box><After/></Doc>"));
  ASSERT_TRUE(xml.FindChildElement("Box"));
  frame.ImportXml(&m_view, xml);
  EXPECT_EQ(frame.GetFieldName(), "Name1");
  EXPECT_EQ(frame.GetText(), "ABCD");
  // Style 5 is what a new box has, so the LineType 1 inside BorderObj was not taken over.
  EXPECT_EQ(frame.GetLineStyle(0), 5);
  EXPECT_EQ(frame.GetFirstRow()->GetParaFormat().m_nFirstIndent, 2);
  // The reader stands on the element again, so the caller goes on after it.
  EXPECT_EQ(xml.GetChildTagName(), "Box");
  EXPECT_TRUE(xml.FindChildElement());
  EXPECT_EQ(xml.GetChildTagName(), "After");
}

}  // namespace

namespace {

using Counts = std::pair<size_t, size_t>;  // rectangles, polygons

TEST_F(TextFrameEditingTest, DropDownButtonShowsOnScreenOnlyAndKeepsABorderlessBoxVisible) {
  // Each call draws into a fresh recorder, so counts do not add up between calls. The printing
  // flag is put back because m_view is shared by the calls that follow.
  auto rectangles = [this](CTextFrame& frame, bool printing) {
    CRecordingDC dc(254);
    m_view.SetPrinting(printing);
    frame.Draw(&m_view, &dc);
    m_view.SetPrinting(false);
    size_t n = 0;
    size_t polygons = 0;
    for (const CDCCall& c : dc.Calls()) {
      n += c.name == "Rectangle" ? 1 : 0;
      polygons += c.name == "Polygon" ? 1 : 0;
    }
    return std::pair(n, polygons);
  };
  CTextFrame frame(nullptr, CRect(0, 0, 400, 200));
  EXPECT_EQ(rectangles(frame, false), Counts(0, 0));
  frame.SetDropString("|a|b|");
  EXPECT_EQ(rectangles(frame, false), Counts(2, 1));  // outline and button
  EXPECT_EQ(rectangles(frame, true), Counts(0, 0));
  frame.SetLineStyle(nullptr, 0, 0);
  // The button is one rectangle and one polygon. The second rectangle seen above stands in for a
  // missing border and goes once style 0 gives the box a line of its own.
  EXPECT_EQ(rectangles(frame, false), Counts(1, 1));
}

}  // namespace
