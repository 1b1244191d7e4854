/*
 * Checks that formulas which differ only by a shift of their cells share one parsed tree, while
 * each keeps its own origin. The first tests compare the shared pointers and origins that
 * ParseShared gives. The last one evaluates shifted formulas in a real document, where a shared
 * tree must still read each row's own cells, and then changes named values and formula texts to
 * show that nothing stale is used.
 */
#include <gtest/gtest.h>

#include <string>

#include "table/FormulaNamedValues.h"
#include "table/FormulaShapes.h"
#include "tests/table/CellDocumentFixture.h"

namespace {

struct SShared {
  std::shared_ptr<const SParsedFormula> parsed;
  SCellPos origin;
};

// ParseShared fills in the origin through its second argument, so tree and origin are kept
// together here.
SShared Share(const std::string& text) {
  SShared shared;
  shared.parsed = ParseShared(text, shared.origin);
  return shared;
}

}  // namespace

TEST(FormulaShapes, FormulasOfOneShapeShareOneTreeAndKeepTheirOwnOrigin) {
  const SShared row5 = Share("A5+B5*2");
  const SShared row6 = Share("a6+B6*2");
  // Compares the pointers, so it holds only when both formulas use the very same tree; small
  // letters make no difference.
  EXPECT_EQ(row6.parsed, row5.parsed);
  // The origin counts rows and columns from 0, so A5 is row 4, column 0.
  EXPECT_EQ(row5.origin, (SCellPos{4, 0}));
  EXPECT_EQ(row6.origin, (SCellPos{5, 0}));
  EXPECT_EQ(Share("SUM(A2:A101)").parsed, Share("SUM(A1:A100)").parsed);
  // Same places, other formula: another tree each.
  struct Case {
    const char* text;
  };
  // Each text breaks the match in one way: one cell moved differently from the other, another
  // operator or constant, a range of another size, or a name spelled otherwise, such as A06.
  for (const Case c : {Case{"A6+C6*2"}, Case{"A6+B7*2"}, Case{"A6-B6*2"}, Case{"A6+B6*3"}, Case{"SUM(A2:A100)"},
                       Case{"A06+B06*2"}, Case{"[A6]+B6*2"}, Case{"TAB1@A6+B6*2"}})
    EXPECT_NE(Share(c.text).parsed, row5.parsed) << c.text;
}

TEST(FormulaShapes, AFailedParseKeepsItsOwnPosition) {
  const SShared short_ = Share("A5+");
  const SShared long_ = Share("A500+");
  EXPECT_NE(short_.parsed, long_.parsed);
  EXPECT_EQ(short_.parsed->tree, nullptr);
  EXPECT_NE(short_.parsed->stop, long_.parsed->stop);
}

// Each row's formula reads its own cells through the one tree: names,
// ranges, names that are not written as the cell's own name, other tables,
// and named values that carry a cell's name.
TEST(FormulaShapes, EachFormulaOfASharedTreeReadsItsOwnCells) {
  CCellDocument doc;
  CTableFrame* other = doc.AddTable(0, 2, 4, 1);
  CTableFrame* table = doc.AddTable(0, 1, 4, 5);
  for (int r = 0; r < 4; ++r) {
    const std::string row = std::to_string(r + 1);
    doc.Type(CCellDocument::Cell(table, "A" + row), std::to_string(r + 1));
    doc.Type(CCellDocument::Cell(table, "B" + row), std::to_string(10 * (r + 1)));
    doc.Type(CCellDocument::Cell(other, "A" + row), std::to_string(100 * (r + 1)));
  }
  for (int r = 0; r < 4; ++r) {
    const std::string row = std::to_string(r + 1);
    doc.Formula(CCellDocument::Cell(table, "C" + row), "=A" + row + "+B" + row);
    doc.Formula(CCellDocument::Cell(table, "D" + row), "=SUM(A1:B" + row + ")+[TAB2@A" + row + "]");
    doc.Formula(CCellDocument::Cell(table, "E" + row), "=A0" + row + "*2");
  }
  for (int r = 0; r < 4; ++r) {
    const std::string row = std::to_string(r + 1);
    const int n = r + 1;
    EXPECT_EQ(CCellDocument::Cell(table, "C" + row)->GetTextString(), std::to_string(11 * n)) << row;
    // Row n sums 11 + 22 + ... + 11n and adds 100n from the other table: for n = 3, 66 + 300 =
    // 366.
    EXPECT_EQ(CCellDocument::Cell(table, "D" + row)->GetTextString(), std::to_string(11 * n * (n + 1) / 2 + 100 * n))
        << row;
    EXPECT_EQ(CCellDocument::Cell(table, "E" + row)->GetTextString(), std::to_string(2 * n)) << row;
  }
  auto& named = FormulaNamedValues();
  // The named value takes the place of cell A3, so C3 becomes 7 + 30 = 37, while C2 shares its
  // tree and stays 2 + 20 = 22.
  named["A3"] = "7";
  CTableCell* c3 = CCellDocument::Cell(table, "C3");
  CTableCell* c2 = CCellDocument::Cell(table, "C2");
  c3->EvaluateFormula(&doc.view, 0);
  c2->EvaluateFormula(&doc.view, 0);
  // The named values outlive this call, so they are cleared before A3 is read as a cell again.
  named.clear();
  EXPECT_EQ(c3->GetTextString(), "37");
  EXPECT_EQ(c2->GetTextString(), "22");
  // A formula written anew is parsed anew.
  doc.Formula(c3, "=B3-A3");
  EXPECT_EQ(c3->GetTextString(), "27");
  // Writes the text straight into the record, so the evaluation itself must notice the change: 30
  // * 3 = 90.
  c3->Record().m_strFormula = std::string("=B3*A3");
  c3->EvaluateFormula(&doc.view, 0);
  EXPECT_EQ(c3->GetTextString(), "90");
}
