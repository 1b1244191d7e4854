/*
 * Writes function formulas into the cells next to a selection or block and evaluates them at once.
 * ComputeAlong handles cells in a single row or column itself and passes wider selections to
 * ComputeBlock, which the public block calls also reach directly. Both check the shape first, add
 * a line when the table ends at the selection, then write. Existing target cells are cloned before
 * they change, so that the undo record holds their former contents.
 */
#include "table/TableCompute.h"

#include <algorithm>

#include "model/CellRef.h"
#include "platform/MessageBox.h"
#include "table/TableCell.h"
#include "table/TableEditSupport.h"
#include "table/TableFrame.h"
#include "table/TableRC.h"

namespace {
constexpr int IDS_CANNOT_AUTO_SUM = 41472;        // 不能自动求和!
constexpr int IDS_IRREGULAR_AUTO_SUM = 41473;     // 不能对不规则的表格进行自动求和!
constexpr int IDS_NEEDS_TWO_ROWS = 41476;         // 此操作至少需要两行!
constexpr int IDS_NEEDS_TWO_COLUMNS = 41477;      // 此操作至少需要两列!

void Tell(int textId) { AfxMessageBox(textId, MB_ICONINFORMATION | MB_TASKMODAL); }

std::string FunctionFormula(const std::string& function, int r0, int c0, int r1, int c1) {
  // With "sum" and the cell names A1 and C1 this gives "=sum(A1:C1)".
  return "=" + function + "(" + CellRefName(r0, c0) + ":" + CellRefName(r1, c1) + ")";
}

// The written cells' former contents as one undo step.
void RecordTargets(CViewServices* view, const std::vector<CTableCell*>& targets,
                   std::vector<std::unique_ptr<CBasicObj>> copies) {
  // Empty targets mean that the formulas went into a newly added line, whose insertion already
  // covers them in undo. Otherwise targets and copies must match index by index.
  if (CUndoManager* undo = TableUndoOf(view); undo != nullptr && !targets.empty())
    undo->RecordCellContents(UndoMode::NewEdit, AsObjects(targets), std::move(copies), 1);
}
}  // namespace

void CTableCompute::ComputeInRow(CViewServices* view, const std::string& function) { ComputeAlong(view, function, true); }
void CTableCompute::ComputeInCol(CViewServices* view, const std::string& function) { ComputeAlong(view, function, false); }

// Unlike ComputeAlong, the block calls do not rebuild the rows and columns first, so the four
// indexes must fit the grid as it stands. They are zero-based and inclusive.
void CTableCompute::ComputeRowsInBlock(CViewServices* view, const std::string& function, int r0, int c0, int r1, int c1) {
  ComputeBlock(view, function, true, r0, c0, r1, c1);
}

void CTableCompute::ComputeColsInBlock(CViewServices* view, const std::string& function, int r0, int c0, int r1, int c1) {
  ComputeBlock(view, function, false, r0, c0, r1, c1);
}

void CTableCompute::ComputeAlong(CViewServices* view, const std::string& function, bool inRow) {
  // The selection's corners and the cell lookups below are read from the grid, so it has to be
  // current first.
  m_table.RebuildRowsCols();
  if (m_table.CellSelection().Cells().size() < 2) return;
  int r0 = 0, c0 = 0, r1 = 0, c1 = 0;
  m_table.GetSelTopLeft(r0, c0);
  m_table.GetSelBottomRight(r1, c1);
  // A row function needs at least two columns to work on, a column function at least two rows.
  if (inRow ? c0 == c1 : r0 == r1) {
    Tell(inRow ? IDS_NEEDS_TWO_COLUMNS : IDS_NEEDS_TWO_ROWS);
    return;
  }
  if (inRow ? r0 != r1 : c0 != c1) {
    ComputeBlock(view, function, inRow, r0, c0, r1, c1);
    return;
  }
  // The line the cells share: their top (a row) or left (a column).
  auto lineOf = [inRow](const CTableCell* cell) { return inRow ? cell->CellRect().top : cell->CellRect().left; };
  const int line = lineOf(m_table.CellSelection().Cells()[0]);
  // The first two cells decide whether there is a common line at all; a later cell off that line
  // gets the message about irregular tables instead.
  if (lineOf(m_table.CellSelection().Cells()[1]) != line) {
    Tell(IDS_CANNOT_AUTO_SUM);
    return;
  }
  // Start values that the first cell replaces: columns 2, 0 and 1 end with low 0 and high 2,
  // whatever order they were selected in.
  int at = -1, low = 9999, high = -1;
  for (const CTableCell* cell : m_table.CellSelection().Cells()) {
    if (lineOf(cell) != line) {
      Tell(IDS_IRREGULAR_AUTO_SUM);
      return;
    }
    int r = -1, c = -1;
    m_table.GetCellRowCol(cell, false, r, c);
    at = inRow ? r : c;
    low = std::min(low, inRow ? c : r);
    high = std::max(high, inRow ? c : r);
  }
  // A line added for the result takes the result with it in its own undo
  // step, so that the insertion and the formula come and go together.
  const bool added = high + 1 >= (inRow ? m_table.GetColCount() : m_table.GetRowCount());
  // In a table of 3 columns with columns 0 to 2 selected, high + 1 is 3, so a column goes in after
  // index 2 and the result lands in column 3.
  if (added) {
    if (inRow)
      m_table.InsertColAfter(view, high, true);
    else
      m_table.InsertRowAfter(view, high, true);
    m_table.RebuildRowsCols();
  }
  CTableCell* target = inRow ? m_table.GetCell(at, high + 1) : m_table.GetCell(high + 1, at);
  if (target == nullptr) {
    Tell(IDS_IRREGULAR_AUTO_SUM);
    return;
  }
  const std::string formula =
      inRow ? FunctionFormula(function, at, low, at, high) : FunctionFormula(function, low, at, high, at);
  if (!added) {
    std::vector<std::unique_ptr<CBasicObj>> copies;
    // The clone must be taken before SetFormula, or undo would bring back the new formula.
    copies.push_back(target->Clone());
    RecordTargets(view, {target}, std::move(copies));
  }
  target->SetFormula(formula);
  m_table.Recalculation().ResetEvaluationCount(view);
  target->EvaluateFormula(view, 1);
  if (view != nullptr) view->SetModified();
  m_table.Invalidate(view, 0);
}

// The flag picks the direction: with rows set, each row gets a formula after its last column;
// otherwise each column gets one below its last row.
void CTableCompute::ComputeBlock(CViewServices* view, const std::string& function, bool rows, int r0, int c0, int r1,
                                 int c1) {
  // Every place of the block holds a cell lined up with its line's first;
  // checked before anything changes.
  const int lines = rows ? r1 - r0 : c1 - c0;
  const int places = rows ? c1 - c0 : r1 - r0;
  for (int i = 0; i <= lines; ++i) {
    const CTableCell* head = rows ? m_table.GetCell(r0 + i, c0) : m_table.GetCell(r0, c0 + i);
    for (int j = 0; j <= places; ++j) {
      const CTableCell* cell = rows ? m_table.GetCell(r0 + i, c0 + j) : m_table.GetCell(r0 + j, c0 + i);
      // The first place compares the head with itself, so a missing head is caught there too.
      const bool lined = cell != nullptr && head != nullptr &&
                         (rows ? cell->CellRect().top == head->CellRect().top
                               : cell->CellRect().left == head->CellRect().left);
      if (!lined) {
        Tell(IDS_IRREGULAR_AUTO_SUM);
        return;
      }
    }
  }
  // For a block over columns 0 to 2 the results go into column 3, the same one for each row.
  const int after = rows ? c1 + 1 : r1 + 1;
  const bool added = after >= (rows ? m_table.GetColCount() : m_table.GetRowCount());
  if (added) {
    if (rows)
      m_table.InsertColAfter(view, c1, true);
    else
      m_table.InsertRowAfter(view, r1, true);
    m_table.RebuildRowsCols();
    m_table.Invalidate(view, 0);
  }
  std::vector<CTableCell*> targets;
  std::vector<std::unique_ptr<CBasicObj>> copies;
  for (int i = 0; i <= lines; ++i) {
    CTableCell* target = rows ? m_table.GetCell(r0 + i, after) : m_table.GetCell(after, c0 + i);
    // A line without a cell there ends the run; what was written stays.
    if (target == nullptr) break;
    const std::string formula = rows ? FunctionFormula(function, r0 + i, c0, r0 + i, c1)
                                     : FunctionFormula(function, r0, c0 + i, r1, c0 + i);
    // Kept only for cells that existed before. For an added line both lists stay empty and
    // RecordTargets does nothing.
    if (!added) {
      targets.push_back(target);
      copies.push_back(target->Clone());
    }
    target->SetFormula(formula);
    m_table.Recalculation().ResetEvaluationCount(view);
    target->EvaluateFormula(view, 1);
  }
  // One record after the loop, so that a single undo step covers all targets.
  RecordTargets(view, targets, std::move(copies));
  if (view != nullptr) view->SetModified();
  m_table.Invalidate(view, 0);
}
