// Input to cells: check boxes and radio buttons, the commit of typed text
// with its "=" formulas, the double click on a formula, the host's edit
// events and embedded objects under the Delete key.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/CellText.h"
#include "graphics/Image.h"
#include "text/RotateRow.h"
#include "model/VexelData.h"
#include "platform/VirtualKeys.h"
#include "table/FormulaMessages.h"
#include "tests/support/RecordingUnitHost.h"
#include "tests/support/ScriptedUiRunner.h"
#include "tests/table/TableEditFixture.h"

namespace {

class CellInput : public TableEdit {
 protected:
  void SetUp() override { Place(3, 3); }  // cells 200 x 80
  // Types the text into the cell as an edit that ends.
  void Commit(CTableCell* cell, const std::string& text) {
    // The cell must be open while its text is replaced, because the commit happens when it is
    // closed: the last call is what turns "=" text into a formula and tells dependent cells.
    cell->SetActive(&view, 1);
    cell->ClearText(&view);
    cell->SetText(&view, text);
    cell->SetActive(&view, 0);
  }
  void Press(CTableCell* cell, int x, int y) { cell->OnLButtonDown(&view, 0, CPoint(cell->GetLeft() + x, cell->GetTop() + y)); }
};

// The square lies around the middle of the cell, here (100, 40). 17 to the right of it already
// misses while 18 to the left still hits, so the two edges are not treated alike.
TEST_F(CellInput, CheckBoxHitSquare) {
  CTableCell* box = Cell(0, 1);
  box->SetKind(kCellCheckBox);
  Press(box, 100 + 17, 40);
  EXPECT_EQ(box->GetCheckState(), 0);
  Press(box, 100 - 18, 40);
  EXPECT_EQ(box->GetCheckState(), 1);
  Press(box, 100, 40);
  EXPECT_EQ(box->GetCheckState(), 0);
  // Check boxes never open for typing.
  box->SetActive(&view, 1);
  EXPECT_FALSE(box->IsActive());
}

// Pressing a checked radio button again does not clear it; it clears when another of its group is
// pressed. The button in group 2 keeps its check although it stands in the same column.
TEST_F(CellInput, CheckedRadioStaysCheckedAndItsGroupUnchecks) {
  CTableCell* a = Cell(0, 0);
  CTableCell* b = Cell(1, 0);
  CTableCell* other = Cell(2, 0);
  for (CTableCell* cell : {a, b, other}) cell->SetKind(kCellRadio);
  a->SetRadioGroup(1);
  b->SetRadioGroup(1);
  other->SetRadioGroup(2);
  other->SetCheckState(1);
  Press(a, 100, 40);
  Press(a, 100, 40);
  EXPECT_EQ(a->GetCheckState(), 1);
  Press(b, 100, 40);
  EXPECT_EQ(a->GetCheckState(), 0);
  EXPECT_EQ(b->GetCheckState(), 1);
  EXPECT_EQ(other->GetCheckState(), 1);
}

TEST_F(CellInput, CommitTurnsEqualsTextIntoFormulas) {
  // A1 holds 2, so "=A1+1" committed in B1 shows 3 while the typed text lives on as the formula.
  Type(0, 0, "2");
  CTableCell* cell = Cell(0, 1);
  Commit(cell, "=A1+1");
  EXPECT_EQ(cell->GetFormula(), "=A1+1");
  EXPECT_EQ(cell->GetText(), "3");

  // A blank before the "=" keeps the text plain, and removes the formula.
  Commit(cell, " =A1+1");
  EXPECT_EQ(cell->GetFormula(), "");
  EXPECT_EQ(cell->GetText(), " =A1+1");

  // Under the text format "=" text stays text and an old formula goes.
  Commit(cell, "=A1+1");
  ASSERT_EQ(cell->GetFormula(), "=A1+1");
  cell->SetNumberFormat(&view, std::make_unique<CAttrib_Text>());
  Commit(cell, "=A1");
  EXPECT_EQ(cell->GetFormula(), "");
  EXPECT_EQ(cell->GetText(), "=A1");
}

TEST_F(CellInput, FailingFormulaShowsTheCompilersBoxAndKeepsTheText) {
  CTableCell* cell = Cell(0, 1);
  ScriptedUiRunner ui;
  // Expected before the commit, because the box comes up while Commit is still closing the cell.
  ui.ExpectMessage(IDS_FORMULA_ERROR);
  Commit(cell, "=A1+");
  EXPECT_EQ(cell->GetFormula(), "");
  EXPECT_EQ(cell->GetText(), "=A1+");
}

TEST_F(CellInput, PlainTextTellsTheDependents) {
  Type(0, 0, "2");
  Commit(Cell(0, 1), "=A1*2");
  // B1 was computed as 4 from A1 = 2. Committing plain text in A1 has to recompute it as 5 * 2.
  Commit(Cell(0, 0), "5");
  EXPECT_EQ(Cell(0, 1)->GetText(), "10");
}

TEST_F(CellInput, DoubleClickOnAFormula) {
  CTableCell* cell = Cell(1, 1);
  // The formula and the text are set directly, without a commit, so the cell shows "kept" and not
  // a computed sum. Any recalculation would be visible.
  cell->SetFormula("=SUM(A1:A3)");
  cell->SetText(&view, "kept");
  {
    // The scripted answer covers this one click, where "no" must leave the formula's text alone.
    // The clicks under read-only protection further down expect no question.
    ScriptedUiRunner ui;
    ui.ExpectMessage("是否修改表元公式？", IDNO);
    cell->OnLButtonDblClk(&view, 0, CPoint(cell->GetLeft() + 10, cell->GetTop() + 10));
  }
  view.document.m_nProtectMode = kProtectReadOnly;
  cell->OnLButtonDblClk(&view, 0, CPoint(cell->GetLeft() + 10, cell->GetTop() + 10));
  EXPECT_EQ(cell->GetText(), "kept");
  // Even in a read-only document a double click computes this formula anew, whereas the SUM before
  // it stays untouched.
  cell->SetFormula("=CURDATE()");
  cell->OnLButtonDblClk(&view, 0, CPoint(cell->GetLeft() + 10, cell->GetTop() + 10));
  // The date changes from day to day, so the test asks only that the old text is gone and
  // something took its place.
  EXPECT_NE(cell->GetText(), "kept");
  EXPECT_FALSE(cell->GetText().empty());
}

TEST_F(CellInput, HostHearsOfEditingNamedCells) {
  CRecordingUnitHost host;
  view.AttachUnitHost(&host);
  CTableCell* cell = Cell(0, 0);
  cell->SetFieldName("Age");
  cell->SetText(&view, "7");
  cell->SetActive(&view, 1);
  cell->EndEdit(&view);
  Cell(0, 1)->SetActive(&view, 1);  // no name: no event
  Cell(0, 1)->EndEdit(&view);
  // Two cells were edited but two calls are expected, not four: the cell without a field name is
  // not reported. The begin event carries the field name and the text at that moment.
  ASSERT_EQ(host.calls.size(), 2u);
  EXPECT_EQ(host.calls[0].what, "begin");
  EXPECT_EQ(host.calls[0].first, "Age");
  EXPECT_EQ(host.calls[0].second, "7");
  EXPECT_EQ(host.calls[1].what, "end");
  // The host is a local variable and goes before the fixture's view does, so it is detached first;
  // the view would otherwise keep a dangling pointer.
  view.AttachUnitHost(nullptr);
}

TEST_F(CellInput, DeleteRemovesTheSelectedEmbeddedPictureWithUndo) {
  CTableCell* cell = Cell(0, 0);
  auto picture = std::make_unique<CImage>(CRect(10, 10, 50, 50), nullptr, nullptr);
  // Kept because the cell takes ownership of the picture in the next call.
  CBasicObj* added = picture.get();
  cell->AddChild(std::move(picture));
  cell->SetActive(&view, 1);

  // In a locked cell the Delete key must leave the selected picture in place.
  cell->SetLock(1);
  cell->SelectChild(&view, added, 0);
  cell->OnKeyDown(&view, VK_DELETE, 1, 0);
  EXPECT_EQ(cell->GetChildCount(), 1);

  cell->SetLock(0);
  cell->SelectChild(&view, added, 0);
  cell->OnKeyDown(&view, VK_DELETE, 1, 0);
  EXPECT_EQ(cell->GetChildCount(), 0);
  ASSERT_TRUE(view.Undo().CanUndo());
  view.Undo().Undo();
  EXPECT_EQ(cell->GetChildCount(), 1);
}

TEST_F(CellInput, TypingBesideEmbeddedObjectsMakesAOneRowObject) {
  CTableCell* cell = Cell(0, 0);
  cell->AddChild(std::make_unique<CImage>(CRect(10, 10, 50, 50), nullptr, nullptr));
  std::string typed = "ab";
  // InsertText gets the typed text in the form that TextToCells leaves in the string.
  TextToCells(typed);
  cell->InsertText(&view, typed);  // not being edited: nothing
  EXPECT_EQ(cell->GetChildCount(), 1);
  cell->SetActive(&view, 1);
  cell->InsertText(&view, typed);
  ASSERT_EQ(cell->GetChildCount(), 2);
  auto* row = dynamic_cast<CRotateRow*>(cell->GetChild(1));
  // The text went into a new child after the picture, which is selected so that further typing
  // finds it; the cell's own text stays empty.
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->GetText(), "ab");
  EXPECT_EQ(cell->GetSelChild(), row);
  EXPECT_EQ(cell->GetText(), "");
  // Further typing goes into the new object while it is edited.
  cell->InsertText(&view, typed);
  EXPECT_EQ(cell->GetChildCount(), 2);
  EXPECT_EQ(row->GetText(), "abab");
}

}  // namespace
