// Totals follow the table's edits: pasted and cleared cells, rows put in and
// taken out, and the undo of each; every edit is one user action for the
// evaluation guard.

#include <gtest/gtest.h>

#include "base/CellText.h"
#include "model/VexelData.h"
#include "platform/Clipboard.h"
#include "table/TableCommands.h"
#include "tests/support/GbText.h"
#include "tests/table/CellDocumentFixture.h"
#include "tests/table/TableEditFixture.h"

namespace {

constexpr UINT kDelete = 46;

class EditRecalc : public TableEdit {
 protected:
  // Column A holds 1, 2, 4 and 8, and B1 the total =SUM(A1:A3).
  void PlaceColumnWithTotal() {
    Place(4, 2);
    Type(0, 0, "1");
    Type(1, 0, "2");
    Type(2, 0, "4");
    Type(3, 0, "8");
    Formula(0, 1, "=SUM(A1:A3)");
    ASSERT_EQ(Total(), "7");
  }
  void Formula(int row, int col, const std::string& formula) {
    Cell(row, col)->SetFormula(formula);
    view.document.Evaluation().BeginUserAction();
    Cell(row, col)->EvaluateFormula(&view, 1);
  }
  void PutOnClipboard(const std::string& text) {
    ASSERT_TRUE(OpenClipboard());
    EmptyClipboard();
    SetClipboardData(CF_TEXT, text);
    CloseClipboard();
  }
  std::string Total() const { return Text(0, 1); }
};

TEST_F(EditRecalc, ATotalFollowsAPasteAClearedBlockAndTheirUndo) {
  PlaceColumnWithTotal();
  // A formatted cell keeps its raw value apart: clearing it must empty that too.
  MakeCurrent(2, 0);
  Cell(2, 0)->SetAmountFormat(&view);
  ASSERT_EQ(Text(2, 0), "4.00");
  MakeCurrent(0, 0);
  PutOnClipboard("10\t\r20\t\r");
  table->Paste(&view, 0);
  EXPECT_EQ(Total(), "34");
  view.Undo().Undo();
  EXPECT_EQ(Total(), "7");
  view.Undo().Redo();
  EXPECT_EQ(Total(), "34");

  MakeCurrent(1, 0);
  table->SelectCell(&view, Cell(2, 0), false);
  table->OnKeyDown(&view, kDelete, 1, 0);
  EXPECT_EQ(Text(1, 0) + Text(2, 0), "");
  EXPECT_EQ(Total(), "10");
  view.Undo().Undo();
  EXPECT_EQ(Total(), "34");
}

TEST_F(EditRecalc, ATotalFollowsAnInsertedAndADeletedRowAndTheirUndo) {
  PlaceColumnWithTotal();
  // Inserted below the first row, the range A1:A3 now holds 1, nothing, 2.
  MakeCurrent(0, 0);
  RunTableCommand(&view, *table, kCmdInsertRowAfter);
  ASSERT_EQ(table->GetRowCount(), 5);
  EXPECT_EQ(Total(), "3");
  // The new cell is one the total names.
  Cell(1, 0)->SetText(&view, "10");
  EXPECT_EQ(Total(), "13");
  view.Undo().Undo();
  ASSERT_EQ(table->GetRowCount(), 4);
  EXPECT_EQ(Total(), "7");

  // The row of 2 deleted, A1:A3 holds 1, 4 and 8.
  MakeCurrent(1, 0);
  RunTableCommand(&view, *table, kCmdDeleteRow);
  ASSERT_EQ(table->GetRowCount(), 3);
  EXPECT_EQ(Total(), "13");
  view.Undo().Undo();
  EXPECT_EQ(Total(), "7");
}

TEST_F(EditRecalc, UndoingTypedTextInACellRecomputesItsDependents) {
  PlaceColumnWithTotal();
  MakeCurrent(0, 0);
  std::string typed = "1";
  TextToCells(typed);
  table->InsertText(&view, typed, 1, 0);
  ASSERT_EQ(Text(0, 0), "11");
  // The finished edit tells the dependents.
  Cell(0, 0)->NotifyValueChanged(&view);
  ASSERT_EQ(Total(), "17");
  view.Undo().Undo();
  EXPECT_EQ(Text(0, 0), "1");
  EXPECT_EQ(Total(), "7");
  view.Undo().Redo();
  EXPECT_EQ(Total(), "17");
}

TEST_F(EditRecalc, EachEditShowsAnEvaluationMessageOnce) {
  constexpr int kRows = 3;
  Place(kRows, 2);
  for (int r = 0; r < kRows; ++r) {
    Type(r, 0, "2");
    Formula(r, 1, "=1/A" + std::to_string(r + 1));
  }
  CRecordingUiRunner ui(&view.document);
  MakeCurrent(0, 0);
  table->SelectCol(&view, 0, false);
  table->ClearSelectedCells(&view);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0], Gb("不能除以零!"));
  for (int r = 0; r < kRows; ++r) EXPECT_EQ(Text(r, 1), "") << r;
  // The undo brings the values back: no box.
  view.Undo().Undo();
  EXPECT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(Text(kRows - 1, 1), "0.5");
  // The same edit again is a new action, with its own box.
  view.Undo().Redo();
  EXPECT_EQ(ui.messages.size(), 2u);
  MakeCurrent(0, 0);
  PutOnClipboard("0\t\r0\t\r0\t\r");
  table->Paste(&view, 0);
  EXPECT_EQ(ui.messages.size(), 3u);
}

}  // namespace
