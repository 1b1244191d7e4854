/*
 * Moves the current cell about a table and grows its block of selected cells in answer to keys.
 * OnKeyDown first asks whether the cell's text is being edited: if so, most keys go to the cell,
 * and a key that leaves the text ends the edit before the move. The moves walk the grid's rows and
 * columns cell by cell, pass over locked cells, and finish by scrolling the current cell into
 * view. Selection growth keeps the first selected cell as a fixed corner and the current cell as
 * the moving one, so both must stay in step with the table's cell selection.
 */
#include "table/TableKeys.h"

#include <algorithm>

#include "model/ViewServices.h"
#include "platform/Profile.h"
#include "platform/VirtualKeys.h"
#include "platform/WindowServices.h"
#include "table/TableCell.h"
#include "table/TableEditSupport.h"
#include "table/TableFrame.h"
#include "table/TableRC.h"

namespace {

// A missing cell counts as unlocked, so a walk that tests it stops instead of going on.
bool IsLocked(const CTableCell* cell) { return cell != nullptr && cell->GetLock() != 0; }

void ScrollTo(CViewServices* view, CTableCell* cell) {
  if (view != nullptr) view->EnsureVisible(cell);
}
}  // namespace

// ---- moves ----

void CTableKeys::GoNextCell(CViewServices* view, bool append) {
  // Walks in reading order until an unlocked cell, the table's last cell or a missing target. Each
  // cell passed on the way really becomes the current one, so wherever the walk breaks off, the
  // current cell is the last one reached, even if locked.
  CTableCell* cell = m_table.CellSelection().GetEditedCurrentCell();
  if (cell == nullptr) return;
  for (;;) {
    const int row = m_table.Grid().GetRowIndex(cell->GetRowLink());
    const CTableRC* line = m_table.GetRow(row);
    if (line == nullptr) return;
    CTableCell* target = nullptr;
    if (line->IsLastCell(cell)) {
      // Only a walk that stands on the very last cell adds a row. In a table of 3 rows that is row
      // 2: the new row goes in after it and its first cell is fetched as row 3, looked up only
      // after the insertion and without a lock test.
      if (append && row == m_table.GetRowCount() - 1) {
        m_table.InsertRowAfter(view, row, true);
        m_table.CellSelection().MoveCurrentTo(view, m_table.GetRow(row + 1) != nullptr ? m_table.GetRow(row + 1)->GetFirstCell() : nullptr);
        m_table.Invalidate(view, 0);
        break;
      }
      // Null below the last row, and also where a merged cell from above covers column 0 of the
      // next row; either way the walk ends here.
      target = m_table.GetCell(row + 1, 0);
    } else {
      target = line->GetNextCell(cell);
    }
    if (target == nullptr) break;
    m_table.CellSelection().MoveCurrentTo(view, target);
    cell = target;
    // The last cell stops the walk even when locked. Without this, a locked last cell would send
    // the loop round again, and with append set the same key press would add a row.
    const bool lastOfTable = m_table.GetLastRow() != nullptr && m_table.GetLastRow()->IsLastCell(cell);
    if (!IsLocked(cell) || lastOfTable) break;
  }
  ScrollTo(view, m_table.GetCurrentCell());
}

// The mirror of GoNextCell, without the appending: from a row's first cell it goes to the last
// cell of the row above, and the table's first cell ends the walk even when locked.
void CTableKeys::MoveToPrevCell(CViewServices* view) {
  CTableCell* cell = m_table.CellSelection().GetEditedCurrentCell();
  if (cell == nullptr) return;
  for (;;) {
    const int row = m_table.Grid().GetRowIndex(cell->GetRowLink());
    const CTableRC* line = m_table.GetRow(row);
    if (line == nullptr) return;
    CTableCell* target = nullptr;
    if (line->IsFirstCell(cell)) {
      target = m_table.GetRow(row - 1) != nullptr ? m_table.GetRow(row - 1)->GetLastCell() : nullptr;
    } else {
      target = line->GetPrevCell(cell);
    }
    if (target == nullptr) break;
    m_table.CellSelection().MoveCurrentTo(view, target);
    cell = target;
    const bool firstOfTable = m_table.GetRow(0) != nullptr && m_table.GetRow(0)->IsFirstCell(cell);
    if (!IsLocked(cell) || firstOfTable) break;
  }
  ScrollTo(view, m_table.GetCurrentCell());
}

// Walks down the column and, from its bottom, on to the top of the next column: in a table of 3
// rows, row 2 of column 0 leads to row 0 of column 1. The last cell of the last column is the end,
// and starting there does nothing.
void CTableKeys::MoveDown(CViewServices* view) {
  CTableCell* cell = m_table.GetCurrentCell();
  if (cell == nullptr || (m_table.GetLastCol() != nullptr && m_table.GetLastCol()->IsLastCell(cell))) return;
  for (;;) {
    const CTableRC* column = cell->GetColLink();
    if (column == nullptr) break;
    CTableCell* target = column->GetNextCell(cell);
    if (target == nullptr) {
      const CTableRC* next = m_table.GetCol(m_table.Grid().GetColIndex(column) + 1);
      target = next != nullptr ? next->GetFirstCell() : nullptr;
    }
    if (target == nullptr) break;
    m_table.CellSelection().MoveCurrentTo(view, target);
    cell = target;
    if (!IsLocked(cell) || m_table.GetLastCol()->IsLastCell(cell)) break;
  }
  if (view != nullptr) view->InvalidateObject(m_table.GetCurrentCell(), 0);
  ScrollTo(view, m_table.GetCurrentCell());
}

// The reverse of MoveDown: from the top of a column it goes on to the bottom of the previous one,
// and the cell at row 0, column 0 ends it, locked or not.
void CTableKeys::MoveUp(CViewServices* view) {
  CTableCell* cell = m_table.GetCurrentCell();
  if (cell == nullptr || cell == m_table.GetCell(0, 0)) return;
  for (;;) {
    const CTableRC* column = cell->GetColLink();
    if (column == nullptr) break;
    CTableCell* target = column->GetPrevCell(cell);
    if (target == nullptr) {
      const CTableRC* previous = m_table.GetCol(m_table.Grid().GetColIndex(column) - 1);
      target = previous != nullptr ? previous->GetLastCell() : nullptr;
    }
    if (target == nullptr) break;
    m_table.CellSelection().MoveCurrentTo(view, target);
    cell = target;
    if (!IsLocked(cell) || cell == m_table.GetCell(0, 0)) break;
  }
  if (view != nullptr) view->InvalidateObject(m_table.GetCurrentCell(), 0);
  ScrollTo(view, m_table.GetCurrentCell());
}

// A cell already in the selection is only made current; any other goes through MoveCurrentTo, as
// in the step-by-step moves. Locked cells are not passed over, and a null cell leaves everything
// as it was.
void CTableKeys::JumpTo(CViewServices* view, CTableCell* cell) {
  if (cell == nullptr) return;
  if (m_table.IsCellSelected(cell)) {
    m_table.CellSelection().SetCurrentCell(cell);
  } else {
    m_table.CellSelection().MoveCurrentTo(view, cell);
  }
  ScrollTo(view, m_table.GetCurrentCell());
}

// Works from the current cell's own links, so a merged cell counts as standing in the row of its
// top and the column of its left. A cell without the link stays where it is.
void CTableKeys::JumpToLineEnd(CViewServices* view, Line line, End end) {
  const CTableCell* current = m_table.GetCurrentCell();
  if (current == nullptr) return;
  const CTableRC* along = line == Line::kColumn ? current->GetColLink() : current->GetRowLink();
  if (along != nullptr) JumpTo(view, end == End::kLast ? along->GetLastCell() : along->GetFirstCell());
}

void CTableKeys::GoRowStart(CViewServices* view) { JumpToLineEnd(view, Line::kRow, End::kFirst); }
void CTableKeys::GoRowEnd(CViewServices* view) { JumpToLineEnd(view, Line::kRow, End::kLast); }
void CTableKeys::GoColumnStart(CViewServices* view) { JumpToLineEnd(view, Line::kColumn, End::kFirst); }
void CTableKeys::GoColumnEnd(CViewServices* view) { JumpToLineEnd(view, Line::kColumn, End::kLast); }

// ---- the keys ----

void CTableKeys::OpenCurrentCell(CViewServices* view) {
  // Needs a current cell. A protected cell stays closed; otherwise it is activated before the
  // caret is set to the start of its text.
  CTableCell* cell = m_table.GetCurrentCell();
  if (m_table.IsCellProtected(view, *cell)) return;
  cell->Activate(view);
  cell->SetCaretPosition(TextPos{0, 0, 0});
  cell->RefreshCaret(view);
}

void CTableKeys::OnKeyDown(CViewServices* view, UINT key, UINT repeat, UINT flags) {
  CTableCell* cell = m_table.CellSelection().GetEditedCurrentCell();
  if (cell == nullptr) return;
  m_table.Recalculation().BeginUserAction(view);
  // Read once, before any branch ends the edit, so that it tells the state in which the key
  // arrived.
  const bool textMode = cell->IsActive() != 0;
  const bool embeddedSelected = cell->GetSelChild() != nullptr;
  switch (key) {
    case VK_BACK:
    case VK_DELETE:
      if (textMode) {
        cell->OnKeyDown(view, key, repeat, flags);
      } else {
        m_table.ClearSelectedCells(view);
      }
      break;
    case VK_TAB:
      // Tab may add a row at the table's end only while the table itself is unlocked.
      GoNextCell(view, m_table.GetLock() == 0);
      break;
    case VK_RETURN:
      // The cell's own setting comes first and moves down in either mode. Without it, Return opens
      // a closed cell; in an open one it goes to the text, unless the profile setting is nonzero,
      // which ends the edit and moves down instead.
      if (cell->GetEnterToNext() != 0) {
        if (textMode) cell->EndEdit(view);
        MoveDown(view);
      } else if (!textMode) {
        OpenCurrentCell(view);
      } else if (GetSettingInt("JumeToNextCell", 0) == 0) {
        cell->OnKeyDown(view, key, repeat, flags);
      } else {
        cell->EndEdit(view);
        MoveDown(view);
      }
      break;
    case VK_SHIFT:
      if (textMode) cell->OnKeyDown(view, key, repeat, flags);
      break;
    case VK_HOME:
    case VK_END:
      if (textMode) {
        cell->OnKeyDown(view, key, repeat, flags);
      } else if (cell->GetRowLink() != nullptr) {
        // Home asks for column 0 and so does nothing where a merged cell from above covers that
        // place; End takes the last cell the row itself lists.
        JumpTo(view, key == VK_HOME ? m_table.GetCell(m_table.Grid().GetRowIndex(cell->GetRowLink()), 0)
                                     : cell->GetRowLink()->GetLastCell());
      }
      break;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: {
      // In the text the caret moves until it leaves the text at that side.
      bool atEdge = !embeddedSelected;
      if (key == VK_LEFT) atEdge = atEdge && cell->IsCaretAtTextStart();
      if (key == VK_RIGHT) atEdge = atEdge && cell->IsCaretAtTextEnd();
      if (key == VK_UP) atEdge = atEdge && cell->IsCaretInFirstRow();
      if (key == VK_DOWN) atEdge = atEdge && cell->IsCaretInLastRow();
      // The edge matters only while text is edited; otherwise an arrow always changes cell. With
      // an embedded object selected atEdge starts false, so in text mode the arrow goes to the
      // cell wherever the caret is.
      if (textMode && !atEdge) {
        cell->OnKeyDown(view, key, repeat, flags);
        break;
      }
      if (textMode) cell->EndEdit(view);
      if (key == VK_LEFT) MoveToPrevCell(view);
      // Unlike Tab, the right arrow never adds a row.
      if (key == VK_RIGHT) GoNextCell(view, false);
      if (key == VK_UP) MoveUp(view);
      if (key == VK_DOWN) MoveDown(view);
      break;
    }
    default:
      break;
  }
}

// ---- growing the cell selection ----

void CTableKeys::ExtendSelection(CViewServices* view, int dRow, int dCol) {
  CTableCell* current = m_table.GetCurrentCell();
  // Without a selection the current cell is the anchor, selected first.
  if (m_table.CellSelection().Cells().empty()) {
    m_table.SelectCell(view, current, false);
    InvertCell(view, *current);
  }
  int row = -1, col = -1, anchorRow = -1, anchorCol = -1;
  m_table.GetCellRowCol(current, false, row, col);
  m_table.GetCellRowCol(m_table.CellSelection().Cells().front(), false, anchorRow, anchorCol);
  // The index is -1 when a cell is not found among the lines; no block can be measured from it.
  if (row < 0 || anchorRow < 0) return;
  const int newRow = row + dRow, newCol = col + dCol;
  if (newRow < 0 || newCol < 0 || newRow >= m_table.GetRowCount()) return;
  if (dCol > 0 && newCol >= m_table.GetRow(row)->GetCellCount()) return;
  CTableCell* target = m_table.GetCell(newRow, newCol);
  // Null where a merged cell anchored elsewhere covers the place: the current cell and the block
  // then stay as they are.
  if (target == nullptr) return;
  m_table.CellSelection().SetCurrentCell(target);
  // Moving away from the anchor takes in the new line of the block; moving
  // back towards it gives up the line that is left.
  const bool shrinking = dCol != 0 ? (dCol < 0 ? anchorCol < col : col < anchorCol)
                                   : (dRow < 0 ? anchorRow < row : row < anchorRow);
  // The block's extent across the direction of the move, from anchor to current cell. With the
  // anchor at row 1, column 1 and the current cell at row 2, column 2, a step right selects rows 1
  // to 2 of column 3, while a step left deselects rows 1 to 2 of column 2.
  const int from = dCol != 0 ? std::min(row, anchorRow) : std::min(col, anchorCol);
  const int to = dCol != 0 ? std::max(row, anchorRow) : std::max(col, anchorCol);
  for (int i = from; i <= to; ++i) {
    const int r = dCol != 0 ? i : (shrinking ? row : newRow);
    const int c = dCol != 0 ? (shrinking ? col : newCol) : i;
    CTableCell* cell = m_table.GetCell(r, c);
    if (cell == nullptr) continue;
    if (shrinking) {
      // InvertCell must run only for cells whose selected state really changed, so a cell that was
      // not deselected here, or was already selected below, is skipped.
      if (m_table.DeselectCell(view, cell) == 0) continue;
    } else {
      if (m_table.IsCellSelected(cell)) continue;
      m_table.SelectCell(view, cell, false);
    }
    InvertCell(view, *cell);
  }
  ScrollTo(view, m_table.GetCurrentCell());
}

// While the cell's text is edited, the given method extends the selection inside it; otherwise the
// block of cells grows or shrinks by one row or column. The null test also serves ExtendSelection,
// which relies on a current cell.
void CTableKeys::ExtendInTextOrBlock(CViewServices* view, void (CBasicObj::*inText)(CViewServices*), int dRow,
                                     int dCol) {
  CTableCell* current = m_table.GetCurrentCell();
  if (current == nullptr) return;
  if (current->IsActive()) {
    (current->*inText)(view);
    return;
  }
  ExtendSelection(view, dRow, dCol);
}

void CTableKeys::ExtendSelLeft(CViewServices* view) { ExtendInTextOrBlock(view, &CBasicObj::ExtendSelLeft, 0, -1); }
void CTableKeys::ExtendSelRight(CViewServices* view) { ExtendInTextOrBlock(view, &CBasicObj::ExtendSelRight, 0, 1); }
void CTableKeys::ExtendSelUp(CViewServices* view) { ExtendInTextOrBlock(view, &CBasicObj::ExtendSelUp, -1, 0); }
void CTableKeys::ExtendSelDown(CViewServices* view) { ExtendInTextOrBlock(view, &CBasicObj::ExtendSelDown, 1, 0); }

// Goes to the current cell whether or not its text is being edited, so the block of cells is not
// touched here; ExtendSelToEnd does the same.
void CTableKeys::ExtendSelToBegin(CViewServices* view) {
  CTableCell* current = m_table.GetCurrentCell();
  if (current == nullptr) return;
  current->ExtendSelToBegin(view);
  ScrollTo(view, current);
}

void CTableKeys::ExtendSelToEnd(CViewServices* view) {
  CTableCell* current = m_table.GetCurrentCell();
  if (current == nullptr) return;
  current->ExtendSelToEnd(view);
  ScrollTo(view, current);
}

void CTableKeys::ExtendSelToLineStart(CViewServices* view) {
  CTableCell* current = m_table.GetCurrentCell();
  if (current == nullptr) return;
  if (current->IsActive()) {
    current->ExtendSelToLineStart(view);
    return;
  }
  // Outside the text this jumps to the first cell of the whole table, not of the current row, and
  // adds no cells to the block.
  JumpTo(view, m_table.GetCell(0, 0));
}

void CTableKeys::ExtendSelToLineEnd(CViewServices* view) {
  CTableCell* current = m_table.GetCurrentCell();
  if (current == nullptr) return;
  if (current->IsActive()) {
    current->ExtendSelToLineEnd(view);
    return;
  }
  // The counterpart jump, to the last cell of the table's last row; in a table without rows the
  // null makes JumpTo do nothing.
  JumpTo(view, m_table.GetLastRow() != nullptr ? m_table.GetLastRow()->GetLastCell() : nullptr);
}
