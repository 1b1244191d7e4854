// A table handed over as its XML text: onto the current page, or refused
// with the message a person sees.

#include <gtest/gtest.h>

#include <string>

#include "exchange/TableText.h"
#include "table/TableFrame.h"
#include "tests/model/UndoTestView.h"
#include "tests/support/ScriptedUiRunner.h"

namespace {

// Feeds XML text to ImportTableXml and checks both outcomes: one more object on the view's current
// page, or a false result with the expected message and an empty page. GoogleTest builds the
// fixture anew for each test, but the rounds of a loop inside one test share its view.
constexpr char kTable[] =
    "<TableFrame><BasicObj><LeftPos>100</LeftPos></BasicObj><TableRowArray><TableRow><TableCellArray>"
    "<TableCell/><TableCell/></TableCellArray></TableRow></TableRowArray></TableFrame>";

class TableText : public testing::Test {
 protected:
  const CTableFrame* LastTable() const {
    const auto& objects = view.GetCurrentPage()->Objects();
    return objects.empty() ? nullptr : dynamic_cast<const CTableFrame*>(objects.back().get());
  }

  // Declared before the view, so it is constructed first and destroyed last.
  CScopedConfigFolder config;
  CUndoTestView view;
};

TEST_F(TableText, TheTableJoinsTheCurrentPage) {
  for (const std::string& text : {std::string(kTable), "<x><Other/>" + std::string(kTable) + "</x>"}) {
    // The first round's table is still on the page in the second round, so only the difference
    // counts.
    const size_t before = view.GetCurrentPage()->Objects().size();
    ASSERT_TRUE(ImportTableXml(view, text)) << text;
    EXPECT_EQ(view.GetCurrentPage()->Objects().size(), before + 1);
    const CTableFrame* table = LastTable();
    ASSERT_NE(table, nullptr) << text;
    EXPECT_EQ(table->GetColCount(), 2);
    EXPECT_EQ(table->GetRect().left, 100);
  }
}

TEST_F(TableText, WhatIsNoTableShowsWhy) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"<TableFrame><BasicObj>", "XML文件格式有误！"},
      {"", "XML文件格式有误！"},
      {"<x><y><TableFrame/></y></x>", "XML文件格式有误！找不到TableFrame节点。"},
      {"<Table/>", "XML文件格式有误！找不到TableFrame节点。"},
  };
  // The first two texts do not parse; the others parse but have no TableFrame as root or directly
  // below it.
  for (const Case& c : cases) {
    ScriptedUiRunner ui;
    ui.ExpectMessage(c.message);
    EXPECT_FALSE(ImportTableXml(view, c.text)) << c.text;
    EXPECT_TRUE(view.GetCurrentPage()->Objects().empty()) << c.text;
  }
}

}  // namespace
