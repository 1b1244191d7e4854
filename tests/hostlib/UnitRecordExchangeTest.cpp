// The record exchange as a host program reaches it on the unit: the record's
// template opens through the unit's own open, with its events, and the values
// land on the template's sheet; a report layout replaces the document in place.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "hostlib/UnitWnd.h"
#include "model/TablePage.h"
#include "model/VexelData.h"
#include "model/WorkForm.h"
#include "tests/hostlib/TestHost.h"
#include "tests/support/HexFixture.h"
#include "tests/support/ScopedConfigFolder.h"
#include "text/TextFrame.h"
#include "view/TableView.h"

namespace {

namespace fs = std::filesystem;

// Works in a temporary folder that holds a blank document. Tests open that document first, because
// template names in a record are looked up beside the open document.
struct SUnitRecords : testing::Test {
  void SetUp() override {
    unit = host.Create();
    ASSERT_NE(unit, nullptr);
    const std::vector<uint8_t> bytes = LoadHexFixture("document/new-2005.hex");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before anything opens it.
    std::ofstream(blank, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  void TearDown() override {
    if (unit != nullptr) unit->DestroyWindow();
    fs::remove_all(folder);
  }

  // A document beside the blank one whose first page holds a frame named "Name".
  void MakeTemplate(const std::string& path) {
    // The ASSERTs here only leave this helper; a caller goes on after a failure and meets it again
    // when the template does not open.
    ASSERT_TRUE(unit->OpenFile(blank, "", false, false));
    CTableView* view = unit->GetActiveView();
    auto frame = std::make_unique<CTextFrame>(unit->GetDocData(), CRect(100, 100, 2000, 400));
    frame->SetFieldName("Name");
    // The page takes over the frame, so its name is set before the move.
    view->GetCurrentWorkForm()->GetPage(0)->AddObject(view, std::move(frame), true);
    ASSERT_TRUE(unit->SaveAs(path));
    // Saving leaves the template as the open document; the flag is cleared so that the caller goes
    // on from an unchanged one.
    unit->GetDocData()->SetModified(0);
  }

  CScopedConfigFolder config;
  CTestHost host;
  CUnitWnd* unit = nullptr;
  fs::path folder = [] {
    // The process id in the name keeps test programs that run at the same time out of each other's
    // folder.
    const fs::path p = fs::temp_directory_path() / ("vexel-unit-records-" + std::to_string(::getpid()));
    fs::create_directories(p);
    return p;
  }();
  // Built from folder, so it must stay declared after it: members are initialised in order of
  // declaration.
  std::string blank = (folder / "blank.kdc").string();
};

TEST_F(SUnitRecords, TheRecordsTemplateOpensThroughTheUnitAndTakesTheValues) {
  const std::string templ = (folder / "template.kdc").string();
  MakeTemplate(templ);
  // MakeTemplate left the template open. Going back to the blank document makes the record below
  // really open a file, and clearing the events drops those of this open.
  ASSERT_TRUE(unit->OpenFile(blank, "", false, false));
  host.events.clear();

  // The bare file name is found in the blank document's folder, and the entity in the value
  // arrives as a plain ampersand.
  ASSERT_TRUE(unit->ApplyRecordXml("<UpdateRecord><TemplateFileName>template.kdc</TemplateFileName>"
                                   "<FieldValue><Name>Li &amp; Wang</Name></FieldValue></UpdateRecord>"));
  EXPECT_EQ(host.EventIndices(), (std::vector<int>{5, 6}));
  EXPECT_EQ(unit->GetDocData()->GetPathName(), templ);
  EXPECT_EQ(unit->GetNamedValue("Name"), "Li & Wang");
  // The export escapes the ampersand again, so a value goes out in the form it came in.
  EXPECT_NE(unit->ExportFieldValuesXml().find("<Name>Li &amp; Wang</Name>"), std::string::npos);

  // The open document is its own template; elsewhere is refused.
  host.events.clear();
  // The full path of the open document is accepted without opening it again, which is why the
  // event list is still empty further down.
  EXPECT_TRUE(unit->ApplyRecordXml("<UpdateRecord><TemplateFileName>" + templ + "</TemplateFileName></UpdateRecord>"));
  // A name that climbs out of the folder is refused before its values are used: the field keeps
  // its old text and not "x".
  EXPECT_FALSE(unit->ApplyRecordXml("<UpdateRecord><TemplateFileName>../template.kdc</TemplateFileName>"
                                    "<FieldValue><Name>x</Name></FieldValue></UpdateRecord>"));
  EXPECT_TRUE(host.EventIndices().empty());
  EXPECT_EQ(unit->GetNamedValue("Name"), "Li & Wang");

  unit->SetNamedValue("Name", "Zhao");
  EXPECT_EQ(unit->GetNamedValue("Name"), "Zhao");
}

TEST_F(SUnitRecords, AReportReplacesTheDocumentInPlace) {
  ASSERT_TRUE(unit->OpenFile(blank, "", false, false));
  const std::string report = "<ReportResultData><ReportName>CT</ReportName><LeftMargin>20</LeftMargin>"
                             "<ReportPage/><ReportPage/></ReportResultData>";
  ASSERT_TRUE(unit->ImportReportXml(report));
  CVexelData* doc = unit->GetDocData();
  // The report becomes the only sheet and the active one, while the document object and its path
  // stay.
  ASSERT_EQ(doc->GetWorkFormCount(), 1);
  EXPECT_EQ(doc->GetWorkForm(0)->GetName(), "CT");
  EXPECT_EQ(unit->GetActiveWorkForm(), doc->GetWorkForm(0));
  EXPECT_EQ(doc->GetWorkForm(0)->GetPageCount(), 2);
  // The margin is stored as ten times the number in the report: 20 becomes 200.
  EXPECT_EQ(doc->GetWorkForm(0)->GetPageSetup().margins.left, 200);
  EXPECT_EQ(doc->GetPathName(), blank);

  // The name element is not closed, so the text fails to parse, and the sheet from the report
  // before must remain.
  EXPECT_FALSE(unit->ImportReportXml("<ReportResultData><ReportName>x</ReportResultData>"));
  EXPECT_EQ(doc->GetWorkForm(0)->GetName(), "CT");

  // A file: UTF-16 with its mark imports; without it, or missing, nothing does.
  const std::string named = "<R><ReportName>file</ReportName>" + std::string(40, ' ') + "</R>";
  // Writes the same text with or without the FF FE mark, replacing the file each time. The mark is
  // then the only difference between the refused and the imported file.
  auto write = [&](bool mark) {
    std::string bytes = mark ? "\xFF\xFE" : "";
    // A zero byte after each character makes UTF-16 with the low byte first, which is right only
    // while the text is ASCII. The braced list appends the zero too; a C string would end before
    // it.
    for (char c : named) bytes += {c, '\0'};
    const std::string path = (folder / "report.xml").string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  };
  EXPECT_EQ(unit->ImportReportFile(write(false)), 0);
  EXPECT_EQ(doc->GetWorkForm(0)->GetName(), "CT");
  EXPECT_EQ(unit->ImportReportFile(write(true)), 1);
  // The sheet is fetched again, since the import replaces the sheets of the document. The root
  // element here is "R", so the import does not depend on the root's name.
  EXPECT_EQ(unit->GetDocData()->GetWorkForm(0)->GetName(), "file");
  EXPECT_EQ(unit->ImportReportFile((folder / "none.xml").string()), 0);
}

TEST_F(SUnitRecords, ATableTextJoinsTheActivePage) {
  ASSERT_TRUE(unit->OpenFile(blank, "", false, false));
  const CTablePage* page = unit->GetActiveView()->GetCurrentPage();
  const size_t before = page->Objects().size();
  // Here 0 goes with a table that was added, whereas ImportReportFile answers 1 for an import and
  // 0 for none.
  EXPECT_EQ(unit->ImportTableXml("<TableFrame><TableRowArray><TableRow><TableCellArray><TableCell/>"
                                 "</TableCellArray></TableRow></TableRowArray></TableFrame>"),
            0);
  // The page is the one taken before the import, so the table joined it and did not bring a new
  // page.
  EXPECT_EQ(page->Objects().size(), before + 1);
}

}  // namespace
