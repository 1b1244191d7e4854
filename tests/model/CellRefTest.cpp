/*
 * Checks how cell names are classified, turned into zero-based positions and looked up in a
 * document. The first tests work on plain text alone. The fixture tests then resolve names
 * qualified with @ against two sheets, where the same table name occurs on both, so a result shows
 * which sheet and table were searched. Lookups that fail return null, zero or false, and some of
 * them also show a message that a scripted runner expects.
 */
#include <gtest/gtest.h>

#include "model/CellRef.h"
#include "model/VexelData.h"
#include "model/ViewServices.h"
#include "tests/support/GbText.h"
#include "tests/support/ScopedConfigFolder.h"
#include "tests/support/ScriptedUiRunner.h"
#include "tests/support/StandInTable.h"

// The kind is a looser test than parsing: AB and 12 count as cell names here, though ParseCellRef
// turns both into (-1, -1). A caller that needs a position must still check the parsed result.
TEST(CellRef, KindsOfNames) {
  const struct {
    const char* text;
    CellRefKind kind;
  } cases[] = {
      {"A1:B2", kCellRange}, {"A1:B2:C3", kNotCellRef}, {"A", kNotCellRef}, {"AB", kCellName},
      {"12", kCellName},     {"ABC1", kNotCellRef},     {"A1B", kNotCellRef}, {"b12", kCellName},
      {"A1:", kNotCellRef},  {"A1:B", kNotCellRef},
  };
  for (const auto& c : cases) EXPECT_EQ(GetCellRefKind(c.text), c.kind) << c.text;
}

// Letters count in base 26 with A as 1, and row and column are then lowered by one. For ab12 the
// column is 1 * 26 + 2 - 1 = 27 and the row 12 - 1 = 11. The clamped row stops at 2147483647
// before the one is taken off.
TEST(CellRef, NamesAndIndexes) {
  const struct {
    const char* text;
    SCellPos pos;
  } cases[] = {
      {"ab12", {11, 27}}, {"B12", {11, 1}},   {"A1", {0, 0}},    {"Z1", {0, 25}},       {"BA3", {2, 52}},
      {"AB", {-1, -1}},   {"12", {-1, -1}},   {"ABC1", {-1, -1}}, {"A-1", {-1, -1}},
      // Row digits clamp to 32 bits instead of wrapping round.
      {"A99999999999", {2147483646, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseCellRef(c.text), c.pos) << c.text;
  EXPECT_EQ(CellRefName(0, 0), "A1");
  EXPECT_EQ(CellRefName(11, 27), "AB12");
  EXPECT_EQ(CellRefName(0, 626), "");

  SCellPos topLeft;
  SCellPos bottomRight;
  // The corners may come in any order: C5 is (4, 2) and A2 is (1, 0), and the smaller row and
  // column go to topLeft.
  ParseCellRange("C5:A2", topLeft, bottomRight);
  EXPECT_EQ(topLeft, (SCellPos{1, 0}));
  EXPECT_EQ(bottomRight, (SCellPos{4, 2}));
}

TEST(CellRef, SplitsQualifiedNamesFromTheRight) {
  const SFieldRef two = SplitFieldRef("T1@B3");
  EXPECT_EQ(two.table, "T1");
  EXPECT_EQ(two.cell, "B3");
  EXPECT_EQ(two.workForm, "");
  // The last part is the cell, and the parts before it fill table, sheet and first in turn going
  // left.
  const SFieldRef five = SplitFieldRef("X@F@S@T@C1");
  EXPECT_EQ(five.first, "F");
  EXPECT_EQ(five.workForm, "S");
  EXPECT_EQ(five.table, "T");
  EXPECT_EQ(five.cell, "C1");
  EXPECT_EQ(SplitFieldRef("B3").cell, "B3");
  EXPECT_EQ(SplitFieldRef("@B3").table, "");
}

namespace {
// A document of two sheets: S1 holds T1 and T2, S2 holds T1 of its own.
class CellRefDocument : public testing::Test {
 protected:
  void SetUp() override {
    document.CreateWorkForm(kFirstWorkFormId, "S1");
    document.CreateWorkForm(kFirstWorkFormId + 1, "S2");
    t1 = Add(0, "T1", "7");
    t2 = Add(0, "T2", "8");
    other = Add(1, "T1", "9");
    view.SetDocData(&document);
    view.SetCurrentWorkForm(document.GetWorkForm(0));
  }
  // The text goes into A1. The fixture gives its tables 7, 8 and 9 there, so a value read back
  // tells which one was reached.
  CStandInTable* Add(int sheet, const char* name, const char* a1) {
    CStandInTable* table = PlaceStandInTable(document, sheet, name);
    table->Set(0, 0, a1);
    return table;
  }

  // Members are built in this order and destroyed in reverse, so the folder is in place before the
  // document and the view and outlives both.
  CScopedConfigFolder config;
  CVexelData document;
  CViewServices view;
  CStandInTable* t1 = nullptr;
  CStandInTable* t2 = nullptr;
  CStandInTable* other = nullptr;
};
}  // namespace

TEST_F(CellRefDocument, TableRangesStayInOneTable) {
  SCellPos topLeft;
  SCellPos bottomRight;
  EXPECT_EQ(ParseTableRange(&document, t2, t1, "T1@B2|T1@A1", topLeft, bottomRight), t1);
  EXPECT_EQ(topLeft, (SCellPos{0, 0}));
  EXPECT_EQ(bottomRight, (SCellPos{1, 1}));
  EXPECT_EQ(ParseTableRange(&document, t2, t1, "S2@T1@A1|S2@T1@B1", topLeft, bottomRight), other);
  // Names without a table fall to the first table passed in, here t2.
  EXPECT_EQ(ParseTableRange(&document, t2, t1, "A1|B1", topLeft, bottomRight), t2);
  EXPECT_EQ(ParseTableRange(&document, t2, t1, "T9@A1|T9@B1", topLeft, bottomRight), nullptr);

  ScriptedUiRunner ui;
  ui.ExpectMessage(41463);
  // Both ends exist, but a range across two tables is refused with a message. Pending at the end
  // confirms that each expected message was shown.
  EXPECT_EQ(ParseTableRange(&document, t2, t1, "T1@A1|T2@B2", topLeft, bottomRight), nullptr);
  ui.ExpectMessage("工作表(S9)不存在!");
  EXPECT_EQ(ParseTableRange(&document, t2, t1, "S9@T1@A1|S9@T1@B1", topLeft, bottomRight), nullptr);
  EXPECT_EQ(ui.Pending(), 0u);
}

TEST_F(CellRefDocument, QualifiedNamesFindTheirCell) {
  EXPECT_EQ(ResolveCellRef(&view, t1, "T2@A1"), t2->GetCellAt(0, 0));
  EXPECT_EQ(ResolveCellRef(&view, t1, "S2@T1@A1"), other->GetCellAt(0, 0));
  // A name without a table is not resolved here, even though t1 is passed in, unlike in
  // ParseTableRange.
  EXPECT_EQ(ResolveCellRef(&view, t1, "A1"), nullptr);
  EXPECT_EQ(ResolveCellRef(&view, nullptr, "T2@A1"), nullptr);
  EXPECT_EQ(ResolveCellRef(nullptr, t1, "T2@A1"), nullptr);

  // Lower case matches as well. The sheet part leads to the 9 on S2; without it the view's current
  // sheet S1 is searched.
  EXPECT_EQ(EvalNumberText(&view, "s2@t1@a1"), 9);
  EXPECT_EQ(EvalNumberText(&view, "T2@A1"), 8);  // the view's sheet
  // Zero stands for a cell that was given no value as well as for a name that cannot be resolved,
  // so callers cannot tell them apart by the number.
  EXPECT_EQ(EvalNumberText(&view, "T2@B2"), 0);
  EXPECT_EQ(EvalNumberText(&view, "A1"), 0);
  ScriptedUiRunner ui;
  ui.ExpectMessage("工作表(表9)不存在!");
  EXPECT_EQ(EvalNumberText(&view, Gb("表9@T1@A1")), 0);
  EXPECT_EQ(ui.Messages().size(), 1u);
}

TEST_F(CellRefDocument, CellValuesAndPresence) {
  double value = -1;
  EXPECT_TRUE(TableCellValueByName(*t1, "a1", value));
  EXPECT_EQ(value, 7);
  t1->Cover(1, 1);
  // A marker that shows whether a failed read leaves the output alone: the covered cell and the
  // row outside both return false, and value must still be -1.
  value = -1;
  EXPECT_FALSE(TableCellValueByName(*t1, "B2", value));
  EXPECT_FALSE(TableCellValue(*t1, 5, 0, value));
  EXPECT_EQ(value, -1);

  EXPECT_TRUE(DocumentHoldsObject(document, t2));
  document.GetWorkForm(0)->GetPage(0)->RemoveObject(nullptr, t2, true);
  EXPECT_FALSE(DocumentHoldsObject(document, t2));
}
