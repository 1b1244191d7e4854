// The record exchange as a host program reaches it on the unit: the record's
// template opens through the unit's own open, with its events, and the values
// land on the template's sheet.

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

struct SUnitRecords : testing::Test {
  void SetUp() override {
    unit = host.Create();
    ASSERT_NE(unit, nullptr);
    const std::vector<uint8_t> bytes = LoadHexFixture("document/new-2005.hex");
    std::ofstream(blank, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  void TearDown() override {
    if (unit != nullptr) unit->DestroyWindow();
    fs::remove_all(folder);
  }

  // A document beside the blank one whose first page holds a frame named "Name".
  void MakeTemplate(const std::string& path) {
    ASSERT_TRUE(unit->OpenFile(blank, "", false, false));
    CTableView* view = unit->GetActiveView();
    auto frame = std::make_unique<CTextFrame>(unit->GetDocData(), CRect(100, 100, 2000, 400));
    frame->SetFieldName("Name");
    view->GetCurrentWorkForm()->GetPage(0)->AddObject(view, std::move(frame), true);
    ASSERT_TRUE(unit->SaveAs(path));
    unit->GetDocData()->SetModified(0);
  }

  CScopedConfigFolder config;
  CTestHost host;
  CUnitWnd* unit = nullptr;
  fs::path folder = [] {
    const fs::path p = fs::temp_directory_path() / ("vexel-unit-records-" + std::to_string(::getpid()));
    fs::create_directories(p);
    return p;
  }();
  std::string blank = (folder / "blank.kdc").string();
};

TEST_F(SUnitRecords, TheRecordsTemplateOpensThroughTheUnitAndTakesTheValues) {
  const std::string templ = (folder / "template.kdc").string();
  MakeTemplate(templ);
  ASSERT_TRUE(unit->OpenFile(blank, "", false, false));
  host.events.clear();

  ASSERT_TRUE(unit->ApplyRecordXml("<UpdateRecord><TemplateFileName>template.kdc</TemplateFileName>"
                                   "<FieldValue><Name>Li &amp; Wang</Name></FieldValue></UpdateRecord>"));
  EXPECT_EQ(host.EventIndices(), (std::vector<int>{5, 6}));
  EXPECT_EQ(unit->GetDocData()->GetPathName(), templ);
  EXPECT_EQ(unit->GetNamedValue("Name"), "Li & Wang");
  EXPECT_NE(unit->ExportFieldValuesXml().find("<Name>Li &amp; Wang</Name>"), std::string::npos);

  // The open document is its own template; elsewhere is refused.
  host.events.clear();
  EXPECT_TRUE(unit->ApplyRecordXml("<UpdateRecord><TemplateFileName>" + templ + "</TemplateFileName></UpdateRecord>"));
  EXPECT_FALSE(unit->ApplyRecordXml("<UpdateRecord><TemplateFileName>../template.kdc</TemplateFileName>"
                                    "<FieldValue><Name>x</Name></FieldValue></UpdateRecord>"));
  EXPECT_TRUE(host.EventIndices().empty());
  EXPECT_EQ(unit->GetNamedValue("Name"), "Li & Wang");

  unit->SetNamedValue("Name", "Zhao");
  EXPECT_EQ(unit->GetNamedValue("Name"), "Zhao");
}

}  // namespace
