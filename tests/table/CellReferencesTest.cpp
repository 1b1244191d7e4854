/*
 * Tests how a table cell names itself, which cells its formula refers to, how it compares with
 * others, and what it answers for fields, lines, menus and attributes. The reference and
 * comparison tests place real tables in a CCellDocument, while the rest use a single cell built
 * with null pointers. For references, SetFormula comes first and the list is then built, by
 * RebuildReferences or by the first DependsOn. Attribute and menu results depend on which embedded
 * objects are selected at that moment.
 */
#include <gtest/gtest.h>

#include "base/XmlDocument.h"
#include "graphics/Line.h"
#include "tests/table/CellDocumentFixture.h"

namespace {

// The cells a scan found, by their names in their own tables.
std::string Listed(const CTableCell& cell) {
  std::string names;
  for (const CTableCell* ref : cell.GetReferences()) {
    // Level 0 gives the bare name for a cell of the same table, level 1 puts the table in front.
    // Each name ends in a blank, hence the trailing blanks in the expected lists.
    names += ref->GetReferenceName(nullptr, ref->GetTable() == cell.GetTable() ? 0 : 1, 1) + " ";
  }
  return names;
}

}  // namespace

TEST(CellReferences, ACellIsNamedAtThreeLevels) {
  CCellDocument doc;
  CTableFrame* table = doc.AddTable(0, 3, 1, 28);
  // Columns count from 0: A to Z are 0 to 25, AA is 26 and AB is 27, the last of the 28. A level
  // above 2 acts as 2, and a last argument of 0 leaves out the cell but keeps the "@".
  const CTableCell* cell = table->GetCell(0, 27);
  EXPECT_EQ(cell->GetReferenceName(&doc.view, 0, 1), "AB1");
  EXPECT_EQ(cell->GetReferenceName(&doc.view, 1, 1), "TAB3@AB1");
  EXPECT_EQ(cell->GetReferenceName(&doc.view, 2, 1), "SHEET1@TAB3@AB1");
  EXPECT_EQ(cell->GetReferenceName(&doc.view, 7, 1), "SHEET1@TAB3@AB1");
  EXPECT_EQ(cell->GetReferenceName(&doc.view, 1, 0), "TAB3@");
  EXPECT_EQ(cell->GetReferenceName(&doc.view, 2, 0), "SHEET1@TAB3@");
  // Without a current sheet level 2 is level 1.
  EXPECT_EQ(cell->GetReferenceName(nullptr, 2, 1), "TAB3@AB1");
}

TEST(CellReferences, TheScanListsWhatTheEvaluatorReads) {
  // The names keep the formula's spelling and brackets, each ended by "|", while the cells are
  // listed by their own names. Cells that do not exist add to neither list: a9 and D1:D9 lie
  // outside the table, and there is no TAB9 or sheet S9. An unclosed bracket yields nothing.
  const struct {
    const char* formula;
    const char* cells;
    const char* names;
  } cases[] = {
      {"=SUM(A1:B2)+C1", "A1 B1 A2 B2 C1 ", "A1|B1|A2|B2|C1|"},
      // A reversed range is its whole rectangle, first corner first.
      {"=SUM(B2:A1)", "B2 A1 B1 A2 ", "B2|A1|B1|A2|"},
      // A bracketed name without "@" is a cell of the own table; strings are no references.
      {"=[A1]+LEN(\"C1\")&\"[B1]\"", "A1 ", "[A1]|"},
      {"=[TAB2@A1]:[TAB2@B1]", "TAB2@A1 TAB2@B1 ", "[TAB2@A1]|[TAB2@B1]|"},
      {"=SUM([sheet1@tab2@b1]:[sheet1@tab2@a1])", "TAB2@B1 TAB2@A1 ", "[sheet1@tab2@b1]|[sheet1@tab2@A1]|"},
      {"=a9+SUM(D1:D9)+[TAB9@A1]+[S9@TAB2@A1]", "", ""},
      {"=SUM(A1)+ABC1+A", "A1 ", "A1|"},
      {"=[TAB2@A1", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.formula);
    CCellDocument doc;
    // Two rows by three columns, A1 to C2, with the formula in the last cell. The second table has
    // the same size, so equal cell names differ only by table.
    CTableFrame* own = doc.AddTable(0, 1, 2, 3);
    doc.AddTable(0, 2, 2, 3);
    CTableCell* cell = CCellDocument::Cell(own, "C2");
    cell->SetFormula(c.formula);
    // The lists read below are those of this scan, so it must follow SetFormula.
    cell->RebuildReferences(&doc.document);
    EXPECT_EQ(Listed(*cell), c.cells);
    EXPECT_EQ(cell->GetReferenceNames(), c.names);
  }
}

TEST(CellReferences, DependsOnReadsTheListAndOnlyNamingsOfASheetSetTheFlag) {
  CCellDocument doc;
  CTableFrame* own = doc.AddTable(0, 1, 1, 2);
  CTableFrame* other = doc.AddTable(0, 2, 1, 2);
  CTableCell* cell = CCellDocument::Cell(own, "B1");
  cell->SetFormula("=[TAB2@A1]*2");
  // Built on first use.
  EXPECT_EQ(cell->DependsOn(&doc.view, CCellDocument::Cell(own, "A1")), 0);
  // A1 of the other table is the one the formula names; A1 of the own table, just asked about,
  // shares only its name.
  EXPECT_EQ(cell->DependsOn(&doc.view, CCellDocument::Cell(other, "A1")), 1);
  EXPECT_EQ(cell->DependsOn(&doc.view, nullptr), 0);
  EXPECT_EQ(CCellDocument::Cell(own, "A1")->DependsOn(&doc.view, cell), 0);
  // Naming another table of the same sheet leaves the flag alone. Writing the sheet's name sets
  // it, even though SHEET1 is the cell's own sheet.
  EXPECT_EQ(doc.document.Evaluation().GetCrossSheetFlag(), 0);
  cell->SetFormula("=[SHEET1@TAB2@A1]");
  cell->RebuildReferences(&doc.document);
  EXPECT_EQ(doc.document.Evaluation().GetCrossSheetFlag(), 1);
  doc.document.Reset();
  EXPECT_EQ(doc.document.Evaluation().GetCrossSheetFlag(), 0);
}

TEST(CellReferences, NumericComparisonPutsTextBesideZeros) {
  CCellDocument doc;
  CTableFrame* table = doc.AddTable(0, 1, 1, 4);
  const char* texts[] = {"abc", "0", "1", "B"};
  for (int i = 0; i < 4; ++i) doc.Type(table->GetCell(0, i), texts[i]);
  const CTableCell* abc = table->GetCell(0, 0);
  // With the numeric argument set, "abc" counts as 0: equal to "0", below "1", and above it
  // nowhere. Swapping the two cells turns -1 into 1.
  EXPECT_EQ(abc->CompareCells(table->GetCell(0, 1), 1, 0), 0);
  EXPECT_EQ(abc->CompareCells(table->GetCell(0, 2), 1, 0), -1);
  EXPECT_EQ(table->GetCell(0, 2)->CompareCells(abc, 1, 0), 1);
  EXPECT_GT(abc->CompareCells(table->GetCell(0, 3), 0, 0), 0);  // 'a' after 'B' byte-wise
  EXPECT_LT(abc->CompareCells(table->GetCell(0, 3), 0, 1), 0);  // "abc" before "B" without case
  // A missing cell compares as equal.
  EXPECT_EQ(abc->CompareCells(nullptr, 1, 0), 0);
}

TEST(CellReferences, ChoiceCellsAnswerTheirFieldWhateverTheCase) {
  CTableCell cell(nullptr, CRect(0, 0, 300, 80), nullptr);
  cell.SetText(nullptr, "text");
  cell.SetFieldName("Agree");
  EXPECT_EQ(cell.GetFieldValue("agree"), "text");
  // The text is still "text", but as a check box the cell answers its state, "0" or "1".
  cell.SetKind(kCellCheckBox);
  EXPECT_EQ(cell.GetFieldValue("AGREE"), "0");
  cell.SetCheckState(1);
  for (const char* name : {"Agree", "agree", "AGREE"}) EXPECT_EQ(cell.GetFieldValue(name), "1") << name;
  EXPECT_EQ(cell.GetFieldValue("Other"), "");

  CXmlDocument xml;
  xml.ParseText("<Fields/>");
  xml.FindElement("Fields");
  // Stepping into Fields first makes the exported values its children.
  xml.StepIn();
  cell.ExportFieldsXml(xml);
  // An XML element name cannot contain a blank, so this field is written as a Field element with
  // the name in an attribute.
  cell.SetFieldName("a b");
  cell.SetKind(kCellRadio);
  cell.SetCheckState(0);
  cell.ExportFieldsXml(xml);
  const std::string text = xml.GetDocText();
  EXPECT_NE(text.find("<Agree>1</Agree>"), std::string::npos) << text;
  EXPECT_NE(text.find("<Field name=\"a b\">0</Field>"), std::string::npos) << text;
}

TEST(CellReferences, LinesMenusAndPropertiesOfTheCell) {
  CTableCell cell(nullptr, CRect(0, 0, 300, 80), nullptr);
  // Side 0 is the right line, as the record shows below. Only its colour is set, so side 1 still
  // answers 0.
  cell.SetLineStyle(nullptr, 5, 0);
  cell.SetLineStyle(nullptr, 2, 1);
  cell.SetLineColor(nullptr, RGB(1, 2, 3), 0);
  EXPECT_EQ(cell.GetLineStyle(0), 5);
  EXPECT_EQ(cell.GetLineStyle(1), 2);
  EXPECT_EQ(cell.GetLineColor(0), RGB(1, 2, 3));
  EXPECT_EQ(cell.GetLineColor(1), 0u);
  EXPECT_EQ(cell.Record().m_nRightLineStyle, 5);

  CMenuData menu;
  cell.AddMenuItems(menu);
  ASSERT_EQ(menu.size(), 4u);
  EXPECT_EQ(menu[0].id, 57696u);
  EXPECT_EQ(menu[1].id, 2995u);
  EXPECT_TRUE(menu[2].IsSeparator());
  EXPECT_FALSE(menu[3].submenu.empty());

  auto line = std::make_unique<CLine>(nullptr, CRect(0, 0, 300, 80));
  // The pointer is taken before the line moves into the cell, which owns it from then on.
  CBasicObj* inner = line.get();
  cell.AddChild(std::move(line));
  cell.AddChild(std::make_unique<CLine>(nullptr, CRect(0, 0, 100, 80)));
  // With one embedded object selected, the menu has a single entry in place of the cell's own
  // four.
  cell.SelectChild(nullptr, inner, 0);
  menu.clear();
  cell.AddMenuItems(menu);
  ASSERT_EQ(menu.size(), 1u);
  EXPECT_EQ(menu[0].id, 33158u);
  // Selecting the second child with a last argument of 1 leaves the menu empty.
  cell.SelectChild(nullptr, cell.GetChild(1), 1);
  menu.clear();
  cell.AddMenuItems(menu);
  EXPECT_TRUE(menu.empty());
}

TEST(CellAttributes, SettersGoToTheSelectedEmbeddedObjectsOrTheText) {
  CViewServices view;
  CTableCell cell(nullptr, CRect(0, 0, 300, 80), nullptr);
  cell.SetText(nullptr, "abc");
  // Nothing is embedded yet, so the weight goes to the cell's text.
  cell.SetFontWeight(&view, 700);
  EXPECT_EQ(cell.GetFontWeight(), 700);

  auto line = std::make_unique<CLine>(nullptr, CRect(0, 0, 300, 80));
  CBasicObj* inner = line.get();
  cell.AddChild(std::move(line));
  cell.SelectChild(nullptr, inner, 0);
  cell.SetFontColor(&view, RGB(0, 0xFF, 0));
  // Counted after both setters ran with this view: the weight and the colour change together leave
  // one undo entry.
  EXPECT_EQ(view.UndoManager().GetUndoCount(), 1);
  // The text keeps its colour; the getter answers the embedded object's.
  EXPECT_EQ(cell.GetTextColor(), 0u);
  EXPECT_EQ(cell.GetFontWeight(), inner->GetFontWeight());

  cell.SetLock(1);
  // Clearing the selection makes the getter answer the cell's own weight again instead of the
  // line's. The locked cell then keeps 700 against both the direct setter and ApplyAttributeToAll.
  cell.SelectChild(nullptr, nullptr, 0);
  cell.SetFontWeight(&view, 400);
  cell.ApplyAttributeToAll(&view, kAttribWeight, 400);
  EXPECT_EQ(cell.GetFontWeight(), 700);
}
