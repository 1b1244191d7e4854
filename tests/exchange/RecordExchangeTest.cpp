// The record exchange as a host drives it: field values and keyed rows into
// the named text frames and cells of the current sheet, the template a
// record may name, the field-value export and the tag lookup.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "exchange/RecordExchange.h"
#include "platform/File.h"
#include "table/FormulaNamedValues.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"
#include "tests/model/UndoTestView.h"
#include "text/TextFrame.h"

namespace fs = std::filesystem;

namespace {

// Drives the record exchange with small XML texts and looks at the text frame, the table cells,
// the named values and the record key afterwards. Apply passes the text to ApplyRecordXml with a
// callback that notes the requested template path and answers openAnswer, so no document is really
// opened. Field names are given to objects first, because values reach an object by its name. The
// named values and the record key live outside the view and outlast a test, so SetUp clears them.
// A refused record must leave the old texts in place.
std::string FixtureText(const std::string& name) {
  const std::vector<uint8_t> bytes = ReadFileBytes(std::string(VEXEL_FIXTURES) + "/exchange/" + name);
  return std::string(bytes.begin(), bytes.end());
}

// Offers one page with a text frame and a table of 2 rows and 3 columns, the targets for field
// values.
class RecordExchange : public testing::Test {
 protected:
  void SetUp() override {
    FormulaNamedValues().clear();
    CurrentRecordKey() = {};
    folder = fs::temp_directory_path() / ("record-exchange-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    // Only the path matters: report.kdc is not written to disk, but its folder decides which
    // templates a record may name.
    view.document.SetPathName((folder / "report.kdc").string());
    auto made = std::make_unique<CTextFrame>(&view.document, CRect(100, 100, 2000, 400));
    // The plain pointers are taken before the moves, since the page owns both objects from then
    // on.
    frame = made.get();
    view.Form()->GetPage(0)->AddObject(&view, std::move(made), true);
    auto grid = std::make_unique<CTableFrame>(&view.document, CRect(100, 500, 700, 660), 2, 3);
    table = grid.get();
    view.Form()->GetPage(0)->AddObject(&view, std::move(grid), true);
  }
  void TearDown() override {
    FormulaNamedValues().clear();
    fs::remove_all(folder);
  }

  // Opens nothing; records what the record asked to open.
  bool Apply(const std::string& text) {
    // The callback captures this, so a test can change openAnswer between calls and read opened
    // afterwards.
    return ApplyRecordXml(view, text, [this](const std::string& path) {
      opened.push_back(path);
      return openAnswer;
    });
  }

  CScopedConfigFolder config;
  CUndoTestView view;
  CTextFrame* frame = nullptr;
  CTableFrame* table = nullptr;
  fs::path folder;
  std::vector<std::string> opened;
  bool openAnswer = true;
};

TEST_F(RecordExchange, FieldValuesReachEveryObjectOfTheNameAndFormulasRecalculate) {
  frame->SetFieldName("Name");
  table->GetCell(0, 0)->SetFieldName("Name");
  table->GetCell(0, 1)->SetFieldName("Dose");
  // B1 is the cell in row 0, column 1, which receives Dose. A dose of 21 therefore has to show as
  // 42 without a separate request to recalculate.
  table->GetCell(1, 0)->SetFormula("=B1*2");
  table->GetCell(1, 2)->SetText(&view, "keep");
  // "Other" belongs to no object, and "a b" cannot be an element name because of the space, so it
  // comes as a Field element with a name attribute.
  ASSERT_TRUE(Apply("<UpdateRecord><FieldValue><Name>Li</Name><Dose>21</Dose><Other>x</Other>"
                    "<Field name=\"a b\">y</Field></FieldValue></UpdateRecord>"));
  EXPECT_EQ(frame->GetText(), "Li");
  EXPECT_EQ(table->GetCell(0, 0)->GetText(), "Li");
  EXPECT_EQ(table->GetCell(0, 1)->GetText(), "21");
  EXPECT_EQ(table->GetCell(1, 0)->GetText(), "42");
  EXPECT_EQ(table->GetCell(1, 2)->GetText(), "keep");
  const std::map<std::string, std::string> expected{{"Name", "Li"}, {"Dose", "21"}, {"Other", "x"}, {"a b", "y"}};
  // Names without an object are kept too, where formulas can find them.
  EXPECT_EQ(FormulaNamedValues(), expected);
  EXPECT_TRUE(opened.empty());

  // Each record starts the named values afresh.
  ASSERT_TRUE(Apply("<UpdateRecord><FieldValue><Dose>3</Dose></FieldValue></UpdateRecord>"));
  EXPECT_EQ(FormulaNamedValues(), (std::map<std::string, std::string>{{"Dose", "3"}}));
  EXPECT_EQ(table->GetCell(1, 0)->GetText(), "6");
  // "Name" is gone from the named values but its frame still shows "Li", so the form answers from
  // its objects.
  EXPECT_EQ(view.Form()->GetNamedValue("Name"), "Li");
  EXPECT_EQ(view.Form()->GetNamedValue("Dose"), "3");
  EXPECT_EQ(view.Form()->GetNamedValue("None"), "");
}

TEST_F(RecordExchange, TableRowsSetTheRecordKey) {
  table->GetCell(0, 0)->SetFieldName("ID");
  table->GetCell(0, 1)->SetFieldName("Name");
  // Leftovers from an earlier record, so each field of the key must be seen to change.
  CurrentRecordKey() = {"old", "old", 9};
  ASSERT_TRUE(Apply("<Table><TableInfo><PrimaryKey>ID</PrimaryKey><KeyDataType>3</KeyDataType></TableInfo>"
                    "<Rows><Row><ID>17</ID><Name>Wang</Name></Row></Rows></Table>"));
  EXPECT_EQ(CurrentRecordKey().name, "ID");
  // PrimaryKey names the column, and the value is taken from that column of the row: ID gives 17.
  EXPECT_EQ(CurrentRecordKey().value, "17");
  EXPECT_EQ(CurrentRecordKey().typeCode, 3);
  EXPECT_EQ(table->GetCell(0, 0)->GetText(), "17");
  EXPECT_EQ(table->GetCell(0, 1)->GetText(), "Wang");

  // A table without key information clears the name and value only.
  ASSERT_TRUE(Apply("<Table><Rows><Row><Name>Zhao</Name></Row></Rows></Table>"));
  EXPECT_EQ(CurrentRecordKey().name, "");
  EXPECT_EQ(CurrentRecordKey().value, "");
  // The type code 3 stays from the record before.
  EXPECT_EQ(CurrentRecordKey().typeCode, 3);
  EXPECT_EQ(table->GetCell(0, 1)->GetText(), "Zhao");
}

TEST_F(RecordExchange, OnlyADocumentBesideTheOpenOneIsOpenedAsTheTemplate) {
  fs::create_directories(folder / "sub");
  // The link lies beside the document but leads out of its folder, so comparing path texts would
  // not be enough to refuse it.
  fs::create_symlink("/etc/hosts", folder / "link.kdc");
  const std::string own = (folder / "report.kdc").string();
  struct Case {
    std::string name;
    bool accepted;
    std::string opens;  // empty: nothing opens
  } cases[] = {
      {"", true, ""},
      {own, true, ""},
      {"report.kdc", true, ""},
      {"./sub/../report.kdc", true, ""},
      {"t.kdc", true, (folder / "t.kdc").string()},
      {"sub/t.VXF", true, (folder / "sub" / "t.VXF").string()},
      {(folder / "t.vxf").string(), true, (folder / "t.vxf").string()},
      {"../x.kdc", false, ""},
      {"sub/../../x.kdc", false, ""},
      {"/tmp/elsewhere.kdc", false, ""},
      {"HTTP://server/t.kdc", false, ""},
      {"ftp://server/t.kdc", false, ""},
      {"t.doc", false, ""},
      {"t", false, ""},
      {"link.kdc", false, ""},
  };
  frame->SetFieldName("Name");
  for (const Case& c : cases) {
    frame->SetText(&view, "before");
    opened.clear();
    // The template name stands after the values, so applying elements in the order they are read
    // would write "after" before the refusal is known.
    const std::string text = "<UpdateRecord><FieldValue><Name>after</Name></FieldValue><TemplateFileName>" +
                             c.name + "</TemplateFileName></UpdateRecord>";
    EXPECT_EQ(Apply(text), c.accepted) << c.name;
    // A refused name rejects the whole record, including values that are fine by themselves.
    EXPECT_EQ(frame->GetText(), c.accepted ? "after" : "before") << c.name;
    EXPECT_EQ(opened, c.opens.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.opens}) << c.name;
  }

  // Without a path of its own the document has no folder to open from.
  view.document.SetPathName("");
  opened.clear();
  EXPECT_FALSE(Apply("<UpdateRecord><TemplateFileName>t.kdc</TemplateFileName></UpdateRecord>"));
  EXPECT_TRUE(opened.empty());
}

TEST_F(RecordExchange, ATemplateThatDoesNotOpenTakesNoValues) {
  frame->SetFieldName("Name");
  frame->SetText(&view, "before");
  // An entry from before shows whether the named values were cleared too early: a failed open must
  // leave them alone.
  FormulaNamedValues()["kept"] = "1";
  openAnswer = false;
  EXPECT_FALSE(Apply("<UpdateRecord><TemplateFileName>t.kdc</TemplateFileName>"
                     "<FieldValue><Name>after</Name></FieldValue></UpdateRecord>"));
  EXPECT_EQ(frame->GetText(), "before");
  EXPECT_EQ(FormulaNamedValues().count("kept"), 1u);
}

TEST_F(RecordExchange, MalformedRecordsApplyNothing) {
  frame->SetFieldName("Name");
  frame->SetText(&view, "before");
  // Only the complete text is a record. Each shorter piece, including the empty one, must be
  // refused before a value is written.
  const std::string whole = "<UpdateRecord><FieldValue><Name>after</Name></FieldValue></UpdateRecord>";
  for (size_t cut = 0; cut < whole.size(); ++cut) {
    EXPECT_FALSE(Apply(whole.substr(0, cut))) << cut;
    EXPECT_EQ(frame->GetText(), "before") << cut;
  }
  // The first text closes an element under another name; the second has stray bytes, an attribute
  // without a value and no closing root.
  for (const char* text : {"<UpdateRecord><FieldValue><Name>x</Nam></FieldValue></UpdateRecord>",
                           "<UpdateRecord>\x01\xff<FieldValue><Name x=>x</Name></FieldValue>"}) {
    EXPECT_FALSE(Apply(text)) << text;
    EXPECT_EQ(frame->GetText(), "before") << text;
  }
}

TEST_F(RecordExchange, ExportWritesTheNamedFieldsAndRoundTrips) {
  // No object has a field name yet, so this is the form of an export without fields.
  EXPECT_EQ(ExportFieldValuesXml(view), FixtureText("field-values-none.xml"));

  frame->SetFieldName("Finding");
  table->GetCell(0, 0)->SetFieldName("a b");
  // The texts contain characters that XML has to escape, so a missing step on the way in or out
  // would show in the frame or in the exported file.
  ASSERT_TRUE(Apply("<UpdateRecord><FieldValue><Finding>&lt;&amp;&gt;</Finding>"
                    "<Field name=\"a b\">x&amp;y</Field></FieldValue></UpdateRecord>"));
  EXPECT_EQ(frame->GetText(), "<&>");
  const std::string exported = ExportFieldValuesXml(view);
  EXPECT_EQ(exported, FixtureText("field-values.xml"));
  // Both texts are emptied first, so the values checked below can come only from the exported
  // record.
  frame->SetText(&view, "");
  table->GetCell(0, 0)->SetText(&view, "");
  ASSERT_TRUE(Apply(exported));
  EXPECT_EQ(frame->GetText(), "<&>");
  EXPECT_EQ(table->GetCell(0, 0)->GetText(), "x&y");

  // Without a current form there is nothing to export, and the result is an empty string, not an
  // empty record.
  view.SetCurrentWorkForm(nullptr);
  EXPECT_EQ(ExportFieldValuesXml(view), "");
}

// In the first case the c inside b is met before the later c beside it, so "deep" wins. An element
// holding only other elements has no text of its own and gives "", and a text that is not well
// formed gives "" even when the wanted element itself is complete.
TEST(XmlTagValue, FindsTheFirstElementDepthFirst) {
  struct Case {
    const char* text;
    const char* tag;
    const char* value;
  } cases[] = {
      {"<a><b><c>deep</c></b><c>later</c></a>", "c", "deep"},
      {"<a><b>x&amp;y</b></a>", "b", "x&y"},
      {"<a><b/></a>", "b", ""},
      {"<a><b>x</b></a>", "a", ""},
      {"<a><b>x</b></a>", "z", ""},
      {"<a><b>x</b>", "b", ""},
      {"not xml", "b", ""},
      {"", "b", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(GetXmlTagValue(c.text, c.tag), c.value) << c.text;
}

}  // namespace
