// The keys a selected table takes: moving the current cell, passing locked
// cells, appending a row from the last cell, growing the cell selection, and
// opening and leaving a cell's text.

#include <algorithm>

#include "model/VexelData.h"
#include "model/ViewServices.h"
#include "platform/Profile.h"
#include "table/TableCell.h"
#include "table/TableEditSupport.h"
#include "table/TableFrame.h"
#include "table/TableRC.h"

namespace {
constexpr UINT kKeyBack = 8;
constexpr UINT kKeyTab = 9;
constexpr UINT kKeyEnter = 13;
constexpr UINT kKeyShift = 16;
constexpr UINT kKeyEnd = 35;
constexpr UINT kKeyHome = 36;
constexpr UINT kKeyLeft = 37;
constexpr UINT kKeyUp = 38;
constexpr UINT kKeyRight = 39;
constexpr UINT kKeyDown = 40;
constexpr UINT kKeyDelete = 46;

bool IsLocked(const CTableCell* cell) { return cell != nullptr && cell->GetLock() != 0; }

void ScrollTo(CViewServices* view, CTableCell* cell) {
  if (view != nullptr) view->EnsureVisible(cell);
}
}  // namespace

// ---- neighbours ----

CTableCell* CTableFrame::GetRightCell(const CTableCell* cell) const {
  int row = -1, col = -1;
  GetCellRowCol(cell, false, row, col);
  return row < 0 ? nullptr : GetCell(row, col + 1);
}

CTableCell* CTableFrame::GetLeftCell(const CTableCell* cell) const {
  int row = -1, col = -1;
  GetCellRowCol(cell, false, row, col);
  return row < 0 ? nullptr : GetCell(row, col - 1);
}

CTableCell* CTableFrame::GetBelowCell(const CTableCell* cell) const {
  int row = -1, col = -1;
  GetCellRowCol(cell, false, row, col);
  return row < 0 ? nullptr : GetCell(row + 1, col);
}

CTableCell* CTableFrame::GetAboveCell(const CTableCell* cell) const {
  int row = -1, col = -1;
  GetCellRowCol(cell, false, row, col);
  return row < 0 ? nullptr : GetCell(row - 1, col);
}

// ---- moves ----

void CTableFrame::MoveCurrentTo(CViewServices* view, CTableCell* cell) {
  if (cell == nullptr) return;
  if (view != nullptr && m_pCurrentCell != nullptr) view->InvalidateObject(m_pCurrentCell, 0);
  m_pCurrentCell = cell;
  // Clearing ends the editing of every selected cell, the old current one too.
  ClearSelection(view);
  SelectCell(view, cell, false);
}

bool CTableFrame::IsCellProtected(CViewServices* view, const CTableCell& cell) const {
  if (cell.GetLock() != 0) return true;
  return !cell.GetFormula().empty() && view != nullptr && view->GetProtectMode() == kProtectFormFill;
}

void CTableFrame::GoNextCell(CViewServices* view, bool append) {
  CTableCell* cell = GetEditedTableCurrentCell();
  if (cell == nullptr) return;
  for (;;) {
    const int row = GetRowIndex(cell->GetRowLink());
    const CTableRC* line = GetRow(row);
    if (line == nullptr) return;
    CTableCell* target = nullptr;
    if (line->IsLastCell(cell)) {
      if (append && row == GetRowCount() - 1) {
        InsertRowAfter(view, row, true);
        MoveCurrentTo(view, GetRow(row + 1) != nullptr ? GetRow(row + 1)->GetFirstCell() : nullptr);
        Invalidate(view, 0);
        break;
      }
      target = GetCell(row + 1, 0);
    } else {
      target = line->GetNextCell(cell);
    }
    if (target == nullptr) break;
    MoveCurrentTo(view, target);
    cell = target;
    const bool lastOfTable = GetLastRow() != nullptr && GetLastRow()->IsLastCell(cell);
    if (!IsLocked(cell) || lastOfTable) break;
  }
  ScrollTo(view, m_pCurrentCell);
}

void CTableFrame::MoveToPrevCell(CViewServices* view) {
  CTableCell* cell = GetEditedTableCurrentCell();
  if (cell == nullptr) return;
  for (;;) {
    const int row = GetRowIndex(cell->GetRowLink());
    const CTableRC* line = GetRow(row);
    if (line == nullptr) return;
    CTableCell* target = nullptr;
    if (line->IsFirstCell(cell)) {
      target = GetRow(row - 1) != nullptr ? GetRow(row - 1)->GetLastCell() : nullptr;
    } else {
      target = line->GetPrevCell(cell);
    }
    if (target == nullptr) break;
    MoveCurrentTo(view, target);
    cell = target;
    const bool firstOfTable = GetRow(0) != nullptr && GetRow(0)->IsFirstCell(cell);
    if (!IsLocked(cell) || firstOfTable) break;
  }
  ScrollTo(view, m_pCurrentCell);
}

void CTableFrame::MoveDown(CViewServices* view) {
  CTableCell* cell = m_pCurrentCell;
  if (cell == nullptr || (GetLastCol() != nullptr && GetLastCol()->IsLastCell(cell))) return;
  for (;;) {
    const CTableRC* column = cell->GetColLink();
    if (column == nullptr) break;
    CTableCell* target = column->GetNextCell(cell);
    if (target == nullptr) {
      const CTableRC* next = GetCol(GetColIndex(column) + 1);
      target = next != nullptr ? next->GetFirstCell() : nullptr;
    }
    if (target == nullptr) break;
    MoveCurrentTo(view, target);
    cell = target;
    if (!IsLocked(cell) || GetLastCol()->IsLastCell(cell)) break;
  }
  if (view != nullptr) view->InvalidateObject(m_pCurrentCell, 0);
  ScrollTo(view, m_pCurrentCell);
}

void CTableFrame::MoveUp(CViewServices* view) {
  CTableCell* cell = m_pCurrentCell;
  if (cell == nullptr || cell == GetCell(0, 0)) return;
  for (;;) {
    const CTableRC* column = cell->GetColLink();
    if (column == nullptr) break;
    CTableCell* target = column->GetPrevCell(cell);
    if (target == nullptr) {
      const CTableRC* previous = GetCol(GetColIndex(column) - 1);
      target = previous != nullptr ? previous->GetLastCell() : nullptr;
    }
    if (target == nullptr) break;
    MoveCurrentTo(view, target);
    cell = target;
    if (!IsLocked(cell) || cell == GetCell(0, 0)) break;
  }
  if (view != nullptr) view->InvalidateObject(m_pCurrentCell, 0);
  ScrollTo(view, m_pCurrentCell);
}

void CTableFrame::JumpTo(CViewServices* view, CTableCell* cell) {
  if (cell == nullptr) return;
  if (IsCellSelected(cell)) {
    m_pCurrentCell = cell;
  } else {
    MoveCurrentTo(view, cell);
  }
  ScrollTo(view, m_pCurrentCell);
}

void CTableFrame::GoRowStart(CViewServices* view) {
  if (m_pCurrentCell == nullptr || m_pCurrentCell->GetRowLink() == nullptr) return;
  JumpTo(view, m_pCurrentCell->GetRowLink()->GetFirstCell());
}

void CTableFrame::GoRowEnd(CViewServices* view) {
  if (m_pCurrentCell == nullptr || m_pCurrentCell->GetRowLink() == nullptr) return;
  JumpTo(view, m_pCurrentCell->GetRowLink()->GetLastCell());
}

void CTableFrame::GoColumnStart(CViewServices* view) {
  if (m_pCurrentCell == nullptr || m_pCurrentCell->GetColLink() == nullptr) return;
  JumpTo(view, m_pCurrentCell->GetColLink()->GetFirstCell());
}

void CTableFrame::GoColumnEnd(CViewServices* view) {
  if (m_pCurrentCell == nullptr || m_pCurrentCell->GetColLink() == nullptr) return;
  JumpTo(view, m_pCurrentCell->GetColLink()->GetLastCell());
}

std::string CTableFrame::GetSelText() const {
  const CTableCell* cell = GetEditedTableCurrentCell();
  return cell != nullptr ? cell->GetSelText() : std::string();
}

// ---- the keys ----

void CTableFrame::OpenCurrentCell(CViewServices* view) {
  CTableCell* cell = m_pCurrentCell;
  if (IsCellProtected(view, *cell)) return;
  cell->Activate(view);
  cell->SetCaretPosition(TextPos{0, 0, 0});
  cell->RefreshCaret(view);
}

void CTableFrame::OnKeyDown(CViewServices* view, UINT key, UINT repeat, UINT flags) {
  CTableCell* cell = GetEditedTableCurrentCell();
  if (cell == nullptr) return;
  BeginUserAction(view);
  const bool textMode = cell->IsActive() != 0;
  const bool embeddedSelected = cell->GetSelChild() != nullptr;
  switch (key) {
    case kKeyBack:
    case kKeyDelete:
      if (textMode) {
        cell->OnKeyDown(view, key, repeat, flags);
      } else {
        ClearSelectedCells(view);
      }
      break;
    case kKeyTab:
      GoNextCell(view, GetLock() == 0);
      break;
    case kKeyEnter:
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
    case kKeyShift:
      if (textMode) cell->OnKeyDown(view, key, repeat, flags);
      break;
    case kKeyHome:
    case kKeyEnd:
      if (textMode) {
        cell->OnKeyDown(view, key, repeat, flags);
      } else if (cell->GetRowLink() != nullptr) {
        JumpTo(view, key == kKeyHome ? GetCell(GetRowIndex(cell->GetRowLink()), 0) : cell->GetRowLink()->GetLastCell());
      }
      break;
    case kKeyLeft:
    case kKeyRight:
    case kKeyUp:
    case kKeyDown: {
      // In the text the caret moves until it leaves the text at that side.
      bool atEdge = !embeddedSelected;
      if (key == kKeyLeft) atEdge = atEdge && cell->IsCaretAtTextStart();
      if (key == kKeyRight) atEdge = atEdge && cell->IsCaretAtTextEnd();
      if (key == kKeyUp) atEdge = atEdge && cell->IsCaretInFirstRow();
      if (key == kKeyDown) atEdge = atEdge && cell->IsCaretInLastRow();
      if (textMode && !atEdge) {
        cell->OnKeyDown(view, key, repeat, flags);
        break;
      }
      if (textMode) cell->EndEdit(view);
      if (key == kKeyLeft) MoveToPrevCell(view);
      if (key == kKeyRight) GoNextCell(view, false);
      if (key == kKeyUp) MoveUp(view);
      if (key == kKeyDown) MoveDown(view);
      break;
    }
    default:
      break;
  }
}

// ---- growing the cell selection ----

void CTableFrame::ExtendSelection(CViewServices* view, int dRow, int dCol) {
  CTableCell* current = m_pCurrentCell;
  // Without a selection the current cell is the anchor, selected first.
  if (m_selection.empty()) {
    SelectCell(view, current, false);
    InvertCell(view, *current);
  }
  int row = -1, col = -1, anchorRow = -1, anchorCol = -1;
  GetCellRowCol(current, false, row, col);
  GetCellRowCol(m_selection.front(), false, anchorRow, anchorCol);
  if (row < 0 || anchorRow < 0) return;
  const int newRow = row + dRow, newCol = col + dCol;
  if (newRow < 0 || newCol < 0 || newRow >= GetRowCount()) return;
  if (dCol > 0 && newCol >= GetRow(row)->GetCellCount()) return;
  CTableCell* target = GetCell(newRow, newCol);
  if (target == nullptr) return;
  m_pCurrentCell = target;
  // Moving away from the anchor takes in the new line of the block; moving
  // back towards it gives up the line that is left.
  const bool shrinking = dCol != 0 ? (dCol < 0 ? anchorCol < col : col < anchorCol)
                                   : (dRow < 0 ? anchorRow < row : row < anchorRow);
  const int from = dCol != 0 ? std::min(row, anchorRow) : std::min(col, anchorCol);
  const int to = dCol != 0 ? std::max(row, anchorRow) : std::max(col, anchorCol);
  for (int i = from; i <= to; ++i) {
    const int r = dCol != 0 ? i : (shrinking ? row : newRow);
    const int c = dCol != 0 ? (shrinking ? col : newCol) : i;
    CTableCell* cell = GetCell(r, c);
    if (cell == nullptr) continue;
    if (shrinking) {
      if (DeselectCell(view, cell) == 0) continue;
    } else {
      if (IsCellSelected(cell)) continue;
      SelectCell(view, cell, false);
    }
    InvertCell(view, *cell);
  }
  ScrollTo(view, m_pCurrentCell);
}

void CTableFrame::ExtendInTextOrBlock(CViewServices* view, void (CBasicObj::*inText)(CViewServices*), int dRow,
                                      int dCol) {
  if (m_pCurrentCell == nullptr) return;
  if (m_pCurrentCell->IsActive()) {
    (m_pCurrentCell->*inText)(view);
    return;
  }
  ExtendSelection(view, dRow, dCol);
}

void CTableFrame::ExtendSelLeft(CViewServices* view) { ExtendInTextOrBlock(view, &CBasicObj::ExtendSelLeft, 0, -1); }
void CTableFrame::ExtendSelRight(CViewServices* view) { ExtendInTextOrBlock(view, &CBasicObj::ExtendSelRight, 0, 1); }
void CTableFrame::ExtendSelUp(CViewServices* view) { ExtendInTextOrBlock(view, &CBasicObj::ExtendSelUp, -1, 0); }
void CTableFrame::ExtendSelDown(CViewServices* view) { ExtendInTextOrBlock(view, &CBasicObj::ExtendSelDown, 1, 0); }

void CTableFrame::ExtendSelToBegin(CViewServices* view) {
  if (m_pCurrentCell == nullptr) return;
  m_pCurrentCell->ExtendSelToBegin(view);
  ScrollTo(view, m_pCurrentCell);
}

void CTableFrame::ExtendSelToEnd(CViewServices* view) {
  if (m_pCurrentCell == nullptr) return;
  m_pCurrentCell->ExtendSelToEnd(view);
  ScrollTo(view, m_pCurrentCell);
}

void CTableFrame::ExtendSelToLineStart(CViewServices* view) {
  if (m_pCurrentCell == nullptr) return;
  if (m_pCurrentCell->IsActive()) {
    m_pCurrentCell->ExtendSelToLineStart(view);
    return;
  }
  JumpTo(view, GetCell(0, 0));
}

void CTableFrame::ExtendSelToLineEnd(CViewServices* view) {
  if (m_pCurrentCell == nullptr) return;
  if (m_pCurrentCell->IsActive()) {
    m_pCurrentCell->ExtendSelToLineEnd(view);
    return;
  }
  JumpTo(view, GetLastRow() != nullptr ? GetLastRow()->GetLastCell() : nullptr);
}
