/*
 * Restores cell contents from copies, for edits of several cells and for a content moved from one
 * cell to another. Executing a record first secures the present contents for the opposite record,
 * then writes the saved ones back, so undo and redo are the same code run in alternating modes.
 * The cell objects themselves stay in the table; only what they contain is replaced. Both records
 * close by reporting changed values to dependent formulas and by setting the selection or the
 * caret.
 */
#include "table/TableUndoCellActions.h"

#include <new>

#include "model/UndoManager.h"
#include "model/VexelData.h"
#include "model/ViewServices.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"
#include "table/TableUndoCellTexts.h"

namespace {
// The offset just after a cell's leading paragraph mark.
constexpr int kAfterParagraphMark = 2;

// Callers test the result for null before relying on it.
std::unique_ptr<CTableCell> CopyOf(const CTableCell& cell) { return DynamicDowncast<CTableCell>(cell.Clone()); }

// Dependent formulas compute again from the cell's restored value, each
// restored cell with a fresh evaluation count.
void ReportValueChange(CViewServices* view, CTableFrame& table, CTableCell* cell) {
  table.Recalculation().ResetEvaluationCount(view);
  cell->NotifyValueChanged(view);
}
}  // namespace

// ---- cell contents ----

bool CUndoCellContentsAction::Init(const std::vector<CBasicObj*>& cells, std::vector<std::unique_ptr<CBasicObj>> copies,
                                   int notify) {
  // Stops at the shorter list: three cells with two copies give two pairs, and the third cell is
  // left out.
  for (size_t i = 0; i < cells.size() && i < copies.size(); ++i) {
    auto* cell = dynamic_cast<CTableCell*>(cells[i]);
    std::unique_ptr<CTableCell> copy = DynamicDowncast<CTableCell>(std::move(copies[i]));
    // A bad pair is skipped as a whole, so m_cells and m_copies keep equal length and index i
    // means the same cell in both, as Execute requires.
    if (cell == nullptr || !copy) continue;
    m_cells.push_back(cell);
    m_copies.push_back(std::move(copy));
  }
  // The empty test has to come first, because back() on an empty vector is undefined. The last
  // cell's parent stands for the table of them all.
  if (m_cells.empty() || !InitForTable(dynamic_cast<CTableFrame*>(m_cells.back()->GetParent()))) return false;
  m_bNotify = notify;
  return true;
}

bool CUndoCellContentsAction::RefersToAny(const UndoObjectSet& objects) const {
  return CTableUndoAction::RefersToAny(objects) || AnyCellAmong(m_cells, objects);
}

bool CUndoCellContentsAction::Execute(CUndoManager& manager) {
  // False keeps the old current cell from being made current again; the closing selection picks
  // the current cell instead.
  if (!RestoreTableContext(false)) return false;
  m_pTable->Recalculation().BeginUserAction(m_pView);
  std::vector<std::unique_ptr<CBasicObj>> fresh;
  // All present contents are copied before the first cell is changed. If a copy fails or memory
  // runs out, the record gives up with every cell's contents still as they were.
  try {
    for (const CTableCell* cell : m_cells) {
      std::unique_ptr<CTableCell> copy = CopyOf(*cell);
      if (!copy) return false;
      fresh.push_back(std::move(copy));
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  for (size_t i = 0; i < m_cells.size(); ++i) {
    m_cells[i]->RestoreContentsFrom(m_pView, *m_copies[i]);
    m_pView->InvalidateObject(m_cells[i], 0);
  }
  // The fresh copies become the opposite record's snapshot, paired with the same cells in the same
  // order.
  manager.RecordCellContents(OppositeMode(), std::vector<CBasicObj*>(m_cells.begin(), m_cells.end()),
                             std::move(fresh), m_bNotify);
  SelectRestoredCells(m_pView, *m_pTable, m_cells, m_bNotify);
  m_objects.clear();
  return true;
}

// ---- a cell's content moved onto another ----

bool CUndoCellMoveAction::Init(CBasicObj* source, CBasicObj* target) {
  m_pSource = dynamic_cast<CTableCell*>(source);
  m_pTarget = dynamic_cast<CTableCell*>(target);
  if (m_pSource == nullptr || m_pTarget == nullptr) return false;
  if (!InitForTable(dynamic_cast<CTableFrame*>(m_pSource->GetParent()))) return false;
  // The live contents are copied here, so the record must be made before the move or its reversal
  // alters the cells.
  m_sourceCopy = CopyOf(*m_pSource);
  m_targetCopy = CopyOf(*m_pTarget);
  return m_sourceCopy && m_targetCopy;
}

bool CUndoCellMoveAction::RefersToAny(const UndoObjectSet& objects) const {
  return CTableUndoAction::RefersToAny(objects) || objects.count(m_pSource) != 0 || objects.count(m_pTarget) != 0;
}

bool CUndoCellMoveAction::Execute(CUndoManager& manager) {
  if (m_pView == nullptr) return false;
  m_pTable->Recalculation().BeginUserAction(m_pView);
  // Must precede the CopyFrom calls: no copies are passed, so the opposite record takes its own
  // from the cells, and later it would capture the restored contents.
  manager.RecordCellMove(OppositeMode(), m_pSource, m_pTarget);
  for (CTableCell* cell : {m_pSource, m_pTarget}) {
    if (cell->IsActive()) cell->ClearSelectionMarks(m_pView, true);
  }
  m_pSource->CopyFrom(*m_sourceCopy);
  m_pTarget->CopyFrom(*m_targetCopy);
  // Undone, the content is back in the source; redone, in the target.
  CTableCell* left = GetDirection() == 1 ? m_pTarget : m_pSource;
  CTableCell* entered = GetDirection() == 1 ? m_pSource : m_pTarget;
  // Editing ends in the cell the content has left before its dependents are told of the new value.
  left->EndEdit(m_pView);
  ReportValueChange(m_pView, *m_pTable, left);
  // Made current first: making a cell current ends the editing of the others.
  m_pTable->SetActiveCell(m_pView, entered);
  entered->Activate(m_pView);
  // Row and column of the text position are 0, and the offset of 2 puts the caret behind the
  // leading mark rather than in front of it.
  entered->SetCaretPosition(TextPos{0, 0, kAfterParagraphMark});
  entered->RefreshCaret(m_pView);
  m_objects.clear();
  return true;
}
