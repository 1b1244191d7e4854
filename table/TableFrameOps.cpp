// The table's own answers to the object interface: inner margins, the outer
// border, its name, typing and the double click, the editing state.

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>

#include "model/CellReferenceInput.h"
#include "model/VexelData.h"
#include "model/ViewServices.h"
#include "platform/Gb2312.h"
#include "platform/StringTable.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"
#include "table/TableRC.h"

namespace {
// Serves the object interface mostly through m_selection: the current cell answers reads, the
// selected cells take group changes, and menus, caret and selected text need a cell under edit.
// Typing and double clicks are routed to one cell. The border fields belong to the table itself;
// setters given a view also ask for a repaint and mark the change, while those without one change
// the fields silently.
constexpr int IDS_FORMULA_WORD = 41573;  // 公式
constexpr int kReferenceLevelCell = 0;
// How far beyond the table its border reaches on screen, on top of three
// border widths: left, top, right, bottom in pixels.
constexpr int kBorderReachLeftPx = 4;
constexpr int kBorderReachTopPx = 5;
constexpr int kBorderReachRightPx = 5;
constexpr int kBorderReachBottomPx = 4;
}  // namespace

CRect CTableFrame::GetInnerMargins() const {
  return m_selection.GetCurrentCell() != nullptr ? m_selection.GetCurrentCell()->GetInnerMargins() : CRect();
}

// Writes to every selected cell while GetInnerMargins reads the current one alone, so with several
// cells selected the margins read need not hold for the others. An empty selection changes
// nothing.
void CTableFrame::SetInnerMargins(CViewServices* view, int left, int top, int right, int bottom) {
  for (CTableCell* cell : m_selection.Cells()) cell->SetInnerMargins(view, left, top, right, bottom);
}

// Sides count 0 left, 1 top, 2 right, 3 bottom, the order in which SetBorderVisible fills the
// array; an index outside the range reads as hidden.
bool CTableFrame::IsBorderVisible(int side) const {
  return side >= 0 && side < kSides && m_bBorderVisible[side] != 0;
}

void CTableFrame::SetLineStyle(CViewServices* view, int style, int) {
  m_nBorderStyle = style;
  if (view != nullptr) {
    view->InvalidateObject(this, 0);
    view->SetModified();
  }
}

void CTableFrame::SetLineColor(CViewServices* view, COLORREF color, int) {
  m_crBorder = color;
  if (view != nullptr) {
    view->InvalidateObject(this, 0);
    view->SetModified();
  }
}

void CTableFrame::SetBorderVisible(CViewServices* view, int left, int top, int right, int bottom) {
  const int flags[kSides] = {left, top, right, bottom};
  for (int side = 0; side < kSides; ++side) m_bBorderVisible[side] = flags[side];
  if (view != nullptr) {
    view->InvalidateObject(this, 0);
    view->SetModified();
  }
}

void CTableFrame::SetBorderVisible(int side, bool visible) {
  if (side >= 0 && side < kSides) m_bBorderVisible[side] = visible ? 1 : 0;
}

void CTableFrame::SetBorder(int style, COLORREF color, int width) {
  m_nBorderStyle = style;
  m_crBorder = color;
  m_nBorderWidth = width;
}

std::string CTableFrame::GetName() const {
  if (!m_strName.empty()) return m_strName;
  std::array<char, 16> buffer;
  return std::string(DefaultTableName(m_nTableNo, buffer));
}

bool CTableFrame::FieldNameEquals(std::string_view name) const {
  // A table with a name of its own does not answer to its default name.
  if (!m_strName.empty()) return EqualsNoCase(m_strName.str(), name);
  // Refused before a default name is formatted.
  if (!MayBeDefaultTableName(name)) return false;
  std::array<char, 16> buffer;
  return EqualsNoCase(DefaultTableName(m_nTableNo, buffer), name);
}

CBasicObj* CTableFrame::GetCellAt(int row, int column) const { return GetCell(row, column); }

std::string CTableFrame::GetCellValueText(const CBasicObj& cell) const {
  // Every formula read comes here: no run-time type search.
  return cell.IsTableCell() ? static_cast<const CTableCell&>(cell).GetValueText() : std::string();
}

// False leaves the question open: a cell with 12.5 gives true, while one with 0 and one with plain
// words both give false with value set to 0, so the caller has to look at the text. For an object
// that is no table cell, value stays untouched.
bool CTableFrame::KnowsCellNumber(const CBasicObj& cell, double& value) const {
  if (!cell.IsTableCell()) return false;
  // A text that is no number reads as 0: any other number was a number text.
  value = static_cast<const CTableCell&>(cell).GetNumber();
  return value != 0;
}

void CTableFrame::InsertText(CViewServices* view, std::string text, UINT repeat, UINT flags) {
  CTableCell* cell = m_selection.GetCurrentCell();
  if (cell == nullptr) return;
  // Comes before the lock test, so typing at a locked, inactive current cell still reduces a
  // multiple selection to that cell.
  if (m_selection.Cells().size() > 1) {
    m_selection.ClearSelection();
    m_selection.SelectCell(cell);
  }
  // These tests guard the way into editing and match IsCellProtected, so keep the two alike. A
  // cell that is already active skips them and keeps its caret, while a fresh one starts with the
  // caret at position zero.
  if (!cell->IsActive()) {
    if (cell->GetLock() != 0) return;
    if (!cell->GetFormula().empty() && view != nullptr && view->GetProtectMode() == kProtectFormFill) return;
    cell->SetActive(view, 1);
    cell->SetCaret(TextPos{0, 0, 0});
    cell->RefreshCaret(view);
  }
  cell->InsertText(view, std::move(text), repeat, flags);
}

void CTableFrame::OnLButtonDblClk(CViewServices* view, UINT flags, CPoint point) {
  if (!m_rect.PtInRect(point)) return;
  // With the table at (100, 50) a click at (130, 70) becomes (30, 20), the table-relative form
  // CellFromPoint expects.
  const CPoint local(point.x - m_rect.left, point.y - m_rect.top);
  CTableCell* cell = CellFromPoint(view, local.x, local.y);
  if (cell == nullptr) return;
  // Must be read before SetCurrentCell, which would make the two equal.
  const bool changed = cell != m_selection.GetCurrentCell();
  m_selection.SetCurrentCell(cell);
  // While a formula input is open, the double click puts a reference to the cell into it and the
  // cell itself does not get the click.
  if (ICellReferenceInput* formula = view != nullptr ? view->GetFormulaInput() : nullptr)
    formula->InsertCellReference(view, cell);
  else
    cell->OnLButtonDblClk(view, flags, local);
  if (changed) {
    m_selection.ClearSelection();
    m_selection.SelectCell(cell);
    if (view != nullptr) view->InvalidateObject(cell, 0);
  }
  m_nMouseState = 0;
  Activate(view);
}

// ---- quick input and auto instructions of the edited cell ----

void CTableFrame::OnMacroMenu(CViewServices* view, int item) {
  CTableCell* cell = m_selection.GetEditedCurrentCell();
  if (cell == nullptr) return;
  cell->OnMacroMenu(view, item);
  cell->NotifyValueChanged(view);
}

void CTableFrame::ShowMacroMenu(CViewServices* view) {
  if (CTableCell* cell = m_selection.GetEditedCurrentCell()) cell->ShowMacroMenu(view);
}

void CTableFrame::SetAutoCommand(CViewServices* view, std::string command) {
  if (CTableCell* cell = m_selection.GetEditedCurrentCell()) cell->SetAutoCommand(view, std::move(command));
}

std::string CTableFrame::GetMacro() const { return m_selection.GetCurrentCell() != nullptr ? m_selection.GetCurrentCell()->GetMacro() : std::string(); }

// Only a lone selected cell under edit is described, by its formula if it has one, else by its
// text: with reference name B2 and text 7 the result is B2 = 7.
std::string CTableFrame::GetStatusText() const {
  const CTableCell* cell = m_selection.GetEditedCurrentCell();
  if (cell == nullptr || m_selection.Cells().size() != 1) return CBasicObj::GetStatusText() + "  ";
  const std::string name = cell->GetReferenceName(nullptr, kReferenceLevelCell, 1);
  if (!cell->GetFormula().empty()) return name + LoadStringRes(IDS_FORMULA_WORD) + ": " + cell->GetFormula();
  return name + " = " + cell->GetTextString();
}

// ---- radio groups ----

int CTableFrame::SetRadioGroup() {
  // The largest key of the table plus one: a key no other group holds.
  int largest = 0;
  for (const auto& cell : m_cells.Owned()) largest = std::max(largest, cell->GetRadioGroup());
  // Keys 0, 3 and 7 give 8, and a table without groups gives 1; at INT_MAX adding one would
  // overflow, so numbering starts over at 1.
  const int key = largest == INT_MAX ? 1 : largest + 1;
  for (CTableCell* cell : m_selection.Cells()) cell->SetRadioGroup(key);
  return key;
}

void CTableFrame::ClearRadioGroup(CViewServices* view, int group) {
  bool changed = false;
  for (const auto& row : m_grid.Rows()) {
    for (CTableCell* cell : row->Cells()) {
      if (cell->GetKind() != kCellRadio || cell->GetRadioGroup() != group || cell->GetCheckState() == 0) continue;
      cell->SetCheckState(0);
      changed = true;
    }
  }
  if (changed && view != nullptr) view->InvalidateObject(this, 0);
}

// ---- editing state ----

void CTableFrame::SetActiveCell(CViewServices* view, CBasicObj* cell) {
  if (cell == nullptr) {
    SetCurrentCell(view, nullptr);
    return;
  }
  // An object of another type or a cell of another table is ignored without notice, and the
  // current cell stays.
  auto* tableCell = dynamic_cast<CTableCell*>(cell);
  if (tableCell != nullptr && tableCell->GetParent() == this) SetCurrentCell(view, tableCell);
}

void CTableFrame::Activate(CViewServices* view) { CBasicObj::SetActive(view, 1); }

void CTableFrame::Deactivate(CViewServices* view) {
  CBasicObj::SetActive(view, 0);
  if (CTableCell* current = m_selection.GetCurrentCell()) current->Deactivate(view);
}

// Goes further than Deactivate, which keeps the current cell: selection, current cell and mouse
// state are all dropped, and the repaint is asked for last, once they are gone.
void CTableFrame::EndEdit(CViewServices* view) {
  CBasicObj::EndEdit(view);
  if (view != nullptr && view->GetWindow() != nullptr) view->GetWindow()->DestroyCaret();
  ClearSelection(view);
  m_selection.SetCurrentCell(nullptr);
  m_nMouseState = 0;
  Invalidate(view, 0);
}

void CTableFrame::UpdateCaret(CViewServices* view) {
  if (CTableCell* cell = m_selection.GetEditedCurrentCell()) cell->RefreshCaret(view);
}

CRect CTableFrame::GetViewRect(CViewServices* view) {
  CTableCell* current = m_selection.GetCurrentCell();
  return current != nullptr ? current->GetViewRect(view) : CBasicObj::GetViewRect(view);
}

void CTableFrame::Invalidate(CViewServices* view, int flag) {
  if (view == nullptr || !view->HasWindow()) return;
  CRect r = GetBoundRect();
  r.NormalizeRect();
  r = RectToClient(view, r);
  const bool selected =
      !view->Selection().empty() && (view->IsObjectSelected(this) || (m_pParent != nullptr && m_pParent->IsChildSelected(this)));
  if (flag != 0 || selected) {
    // A border width of 2 gives a reach of 6, so the area grows by 10 at left and bottom and by 11
    // at top and right.
    const int reach = 3 * m_nBorderWidth;
    r.left -= reach + kBorderReachLeftPx;
    r.top -= reach + kBorderReachTopPx;
    r.right += reach + kBorderReachRightPx;
    r.bottom += reach + kBorderReachBottomPx;
  }
  view->SetHasInvalidAreas(true);
  view->InvalidateClientRect(&r, false);
}

bool CTableFrame::IsCellProtected(CViewServices* view, const CTableCell& cell) const {
  if (cell.GetLock() != 0) return true;
  return !cell.GetFormula().empty() && view != nullptr && view->GetProtectMode() == kProtectFormFill;
}

std::string CTableFrame::GetSelText() const {
  const CTableCell* cell = m_selection.GetEditedCurrentCell();
  return cell != nullptr ? cell->GetSelText() : std::string();
}

void CTableFrame::OnSizeChanged(CViewServices* view, const CRect& previous) {
  // If the tracker returns false, nothing else happens. Otherwise the index is rebuilt last, since
  // it is derived from the cell rectangles.
  if (!m_tracker.ResizeEdgeCells(view, previous)) return;
  CBasicObj::OnSizeChanged(view, previous);
  RebuildRowsCols();
}
