/*
 * Imports one page of report XML and checks the objects that ImportReportItems adds to a
 * CTablePage. The caller places the reader on a Page element, and the import turns its text boxes
 * and lines into page objects in document order. The counts it returns are compared with the
 * objects themselves, and at the end the reader's position is tested.
 */
#include <gtest/gtest.h>

#include "base/XmlDocument.h"
#include "graphics/Line.h"
#include "graphics/ReportItems.h"
#include "model/TablePage.h"
#include "model/ViewServices.h"
#include "text/TextFrame.h"

namespace {

TEST(ReportItems, APageTakesItsTextBoxesAndLinesInOrderAndLeavesOtherElements) {
  CViewServices view;
  CTablePage page(nullptr, CRect(0, 0, 2100, 2970));
  CXmlDocument xml;
  // The ReportRect has no Top, which must read as 0, and the second line runs upwards from 900 to
  // 300. The Other element adds no object and does not end the import.
  ASSERT_TRUE(xml.ParseText("<ReportResultData><Page>"
                            "<ReportLine><Left>0</Left><Top>100</Top><Right>2000</Right><Bottom>100</Bottom></ReportLine>"
                            "<ReportRect><Left>10</Left><Right>500</Right><Bottom>90</Bottom><Content>A</Content>"
                            "</ReportRect><Other/>"
                            "<ReportLine><Left>50</Left><Top>900</Top><Right>50</Right><Bottom>300</Bottom></ReportLine>"
                            "</Page></ReportResultData>"));
  // The import works on the element the reader stands on, so Page has to be found first.
  ASSERT_TRUE(xml.FindChildElement("Page"));
  const SReportImportResult result = ImportReportItems(&view, page, xml);
  EXPECT_EQ(result.textBoxes, 1);
  EXPECT_EQ(result.lines, 2);
  ASSERT_EQ(page.Objects().size(), 3u);
  const auto* first = DynamicDowncast<CLine>(page.Objects()[0].get());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetRect(), CRect(0, 100, 2000, 100));
  const auto* box = dynamic_cast<const CTextFrame*>(page.Objects()[1].get());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetText(), "A");
  EXPECT_EQ(box->GetRect(), CRect(10, 0, 500, 90));
  const auto* second = DynamicDowncast<CLine>(page.Objects()[2].get());
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->GetRect(), CRect(50, 900, 50, 300)) << "the end points keep their order";
  // The page holds these objects directly, so none of them names a parent object.
  for (const auto& obj : page.Objects()) EXPECT_EQ(obj->GetParent(), nullptr);
  // The reader stands where it stood, so the caller goes on with the next page.
  EXPECT_FALSE(xml.FindChildElement("Page"));
}

}  // namespace
