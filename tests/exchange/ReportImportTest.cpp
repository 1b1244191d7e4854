// The report form replacing the view's document, and XML files as the
// imports read them: UTF-16 with its mark, GB2312 up to a zero byte.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "exchange/ReportImport.h"
#include "exchange/XmlFileText.h"
#include "graphics/Line.h"
#include "tests/model/UndoTestView.h"
#include "tests/support/GbText.h"

namespace fs = std::filesystem;

namespace {

// Imports report XML into a view that already holds two sheets, then reads back the sheets, pages
// and objects. The fixture builds that earlier state before each test, so a good import must be
// seen to replace it and a malformed one to leave it alone. Margins in the XML come out ten times
// as large on the sheet, while page size and line positions keep their numbers. The last test
// stands apart and checks how the bytes of a file become GB2312 text.
constexpr char kReport[] =
    "<ReportResultData><ReportName>CT</ReportName><LeftMargin>20</LeftMargin><TopMargin>15</TopMargin>"
    "<RightMargin>12</RightMargin><BottomMargin>10</BottomMargin><PageWidth>2100</PageWidth>"
    "<PageHeight>1480</PageHeight>"
    "<ReportPage><ReportLine><Left>1</Left><Top>2</Top><Right>300</Right><Bottom>2</Bottom></ReportLine></ReportPage>"
    "<ReportPage/><ReportPage><ReportLine><Left>5</Left></ReportLine><Other/></ReportPage></ReportResultData>";

class ReportImport : public testing::Test {
 protected:
  // The zoom set here is what the imported sheet must take over, since the report has none. The
  // second sheet makes the count 2, so a replaced document, with its count of 1, can be told from
  // an untouched one.
  void SetUp() override {
    view.SetZoomState(3, 150);
    view.document.CreateWorkForm(2, "second");
    view.Put(0, CRect(0, 0, 10, 10));
  }

  // Declared before the view, so it is built first and outlives it.
  CScopedConfigFolder config;
  CUndoTestView view;
};

TEST_F(ReportImport, TheReportReplacesTheDocument) {
  ASSERT_TRUE(ImportReportXml(view, kReport));
  ASSERT_EQ(view.document.GetWorkFormCount(), 1);
  CWorkForm* sheet = view.document.GetWorkForm(0);
  EXPECT_EQ(view.GetCurrentWorkForm(), sheet);
  EXPECT_EQ(sheet->GetName(), "CT");
  EXPECT_EQ(sheet->GetPageSetup().margins, (SPageMargins{200, 150, 120, 100}));
  EXPECT_EQ(sheet->GetPageSize(), CSize(2100, 1480));
  EXPECT_EQ(sheet->GetZoom(), 150);
  EXPECT_EQ(sheet->GetZoomMode(), 3);
  ASSERT_EQ(sheet->GetPageCount(), 3);
  EXPECT_EQ(view.GetCurrentPage(), sheet->GetPage(0));
  // One count for each ReportPage: the empty element still makes a page, and the unknown element
  // beside the last line adds no object.
  const std::vector<int> objects{1, 0, 1};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(int(sheet->GetPage(i)->Objects().size()), objects[size_t(i)]) << i;
  const auto* line = dynamic_cast<const CLine*>(sheet->GetPage(0)->Objects().front().get());
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->GetRect(), CRect(1, 2, 300, 2));
  EXPECT_TRUE(view.Selection().empty());
}

TEST_F(ReportImport, ElementsBeforeTheNameLandOnTheOneSheet) {
  ASSERT_TRUE(ImportReportXml(view, "<R><LeftMargin>30</LeftMargin><ReportPage/><ReportPage/>"
                                    "<ReportName>late</ReportName></R>"));
  ASSERT_EQ(view.document.GetWorkFormCount(), 1);
  CWorkForm* sheet = view.document.GetWorkForm(0);
  EXPECT_EQ(sheet->GetName(), "late");
  EXPECT_EQ(sheet->GetPageSetup().margins.left, 300);
  // Two page elements give exactly two pages, so the sheet keeps no blank page of its own in front
  // of them.
  EXPECT_EQ(sheet->GetPageCount(), 2);

  // An empty report still leaves one sheet; an empty name keeps the default.
  ASSERT_TRUE(ImportReportXml(view, "<R><ReportName/></R>"));
  ASSERT_EQ(view.document.GetWorkFormCount(), 1);
  EXPECT_FALSE(view.document.GetWorkForm(0)->GetName().empty());
  EXPECT_EQ(view.GetCurrentPage(), view.document.GetWorkForm(0)->GetPage(0));
}

TEST_F(ReportImport, AMalformedReportLeavesTheDocument) {
  const std::string whole = kReport;
  // The cuts start at the empty text and stop short of the whole, so each one must be refused. The
  // count of 2 shows that a refusal comes without the old sheets being lost.
  for (size_t cut = 0; cut < whole.size(); cut += 7) {
    EXPECT_FALSE(ImportReportXml(view, whole.substr(0, cut))) << cut;
    EXPECT_EQ(view.document.GetWorkFormCount(), 2) << cut;
  }
  EXPECT_FALSE(ImportReportXml(view, "<R><ReportName>x</Report></R>"));
  EXPECT_EQ(view.document.GetWorkFormCount(), 2);
}

TEST_F(ReportImport, AMarginTheSheetCannotTakeIsLeftAsItWas) {
  struct Case {
    const char* text;
    // The margin expected after the import, ten times the text if the sheet takes it. Each import
    // starts from a new sheet whose left margin is 200, which is why "-1" gives 200 right after
    // "0" gave 0. Text that is no number reads as 0, while "1000", which would be 10000, is
    // refused.
    int left;
  } cases[] = {{"20", 200}, {"0", 0}, {"-1", 200}, {"-2147483648", 200}, {"99999999999", 200}, {"x", 0}, {"1000", 200}};
  for (const Case& c : cases) {
    ASSERT_TRUE(ImportReportXml(view, std::string("<R><LeftMargin>") + c.text + "</LeftMargin></R>")) << c.text;
    EXPECT_EQ(view.document.GetWorkForm(0)->GetPageSetup().margins.left, c.left) << c.text;
  }
}

TEST(XmlFileText, Utf16NeedsItsMarkAndGb2312StopsAtAZero) {
  // The process id keeps test runs going on at the same time off each other's file.
  const fs::path path = fs::temp_directory_path() / ("xml-file-text-" + std::to_string(::getpid()));
  const std::string text = "<a>" + Gb("报告") + std::string(40, 'x') + "</a>";
  // Long enough for a cut at the first zero byte to fall under the length rule.
  const std::u16string wide = u"<a>报告" + std::u16string(40, u'x') + u"</a>";
  auto write = [&](const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; };
  auto utf16 = [&](bool mark) {
    std::string bytes = mark ? "\xFF\xFE" : "";
    // Low byte first, as the FF FE mark announces.
    for (char16_t c : wide) bytes += {char(c & 0xFF), char(c >> 8)};
    return bytes;
  };
  // A zero byte ends GB2312 text, but too little text before it is refused: 51 of 56 bytes pass, 4
  // of 64 do not. An empty file is a good read of no text.
  struct Case {
    std::string bytes;
    bool read;
    std::string text;
  } cases[] = {
      {utf16(true), true, text},
      {utf16(false), false, ""},
      {text, true, text},
      {text + std::string(1, '\0') + "tail", true, text},
      {"<a/>" + std::string(60, '\0'), false, ""},
      {"", true, ""},
  };
  for (const Case& c : cases) {
    write(c.bytes);
    std::string read;
    EXPECT_EQ(ReadXmlFileText(path.string(), read), c.read) << c.bytes.size();
    if (c.read) {
      EXPECT_EQ(read, c.text) << c.bytes.size();
    }
  }
  fs::remove(path);
  std::string none;
  // With the file removed the read fails, unlike the read of an empty file above.
  EXPECT_FALSE(ReadXmlFileText(path.string(), none));
}

}  // namespace
