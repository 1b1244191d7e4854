/*
 * Checks how bracketed references find cells in the owner's table, in other tables of its sheet
 * and on other sheets, and what happens when a part of the name is missing. The fixture builds two
 * sheets with known cell values, and formulas are evaluated on behalf of the owner table. Later
 * tests take away the document or the page, or change the page numbering, to show what each kind
 * of reference depends on.
 */
#include <gtest/gtest.h>

#include "model/VexelData.h"
#include "tests/support/ScopedConfigFolder.h"
#include "tests/table/FormulaFixture.h"
#include "tests/support/SheetSettings.h"

namespace {
// Sheet S1 holds T1 (the owner: A1 = 1, B1 = 2) and T2 (A1 = 10, B2 = 20);
// sheet S2 holds a T1 of its own (A1 = 100).
class FormulaReferences : public testing::Test {
 protected:
  void SetUp() override {
    document.CreateWorkForm(kFirstWorkFormId, "S1");
    document.CreateWorkForm(kFirstWorkFormId + 1, "S2");
    owner = Add(0, "T1", {{0, 0, "1"}, {0, 1, "2"}});
    Add(0, "T2", {{0, 0, "10"}, {1, 1, "20"}});
    Add(1, "T1", {{0, 0, "100"}});
  }
  struct SCellText {
    int row, column;
    const char* text;
  };
  // The page takes part in owning the layout, so callers get only a plain pointer, valid while the
  // document holds the table.
  CStandInTable* Add(int sheet, const char* name, std::initializer_list<SCellText> cells) {
    CStandInTable* table = PlaceStandInTable(document, sheet, name);
    for (const SCellText& c : cells) table->Set(c.row, c.column, c.text);
    return table;
  }
  SFormulaRun Run(const std::string& text, const std::string& message = {}) {
    CExpression expression(&document, nullptr, owner);
    return RunFormula(expression, text, message);
  }

  CScopedConfigFolder config;
  CVexelData document;
  CStandInTable* owner = nullptr;
};
}  // namespace

TEST_F(FormulaReferences, BracketsReachOtherTablesAndSheets) {
  // A table name without a sheet is looked up on the owner's sheet, so [s2@t1@a1]+[T1@A1] is 100 +
  // 1. An unknown table or cell name counts as 0 and shows nothing. Of four parts, the first has
  // no effect: [X@S2@T1@A1] still gives 100.
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"[B1]", 2},          {"[t2@a1]", 10},          {"[S1@T2@B2]", 20}, {"[s2@t1@a1]+[T1@A1]", 101},
      {"[T9@A1]", 0},       {"[T2@ABC]", 0},          {"[X@S2@T1@A1]", 100},
      {"SUM([T2@A1]:[T2@B2])", 30}, {"SUM([S2@T1@A1]:[S2@T1@B2])", 100}, {"SUM([A1]:[B1])", 3},
      {"SUM([T9@A1]:[T9@B1])+1", 1},
  };
  for (const auto& c : cases) {
    const SFormulaRun run = Run(c.text);
    EXPECT_EQ(run.result, 1) << c.text;
    EXPECT_EQ(run.value.number, c.value) << c.text;
    EXPECT_TRUE(run.messages.empty()) << c.text;
  }
}

TEST_F(FormulaReferences, MissingSheetsAndRangesAcrossTablesAreShown) {
  ScriptedUiRunner ui;
  FormulaValue value;
  ui.ExpectMessage("工作表(S9)不存在!");
  CExpression expression(&document, nullptr, owner);
  // A missing sheet shows its box but does not fail the formula: the reference counts as 0, and 0
  // + 1 gives 1.
  EXPECT_EQ(expression.Evaluate("[S9@T1@A1]+1", value), 1);
  EXPECT_EQ(value.number, 1);
  // An OK box, unlike the evaluation's error boxes.
  EXPECT_EQ(ui.Messages().back().flags & MB_ICONMASK, 0u);

  ui.ExpectMessage("只能在同一表格内进行区域运算!");
  EXPECT_EQ(expression.Evaluate("SUM([T1@A1]:[T2@B2])+1", value), 1);
  EXPECT_EQ(value.number, 1);
  ui.ExpectMessage("工作表(S9)不存在!");
  EXPECT_EQ(expression.Evaluate("SUM([S9@T1@A1]:[S9@T1@B1])", value), 1);
  EXPECT_EQ(value.number, 0);
  EXPECT_EQ(ui.Pending(), 0u);
  EXPECT_EQ(ui.Messages().back().flags & MB_ICONMASK, MB_ICONERROR);
}

TEST_F(FormulaReferences, QualifiedNamesNeedTheDocumentAndThePage) {
  CExpression noDocument(nullptr, nullptr, owner);
  // Without the document [T2@A1] counts as 0, and only the owner's own A1 = 1 is left.
  EXPECT_EQ(RunFormula(noDocument, "[T2@A1]+[A1]").value.number, 1);
  CStandInTable unplaced(2, 2, "T3");
  unplaced.Set(0, 0, "5");
  CExpression offPage(&document, nullptr, &unplaced);
  // A table on no page has no sheet to search, so [T2@A1] gives 0. Its own A1 and the name with a
  // sheet still work: 0 + 5 + 10 = 15.
  EXPECT_EQ(RunFormula(offPage, "[T2@A1]+[A1]+[S1@T2@A1]").value.number, 15);
}

TEST_F(FormulaReferences, PageNumbersFollowTheSheetsNumbering) {
  CWorkForm* sheet = document.GetWorkForm(0);
  sheet->AddPage(std::make_unique<CTablePage>(&document, CRect()));
  sheet->AddPage(std::make_unique<CTablePage>(&document, CRect()));
  auto later = std::make_unique<CStandInTable>(1, 1, "T4");
  // Taken before the move below, which leaves `later` empty.
  CStandInTable* onThird = later.get();
  sheet->GetPage(2)->AppendObject(std::move(later));
  auto pages = [&](CStandInTable* table) {
    CExpression expression(&document, nullptr, table);
    return std::make_pair(RunFormula(expression, "CURPAGEINDEX()").value.number,
                          RunFormula(expression, "TOTALPAGENUM()").value.number);
  };
  EXPECT_EQ(pages(owner), std::make_pair(1.0, 3.0));
  EXPECT_EQ(pages(onThird), std::make_pair(3.0, 3.0));
  // With the first page unnumbered, the total drops from 3 to 2 and the third page counts as 2,
  // while the first still answers 1.
  EditPageNumbering(*sheet, [](SPageNumbering& n) { n.firstPageUnnumbered = 1; });
  EXPECT_EQ(pages(owner), std::make_pair(1.0, 2.0));
  EXPECT_EQ(pages(onThird), std::make_pair(2.0, 2.0));
  // The first page is still unnumbered, so the two numbered pages run from 5 to 6, and the total
  // gives the last number, 6.
  EditPageNumbering(*sheet, [](SPageNumbering& n) { n.firstNumber = 5; });
  EXPECT_EQ(pages(owner), std::make_pair(5.0, 6.0));
  EXPECT_EQ(pages(onThird), std::make_pair(6.0, 6.0));
  CStandInTable unplaced(1, 1);
  EXPECT_EQ(pages(&unplaced), std::make_pair(0.0, 0.0));
}
