// The table under the mouse: clicks into cells, drag selection, the line
// hit tests, and dragging a row or column line with dotted XOR feedback.

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <unordered_set>
#include <vector>

#include "model/CellReferenceInput.h"
#include "model/TablePage.h"
#include "model/UndoManager.h"
#include "model/UnitHost.h"
#include "model/VexelData.h"
#include "model/ViewServices.h"
#include "platform/DC.h"
#include "table/TableCell.h"
#include "table/TableEditSupport.h"
#include "table/TableFrame.h"
#include "table/TableRC.h"

namespace {

constexpr UINT kMouseLeft = 0x0001;
constexpr UINT kMouseShift = 0x0004;
constexpr int kLineTolerancePx = 3;

int Tolerance(CViewServices* view) { return view != nullptr ? view->ScaleToDoc(kLineTolerancePx) : kLineTolerancePx; }

bool IsSegmentDrag(int mode) { return mode >= CTableFrame::kSegmentLeft && mode <= CTableFrame::kSegmentBottom; }

bool IsColumnDrag(int mode) {
  return mode == CTableFrame::kColLeftLine || mode == CTableFrame::kColRightLine ||
         mode == CTableFrame::kSegmentLeft || mode == CTableFrame::kSegmentRight;
}

bool ShiftHeld(CViewServices* view) { return view != nullptr && view->GetKeyState(VK_SHIFT) < 0; }

bool IsButtonCell(const CTableCell* cell) {
  return cell != nullptr && (cell->GetKind() == kCellCheckBox || cell->GetKind() == kCellRadio);
}

// The index of the line at a position: the row (column) starting there, or
// the count for the table's far edge; -1 when no line lies there.
int LineIndexAt(const CTableFrame& table, bool rows, int position) {
  const int count = rows ? table.GetRowCount() : table.GetColCount();
  for (int i = 0; i < count; ++i) {
    const CRect& r = (rows ? table.GetRow(i) : table.GetCol(i))->LineRect();
    if ((rows ? r.top : r.left) == position) return i;
  }
  const CRect& last = (rows ? table.GetLastRow() : table.GetLastCol())->LineRect();
  return (rows ? last.bottom : last.right) == position ? count : -1;
}

}  // namespace

// ---- line hit tests ----

CTableCell* CTableFrame::HitLine(CViewServices* view, CPoint point, bool rows, int& kind, bool& shift) {
  kind = kNoLine;
  shift = false;
  if (view != nullptr && view->GetProtectMode() == kProtectFormFill) return nullptr;
  CTableCell* cell = CellFromPoint(view, point.x, point.y);
  const int t = Tolerance(view);
  if (m_pCurrentCell != nullptr && ShiftHeld(view)) {
    CRect around = m_pCurrentCell->CellRect();
    around.InflateRect(t, t);
    if (around.PtInRect(point)) {
      shift = true;
      cell = m_pCurrentCell;
    }
  }
  if (cell == nullptr) return nullptr;
  const CRect& r = cell->CellRect();
  const int at = rows ? point.y : point.x;
  const int nearEdge = rows ? r.top : r.left;
  const int farEdge = rows ? r.bottom : r.right;
  const int extent = rows ? m_rect.Height() : m_rect.Width();
  // The table's own outer edges are its border and handles, not lines.
  if (std::abs(at - nearEdge) <= t && nearEdge != 0)
    kind = rows ? kRowTopLine : kColLeftLine;
  else if (std::abs(at - farEdge) <= t && farEdge != extent)
    kind = rows ? kRowBottomLine : kColRightLine;
  return kind != kNoLine ? cell : nullptr;
}

CTableCell* CTableFrame::HitRowLine(CViewServices* view, CPoint point, int& kind, bool& shift) {
  return HitLine(view, point, true, kind, shift);
}

CTableCell* CTableFrame::HitColLine(CViewServices* view, CPoint point, int& kind, bool& shift) {
  return HitLine(view, point, false, kind, shift);
}

// ---- line drags ----

void CTableFrame::InvertDragLine(CViewServices* view, int position) const {
  if (view == nullptr) return;
  const std::unique_ptr<CDC> dc = view->GetClientDC();
  if (!dc) return;
  const CRect client = view->GetClientRect();
  const CPoint at = RectToClient(view, CRect(position, position, position, position)).TopLeft();
  const int oldRop = dc->SetROP2(R2_NOT);
  const CPen oldPen = dc->SelectObject(CPen(PS_DOT, 1, 0));
  if (IsColumnDrag(m_nLineDrag)) {
    dc->MoveTo(at.x, client.top);
    dc->LineTo(at.x, client.bottom);
  } else {
    dc->MoveTo(client.left, at.y);
    dc->LineTo(client.right, at.y);
  }
  dc->SelectObject(oldPen);
  dc->SetROP2(oldRop);
}

bool CTableFrame::BeginLineDrag(CViewServices* view, CPoint point) {
  if (view == nullptr || view->GetProtectMode() != 0 || view->Selection().size() >= 2 || m_selection.size() >= 2 ||
      GetLock() != 0)
    return false;
  int kind = kNoLine;
  bool shift = false;
  CTableCell* cell = HitColLine(view, point, kind, shift);
  if (cell == nullptr) cell = HitRowLine(view, point, kind, shift);
  if (cell == nullptr) return false;
  m_ptPress = point;
  m_dragRange = CRect(0, 0, m_rect.Width(), m_rect.Height());
  if (shift && m_pCurrentCell != nullptr && m_pCurrentCell->IsActive() && BeginSegmentDrag(view, kind)) return true;
  const CRect& r = cell->CellRect();
  // A cell's top and left are lines of the index: found by search.
  const int row = RowFromY(r.top);
  const int col = ColFromX(r.left);
  m_nDragRow = row;
  m_nDragCol = col;
  switch (kind) {
    case kColRightLine:
      m_dragRange.left = r.left + CTableCell::kMinSize;
      m_nDragLinePos = r.right;
      break;
    case kColLeftLine:
      if (col <= 0) return false;
      m_dragRange.left = GetCol(col - 1)->LineRect().left + GetCol(col - 1)->GetMinHeight();
      m_nDragLinePos = r.left;
      break;
    case kRowBottomLine:
      m_dragRange.top = r.top + kMinDragHeight;
      m_nDragLinePos = r.bottom;
      break;
    default:
      // A row's top line keeps the previous row at least 12 high.
      if (row <= 0) return false;
      m_dragRange.top = GetRow(row - 1)->LineRect().top + kMinDragHeight;
      m_nDragLinePos = r.top;
      break;
  }
  m_nLineDrag = kind;
  StartDragFeedback(view);
  return true;
}

int CTableFrame::DraggedLinePosition(CPoint point) const {
  // The line follows the pointer at the press's distance and stays in range,
  // so that a drag to the limit is still a move.
  const bool columns = IsColumnDrag(m_nLineDrag);
  const int moved = m_nDragLineStart + (columns ? point.x - m_ptPress.x : point.y - m_ptPress.y);
  return columns ? std::clamp(moved, m_dragRange.left, std::max(m_dragRange.left, m_dragRange.right))
                 : std::clamp(moved, m_dragRange.top, std::max(m_dragRange.top, m_dragRange.bottom));
}

bool CTableFrame::BeginSegmentDrag(CViewServices* view, int kind) {
  const CRect& r = m_pCurrentCell->CellRect();
  switch (kind) {
    case kColRightLine:
      m_dragRange.left = r.left + CTableCell::kMinSize;
      m_nDragLinePos = r.right;
      m_nLineDrag = kSegmentRight;
      break;
    case kColLeftLine: {
      const CTableCell* left = CellFromPoint(view, r.left - 1, (r.top + r.bottom) / 2);
      if (left == nullptr) return false;
      m_dragRange.left = left->CellRect().left + CTableCell::kMinSize;
      m_nDragLinePos = r.left;
      m_nLineDrag = kSegmentLeft;
      break;
    }
    case kRowBottomLine:
      m_dragRange.top = r.top + kMinDragHeight;
      m_nDragLinePos = r.bottom;
      m_nLineDrag = kSegmentBottom;
      break;
    default: {
      const int row = RowFromY(r.top);
      if (row <= 0) return false;
      m_dragRange.top = GetRow(row - 1)->LineRect().top + kMinDragHeight;
      m_nDragLinePos = r.top;
      m_nLineDrag = kSegmentTop;
      break;
    }
  }
  StartDragFeedback(view);
  return true;
}

void CTableFrame::StartDragFeedback(CViewServices* view) {
  m_nDragLineStart = m_nDragLinePos;
  InvertDragLine(view, m_nDragLinePos);
  const CRect screen = view->ClientToScreenRect(RectToClient(view, m_dragRange));
  view->ClipCursor(&screen);
}

bool CTableFrame::TrackLineDrag(CViewServices* view, CPoint point) {
  if (m_nLineDrag == kNoLineDrag || GetLock() != 0) return false;
  InvertDragLine(view, m_nDragLinePos);
  m_nDragLinePos = DraggedLinePosition(point);
  InvertDragLine(view, m_nDragLinePos);
  return true;
}

bool CTableFrame::EndLineDrag(CViewServices* view, CPoint point) {
  if (m_nLineDrag == kNoLineDrag) return false;
  InvertDragLine(view, m_nDragLinePos);
  const bool columns = IsColumnDrag(m_nLineDrag);
  const int delta = DraggedLinePosition(point) - m_nDragLineStart;
  if (IsSegmentDrag(m_nLineDrag) && m_pCurrentCell != nullptr && EndSegmentDrag(view, delta)) {
    m_nLineDrag = kNoLineDrag;
    if (view != nullptr) view->InvalidateObject(this, 0);
    return true;
  }
  // The line the drag started on: for a merged cell it is not the line of
  // the cell's own row or column.
  const int line = LineIndexAt(*this, !columns, m_nDragLineStart);
  const int moved = line <= 0 ? 0 : columns ? MoveColLine(view, line, delta) : MoveRowLine(view, line, delta);
  if (moved != 0 && view != nullptr) {
    if (columns)
      view->UndoManager().RecordColWidth(UndoMode::NewEdit, line - 1, -delta);
    else
      view->UndoManager().RecordRowHeight(UndoMode::NewEdit, line - 1, -delta);
  }
  RebuildRowsCols();
  m_nLineDrag = kNoLineDrag;
  if (view != nullptr) view->InvalidateObject(this, 0);
  return true;
}

bool CTableFrame::EndSegmentDrag(CViewServices* view, int delta) {
  const CRect r = m_pCurrentCell->CellRect();
  const bool vertical = IsColumnDrag(m_nLineDrag);
  const int at = m_nLineDrag == kSegmentLeft ? r.left
                 : m_nLineDrag == kSegmentRight ? r.right
                 : m_nLineDrag == kSegmentTop ? r.top
                                              : r.bottom;
  std::vector<CBasicObj*> cells;
  std::vector<CRect> before;
  for (const auto& cell : m_cells) {
    cells.push_back(cell.get());
    before.push_back(cell->GetRect());
  }
  const bool moved = (vertical ? MoveVertLineSegment(view, at, r.top, r.bottom - 1, delta)
                                : MoveHorzLineSegment(view, r.left, at, r.right - 1, delta)) != 0;
  if (!moved) {
    // The segment could not move: the whole line goes instead.
    m_nLineDrag = m_nLineDrag == kSegmentLeft    ? kColLeftLine
                  : m_nLineDrag == kSegmentRight ? kColRightLine
                  : m_nLineDrag == kSegmentTop   ? kRowTopLine
                                                 : kRowBottomLine;
    return false;
  }
  RebuildRowsCols();
  std::vector<CRect> after;
  for (CBasicObj* cell : cells) after.push_back(cell->GetRect());
  if (view != nullptr) view->UndoManager().RecordTableLayout(UndoMode::NewEdit, 1, cells, before, after);
  // A segment moved may make new rows or columns, and with them new names.
  RefreshReferences(view);
  return true;
}

// ---- the mouse ----

void CTableFrame::OnLButtonDown(CViewServices* view, UINT flags, CPoint point) {
  if (!m_rect.PtInRect(point)) return;
  m_bDragBandValid = false;
  if (!IsActive()) Activate(view);
  const CPoint local(point.x - m_rect.left, point.y - m_rect.top);
  if (m_pCurrentCell == nullptr) m_pCurrentCell = CellFromPoint(view, local.x, local.y);
  if (BeginLineTool(view, local)) return;
  if (BeginLineDrag(view, local)) return;
  CTableCell* cell = CellFromPoint(view, local.x, local.y);
  if (cell == nullptr) return;
  CTableCell* old = m_pCurrentCell;
  m_pCurrentCell = cell;
  if (ICellReferenceInput* formula = view != nullptr ? view->GetFormulaInput() : nullptr)
    formula->InsertCellReference(view, cell);
  const bool selected = IsCellSelected(cell);
  if ((flags & kMouseShift) != 0) {
    if (selected && m_selection.size() > 1) {
      DeselectCell(view, cell);
      InvertCell(view, *cell);
      m_pCurrentCell = m_selection.front();
    } else {
      if (old != nullptr && old->IsActive()) old->EndEdit(view);
      SelectCell(view, cell, false);
    }
    return;
  }
  if (!(selected && m_selection.size() == 1)) {
    ClearSelection(view);
    SelectCell(view, cell, false);
    if (view != nullptr) view->InvalidateObject(this, 0);
    if (!cell->GetDropString().empty()) cell->ShowFastInputMenu(view);
  }
  if (view != nullptr && view->GetUnitHost() != nullptr)
    view->GetUnitHost()->FireCellClick(cell->GetFieldName(), cell->GetText());
  if (!cell->GetFormula().empty()) {
    cell->OnLButtonDblClk(view, flags, local);
  } else if (cell->GetLock() == 0) {
    if (old != nullptr && old != cell && old->IsActive()) old->EndEdit(view);
    if (!cell->IsActive()) cell->SetActive(view, 1);
    cell->OnLButtonDown(view, flags, local);
  }
}

void CTableFrame::SetMouseCursor(CViewServices* view, CPoint point) {
  if (view == nullptr) return;
  int kind = kNoLine;
  bool shift = false;
  const bool mayDrag = m_selection.size() == 1 && GetLock() == 0;
  if (mayDrag && HitRowLine(view, point, kind, shift) != nullptr) {
    view->SetCursor(CCursorId::Named("VEXEL_IDC_DRAG_ROW_LINE"));
  } else if (mayDrag && HitColLine(view, point, kind, shift) != nullptr) {
    view->SetCursor(CCursorId::Named("VEXEL_IDC_DRAG_COL_LINE"));
  } else if (IsButtonCell(CellFromPoint(view, point.x, point.y))) {
    view->SetCursor(CCursorId::System(IDC_ARROW));
  } else {
    view->SetCursor(CCursorId::Named("VEXEL_IDC_CURSOR_TBL_CROSS"));
  }
}

void CTableFrame::OnMouseMove(CViewServices* view, UINT flags, CPoint point) {
  if (!m_rect.PtInRect(point)) return;
  const CPoint local(point.x - m_rect.left, point.y - m_rect.top);
  if (TrackLineTool(view, flags, local) || TrackLineDrag(view, local)) return;
  CTableCell* current = m_pCurrentCell;
  if (current == nullptr) return;
  if (current->IsActive() && current->CellRect().PtInRect(local)) {
    current->OnMouseMove(view, flags, local);
    return;
  }
  if (TrackTextDrag(view, flags, local)) return;
  if ((flags & kMouseLeft) != 0 && (flags & kMouseShift) == 0) {
    if (current->IsActive()) current->EndEdit(view);
    // The current cell's corner away from the pointer anchors the block.
    const CRect& r = current->CellRect();
    const CPoint anchor(local.x >= r.left ? r.left : r.right - 1, local.y >= r.top ? r.top : r.bottom - 1);
    SelectDraggedBlock(view, CRect(std::min(anchor.x, local.x), std::min(anchor.y, local.y),
                                   std::max(anchor.x, local.x) + 1, std::max(anchor.y, local.y) + 1));
    if (view != nullptr)
      if (CTableCell* under = CellFromPoint(view, local.x, local.y)) view->EnsureVisible(under);
    return;
  }
  SetMouseCursor(view, local);
}

void CTableFrame::OnLButtonUp(CViewServices* view, UINT flags, CPoint point) {
  if (view != nullptr) view->ClipCursor(nullptr);
  const CPoint local(point.x - m_rect.left, point.y - m_rect.top);
  if (EndLineTool(view, local)) return;
  // A line drag always ends here, even when the release lies outside.
  if (EndLineDrag(view, local)) return;
  if (!m_rect.PtInRect(point) || m_pCurrentCell == nullptr) return;
  CTableCell* current = m_pCurrentCell;
  if (current->IsActive()) {
    ReleaseInEditedCell(view, flags, local);
  } else if (view != nullptr) {
    view->SetCursor(IsButtonCell(current) ? CCursorId::System(IDC_ARROW)
                                          : CCursorId::Named("VEXEL_IDC_CURSOR_TBL_CROSS"));
  }
  m_pCurrentCell->RefreshCaret(view);
}
