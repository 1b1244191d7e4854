// Thousands of random edits of a table of a hundred cells and more: values,
// formulas, cleared cells, rows and columns put in and taken out, cells
// merged. After each, every value the recalculation left must be what a
// fresh evaluation gives: each formula parsed and evaluated anew over the
// values beside it; and now and then the document loaded again, which
// computes every formula from the values stored beside it, comes to the
// same texts.

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "base/NumberText.h"
#include "model/CellAttrib.h"
#include "model/CellRef.h"
#include "model/VexelData.h"
#include "model/WorkForm.h"
#include "platform/Archive.h"
#include "table/Expression.h"
#include "table/ReferenceScan.h"
#include "tests/table/CellDocumentFixture.h"
#include "tests/table/TableEditFixture.h"

namespace {

constexpr int kMinRows = 6, kMaxRows = 20, kMinColumns = 4, kMaxColumns = 13;

class RecalcRandomEdits : public TableEdit {
 protected:
  int Pick(int n) { return int(m_random() % unsigned(n)); }
  int Rows() const { return table->GetRowCount(); }
  int Columns() const { return table->GetColCount(); }

  // Mostly a cell of the grid, now and then one beyond it.
  std::string RandomName() { return CellRefName(Pick(Rows() + 1), Pick(Columns() + 1)); }
  std::string RandomFormula() {
    const std::string a = RandomName(), b = RandomName(), c = RandomName();
    switch (Pick(6)) {
      case 0: return "=" + a + "+" + b;
      case 1: return "=SUM(" + a + ":" + b + ")";
      case 2: return "=" + a + "*2-" + b;
      case 3: return "=IF(" + a + ">5," + b + "," + c + ")";
      case 4: return "=MAX(" + a + ":" + b + "," + c + ")+1";
      default: return "=" + a;
    }
  }

  CTableCell* RandomCell() {
    for (;;) {
      if (CTableCell* cell = Cell(Pick(Rows()), Pick(Columns()))) return cell;
    }
  }

  void BeginAction() { view.document.Evaluation().BeginUserAction(); }

  // An edit of the grid that made a round is taken back.
  std::string RandomEdit() {
    std::string edit = RandomValueOrGridEdit();
    if (edit.find(' ') == std::string::npos || edit.rfind("formula", 0) == 0 || edit.rfind("value", 0) == 0) return edit;
    if (HasRound()) {
      view.Undo().Undo();
      edit += ", undone";
    }
    return edit;
  }

  // One edit as the user makes it; returns what it was, for the failure's trace.
  std::string RandomValueOrGridEdit() {
    const int kind = Pick(100);
    if (kind < 38) {
      BeginAction();
      const std::string value = Pick(10) == 0 ? "x" : std::to_string(Pick(21));
      // Plain text typed over a formula replaces it.
      CTableCell* cell = RandomCell();
      cell->SetFormula({});
      cell->SetText(&view, value);
      return "value " + value;
    }
    if (kind < 62) {
      CTableCell* cell = RandomCell();
      const std::string formula = RandomFormula();
      const std::string old = cell->GetFormula();
      cell->SetFormula(formula);
      if (HasRound()) {
        cell->SetFormula(old);
        return "none";
      }
      BeginAction();
      cell->EvaluateFormula(&view, 1);
      return "formula " + formula;
    }
    if (kind < 66) {
      BeginAction();
      RandomCell()->ClearContent(&view);
      return "clear";
    }
    CTableCell* current = RandomCell();
    table->SetCurrentCell(&view, current);
    BeginAction();
    if (kind < 74) {
      if (Rows() >= kMaxRows) return "none";
      table->InsertRowAfterCurrent(&view);
      return "insert row";
    }
    if (kind < 82) {
      if (Rows() <= kMinRows) return "none";
      table->DeleteCurrentRow(&view);
      return "delete row";
    }
    if (kind < 88) {
      if (Columns() >= kMaxColumns) return "none";
      table->InsertColBeforeCurrent(&view);
      return "insert column";
    }
    if (kind < 94) {
      if (Columns() <= kMinColumns) return "none";
      table->DeleteCurrentCol(&view);
      return "delete column";
    }
    int row = -1, column = -1;
    table->GetCellRowCol(current, true, row, column);
    CTableCell* neighbour = Pick(2) == 0 ? Cell(row, column + 1) : Cell(row + 1, column);
    if (neighbour == nullptr) return "none";
    table->SelectCell(&view, neighbour, false);
    table->MergeSelectedCells(&view);
    return "merge cells";
  }

  // Formulas that read each other round have the evaluation guard's values,
  // no fixed point: the edits that would make a round are not made.
  bool HasRound() {
    std::set<const CTableCell*> done, open;
    std::function<bool(CTableCell*)> reachesOpen = [&](CTableCell* cell) {
      if (open.count(cell) != 0) return true;
      if (!done.insert(cell).second) return false;
      open.insert(cell);
      for (CTableCell* read : ScanReferences(cell->GetFormula(), table, &view.document).cells) {
        if (reachesOpen(read)) return true;
      }
      open.erase(cell);
      return false;
    };
    for (int r = 0; r < Rows(); ++r) {
      for (CTableCell* cell : table->GetRow(r)->Cells()) {
        if (reachesOpen(cell)) return true;
      }
    }
    return false;
  }

  std::vector<std::string> Texts(const CTableFrame& of) const {
    std::vector<std::string> texts;
    for (int r = 0; r < of.GetRowCount(); ++r)
      for (const CTableCell* cell : of.GetRow(r)->Cells()) texts.push_back(cell->GetTextString());
    return texts;
  }

  // A value cell keeps its text; a formula cell shows its result, as a
  // number without trailing zeros, or nothing when it fails.
  std::vector<std::string> EvaluatedTexts() {
    std::vector<std::string> texts;
    for (int r = 0; r < Rows(); ++r) {
      for (const CTableCell* cell : table->GetRow(r)->Cells()) {
        const std::string& formula = cell->GetFormula();
        if (formula.empty()) {
          texts.push_back(cell->GetTextString());
          continue;
        }
        CExpression expression(&view.document, &view, table);
        FormulaValue value;
        if (expression.Evaluate(formula.substr(formula[0] == '=' ? 1 : 0), value) == 0) {
          texts.emplace_back();
        } else {
          texts.push_back(value.isNumber != 0 && value.text.empty() ? FormatDecimal(value.number, kNaturalDecimals)
                                                                    : value.text);
        }
      }
    }
    return texts;
  }

  std::vector<std::string> LoadedTexts() {
    const std::vector<uint8_t> bytes = view.Bytes();
    CVexelData loaded;
    CArchive in(bytes);
    if (loaded.Serialize(in, "", false) != 1) return {"not loaded"};
    const auto* copy = dynamic_cast<const CTableFrame*>(loaded.GetWorkForm(0)->FindTableByNo(table->GetTableNo()));
    return copy != nullptr ? Texts(*copy) : std::vector<std::string>{"no table"};
  }

  // Empty when equal; else the first cell that differs, with its formula.
  std::string FirstDifference(const std::vector<std::string>& texts, const std::vector<std::string>& fresh) const {
    if (texts.size() != fresh.size()) return "cell counts differ";
    size_t i = 0;
    for (int r = 0; r < Rows(); ++r) {
      for (const CTableCell* cell : table->GetRow(r)->Cells()) {
        if (texts[i] != fresh[i])
          return "row " + std::to_string(r) + " " + cell->GetFormula() + ": " + texts[i] + " against " + fresh[i];
        ++i;
      }
    }
    return {};
  }

  std::mt19937 m_random{20261228};
};

TEST_F(RecalcRandomEdits, EveryValueIsWhatAFreshEvaluationGivesAfterEachEdit) {
  constexpr int kEdits = 2500, kLoadEvery = 50;
  CRecordingUiRunner ui;
  view.document.Evaluation().SetLimit(1000);
  Place(12, 9, 60, 20);
  for (int r = 0; r < Rows(); ++r)
    for (int c = 0; c < Columns(); ++c) Type(r, c, std::to_string(r * Columns() + c));
  int structural = 0;
  for (int e = 0; e < kEdits; ++e) {
    const std::string edit = RandomEdit();
    if (edit.find("row") != std::string::npos || edit.find("col") != std::string::npos || edit.find("merge") != std::string::npos) ++structural;
    const std::vector<std::string> texts = Texts(*table);
    ASSERT_EQ(FirstDifference(texts, EvaluatedTexts()), "") << "edit " << e << ": " << edit;
    if (e % kLoadEvery == 0) {
      ASSERT_EQ(FirstDifference(texts, LoadedTexts()), "") << "edit " << e << ": " << edit;
    }
  }
  // The edits reached the grid often enough to mean something.
  EXPECT_GT(structural, kEdits / 5);
}

}  // namespace
