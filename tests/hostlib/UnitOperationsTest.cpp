// What a host program that holds the unit calls on it directly: a new
// document from a text, the editing state as the view's menus show it,
// tables and cells by name, row and column, revision marks and the sheet's
// ruled lines and page numbering.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>

#include "dialogs/SetFieldNameDlg.h"
#include "model/DrawTool.h"
#include "model/TablePage.h"
#include "model/VexelData.h"
#include "model/WorkForm.h"
#include "platform/MessageLoop.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"
#include "tests/hostlib/TestHost.h"
#include "tests/support/ScopedConfigFolder.h"
#include "tests/support/ScriptedUiRunner.h"
#include "text/TextSwitches.h"
#include "text/TextTool.h"
#include "view/OFrame.h"
#include "view/TableView.h"

namespace {

// The test scripts this message as the one shown when NewDocumentWithText is about to replace a
// modified document.
constexpr int kSavePrompt = 42026;

// Each test gets its own host and unit, and the members are declared in the order they depend on
// each other: the config folder exists before the host and outlives it. The unit is destroyed in
// TearDown, while both still stand.
class UnitOperations : public testing::Test {
 protected:
  void SetUp() override {
    unit = host.Create();
    ASSERT_NE(unit, nullptr);
    // Messages posted during creation are run first, so that a test starts from a settled unit and
    // sees only the effects of its own calls.
    CMessageLoop::Get().RunPending();
    ASSERT_NE(View(), nullptr);
    ASSERT_NE(Sheet(), nullptr);
  }
  void TearDown() override {
    // The tool kind is static and outlives the unit. Tests here leave it at the rectangle or the
    // connected lines tool, which the next test in the process would otherwise start with.
    CDrawTool::s_nKind = 0;
    // GoogleTest runs TearDown even after a fatal failure in SetUp, so the unit can still be null
    // here.
    if (unit != nullptr) unit->DestroyWindow();
  }
  // Asked of the unit each time instead of kept, because a new document destroys the active view
  // and a stored pointer would dangle.
  CTableView* View() const { return unit->GetActiveView(); }
  CWorkForm* Sheet() const { return unit->GetActiveWorkForm(); }
  CTextTool& Tool() const { return *dynamic_cast<CTextTool*>(View()->GetTextTool()); }
  // Puts a table straight on the first page, without the unit's InsertTable and its choice of name
  // and place. Each column is 300 wide and each row 100 high from (200, 300), so 2 rows and 2
  // columns give the rectangle 200, 300, 800, 500. The page owns the table; the returned pointer
  // only borrows it.
  CTableFrame* PutTable(const std::string& name, int rows, int columns) {
    auto made = std::make_unique<CTableFrame>(unit->GetDocData(),
                                              CRect(200, 300, 200 + columns * 300, 300 + rows * 100), rows, columns);
    made->SetFieldName(name);
    // Taken before the move, which leaves the unique_ptr empty.
    CTableFrame* placed = made.get();
    Sheet()->GetPage(0)->AppendObject(std::move(made));
    return placed;
  }

  CScopedConfigFolder config;
  CTestHost host;
  CUnitWnd* unit = nullptr;
};

TEST_F(UnitOperations, NewDocumentWithTextTakesTheViewThatTheNewDocumentLeaves) {
  // The second sheet's view is the active one, and the new document destroys it.
  ASSERT_FALSE(unit->GetFrame()->InsertWorkForm(SheetPosition::kLast, nullptr).empty());
  // Indexes count from zero, so 1 is the sheet just added at the end.
  ASSERT_EQ(unit->GetFrame()->ActivateWorkForm(1), 1);
  View()->InsertTextAtCaret("old");
  ASSERT_TRUE(unit->CanUndo());
  // With the flag cleared the call below replaces the document without the save prompt, for which
  // no answer is scripted yet.
  unit->GetDocData()->SetModified(0);

  ASSERT_TRUE(unit->NewDocumentWithText("fresh text"));
  EXPECT_EQ(unit->GetDocData()->GetWorkFormCount(), 1);
  EXPECT_EQ(unit->GetDocText(), "fresh text");
  // Imported: the next save asks for a name of its own.
  EXPECT_EQ(unit->GetDocData()->m_bOpenedElsewhere, 1);

  // A modified document whose save is cancelled stays, text and all.
  unit->GetDocData()->SetModified(1);
  ScriptedUiRunner ui;
  // Yes to saving leads on to the file dialog, since an imported document has no name of its own
  // to save under. The empty file name is the cancel.
  ui.ExpectMessage(kSavePrompt, IDYES);
  ui.ExpectFileDialog("");
  EXPECT_FALSE(unit->NewDocumentWithText("lost"));
  EXPECT_EQ(unit->GetDocText(), "fresh text");
  // Nothing left pending proves that both the prompt and the file dialog really came up.
  EXPECT_EQ(ui.Pending(), 0u);
}

TEST_F(UnitOperations, TheEditingStateFollowsTheViewsOwnTests) {
  struct SState {
    const char* when;
    bool canUndo, canCopy, canCut, hasSelection, textOrSingle, tableSelected;
    int selCount;
  };
  // HasSelectedObject has no field of its own in the state: it must agree with a selection count
  // above zero.
  const auto expect = [&](const SState& s) {
    EXPECT_EQ(unit->CanUndo(), s.canUndo) << s.when;
    EXPECT_EQ(unit->CanCopy(), s.canCopy) << s.when;
    EXPECT_EQ(unit->CanCut(), s.canCut) << s.when;
    EXPECT_EQ(unit->HasSelection(), s.hasSelection) << s.when;
    EXPECT_EQ(unit->IsTextModeOrSingle(), s.textOrSingle) << s.when;
    EXPECT_EQ(unit->IsTableSelected(), s.tableSelected) << s.when;
    EXPECT_EQ(unit->GetSelCount(), s.selCount) << s.when;
    EXPECT_EQ(unit->HasSelectedObject(), s.selCount > 0) << s.when;
  };
  unit->SetObjectMode(true);
  EXPECT_TRUE(unit->IsObjectMode());
  expect({"object mode, nothing selected", false, false, false, false, false, false, 0});

  unit->SetObjectMode(false);
  EXPECT_FALSE(unit->IsObjectMode());
  View()->InsertTextAtCaret("abcdef");
  Tool().SetCaretIndex(View(), 4);
  Tool().SetAnchorIndex(View(), 0);
  // The span from 0 to 4 yields only the two letters "ab", so these indexes are not counts of
  // letters.
  Tool().SetExtentIndex(View(), 4);
  expect({"text selected", true, true, true, true, true, false, 0});
  EXPECT_EQ(unit->GetSelText(), "ab");

  CTableFrame* table = PutTable("T", 2, 2);
  View()->Select(table, false);
  // HasSelection speaks of text only, so it is false although one object is selected.
  // IsTextModeOrSingle holds for that one object, but not for object mode with nothing selected,
  // as the first state shows.
  expect({"a table selected", true, true, true, false, true, true, 1});

  unit->ClearUndoHistory();
  EXPECT_FALSE(unit->CanUndo());
  EXPECT_FALSE(unit->CanRedo());
}

TEST_F(UnitOperations, InsertTableNamesTheTableAndPlacesItAtTheToolsPoint) {
  // Kind 5 has no tool: the place is the view's own.
  CDrawTool::s_nKind = 5;
  // With kind 5 the point (500, 600) is ignored and the table lands at (0, 0). The 10 asked for as
  // column width is raised to 30, which makes two columns 60 wide.
  const std::string name = unit->InsertTable(3, 2, 100, 10, 500, 600);
  CTableFrame* table = dynamic_cast<CTableFrame*>(Sheet()->FindTable(name));
  ASSERT_NE(table, nullptr) << name;
  EXPECT_EQ(name, table->GetName());
  // A search from the end that may only start at position 0 matches nothing but a prefix.
  EXPECT_EQ(name.rfind("Tab", 0), 0u) << name;
  EXPECT_EQ(table->GetRowCount(), 3);
  EXPECT_EQ(table->GetColCount(), 2);
  EXPECT_EQ(table->GetRect().TopLeft(), CPoint(0, 0));
  // Columns keep 30 at least.
  EXPECT_EQ(table->GetRect().Width(), 2 * 30);

  // With the rectangle tool chosen, the point passed to InsertTable counts, so the second table
  // lands at (500, 600).
  CDrawTool::s_nKind = CDrawTool::kRectangleTool;
  const std::string second = unit->InsertTable(1, 1, 100, 300, 500, 600);
  ASSERT_NE(second, name);
  EXPECT_EQ(Sheet()->FindTable(second)->GetRect().TopLeft(), CPoint(500, 600));
  EXPECT_EQ(unit->GetTableNames(), name + "," + second);
  // A table without rows is refused, and the empty name is how the caller learns of it.
  EXPECT_EQ(unit->InsertTable(0, 2, 100, 100, 0, 0), "");
}

TEST_F(UnitOperations, CellsByRowAndColumnCountFromZeroAndFindNothingOutside) {
  CTableFrame* table = PutTable("Grid", 2, 3);
  // The cell is null where the address must find nothing. With 2 rows and 3 columns, row 2 and
  // column 3 are the first ones outside; INT_MAX for both would overflow an index computed by
  // multiplying before the range is checked.
  struct SCase {
    const char* table;
    int row, column;
    CTableCell* cell;
  } cases[] = {
      {"Grid", 0, 0, table->GetCell(0, 0)}, {"Grid", 1, 2, table->GetCell(1, 2)}, {"Grid", 2, 0, nullptr},
      {"Grid", 0, 3, nullptr},              {"Grid", 99, 0, nullptr},            {"Grid", 0, -1, nullptr},
      {"Grid", INT_MAX, INT_MAX, nullptr},  {"None", 0, 0, nullptr},
  };
  for (const SCase& c : cases) {
    const std::string at = std::string(c.table) + " " + std::to_string(c.row) + "," + std::to_string(c.column);
    const bool found = c.cell != nullptr;
    EXPECT_EQ(unit->SetCellFormula(c.table, c.row, c.column, "=1+1"), found) << at;
    EXPECT_EQ(unit->GetCellFormula(c.table, c.row, c.column), found ? "=1+1" : "") << at;
    EXPECT_EQ(unit->LockTableCell(c.table, c.row, c.column, true), found) << at;
    EXPECT_EQ(unit->IsTableCellLocked(c.table, c.row, c.column), found) << at;
    EXPECT_EQ(unit->SetCellAliasAt(c.table, c.row, c.column, "alias"), found) << at;
    if (!found) continue;
    // Stored, not computed.
    EXPECT_EQ(c.cell->GetTextString(), "") << at;
    EXPECT_EQ(c.cell->GetFieldName(), "alias") << at;
    EXPECT_TRUE(unit->IsCellLocked("alias")) << at;
    // The lock and the alias are taken back before the next case. If (0, 0) kept the name,
    // IsCellLocked("alias") could find it instead of (1, 2).
    ASSERT_TRUE(unit->LockTableCell(c.table, c.row, c.column, false));
    c.cell->SetFieldName("");
  }
  // No case addresses this cell, so a formula here would mean that a wrong address had been turned
  // into a neighbour's.
  EXPECT_EQ(table->GetCell(0, 1)->GetFormula(), "");
  EXPECT_FALSE(unit->IsCellLocked("nobody"));
}

TEST_F(UnitOperations, TheCurrentCellAndNamesChangeWhatIsSelected) {
  CTableFrame* table = PutTable("Form", 1, 2);
  EXPECT_EQ(unit->GetCurCellAlias(), "");
  EXPECT_FALSE(unit->SetRadioGroup());
  View()->Select(table, false);
  // The current-cell calls need both steps: the table selected in the view, and one of its cells
  // made current.
  table->SetCurrentCell(View(), table->GetCell(0, 1));
  unit->SetCurCellAlias("sex");
  // Only the low 16 bits are kept, so 0x10003 reads back as 3.
  unit->SetCurCellType(0x10003);
  EXPECT_EQ(table->GetCell(0, 1)->GetFieldName(), "sex");
  EXPECT_EQ(unit->GetCurCellAlias(), "sex");
  EXPECT_EQ(unit->GetCurCellType(), 3);

  // The name goes to the selected table even while one of its cells is current; the cell keeps its
  // alias "sex".
  unit->SetCurName("renamed");
  EXPECT_EQ(table->GetFieldName(), "renamed");
  EXPECT_TRUE(unit->RenameObjectOrCell("renamed", "form2"));
  EXPECT_TRUE(unit->RenameObjectOrCell("sex", "gender"));
  EXPECT_EQ(table->GetFieldName(), "form2");
  EXPECT_EQ(table->GetCell(0, 1)->GetFieldName(), "gender");
  EXPECT_FALSE(unit->RenameObjectOrCell("nobody", "x"));
  // An empty old name matches nothing, although the table's first cell was never given an alias.
  EXPECT_FALSE(unit->RenameObjectOrCell("", "x"));

  unit->AddCandAliasItem("a");
  unit->AddCandAliasItem("b");
  EXPECT_EQ(Sheet()->GetFieldNames(), (std::vector<std::string>{"a", "b"}));
  // Adding an empty item clears the list instead of growing it.
  unit->AddCandAliasItem("");
  EXPECT_TRUE(Sheet()->GetFieldNames().empty());
}

TEST_F(UnitOperations, RecalcTablesComputesTheNamedTableOrEveryOne) {
  CTableFrame* first = PutTable("A", 1, 2);
  CTableFrame* second = PutTable("B", 1, 2);
  for (CTableFrame* table : {first, second}) {
    table->GetCell(0, 0)->SetText(View(), "2");
    // A1 is the cell at row 0, column 0, so the formula gives 2 * 3 = 6, but only once the table
    // is recalculated.
    table->GetCell(0, 1)->SetFormula("=A1*3");
  }
  unit->RecalcTables("B");
  EXPECT_EQ(first->GetCell(0, 1)->GetTextString(), "");
  EXPECT_EQ(second->GetCell(0, 1)->GetTextString(), "6");
  // An empty name stands for all tables, so the first one is now computed too.
  unit->RecalcTables("");
  EXPECT_EQ(first->GetCell(0, 1)->GetTextString(), "6");
}

TEST_F(UnitOperations, RevisionMarksAndSheetSettings) {
  EXPECT_EQ(unit->GetEmendInsertMark("nobody"), 0);
  EXPECT_EQ(unit->GetEmendDeleteMark("nobody"), 0);

  EXPECT_TRUE(unit->SetRowLines(true));
  EXPECT_TRUE(unit->SetRowLineColor(RGB(1, 2, 3)));
  EXPECT_TRUE(unit->GetRowLines());
  EXPECT_EQ(unit->GetRowLineColor(), RGB(1, 2, 3));
  EXPECT_TRUE(unit->SetRowLines(false));
  EXPECT_FALSE(unit->GetRowLines());
  // Switching the lines off leaves their colour stored for the next time they are switched on.
  EXPECT_EQ(unit->GetRowLineColor(), RGB(1, 2, 3));

  EXPECT_TRUE(unit->SetPageTotalShown(true));
  EXPECT_EQ(Sheet()->GetPageNumbering().showTotal, 1);
  EXPECT_TRUE(unit->SetPageNumberValue(-7));
  EXPECT_EQ(unit->GetPageNumberValue(), -7);
}

TEST_F(UnitOperations, DocumentQueriesAndTheDefaultFormatsSixteenBits) {
  EXPECT_EQ(unit->GetWorkFormIndex(Sheet()->GetName()), 0);
  std::string upper = Sheet()->GetName();
  // The cast matters for names with bytes above 0x7F: toupper is undefined for a negative char.
  for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(unit->GetWorkFormIndex(upper), 0);
  EXPECT_EQ(unit->GetWorkFormIndex("no such sheet"), -1);
  EXPECT_EQ(unit->CountRevisions(), 0);
  EXPECT_EQ(unit->CountRevisionsIn("no such sheet"), 0);

  struct SCase {
    // The value is cut to its low 16 bits and read as signed: 0x10002 becomes 2 and 0xFFFF becomes
    // -1.
    int32_t given, stored;
  } cases[] = {{2, 2}, {-3, -3}, {0x10002, 2}, {0xFFFF, -1}};
  for (const SCase& c : cases) {
    unit->SetDefaultCharSpacing(c.given);
    unit->SetDefaultScript(c.given);
    unit->SetDefaultTextEffect(c.given);
    EXPECT_EQ(unit->GetDefaultFormat().m_nCharSpacing, c.stored) << c.given;
    EXPECT_EQ(unit->GetDefaultFormat().m_nScript, c.stored) << c.given;
    EXPECT_EQ(unit->GetDefaultFormat().m_nTextEffect, c.stored) << c.given;
  }
}

TEST_F(UnitOperations, TheViewCommandsReachTheViewAsItsMenusAndKeysDo) {
  View()->InsertTextAtCaret("ab");
  unit->InsertChar(0xD6, 0xD0);
  unit->PressEnter();
  // InsertTextAtCaret leaves the caret in front of its text, so the two-byte character and the
  // paragraph break land before "ab".
  EXPECT_EQ(unit->GetDocText(), "\xD6\xD0\rab");

  // Posted: it takes effect once the host's loop runs.
  const bool overwrite = IsOverwriteMode();
  unit->ToggleOverwrite();
  EXPECT_EQ(IsOverwriteMode(), overwrite);
  CMessageLoop::Get().RunPending();
  // Compared with the mode found at the start, so the test holds whichever mode was on.
  EXPECT_NE(IsOverwriteMode(), overwrite);

  CTableFrame* table = PutTable("T", 1, 1);
  unit->CopyCurPage();
  EXPECT_TRUE(unit->CanPastePage());
  unit->PastePage();
  EXPECT_EQ(Sheet()->GetPageCount(), 2);

  View()->Select(table, false);
  table->SetCurrentCell(View(), table->GetCell(0, 0));
  {
    ScriptedUiRunner ui;
    // The script has to stand before the call, because the dialog is run and answered inside it.
    ui.ExpectDialog(CSetFieldNameDlg::kTemplateName).Click(IDCANCEL);
    unit->SetFieldNameDlg();
    EXPECT_EQ(ui.Dialogs().size(), 1u);
  }
  unit->LockSelected();
  EXPECT_NE(table->GetLock(), 0);
  unit->SelectPolyLineTool();
  EXPECT_EQ(CDrawTool::s_nKind, CDrawTool::kConnectedLinesTool);
}

}  // namespace
