// Whole documents handed to the unit as XML: as text, and as ".xml" or
// ".xst" files through the unit's open, into a new document marked imported.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "hostlib/UnitWnd.h"
#include "model/TablePage.h"
#include "model/VexelData.h"
#include "model/WorkForm.h"
#include "table/TableFrame.h"
#include "tests/hostlib/TestHost.h"
#include "tests/support/GbText.h"
#include "tests/support/ScopedConfigFolder.h"
#include "tests/support/ScriptedUiRunner.h"
#include "text/TextFrame.h"
#include "text/TextTool.h"
#include "view/OFrame.h"
#include "view/TableView.h"

namespace {

namespace fs = std::filesystem;

std::string Paragraph(const std::string& text) {
  return "<Paragraph><SentenceArray><Sentence><SenText>" + text + "</SenText></Sentence></SentenceArray></Paragraph>";
}

const std::string kTable =
    "<TableFrame><BasicObj><LeftPos>100</LeftPos><TopPos>1000</TopPos><ObjWidth>800</ObjWidth></BasicObj>"
    "<TableRowArray><TableRow><TableCell><CellText>a</CellText></TableCell></TableRow></TableRowArray>"
    "</TableFrame>";

const std::string kDocument =
    "<Document><CopyRight>by hand</CopyRight><ProtectType>1</ProtectType><OpenPassword>open</OpenPassword>"
    "<ModifyPassword>modify</ModifyPassword><DocInfo><Author>x</Author></DocInfo>"
    "<WorkFormArray><Stray/>"
    "<WorkForm><WorkFormName>first</WorkFormName>"
    "<PageSetup><PageWidth>1480</PageWidth><PageHeight>2100</PageHeight></PageSetup>"
    "<Watermark><String>draft</String></Watermark>"
    "<PageArray><Page><ParagraphArray>" + Paragraph("one") + Paragraph("two") + "</ParagraphArray>"
    "<ObjArray><ImageFrame/><TextFrame><ObjName>box</ObjName><SimpleText>boxed</SimpleText></TextFrame>" + kTable +
    "</ObjArray></Page></PageArray></WorkForm>"
    "<WorkForm><WorkFormName></WorkFormName></WorkForm>"
    "<WorkForm><WorkFormName>third</WorkFormName><PageArray><Page><ParagraphArray>" + Paragraph("3") +
    "</ParagraphArray></Page></PageArray></WorkForm>"
    "</WorkFormArray></Document>";

struct SUnitXml : testing::Test {
  void SetUp() override {
    unit = host.Create();
    ASSERT_NE(unit, nullptr);
  }
  void TearDown() override {
    if (unit != nullptr) unit->DestroyWindow();
    fs::remove_all(folder);
  }

  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = (folder / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  // The body text of the active view's sheet, paragraph by paragraph.
  std::vector<std::string> Paragraphs() {
    CTableView* view = unit->GetActiveView();
    const std::string text = static_cast<CTextTool*>(view->GetTextTool())->GetDocText(view);
    std::vector<std::string> out(1);
    for (char c : text) {
      if (c == '\r') out.emplace_back();
      else if (c != '\n') out.back() += c;
    }
    return out;
  }

  CScopedConfigFolder config;
  CTestHost host;
  CUnitWnd* unit = nullptr;
  fs::path folder = [] {
    const fs::path p = fs::temp_directory_path() / ("vexel-unit-xml-" + std::to_string(::getpid()));
    fs::create_directories(p);
    return p;
  }();
};

TEST_F(SUnitXml, TheDocumentFormMakesEverySheetItNames) {
  ASSERT_EQ(unit->ImportXmlText(kDocument), 1);
  CVexelData* doc = unit->GetDocData();
  ASSERT_EQ(doc->GetWorkFormCount(), 3);
  CWorkForm* first = doc->GetWorkForm(0);
  EXPECT_EQ(first->GetName(), "first");
  EXPECT_FALSE(doc->GetWorkForm(1)->GetName().empty());
  EXPECT_EQ(doc->GetWorkForm(2)->GetName(), "third");
  // The last sheet is current, its text tool after its last paragraph.
  CTableView* view = unit->GetActiveView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetCurrentWorkForm(), doc->GetWorkForm(2));
  EXPECT_TRUE(view->IsTextMode());
  EXPECT_EQ(first->GetPageSize(), CSize(1480, 2100));
  EXPECT_EQ(first->GetWatermark().text, "draft");

  EXPECT_EQ(Paragraphs(), (std::vector<std::string>{"3", ""}));
  unit->GetFrame()->ActivateWorkForm(0);
  EXPECT_EQ(Paragraphs(), (std::vector<std::string>{"one", "", "two", ""}));

  // The frames stand on the sheet's last page; the picture is passed over.
  const auto& objects = first->GetPage(first->GetPageCount() - 1)->Objects();
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(dynamic_cast<CTextFrame*>(objects[0].get())->GetFieldName(), "box");
  EXPECT_EQ(objects[1]->GetRect().TopLeft(), CPoint(100, 1000));

  EXPECT_EQ(doc->m_strIdentification, "by hand");
  EXPECT_EQ(doc->GetFilePassword(), "open");
  EXPECT_EQ(doc->m_strProtectPassword, "modify");
  EXPECT_EQ(doc->m_nProtectMode, kProtectReadOnly);
  EXPECT_EQ(doc->m_bOpenedElsewhere, 1);
  EXPECT_EQ(doc->IsModified(), 0);

}

TEST_F(SUnitXml, ManyParagraphsFlowOntoNewPages) {
  std::string paragraphs;
  for (int i = 0; i < 120; ++i) paragraphs += Paragraph("line " + std::to_string(i));
  ASSERT_EQ(unit->ImportXmlText("<Document><WorkFormArray><WorkForm><PageArray><Page><ParagraphArray>" +
                                paragraphs + "</ParagraphArray><ObjArray>" + kTable +
                                "</ObjArray></Page></PageArray></WorkForm></WorkFormArray></Document>"),
            1);
  CWorkForm* sheet = unit->GetDocData()->GetWorkForm(0);
  ASSERT_GT(sheet->GetPageCount(), 1);
  // Every paragraph arrives, in order, each in a paragraph of its own with
  // an empty one after it, wherever a page ends.
  std::vector<std::string> expected;
  for (int i = 0; i < 120; ++i) {
    expected.push_back("line " + std::to_string(i));
    expected.emplace_back();
  }
  EXPECT_EQ(Paragraphs(), expected);
  // The table goes to the page the text ended on.
  EXPECT_EQ(sheet->GetPage(sheet->GetPageCount() - 1)->Objects().size(), 1u);
  // Stored and read again, the text is the same.
  const std::string path = (folder / "flowed.kdc").string();
  ASSERT_TRUE(unit->SaveAs(path));
  ASSERT_TRUE(unit->OpenFile(path, "", false, false));
  EXPECT_EQ(Paragraphs(), expected);
}

TEST_F(SUnitXml, ADamagedTextLeavesTheOpenDocument) {
  CTableView* view = unit->GetActiveView();
  view->GetCurrentWorkForm()->SetName("kept");
  for (const std::string& text : {std::string("<Document><WorkFormArray>"), std::string(), std::string("plain")}) {
    ScriptedUiRunner ui;
    ui.ExpectMessage("XML文件格式有误！");
    EXPECT_EQ(unit->ImportXmlText(text), 0) << text;
    EXPECT_EQ(unit->GetDocData()->GetWorkForm(0)->GetName(), "kept");
  }
}

TEST_F(SUnitXml, XmlFilesOpenThroughTheUnit) {
  const std::string form = "<Document><WorkFormArray><WorkForm><WorkFormName>" + Gb("报告") +
                           "</WorkFormName></WorkForm></WorkFormArray></Document>";
  // UTF-16 little-endian with its mark, in either extension and any case.
  std::string wide = "\xFF\xFE";
  for (const char16_t unit16 : std::u16string(u"<Document><WorkFormArray><WorkForm><WorkFormName>报告"
                                              u"</WorkFormName></WorkForm></WorkFormArray></Document>")) {
    wide += char(unit16 & 0xFF);
    wide += char(unit16 >> 8);
  }
  for (const std::string& path : {Write("wide.xml", wide), Write("narrow.XST", form)}) {
    host.events.clear();
    ASSERT_TRUE(unit->OpenFile(path, "", false, false)) << path;
    EXPECT_EQ(host.EventIndices(), (std::vector<int>{5, 6})) << path;
    EXPECT_EQ(unit->GetDocData()->GetWorkForm(0)->GetName(), Gb("报告")) << path;
    EXPECT_EQ(unit->GetDocData()->m_bOpenedElsewhere, 1) << path;
  }

  // Without its mark a UTF-16 file stops at its first zero byte and is
  // refused by its length, without a message; so is a file that is missing.
  unit->GetDocData()->GetWorkForm(0)->SetName("kept");
  for (const std::string& path : {Write("unmarked.xml", wide.substr(2)), (folder / "missing.xml").string()}) {
    host.events.clear();
    EXPECT_FALSE(unit->OpenFile(path, "", false, false)) << path;
    EXPECT_EQ(host.EventIndices(), (std::vector<int>{5})) << path;
    EXPECT_EQ(unit->GetDocData()->GetWorkForm(0)->GetName(), "kept") << path;
  }
}

}  // namespace
