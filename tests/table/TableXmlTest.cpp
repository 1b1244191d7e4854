/*
 * Checks how a table and its cells are built from XML and how a finished table is widened. The
 * import cases parse a small document held in a string, step the cursor to the wanted element and
 * pass the open document to ImportXml of the frame or the cell, then read geometry, borders, text
 * and names back through the getters. Keys take effect as the reader walks past them, so their
 * order in the string is part of several cases. The last case uses no XML: it builds a table in
 * code and fits it to different widths.
 */
#include <gtest/gtest.h>

#include "base/ColorNames.h"
#include "base/XmlDocument.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"
#include "table/TableRC.h"
#include "tests/text/MetricsFixture.h"

namespace {

class TableXml : public MetricsTest {
 protected:
  // The table element as its caller leaves the cursor: the current child.
  std::unique_ptr<CTableFrame> Import(const std::string& inner, int width = 1000) {
    // The height of 500 is only a starting value. The import fits the frame to its rows, as the
    // first case shows with a bottom of 80.
    auto table = std::make_unique<CTableFrame>(nullptr, CRect(0, 0, width, 500));
    CXmlDocument xml;
    EXPECT_TRUE(xml.ParseText("<Page><Table>" + inner + "</Table></Page>"));
    EXPECT_TRUE(xml.FindElement());
    EXPECT_TRUE(xml.FindChildElement("Table"));
    table->ImportXml(&m_view, xml);
    EXPECT_EQ(xml.GetChildTagName(), "Table") << "the cursor is back where the caller left it";
    return table;
  }

  // Reads a lone cell that has no row or frame around it. Its starting rectangle of 200 by 80 is
  // what the cases see again when a key is missing or refused.
  std::unique_ptr<CTableCell> ImportCell(const std::string& inner, const CTableFrame* table = nullptr) {
    auto cell = std::make_unique<CTableCell>(nullptr, CRect(0, 0, 200, 80), nullptr);
    CXmlDocument xml;
    EXPECT_TRUE(xml.ParseText("<Row><TableCell>" + inner + "</TableCell></Row>"));
    EXPECT_TRUE(xml.FindElement());
    EXPECT_TRUE(xml.FindChildElement("TableCell"));
    cell->ImportXml(&m_view, xml, table);
    return cell;
  }

  static std::string Rows(const std::string& rows) { return "<TableRowArray>" + rows + "</TableRowArray>"; }
  // This hides the Cells of the base class, which builds cell text, so a case that wants the text
  // form has to write MetricsTest::Cells.
  static std::string Cells(const std::string& cells) {
    return "<TableRow><TableCellArray>" + cells + "</TableCellArray></TableRow>";
  }
};

TEST_F(TableXml, CellsLieSideBySideAndTheLastReachesTheTablesWidth) {
  auto table = Import("<DefaultCellWidth>300</DefaultCellWidth>" +
                      Rows(Cells("<TableCell/><TableCell/><TableCell><SimpleText>ab</SimpleText></TableCell>")));
  ASSERT_EQ(table->GetRowCount(), 1);
  ASSERT_EQ(table->GetColCount(), 3);
  EXPECT_EQ(table->GetCell(0, 0)->GetRect(), CRect(0, 0, 300, 80));
  EXPECT_EQ(table->GetCell(0, 1)->GetRect(), CRect(300, 0, 600, 80));
  const CTableCell* last = table->GetCell(0, 2);
  // With the default width of 300 this cell would end at 900; as the last of its row it is
  // stretched to the table's 1000.
  EXPECT_EQ(last->GetRect(), CRect(600, 0, 1000, 80));
  EXPECT_EQ(last->GetCellText(), MetricsTest::Cells("ab"));
  EXPECT_EQ(last->GetRow(0)->GetLineSpace(), 10);
  // Laid out without being activated.
  for (int c = 0; c < 3; ++c) EXPECT_FALSE(table->GetCell(0, c)->IsActive());
  EXPECT_EQ(table->GetRect(), CRect(0, 0, 1000, 80));
}

TEST_F(TableXml, RowsWithoutCellsAndRowHeights) {
  auto table = Import(Rows("<TableRow/>"
                           "<TableRow><RowHeight>5</RowHeight></TableRow>"
                           "<TableRow><TableCellArray><TableCell/></TableCellArray><RowHeight>12</RowHeight>"
                           "</TableRow>"),
                      700);
  ASSERT_EQ(table->GetRowCount(), 3);
  // A row element without cells still gets one cell, as wide as the table and of the default
  // height 80.
  EXPECT_EQ(table->GetCell(0, 0)->GetRect(), CRect(0, 0, 700, 80));
  EXPECT_EQ(table->GetRow(1)->GetRect().top, 80);
  // The 5 asked for is raised to the smallest row height, 12, so the third row starts at 80 + 12 =
  // 92.
  EXPECT_EQ(table->GetRowHeight(1), 12);
  // A height after the cells still applies to them.
  EXPECT_EQ(table->GetRow(2)->GetCell(0)->GetRect(), CRect(0, 92, 700, 104));
}

TEST_F(TableXml, CellWidths) {
  struct Case {
    const char* text;
    int width;
  };
  // 13 is the smallest width taken. 12 is refused and leaves the cell at 200, 5000 is cut to 2100,
  // and text that is no number also leaves 200.
  for (const Case c : {Case{"12", 200}, Case{"13", 13}, Case{"5000", 2100}, Case{"x", 200}}) {
    auto cell = ImportCell(std::string("<CellWidth>") + c.text + "</CellWidth>");
    EXPECT_EQ(cell->GetRect(), CRect(0, 0, c.width, 80)) << c.text;
  }
}

TEST_F(TableXml, CellKeys) {
  auto cell = ImportCell(
      "<Formula>=A1*2</Formula><Postil>n</Postil><VerAlignment>2</VerAlignment><ObjName>Age</ObjName>"
      "<CellAttrib>9</CellAttrib><BorderObj><RightLineStyle>1</RightLineStyle><RightColor>red</RightColor>"
      "<BottomLineWidth>6</BottomLineWidth></BorderObj><Unknown>1</Unknown>");
  EXPECT_EQ(cell->GetFormula(), "=A1*2");
  EXPECT_EQ(cell->GetNote(), "n");
  EXPECT_EQ(cell->GetVertAlign(), kCellAlignBottom);
  EXPECT_EQ(cell->GetFieldName(), "Age");
  EXPECT_EQ(cell->Record().m_nRightLineStyle, kLineDash);
  EXPECT_EQ(cell->Record().m_crRightLine, RGB(255, 0, 0));
  // Index 1 is the bottom line of a cell, whereas in the table's own border, checked further down,
  // index 1 is the top.
  EXPECT_EQ(cell->GetLineWidth(1), 6);
  // No width key was given, so the rectangle is still the starting one; the unknown key is passed
  // over without effect.
  EXPECT_EQ(cell->GetRect(), CRect(0, 0, 200, 80));
}

// A cell's formatted text is read by the text object's own reader, and the
// cell is left as an import leaves every cell: not being edited.
TEST_F(TableXml, CellTextObjectIsReadByTheTextReader) {
  auto cell = ImportCell(
      "<TextObj><ParagraphArray>"
      "<Paragraph><SentenceArray><Sentence><SenText>a</SenText></Sentence></SentenceArray></Paragraph>"
      "<Paragraph><SentenceArray><Sentence><SenText>b</SenText></Sentence></SentenceArray></Paragraph>"
      "</ParagraphArray></TextObj><ObjName>Age</ObjName>");
  // The plain text joins the paragraphs with a carriage return, and each paragraph gets a row of
  // its own.
  EXPECT_EQ(cell->GetText(), "a\rb");
  EXPECT_EQ(cell->GetRowCount(), 2);
  EXPECT_FALSE(cell->IsActive());
  EXPECT_EQ(cell->GetFieldName(), "Age");  // the walk goes on after the text
}

TEST_F(TableXml, HiddenCellLinesOnlyForRowsThatFollow) {
  const std::string row = Rows(Cells("<TableCell/>"));
  for (bool before : {true, false}) {
    const std::string flag = "<VisibleAllCellLine>0</VisibleAllCellLine>";
    // The flag acts at the point where it is read. Rows built before it keep their solid lines, so
    // a key placed behind the rows changes nothing in them.
    auto table = Import(before ? flag + row : row + flag);
    const CTableCell* cell = table->GetCell(0, 0);
    ASSERT_NE(cell, nullptr);
    const int expected = before ? kLineNone : kLineSolid;
    EXPECT_EQ(cell->Record().m_nRightLineStyle, expected) << before;
    EXPECT_EQ(cell->Record().m_nBottomLineStyle, expected) << before;
  }
}

TEST_F(TableXml, TheBordersLastKeysWinAndDefaultsHaveFloors) {
  auto table = Import(
      "<BorderObj><LeftLineStyle>100</LeftLineStyle><BottomLineStyle>5</BottomLineStyle>"
      "<TopVisible>0</TopVisible><RightColor>green</RightColor><LeftLineWidth>3</LeftLineWidth></BorderObj>"
      "<DefaultCellWidth>4</DefaultCellWidth><DefaultCellHeight>-3</DefaultCellHeight>"
      "<ObjName>Vitals</ObjName><BasicObj><LeftPos>100</LeftPos><Lock>1</Lock></BasicObj>");
  // The style is shared by the border's sides, so the 5 of the later bottom key replaces the 100
  // of the left key. Colour and width keys reach across sides too, while visibility is kept per
  // side: TopVisible hides side 1 and leaves side 0 shown.
  EXPECT_EQ(table->GetLineStyle(0), kLineNone);
  EXPECT_FALSE(table->IsBorderVisible(1));
  EXPECT_TRUE(table->IsBorderVisible(0));
  EXPECT_EQ(table->GetLineColor(0), ColorFromName("green"));
  EXPECT_EQ(table->GetLineWidth(0), 3);
  // 4 and -3 are raised to the floors, 13 for a width and 12 for a height.
  EXPECT_EQ(table->GetDefaultCellWidth(), 13);
  EXPECT_EQ(table->GetDefaultCellHeight(), 12);
  EXPECT_EQ(table->GetName(), "Vitals");
  EXPECT_EQ(table->GetLeft(), 100);
  EXPECT_EQ(table->GetLock(), 1);
}

TEST_F(TableXml, FittingWidensOnlyRowsThatEndWithTheirLastCell) {
  // The left cell spans both rows, so the lower row starts at 200 and its
  // last cell does not end at the row's width.
  CTableFrame table(nullptr, CRect(0, 0, 600, 200), 2, 3);
  table.RemoveCell(table.GetCell(1, 0), true);
  table.GetCell(0, 0)->SetRectDirect(0, 0, 200, 200);
  // A cell was taken out and another resized directly, so rows and columns must be worked out
  // again before cells are addressed by them.
  table.RebuildRowsCols();
  EXPECT_FALSE(table.FitCellsToWidth(&m_view, 500)) << "narrower than the widest row";
  EXPECT_TRUE(table.FitCellsToWidth(&m_view, 700));
  EXPECT_EQ(table.GetCell(0, 2)->GetRect(), CRect(400, 0, 700, 100));
  // The column number counts the spanned column as well: the lower row holds two cells, yet its
  // last one is column 2.
  EXPECT_EQ(table.GetCell(1, 2)->GetRect(), CRect(400, 100, 600, 200));
  // The widest row already ends at 700, so nothing is left to widen.
  EXPECT_FALSE(table.FitCellsToWidth(&m_view, 700));
}

}  // namespace
