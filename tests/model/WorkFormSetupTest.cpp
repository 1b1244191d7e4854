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
  EXPECT_TRUE(sheet.SetMargins(1000, 0, 1090, 0));  // leaves 10 across: taken
  EXPECT_EQ(sheet.GetPrintRect(), CRect(1000, 0, 1010, 2970));
  EXPECT_FALSE(sheet.SetMargins(1000, 0, 1091, 0));  // leaves 9: refused
  EXPECT_EQ(sheet.GetPageSetup().margins.right, 1090);
  EXPECT_FALSE(sheet.SetMargins(0, 1500, 0, 1461));
  EXPECT_EQ(sheet.GetPageSetup().margins.top, 0);
}

// Whatever a command hands the sheet, the sheet stays one the file reader
// opens again: a refused setting changes nothing at all.
TEST(WorkFormSetup, SettingsTheReaderRefusesNeverReachTheSheet) {
  struct SCase {
    const char* name;
    SPageSetup page;
    bool possible;
  } cases[] = {
      {"the defaults", SPageSetup(), true},
      {"a paper of no width", {0, 2970, 1, {0, 0, 0, 0}, 150, 170}, false},
      {"a paper of negative height", {2100, -5, 1, {0, 0, 0, 0}, 150, 170}, false},
      {"a negative margin", {2100, 2970, 1, {-1, 200, 200, 200}, 150, 170}, false},
      {"exactly 10 left down", {2100, 410, 1, {200, 200, 200, 200}, 150, 170}, true},
      {"9 left across", {409, 2970, 1, {200, 200, 200, 200}, 150, 170}, false},
      {"margins whose sum overflows", {2100, 2970, 1, {0x7FFFFFFF, 0, 0x7FFFFFFF, 0}, 150, 170}, false},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    CWorkForm sheet;
    ASSERT_TRUE(sheet.SetMargins(300, 300, 300, 300));
    const SPageSetup before = sheet.GetPageSetup();
    EXPECT_EQ(c.page.IsPossible(), c.possible);
    EXPECT_EQ(sheet.SetPageSetup(c.page), c.possible);
    EXPECT_EQ(sheet.GetPageSetup(), c.possible ? c.page : before);
    EXPECT_TRUE(sheet.HasPossiblePageSetup());
  }
  // A size is checked against the margins the sheet keeps.
  CWorkForm sheet;
  EXPECT_FALSE(sheet.SetPageSize(409, 2970));
  EXPECT_TRUE(sheet.SetPageSize(410, 2970));
  EXPECT_EQ(sheet.GetPageSize(), CSize(410, 2970));

  for (int count : {0, -1, 6}) {
    SColumnSetup columns;
    columns.count = count;
    EXPECT_FALSE(sheet.SetColumnSetup(columns)) << count;
  }
  EXPECT_EQ(sheet.GetColumnSetup(), SColumnSetup());
  SColumnSetup five;
  five.count = 5;
  EXPECT_TRUE(sheet.SetColumnSetup(five));
  EXPECT_EQ(sheet.GetColumnSetup().count, 5);
}

TEST(WorkFormSetup, BackgroundIsSizedToThePaper) {
  CWorkForm sheet;
  ASSERT_TRUE(sheet.SetPageSize(1480, 2970));
  sheet.SetBackground(std::make_unique<CBasicObj>(CRect(5, 5, 6, 6)));
  EXPECT_EQ(sheet.GetBackground()->GetRect(), CRect(0, 0, 1480, 2970));
  sheet.SetBackground(nullptr);
  EXPECT_EQ(sheet.GetBackground(), nullptr);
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
      "<PageLeftMargin>-5</PageLeftMargin><PageRightMargin>0</PageRightMargin><PageColNum>9</PageColNum><PageColInterval>7</PageColInterval>"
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
  const SPageSetup& page = sheet.GetPageSetup();
  EXPECT_EQ(page.width, 200);
  EXPECT_EQ(page.height, 2970);
  EXPECT_EQ(page.orientation, 1);
  EXPECT_EQ(page.margins, (SPageMargins{0, 200, 0, 200}));
  const SColumnSetup& columns = sheet.GetColumnSetup();
  EXPECT_EQ(columns.count, 5);
  EXPECT_EQ(columns.spacing, 7);
  EXPECT_EQ(columns.lineType, 0);
  EXPECT_EQ(columns.lineColor, 0x0000FFu);
  EXPECT_FALSE(sheet.GetShowMargins());
  const SWatermark& watermark = sheet.GetWatermark();
  EXPECT_EQ(watermark.text, "COPY");
  EXPECT_EQ(watermark.size, 10);
  EXPECT_EQ(watermark.color, 255u);
  EXPECT_EQ(watermark.direction, 1);
}

// Each value is clamped alone, which can still leave margins wider than the
// paper; the sheet then keeps its own paper and margins, and the element's
// other values still count.
TEST(WorkFormSetup, PageSetupXmlWithNoRoomBetweenTheMarginsKeepsTheSheetsPaper) {
  CXmlDocument xml;
  ASSERT_TRUE(xml.ParseText(
      "<WorkForm><PageSetup><PageWidth>150</PageWidth><PageLeftMargin>300</PageLeftMargin>"
      "<PageColNum>2</PageColNum></PageSetup></WorkForm>"));
  ASSERT_TRUE(xml.FindChildElement("PageSetup"));
  CWorkForm sheet;
  sheet.ImportPageSetupXml(xml);
  EXPECT_EQ(sheet.GetPageSetup(), SPageSetup());
  EXPECT_EQ(sheet.GetColumnSetup().count, 2);
  EXPECT_TRUE(sheet.HasPossiblePageSetup());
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
    EXPECT_EQ(sheet.GetColumnSetup().spacing, c.spacing) << c.text;
  }
}
