// The cell selection, the current cell and the table's editing state.

#include <algorithm>
#include <climits>
#include <unordered_set>

#include "model/VexelData.h"
#include "model/ViewServices.h"
#include "table/TableCell.h"
#include "table/TableEditSupport.h"
#include "table/TableFrame.h"
#include "table/TableRC.h"

namespace {
// How far beyond the table its border reaches on screen, on top of three
// border widths: left, top, right, bottom in pixels.
constexpr int kBorderReachLeftPx = 4;
constexpr int kBorderReachTopPx = 5;
constexpr int kBorderReachRightPx = 5;
constexpr int kBorderReachBottomPx = 4;


// Selects and highlights every cell of the list not yet selected; the
// selection is looked up in a set, so that selecting every cell of a large
// table stays linear.
void SelectAndInvert(CTableFrame& table, CViewServices* view, const std::vector<CTableCell*>& cells) {
  std::unordered_set<const CTableCell*> selected(table.Selection().begin(), table.Selection().end());
  for (CTableCell* cell : cells) {
    if (!selected.insert(cell).second) continue;
    table.AppendToSelection(view, cell);
    InvertCell(view, *cell);
  }
}
}  // namespace

std::vector<CTableCell*> CTableFrame::GetAllCells() const {
  std::vector<CTableCell*> cells;
  cells.reserve(m_cells.size());
  for (const auto& row : m_grid.Rows()) cells.insert(cells.end(), row->Cells().begin(), row->Cells().end());
  return cells;
}

void CTableFrame::DetachCells(const std::vector<CTableCell*>& cells) {
  // One pass over the table's cells for them all: a merge of a block in a
  // large table takes out many at once.
  std::unordered_set<const CTableCell*> leaving;
  for (CTableCell* cell : cells) {
    if (cell == nullptr) continue;
    leaving.insert(cell);
    // The links are trusted only while they name lines of this table.
    int row = GetRowIndex(cell->GetRowLink()), col = GetColIndex(cell->GetColLink());
    if (row < 0 || col < 0) GetCellRowCol(cell, false, row, col);
    if (row >= 0) m_grid.Rows()[size_t(row)]->RemoveCell(cell);
    if (col >= 0) m_grid.Cols()[size_t(col)]->RemoveCell(cell);
    if (m_pCurrentCell == cell) m_pCurrentCell = nullptr;
  }
  std::erase_if(m_selection, [&](const CTableCell* c) { return leaving.count(c) != 0; });
  for (auto& owned : m_cells) {
    if (leaving.count(owned.get()) != 0) m_detachedCells.push_back(std::move(owned));
  }
  std::erase_if(m_cells, [](const auto& c) { return c == nullptr; });
}

std::unique_ptr<CTableCell> CTableFrame::TakeDetachedCell(const CTableCell* cell) {
  const auto it = std::find_if(m_detachedCells.begin(), m_detachedCells.end(),
                               [cell](const auto& c) { return c.get() == cell; });
  if (it == m_detachedCells.end()) return nullptr;
  std::unique_ptr<CTableCell> taken = std::move(*it);
  m_detachedCells.erase(it);
  return taken;
}

void CTableFrame::DestroyDetachedCells() { m_detachedCells.clear(); }

// ---- selection ----

void CTableFrame::SelectCell(CViewServices* view, CTableCell* cell, bool clear) {
  if (cell == nullptr) return;
  if (clear) ClearSelection(view);
  if (!IsCellSelected(cell)) AppendToSelection(view, cell);
}

void CTableFrame::AppendToSelection(CViewServices* view, CTableCell* cell) {
  m_selection.push_back(cell);
  if (view != nullptr) view->InvalidateObject(cell, 0);
}

bool CTableFrame::IsCellSelected(const CTableCell* cell) const {
  return cell != nullptr && std::find(m_selection.begin(), m_selection.end(), cell) != m_selection.end();
}

void CTableFrame::ClearSelection(CViewServices* view) {
  // Ending an edit may touch the selection, so the list is taken first.
  const std::vector<CTableCell*> selected = std::move(m_selection);
  m_selection.clear();
  for (CTableCell* cell : selected) cell->EndEdit(view);
}

int CTableFrame::DeselectCell(CViewServices* view, CTableCell* cell) {
  const auto it = std::find(m_selection.begin(), m_selection.end(), cell);
  if (cell == nullptr || it == m_selection.end()) return 0;
  cell->EndEdit(view);
  m_selection.erase(std::find(m_selection.begin(), m_selection.end(), cell));
  return 1;
}

void CTableFrame::SelectCellsInRect(CViewServices* view, const CRect& rect) { m_mouse.SelectCellsInRect(view, rect); }

bool CTableFrame::CurrentRowCol(int& row, int& col) const {
  row = col = -1;
  if (m_pCurrentCell == nullptr) return false;
  GetCellRowCol(m_pCurrentCell, false, row, col);
  return row >= 0 && col >= 0;
}

void CTableFrame::SetCurrentCell(CViewServices* view, CTableCell* cell) {
  if (m_selection.size() == 1 && cell != nullptr && GetEditedTableCurrentCell() == cell) return;
  ClearSelection(view);
  m_pCurrentCell = cell;
  if (cell == nullptr) return;
  if (!IsActive()) Activate(view);
  SelectCell(view, cell, false);
}

void CTableFrame::SetActiveCell(CViewServices* view, CBasicObj* cell) {
  if (cell == nullptr) {
    SetCurrentCell(view, nullptr);
    return;
  }
  auto* tableCell = dynamic_cast<CTableCell*>(cell);
  if (tableCell != nullptr && tableCell->GetParent() == this) SetCurrentCell(view, tableCell);
}

CTableCell* CTableFrame::GetSelCell(int index) const {
  return index >= 0 && index < int(m_selection.size()) ? m_selection[size_t(index)] : nullptr;
}

void CTableFrame::GetSelTopLeft(int& row, int& col) const {
  row = col = 0;
  if (m_selection.empty()) return;
  row = col = INT_MAX;
  for (const CTableCell* cell : m_selection) {
    int r = -1, c = -1;
    GetCellRowCol(cell, false, r, c);
    row = std::min(row, r);
    col = std::min(col, c);
  }
}

void CTableFrame::GetSelBottomRight(int& row, int& col) const {
  row = col = 0;
  for (const CTableCell* cell : m_selection) {
    int r = -1, c = -1;
    GetCellRowCol(cell, false, r, c);
    row = std::max(row, r);
    col = std::max(col, c);
  }
}

bool CTableFrame::IsSelInOneRow() const {
  if (m_selection.empty()) return false;
  for (size_t i = 1; i < m_selection.size(); ++i)
    if (m_selection[i]->GetRect().top != m_selection[i - 1]->GetRect().top) return false;
  return true;
}

bool CTableFrame::IsSelInOneCol() const {
  if (m_selection.empty()) return false;
  for (size_t i = 1; i < m_selection.size(); ++i)
    if (m_selection[i]->GetRect().left != m_selection[i - 1]->GetRect().left) return false;
  return true;
}

int CTableFrame::SelectAllCells(CViewServices* view) {
  if (m_pCurrentCell != nullptr && m_pCurrentCell->IsActive()) m_pCurrentCell->EndEdit(view);
  SelectAndInvert(*this, view, GetAllCells());
  return GetRowCount();
}

void CTableFrame::SelectRow(CViewServices* view, int row, bool clear) {
  const CTableRC* line = GetRow(row);
  if (line == nullptr) return;
  if (clear) ClearSelection(view);
  SelectAndInvert(*this, view, line->Cells());
}

void CTableFrame::SelectCol(CViewServices* view, int col, bool clear) {
  const CTableRC* line = GetCol(col);
  if (line == nullptr) return;
  if (clear) ClearSelection(view);
  SelectAndInvert(*this, view, line->Cells());
}

void CTableFrame::SelectAll(CViewServices* view) {
  CTableCell* current = GetEditedTableCurrentCell();
  if (current == nullptr) return;
  if (current->IsActive()) {
    current->SelectAll(view);
    return;
  }
  SelectAllCells(view);
}

void CTableFrame::MoveToBegin(CViewServices* view) {
  ClearSelection(view);
  m_pCurrentCell = GetCell(0, 0);
  SelectCell(view, m_pCurrentCell, false);
  if (view != nullptr) view->EnsureVisible(m_pCurrentCell);
}

void CTableFrame::MoveToEnd(CViewServices* view) {
  ClearSelection(view);
  const CTableRC* last = GetLastRow();
  m_pCurrentCell = last != nullptr ? last->GetLastCell() : nullptr;
  SelectCell(view, m_pCurrentCell, false);
  if (view != nullptr) view->EnsureVisible(m_pCurrentCell);
}

bool CTableFrame::HasSelection() const {
  const CTableCell* current = GetEditedTableCurrentCell();
  return (current != nullptr && current->HasSelection()) || m_selection.size() > 1;
}

void CTableFrame::DrawSelection(CViewServices* view, int flag) {
  if (m_selection.size() == 1 && m_pCurrentCell != nullptr) {
    m_pCurrentCell->DrawSelection(view, flag);
    return;
  }
  // One cell selected without a current cell (a one-cell row or column) is
  // inverted like a block, so that it shows at all.
  for (CTableCell* cell : m_selection) InvertCell(view, *cell);
}

void CTableFrame::PaintSelection(CViewServices* view, CDC& dc) {
  if (m_selection.size() == 1 && m_pCurrentCell != nullptr) {
    m_pCurrentCell->PaintSelection(view, dc);
    return;
  }
  for (CTableCell* cell : m_selection) cell->InvertRect(view, cell->GetRect(), &dc);
}

// ---- editing state ----

void CTableFrame::Activate(CViewServices* view) { CBasicObj::SetActive(view, 1); }

void CTableFrame::Deactivate(CViewServices* view) {
  CBasicObj::SetActive(view, 0);
  if (m_pCurrentCell != nullptr) m_pCurrentCell->Deactivate(view);
}

void CTableFrame::EndEdit(CViewServices* view) {
  CBasicObj::EndEdit(view);
  if (view != nullptr && view->GetWindow() != nullptr) view->GetWindow()->DestroyCaret();
  ClearSelection(view);
  m_pCurrentCell = nullptr;
  m_nMouseState = 0;
  Invalidate(view, 0);
}

void CTableFrame::UpdateCaret(CViewServices* view) {
  if (CTableCell* cell = GetEditedTableCurrentCell()) cell->RefreshCaret(view);
}

CRect CTableFrame::GetViewRect(CViewServices* view) {
  return m_pCurrentCell != nullptr ? m_pCurrentCell->GetViewRect(view) : CBasicObj::GetViewRect(view);
}

void CTableFrame::Invalidate(CViewServices* view, int flag) {
  if (view == nullptr || !view->HasWindow()) return;
  CRect r = GetBoundRect();
  r.NormalizeRect();
  r = RectToClient(view, r);
  const bool selected =
      !view->Selection().empty() && (view->IsObjectSelected(this) || (m_pParent != nullptr && m_pParent->IsChildSelected(this)));
  if (flag != 0 || selected) {
    const int reach = 3 * m_nBorderWidth;
    r.left -= reach + kBorderReachLeftPx;
    r.top -= reach + kBorderReachTopPx;
    r.right += reach + kBorderReachRightPx;
    r.bottom += reach + kBorderReachBottomPx;
  }
  view->SetHasInvalidAreas(true);
  view->InvalidateClientRect(&r, false);
}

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


std::string CTableFrame::GetSelText() const {
  const CTableCell* cell = GetEditedTableCurrentCell();
  return cell != nullptr ? cell->GetSelText() : std::string();
}
