#include <gtest/gtest.h>

#include "base/XmlDocument.h"
#include "model/WorkForm.h"

TEST(WorkFormSetup, PaperCodes) {
  struct Case { int width, height, code; } cases[] = {
      {2100, 2970, 9}, {2970, 2100, 256}, {2970, 4200, 8}, {1480, 2100, 11}, {1820, 2570, 13},
      {2600, 3680, 256}, {2101, 2970, 256}, {0, 0, 256},
  };
  for (const Case& c : cases) EXPECT_EQ(CWorkForm::GetPaperCode(c.width, c.height), c.code) << c.width << "x" << c.height;
}

TEST(WorkFormSetup, MarginsThatLeaveLessThanTenAreRefused) {
  CWorkForm sheet;
  sheet.SetMargins(1000, 0, 1090, 0);  // leaves 10 across: taken
  EXPECT_EQ(sheet.GetPrintRect(), CRect(1000, 0, 1010, 2970));
  sheet.SetMargins(1000, 0, 1091, 0);  // leaves 9: refused
  EXPECT_EQ(sheet.m_nRightMargin, 1090);
  sheet.SetMargins(0, 1500, 0, 1461);
  EXPECT_EQ(sheet.m_nTopMargin, 0);
}

TEST(WorkFormSetup, BackgroundIsSizedToThePaper) {
  CWorkForm sheet;
  sheet.m_nPageWidth = 1480;
  sheet.SetBackground(std::make_unique<CBasicObj>(CRect(5, 5, 6, 6)));
  EXPECT_EQ(sheet.m_pBackground->GetRect(), CRect(0, 0, 1480, 2970));
  sheet.SetBackground(nullptr);
  EXPECT_EQ(sheet.m_pBackground, nullptr);
}

// The document import walks a sheet's children and hands each reader its
// element as the current child; the reader steps in and out again, so that
// the walk goes on after it. Once the readers expected to stand on their
// element and read nothing where the import placed them.
TEST(WorkFormSetup, PageSetupAndWatermarkXmlAreReadWhereTheImportPlacesThem) {
  CXmlDocument xml;
  ASSERT_TRUE(xml.ParseText(
      "<Document><WorkFormArray><WorkForm><WorkFormName>S</WorkFormName>"
      "<PageSetup><PageWidth>150</PageWidth><PageOrient>0</PageOrient>"
      "<PageLeftMargin>-5</PageLeftMargin><PageColNum>9</PageColNum><PageColInterval>7</PageColInterval>"
      "<PageColLineType>-1</PageColLineType><PageColLineColor>red</PageColLineColor><Unknown>3</Unknown>"
      "<ShowPagerMargin>0</ShowPagerMargin></PageSetup>"
      "<Watermark><String>COPY</String><FontSize>4</FontSize><Color>255</Color><HorDraw>1</HorDraw></Watermark>"
      "<PageArray/></WorkForm></WorkFormArray></Document>"));
  CWorkForm sheet;
  ASSERT_TRUE(xml.FindElement("Document"));
  ASSERT_TRUE(xml.FindChildElement("WorkFormArray"));
  ASSERT_TRUE(xml.StepIn());
  ASSERT_TRUE(xml.FindChildElement("WorkForm"));
  ASSERT_TRUE(xml.StepIn());
  std::vector<std::string> walked;
  while (xml.FindChildElement()) {
    walked.push_back(xml.GetChildTagName());
    if (walked.back() == "PageSetup") sheet.ImportPageSetupXml(xml);
    if (walked.back() == "Watermark") sheet.ImportWatermarkXml(xml);
  }
  EXPECT_EQ(walked, (std::vector<std::string>{"WorkFormName", "PageSetup", "Watermark", "PageArray"}));
  EXPECT_EQ(sheet.m_nPageWidth, 200);
  EXPECT_EQ(sheet.m_nPageHeight, 2970);
  EXPECT_EQ(sheet.m_nOrientation, 1);
  EXPECT_EQ(sheet.m_nLeftMargin, 0);
  EXPECT_EQ(sheet.m_nColumnCount, 5);
  EXPECT_EQ(sheet.m_nColumnSpacing, 7);
  EXPECT_EQ(sheet.m_nColumnLineType, 0);
  EXPECT_EQ(sheet.m_crColumnLine, 0x0000FFu);
  EXPECT_EQ(sheet.m_bShowMargins, 0);
  EXPECT_EQ(sheet.m_strWatermark, "COPY");
  EXPECT_EQ(sheet.m_nWatermarkSize, 10);
  EXPECT_EQ(sheet.m_crWatermark, 255u);
  EXPECT_EQ(sheet.m_nWatermarkDirection, 1);
}

// The column spacing is in 0.1 mm like every other length of the element
// (65 by default); once it was clamped to 0..2.
TEST(WorkFormSetup, ColumnSpacingFromXmlKeepsItsUnit) {
  struct Case { const char* text; int spacing; } cases[] = {{"65", 65}, {"200", 200}, {"201", 200}, {"-5", 0}};
  for (const Case& c : cases) {
    CXmlDocument xml;
    ASSERT_TRUE(xml.ParseText(std::string("<WorkForm><PageSetup><PageColInterval>") + c.text +
                              "</PageColInterval></PageSetup></WorkForm>"));
    ASSERT_TRUE(xml.FindChildElement("PageSetup"));
    CWorkForm sheet;
    sheet.ImportPageSetupXml(xml);
    EXPECT_EQ(sheet.m_nColumnSpacing, c.spacing) << c.text;
  }
}
