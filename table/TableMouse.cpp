/*
 * Turns mouse presses, moves and releases over a table into cell clicks, block selections and line
 * moves. Each handler converts the document point to table coordinates and offers the event to the
 * line tool first, then to the line drag, and only then treats it as work on cells. A line drag
 * lives in m_nLineDrag from press to release: the press sets its limits and draws an inverted
 * line, moves redraw that line, and the release changes the table and records the undo. A block
 * drag remembers its last band, so that the next step examines only what changed.
 */
#include "table/TableMouse.h"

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

// The tolerance is given in pixels but compared with document coordinates, so the view converts
// it. Without a view the 3 is used unconverted.
int Tolerance(CViewServices* view) { return view != nullptr ? view->ScaleToDoc(kLineTolerancePx) : kLineTolerancePx; }

// Relies on the four segment values running without a gap from 6 to 9; the whole-line kinds, 1 to
// 4, fall below them.
bool IsSegmentDrag(int mode) { return mode >= CTableMouse::kSegmentLeft && mode <= CTableMouse::kSegmentBottom; }

// Accepts both numberings, because m_nLineDrag holds a LineHit value for a whole line and a
// LineDrag value for a segment. Whatever is not listed counts as a row drag.
bool IsColumnDrag(int mode) {
  return mode == CTableMouse::kColLeftLine || mode == CTableMouse::kColRightLine ||
         mode == CTableMouse::kSegmentLeft || mode == CTableMouse::kSegmentRight;
}

// GetKeyState sets the high bit of its result while the key is down, which makes the value
// negative.
bool ShiftHeld(CViewServices* view) { return view != nullptr && view->GetKeyState(VK_SHIFT) < 0; }

bool IsButtonCell(const CTableCell* cell) {
  return cell != nullptr && (cell->GetKind() == kCellCheckBox || cell->GetKind() == kCellRadio);
}

// The index of the line at a position: the row (column) starting there, or
// the count for the table's far edge; -1 when no line lies there.
int LineIndexAt(const CTableFrame& table, bool rows, int position) {
  // With rows starting at 0, 20 and 50 and the last one ending at 80, position 50 gives 2, 80
  // gives 3 and 60 gives -1. The table must have at least one row and column, since the last one
  // is read after the loop.
  const int count = rows ? table.GetRowCount() : table.GetColCount();
  for (int i = 0; i < count; ++i) {
    const CRect& r = (rows ? table.GetRow(i) : table.GetCol(i))->LineRect();
    if ((rows ? r.top : r.left) == position) return i;
  }
  const CRect& last = (rows ? table.GetLastRow() : table.GetLastCol())->LineRect();
  return (rows ? last.bottom : last.right) == position ? count : -1;
}

bool Meets(const CTableCell* cell, const CRect& band) {
  CRect common;
  // The intersection must have an area: a cell that ends at 40 does not meet a band that starts at
  // 40.
  return common.IntersectRect(cell->CellRect(), band);
}

// The parts of `a` outside `b`, at most four strips.
std::vector<CRect> Outside(const CRect& a, const CRect& b) {
  std::vector<CRect> strips;
  auto add = [&strips](const CRect& r) {
    // Empty or reversed strips are dropped here, so the callers below need no case for rectangles
    // that share an edge or do not overlap.
    if (r.left < r.right && r.top < r.bottom) strips.push_back(r);
  };
  // The upper and lower strips take the full width of `a`, the side strips only the height both
  // rectangles share, so no strips overlap. For a = (0,0,100,100) and b = (0,0,60,40) this leaves
  // (0,40,100,100) and (60,0,100,40).
  const int top = std::max(a.top, b.top);
  const int bottom = std::min(a.bottom, b.bottom);
  add(CRect(a.left, a.top, a.right, std::min(a.bottom, b.top)));
  add(CRect(a.left, std::max(a.top, b.bottom), a.right, a.bottom));
  add(CRect(a.left, top, std::min(a.right, b.left), bottom));
  add(CRect(std::max(a.left, b.right), top, a.right, bottom));
  return strips;
}

}  // namespace

// ---- line hit tests ----

CTableCell* CTableMouse::HitLine(CViewServices* view, CPoint point, bool rows, int& kind, bool& shift) {
  // Both results are reset before the first return, so a caller may reuse its variables from one
  // hit test in the next.
  kind = CTableMouse::kNoLine;
  shift = false;
  if (view != nullptr && view->GetProtectMode() == kProtectFormFill) return nullptr;
  CTableCell* cell = m_table.CellFromPoint(view, point.x, point.y);
  const int t = Tolerance(view);
  if (m_table.GetCurrentCell() != nullptr && ShiftHeld(view)) {
    // The rectangle is widened by the tolerance because a point just across the current cell's
    // line already lies in the neighbour. With Shift the line must still count as the current
    // cell's own.
    CRect around = m_table.GetCurrentCell()->CellRect();
    around.InflateRect(t, t);
    if (around.PtInRect(point)) {
      shift = true;
      cell = m_table.GetCurrentCell();
    }
  }
  if (cell == nullptr) return nullptr;
  const CRect& r = cell->CellRect();
  const int at = rows ? point.y : point.x;
  // For a cell from 40 to 90 and a tolerance of 3, 42 hits the near line, 88 the far line and 60
  // none. The near line is tested first and wins in a cell so small that both are in reach.
  const int nearEdge = rows ? r.top : r.left;
  const int farEdge = rows ? r.bottom : r.right;
  const int extent = rows ? m_table.GetRect().Height() : m_table.GetRect().Width();
  // The table's own outer edges are its border and handles, not lines.
  if (std::abs(at - nearEdge) <= t && nearEdge != 0)
    kind = rows ? CTableMouse::kRowTopLine : CTableMouse::kColLeftLine;
  else if (std::abs(at - farEdge) <= t && farEdge != extent)
    kind = rows ? CTableMouse::kRowBottomLine : CTableMouse::kColRightLine;
  return kind != CTableMouse::kNoLine ? cell : nullptr;
}

CTableCell* CTableMouse::HitRowLine(CViewServices* view, CPoint point, int& kind, bool& shift) {
  return HitLine(view, point, true, kind, shift);
}

CTableCell* CTableMouse::HitColLine(CViewServices* view, CPoint point, int& kind, bool& shift) {
  return HitLine(view, point, false, kind, shift);
}

// ---- line drags ----

void CTableMouse::InvertDragLine(CViewServices* view, int position) const {
  // R2_NOT inverts the pixels, so drawing the same line a second time removes it. Each drawing
  // must therefore be paired with another at the same position and in the same direction, which is
  // why m_nLineDrag may not change its direction in between.
  if (view == nullptr) return;
  const std::unique_ptr<CDC> dc = view->GetClientDC();
  if (!dc) return;
  const CRect client = view->GetClientRect();
  // One number stands in for both x and y; after the conversion only the coordinate across the
  // line is used.
  const CPoint at = m_table.OwnRectToClient(view, CRect(position, position, position, position)).TopLeft();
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

bool CTableMouse::BeginLineDrag(CViewServices* view, CPoint point) {
  // Lines can be dragged only in an unprotected view and an unlocked table, with fewer than two
  // objects and fewer than two cells selected. The null test here also covers the helpers below
  // that use the view unchecked.
  if (view == nullptr || view->GetProtectMode() != 0 || view->Selection().size() >= 2 ||
      m_table.CellSelection().Cells().size() >= 2 || m_table.GetLock() != 0)
    return false;
  int kind = CTableMouse::kNoLine;
  bool shift = false;
  // Column lines are tried first, so where a column line and a row line cross the press takes the
  // column.
  CTableCell* cell = HitColLine(view, point, kind, shift);
  if (cell == nullptr) cell = HitRowLine(view, point, kind, shift);
  if (cell == nullptr) return false;
  m_ptPress = point;
  // The range starts as the whole table, and the cases below raise only its left or top. The far
  // limit therefore stays at the table's own edge.
  m_dragRange = CRect(0, 0, m_table.GetRect().Width(), m_table.GetRect().Height());
  const CTableCell* current = m_table.GetCurrentCell();
  // When the segment drag refuses, it returns before touching the range or the mode, so the
  // whole-line cases below still start from the full range.
  if (shift && current != nullptr && current->IsActive() && BeginSegmentDrag(view, kind)) return true;
  const CRect& r = cell->CellRect();
  // A cell's top and left are lines of the index: found by search.
  const int row = m_table.RowFromY(r.top);
  const int col = m_table.ColFromX(r.left);
  m_nDragRow = row;
  m_nDragCol = col;
  switch (kind) {
    case CTableMouse::kColRightLine:
      m_dragRange.left = r.left + CTableCell::kMinSize;
      m_nDragLinePos = r.right;
      break;
    case CTableMouse::kColLeftLine:
      // A left line is limited by the column before it, which must keep its minimum size; the
      // first column has none before it, so there is nothing to drag.
      if (col <= 0) return false;
      m_dragRange.left = m_table.GetCol(col - 1)->LineRect().left + m_table.GetCol(col - 1)->GetMinHeight();
      m_nDragLinePos = r.left;
      break;
    case CTableMouse::kRowBottomLine:
      // With the cell's top at 100 the line can go no higher than 112.
      m_dragRange.top = r.top + CTableMouse::kMinDragHeight;
      m_nDragLinePos = r.bottom;
      break;
    default:
      // A row's top line keeps the previous row at least 12 high.
      if (row <= 0) return false;
      m_dragRange.top = m_table.GetRow(row - 1)->LineRect().top + CTableMouse::kMinDragHeight;
      m_nDragLinePos = r.top;
      break;
  }
  // The mode must be set before the feedback starts, since InvertDragLine takes the line's
  // direction from it. The refusals above leave the mode as it was.
  m_nLineDrag = kind;
  StartDragFeedback(view);
  return true;
}

int CTableMouse::DraggedLinePosition(CPoint point) const {
  // The line follows the pointer at the press's distance and stays in range,
  // so that a drag to the limit is still a move.
  const bool columns = IsColumnDrag(m_nLineDrag);
  // A line at 100 pressed at x = 102 and dragged to 130 moves to 128, so it does not jump to the
  // pointer when the drag begins.
  const int moved = m_nDragLineStart + (columns ? point.x - m_ptPress.x : point.y - m_ptPress.y);
  // std::clamp needs a lower bound no greater than the upper one. The max keeps that true when the
  // minimum size reaches past the table's far edge, and the line then stays at the lower bound.
  return columns ? std::clamp(moved, m_dragRange.left, std::max(m_dragRange.left, m_dragRange.right))
                 : std::clamp(moved, m_dragRange.top, std::max(m_dragRange.top, m_dragRange.bottom));
}

bool CTableMouse::BeginSegmentDrag(CViewServices* view, int kind) {
  const CRect& r = m_table.GetCurrentCell()->CellRect();
  switch (kind) {
    case CTableMouse::kColRightLine:
      m_dragRange.left = r.left + CTableCell::kMinSize;
      m_nDragLinePos = r.right;
      m_nLineDrag = CTableMouse::kSegmentRight;
      break;
    case CTableMouse::kColLeftLine: {
      // The neighbour is looked up one unit left of the cell at half its height. Where several
      // cells adjoin on that side, the one at the middle sets the limit.
      const CTableCell* left = m_table.CellFromPoint(view, r.left - 1, (r.top + r.bottom) / 2);
      if (left == nullptr) return false;
      m_dragRange.left = left->CellRect().left + CTableCell::kMinSize;
      m_nDragLinePos = r.left;
      m_nLineDrag = CTableMouse::kSegmentLeft;
      break;
    }
    case CTableMouse::kRowBottomLine:
      m_dragRange.top = r.top + CTableMouse::kMinDragHeight;
      m_nDragLinePos = r.bottom;
      m_nLineDrag = CTableMouse::kSegmentBottom;
      break;
    default: {
      // Unlike the left side, the top is limited by the row before the one starting at the cell's
      // top, not by the neighbouring cell.
      const int row = m_table.RowFromY(r.top);
      if (row <= 0) return false;
      m_dragRange.top = m_table.GetRow(row - 1)->LineRect().top + CTableMouse::kMinDragHeight;
      m_nDragLinePos = r.top;
      m_nLineDrag = CTableMouse::kSegmentTop;
      break;
    }
  }
  StartDragFeedback(view);
  return true;
}

void CTableMouse::StartDragFeedback(CViewServices* view) {
  // The start stays fixed for the whole drag and is the base of every later position and of the
  // final delta; m_nDragLinePos follows the drawn line.
  m_nDragLineStart = m_nDragLinePos;
  InvertDragLine(view, m_nDragLinePos);
  // The pointer is confined to the allowed range, which ClipCursor takes in screen coordinates.
  // OnLButtonUp lifts this again.
  const CRect screen = view->ClientToScreenRect(m_table.OwnRectToClient(view, m_dragRange));
  view->ClipCursor(&screen);
}

bool CTableMouse::TrackLineDrag(CViewServices* view, CPoint point) {
  if (m_nLineDrag == CTableMouse::kNoLineDrag || m_table.GetLock() != 0) return false;
  // The old line is erased before m_nDragLinePos changes, because erasing means drawing once more
  // at exactly the old position.
  InvertDragLine(view, m_nDragLinePos);
  m_nDragLinePos = DraggedLinePosition(point);
  InvertDragLine(view, m_nDragLinePos);
  return true;
}

bool CTableMouse::EndLineDrag(CViewServices* view, CPoint point) {
  if (m_nLineDrag == CTableMouse::kNoLineDrag) return false;
  // Removes the last feedback line while the mode still tells its direction.
  InvertDragLine(view, m_nDragLinePos);
  const bool columns = IsColumnDrag(m_nLineDrag);
  const int delta = DraggedLinePosition(point) - m_nDragLineStart;
  // If the segment cannot move, EndSegmentDrag changes the mode to the matching whole line and the
  // code below carries on with the same delta. `columns` remains right, since the direction is the
  // same.
  if (IsSegmentDrag(m_nLineDrag) && m_table.GetCurrentCell() != nullptr && EndSegmentDrag(view, delta)) {
    m_nLineDrag = CTableMouse::kNoLineDrag;
    if (view != nullptr) view->InvalidateObject(&m_table, 0);
    return true;
  }
  // The line the drag started on: for a merged cell it is not the line of
  // the cell's own row or column.
  const int line = LineIndexAt(m_table, !columns, m_nDragLineStart);
  int moved = 0;
  // Index 0 is the table's own near edge and -1 means no line was found; neither can be moved.
  if (line > 0) {
    using Axis = CTableStructureEditor::Axis;
    moved = m_table.Structure().MoveLine(view, columns ? Axis::kCols : Axis::kRows, line, delta);
  }
  if (moved != 0 && view != nullptr) {
    if (columns)
      view->UndoManager().RecordColWidth(UndoMode::NewEdit, line - 1, -delta);
    else
      view->UndoManager().RecordRowHeight(UndoMode::NewEdit, line - 1, -delta);
  }
  m_table.RebuildRowsCols();
  m_nLineDrag = CTableMouse::kNoLineDrag;
  if (view != nullptr) view->InvalidateObject(&m_table, 0);
  return true;
}

bool CTableMouse::EndSegmentDrag(CViewServices* view, int delta) {
  // Taken as a copy, because the move below can change the cell's rectangle while its old edges
  // are still needed.
  const CRect r = m_table.GetCurrentCell()->CellRect();
  const bool vertical = IsColumnDrag(m_nLineDrag);
  const int at = m_nLineDrag == CTableMouse::kSegmentLeft ? r.left
                 : m_nLineDrag == CTableMouse::kSegmentRight ? r.right
                 : m_nLineDrag == CTableMouse::kSegmentTop ? r.top
                                              : r.bottom;
  // `cells`, `before` and the later `after` run in parallel: the same index means the same cell in
  // all three. The pointers do not own the cells.
  std::vector<CBasicObj*> cells;
  std::vector<CRect> before;
  for (const auto& cell : m_table.Cells().Owned()) {
    cells.push_back(cell.get());
    before.push_back(cell->GetRect());
  }
  // Bottom and right edges are exclusive, so the segment's last coordinate is one less: a cell
  // from 40 to 60 gives 40 to 59.
  const bool moved = (vertical ? m_table.MoveVertLineSegment(view, at, r.top, r.bottom - 1, delta)
                                : m_table.MoveHorzLineSegment(view, r.left, at, r.right - 1, delta)) != 0;
  if (!moved) {
    // The segment could not move: the whole line goes instead.
    m_nLineDrag = m_nLineDrag == CTableMouse::kSegmentLeft    ? CTableMouse::kColLeftLine
                  : m_nLineDrag == CTableMouse::kSegmentRight ? CTableMouse::kColRightLine
                  : m_nLineDrag == CTableMouse::kSegmentTop   ? CTableMouse::kRowTopLine
                                                 : CTableMouse::kRowBottomLine;
    return false;
  }
  m_table.RebuildRowsCols();
  std::vector<CRect> after;
  // Read after the rebuild, so that the undo record holds the rectangles as the rebuild left them.
  for (CBasicObj* cell : cells) after.push_back(cell->GetRect());
  if (view != nullptr) view->UndoManager().RecordTableLayout(UndoMode::NewEdit, 1, cells, before, after);
  // A segment moved may make new rows or columns, and with them new names.
  m_table.Recalculation().RefreshReferences(view);
  return true;
}

// ---- the mouse ----

void CTableMouse::OnLButtonDown(CViewServices* view, UINT flags, CPoint point) {
  if (!m_table.GetRect().PtInRect(point)) return;
  // The click may change the selection, so the first step of the next block drag must examine its
  // whole band.
  m_bDragBandValid = false;
  if (!m_table.IsActive()) m_table.Activate(view);
  const CPoint local(point.x - m_table.GetRect().left, point.y - m_table.GetRect().top);
  // This has to come before the line tests, as both the Shift hit test and the segment drag work
  // from the current cell.
  if (m_table.GetCurrentCell() == nullptr)
    m_table.CellSelection().SetCurrentCell(m_table.CellFromPoint(view, local.x, local.y));
  if (BeginLineTool(view, local)) return;
  if (BeginLineDrag(view, local)) return;
  CTableCell* cell = m_table.CellFromPoint(view, local.x, local.y);
  if (cell == nullptr) return;
  CTableCell* old = m_table.GetCurrentCell();
  m_table.CellSelection().SetCurrentCell(cell);
  if (ICellReferenceInput* formula = view != nullptr ? view->GetFormulaInput() : nullptr)
    formula->InsertCellReference(view, cell);
  // Read before the selection is altered below, because the choice depends on the state before the
  // click.
  const bool selected = m_table.IsCellSelected(cell);
  if ((flags & kMouseShift) != 0) {
    // Shift takes a selected cell out again, but not the last one, so a cell remains to become
    // current.
    if (selected && m_table.CellSelection().Cells().size() > 1) {
      m_table.DeselectCell(view, cell);
      InvertCell(view, *cell);
      m_table.CellSelection().SetCurrentCell(m_table.CellSelection().Cells().front());
    } else {
      if (old != nullptr && old->IsActive()) old->EndEdit(view);
      m_table.SelectCell(view, cell, false);
    }
    return;
  }
  // A click in the only selected cell skips this, so the selection is not rebuilt and the fast
  // input menu does not open again.
  if (!(selected && m_table.CellSelection().Cells().size() == 1)) {
    m_table.ClearSelection(view);
    m_table.SelectCell(view, cell, false);
    if (view != nullptr) view->InvalidateObject(&m_table, 0);
    if (!cell->GetDropString().empty()) cell->ShowFastInputMenu(view);
  }
  if (view != nullptr && view->GetUnitHost() != nullptr)
    view->GetUnitHost()->FireCellClick(cell->GetFieldName(), cell->GetText());
  // A formula is tested before the lock: such a cell gets the press as a double click even when
  // locked. Other cells are opened only when unlocked, after the edit in a different cell has
  // ended.
  if (!cell->GetFormula().empty()) {
    cell->OnLButtonDblClk(view, flags, local);
  } else if (cell->GetLock() == 0) {
    if (old != nullptr && old != cell && old->IsActive()) old->EndEdit(view);
    if (!cell->IsActive()) cell->SetActive(view, 1);
    cell->OnLButtonDown(view, flags, local);
  }
}

void CTableMouse::SetMouseCursor(CViewServices* view, CPoint point) {
  if (view == nullptr) return;
  int kind = CTableMouse::kNoLine;
  bool shift = false;
  // The line cursors appear only when exactly one cell is selected and the table is unlocked.
  const bool mayDrag = m_table.CellSelection().Cells().size() == 1 && m_table.GetLock() == 0;
  if (mayDrag && HitRowLine(view, point, kind, shift) != nullptr) {
    view->SetCursor(CCursorId::Named("VEXEL_IDC_DRAG_ROW_LINE"));
  } else if (mayDrag && HitColLine(view, point, kind, shift) != nullptr) {
    view->SetCursor(CCursorId::Named("VEXEL_IDC_DRAG_COL_LINE"));
  } else if (IsButtonCell(m_table.CellFromPoint(view, point.x, point.y))) {
    view->SetCursor(CCursorId::System(IDC_ARROW));
  } else {
    view->SetCursor(CCursorId::Named("VEXEL_IDC_CURSOR_TBL_CROSS"));
  }
}

void CTableMouse::OnMouseMove(CViewServices* view, UINT flags, CPoint point) {
  if (!m_table.GetRect().PtInRect(point)) return;
  const CPoint local(point.x - m_table.GetRect().left, point.y - m_table.GetRect().top);
  if (TrackLineTool(view, flags, local) || TrackLineDrag(view, local)) return;
  CTableCell* current = m_table.GetCurrentCell();
  if (current == nullptr) return;
  // While the pointer stays inside the edited cell, moves belong to that cell. Only outside it can
  // they become a text drag or a block selection.
  if (current->IsActive() && current->CellRect().PtInRect(local)) {
    current->OnMouseMove(view, flags, local);
    return;
  }
  if (TrackTextDrag(view, flags, local)) return;
  if ((flags & kMouseLeft) != 0 && (flags & kMouseShift) == 0) {
    if (current->IsActive()) current->EndEdit(view);
    // The current cell's corner away from the pointer anchors the block.
    const CRect& r = current->CellRect();
    // For a cell from 40 to 90, a pointer at 120 anchors at 40 and gives a band from 40 to 121; a
    // pointer at 10 anchors at 89 and gives 10 to 90. The added 1 includes the far point, since
    // right and bottom are exclusive.
    const CPoint anchor(local.x >= r.left ? r.left : r.right - 1, local.y >= r.top ? r.top : r.bottom - 1);
    SelectDraggedBlock(view, CRect(std::min(anchor.x, local.x), std::min(anchor.y, local.y),
                                   std::max(anchor.x, local.x) + 1, std::max(anchor.y, local.y) + 1));
    if (view != nullptr)
      if (CTableCell* under = m_table.CellFromPoint(view, local.x, local.y)) view->EnsureVisible(under);
    return;
  }
  SetMouseCursor(view, local);
}

void CTableMouse::OnLButtonUp(CViewServices* view, UINT flags, CPoint point) {
  // Done before any return, so the pointer is set free whichever branch handles the release.
  if (view != nullptr) view->ClipCursor(nullptr);
  const CPoint local(point.x - m_table.GetRect().left, point.y - m_table.GetRect().top);
  if (EndLineTool(view, local)) return;
  // A line drag always ends here, even when the release lies outside.
  if (EndLineDrag(view, local)) return;
  if (!m_table.GetRect().PtInRect(point) || m_table.GetCurrentCell() == nullptr) return;
  CTableCell* current = m_table.GetCurrentCell();
  if (current->IsActive()) {
    ReleaseInEditedCell(view, flags, local);
  } else if (view != nullptr) {
    view->SetCursor(IsButtonCell(current) ? CCursorId::System(IDC_ARROW)
                                          : CCursorId::Named("VEXEL_IDC_CURSOR_TBL_CROSS"));
  }
  m_table.GetCurrentCell()->RefreshCaret(view);
}

// ---- the drag selection ----

void CTableMouse::SelectCellsInRect(CViewServices* view, const CRect& rect) {
  m_bDragBandValid = false;
  SelectDraggedBlock(view, rect);
}

void CTableMouse::CellsMeeting(const CRect& band, std::vector<CTableCell*>& cells) const {
  // Rows are sorted by top: only those starting inside the band, and the
  // cells covering its top edge from above, can meet it. Both are found by
  // search, never by walking a whole column.
  const int firstCol = std::max(0, m_table.ColFromX(band.left));
  for (int c = firstCol; c < m_table.GetColCount(); ++c) {
    // With columns starting at 0, 50 and 100 and a band from 70 to 120, the points tried are 70
    // and 100. A cell spanning several columns is added once for each, so the list can hold
    // duplicates.
    const int x = std::max(band.left, m_table.GetCol(c)->LineRect().left);
    if (x >= band.right) break;
    if (CTableCell* cell = m_table.CellFromPoint(nullptr, x, band.top)) cells.push_back(cell);
  }
  for (int i = std::max(0, m_table.RowFromY(band.top)); i < m_table.GetRowCount(); ++i) {
    const CTableRC* row = m_table.GetRow(i);
    if (row->LineRect().top >= band.bottom) break;
    // The whole row is added, including cells left or right of the band, so callers must still
    // test each cell with Meets.
    for (CTableCell* cell : row->Cells()) cells.push_back(cell);
  }
}

void CTableMouse::SelectDraggedBlock(CViewServices* view, const CRect& block) {
  // The selection is the table's own: this is the drag's way of changing it.
  std::vector<CTableCell*>& selection = m_table.m_selection.m_cells;
  CRect band = block;
  band.NormalizeRect();
  // The size and the last cell are compared with those the previous step left. A difference means
  // the selection was changed elsewhere, and the old band no longer describes it.
  const bool unchanged = m_bDragBandValid && selection.size() == m_nDragSelCount &&
                         (selection.empty() || selection.back() == m_pDragSelBack);
  std::vector<CTableCell*> leaving;
  std::vector<CTableCell*> joining;
  if (unchanged) {
    // Only the cells in the parts the band gained or lost can change.
    std::vector<CTableCell*> candidates;
    for (const CRect& strip : Outside(m_dragBand, band)) CellsMeeting(strip, candidates);
    for (CTableCell* cell : candidates)
      if (Meets(cell, m_dragBand) && !Meets(cell, band)) leaving.push_back(cell);
    candidates.clear();
    // Widening a band from 0-60 to 0-100 searches only the strip from 60 to 100. A cell from 50 to
    // 80 is found there but met the old band already, so it does not join again.
    for (const CRect& strip : Outside(band, m_dragBand)) CellsMeeting(strip, candidates);
    for (CTableCell* cell : candidates)
      if (Meets(cell, band) && !Meets(cell, m_dragBand)) joining.push_back(cell);
  } else {
    // Without a usable old band, every selected cell is checked against the new one, and all
    // candidates go on to the filter below.
    for (CTableCell* cell : selection)
      if (!Meets(cell, band)) leaving.push_back(cell);
    std::vector<CTableCell*> candidates;
    CellsMeeting(band, candidates);
    for (CTableCell* cell : candidates) joining.push_back(cell);
  }
  if (!leaving.empty()) {
    const std::unordered_set<const CTableCell*> gone(leaving.begin(), leaving.end());
    // A band drawn back loses the cells it gained last, at the tail.
    size_t popped = 0;
    while (!selection.empty() && gone.count(selection.back()) != 0) {
      selection.pop_back();
      ++popped;
    }
    // The whole selection is scanned only when some leaving cell was not at the tail.
    if (popped < gone.size())
      std::erase_if(selection, [&gone](const CTableCell* cell) { return gone.count(cell) != 0; });
  }
  // After a step the selection is just the cells meeting its band, so the
  // cells joining now are not in it yet.
  std::unordered_set<const CTableCell*> present;
  if (!unchanged) present.insert(selection.begin(), selection.end());
  for (CTableCell* cell : joining) {
    // Drops candidates outside the band, those selected before and those found twice. A second
    // pass over one cell would invert its highlight back.
    if (!Meets(cell, band) || !present.insert(cell).second) continue;
    selection.push_back(cell);
    InvertCell(view, *cell);
  }
  for (CTableCell* cell : leaving) {
    if (cell->IsActive()) cell->EndEdit(view);
    InvertCell(view, *cell);
  }
  // Stored last, once the selection matches the band, for the comparison at the next step. The
  // pointer to the last cell is only compared here, not followed.
  m_dragBand = band;
  m_bDragBandValid = true;
  m_nDragSelCount = selection.size();
  m_pDragSelBack = selection.empty() ? nullptr : selection.back();
}
