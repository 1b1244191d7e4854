// The two line tools of a table: drawing lines splits cells or puts a
// diagonal line into a cell; erasing lines hides the cell lines along a
// stroke. Each gesture is one undo step; the tool stays on afterwards.

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "base/Geometry.h"
#include "base/LineStyles.h"
#include "graphics/Line.h"
#include "model/UndoManager.h"
#include "model/ViewServices.h"
#include "platform/DC.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"
#include "table/TableMouse.h"
#include "table/TableRC.h"

namespace {

// Strokes shorter than this, or moving less on an axis, count as straight.
constexpr int kStraightSlack = 6;
// Cell lines this close to an erasing stroke are erased.
constexpr int kEraseReach = 2;
constexpr int kDrawPenPx = 1;
constexpr int kErasePenPx = 4;

// rects[i] is the rectangle cells[i] had when read; the cells are borrowed, not owned.
struct SCellRects {
  std::vector<CBasicObj*> cells;
  std::vector<CRect> rects;
};

bool IsLineTool(int mouseState) {
  return mouseState == CTableMouse::kMouseDrawLines || mouseState == CTableMouse::kMouseEraseLines;
}

SCellRects AllCells(const CTableFrame& table) {
  SCellRects all;
  for (int r = 0; r < table.GetRowCount(); ++r)
    for (CTableCell* cell : table.GetRow(r)->Cells()) {
      all.cells.push_back(cell);
      all.rects.push_back(cell->GetRect());
    }
  return all;
}

}  // namespace

// More than 6 on both axes inside one cell snaps both ends to the cell's anchor points. Otherwise
// a stroke of length 6 or more becomes a grid span along its longer axis, ties going horizontal,
// and a shorter one stays as it is. From (10,10) to (50,14), dy is 4, so the horizontal span at y
// 10 is asked for.
std::pair<CPoint, CPoint> CTableMouse::RubberLine(CViewServices* view, CPoint start, CPoint end) const {
  if (start == end) return {start, end};
  const int dx = end.x - start.x;
  const int dy = end.y - start.y;
  CTableCell* cell = m_table.CellFromPoint(view, start.x, start.y);
  std::pair<CPoint, CPoint> line{start, end};
  if (std::abs(dx) > kStraightSlack && std::abs(dy) > kStraightSlack && cell != nullptr &&
      cell == m_table.CellFromPoint(view, end.x, end.y)) {
    const CPoint from = NearestAnchorPoint(cell->CellRect(), start);
    line = {from, NearestAnchorPair(cell->CellRect(), from, end)};
  } else if (PointDistance(start.x, start.y, end.x, end.y) >= kStraightSlack) {
    CPoint first, second;
    if (std::abs(dx) >= std::abs(dy))
      m_table.Grid().GetHorzLineSpan(std::min(start.x, end.x), start.y, std::max(start.x, end.x), first, second);
    else
      m_table.Grid().GetVertLineSpan(start.x, std::min(start.y, end.y), std::max(start.y, end.y), first, second);
    line = {first, second};
  }
  if (m_table.GetMouseState() == CTableMouse::kMouseEraseLines) {
    // A stroke along the table's own edge covers the whole edge.
    const CSize size = m_table.GetSize();
    // BeginLineTool shifts an erasing start on the edge one unit inwards, 0 to 1 and the width to
    // width - 1, so the edge is looked for there.
    if (line.first.x == line.second.x && (line.first.x == 1 || line.first.x == size.cx - 1))
      line = {CPoint(line.first.x, 0), CPoint(line.first.x, size.cy)};
    else if (line.first.y == line.second.y && (line.first.y == 1 || line.first.y == size.cy - 1))
      line = {CPoint(0, line.first.y), CPoint(size.cx, line.first.y)};
  }
  return line;
}

// Inverts pixels, so a second call with the same end takes the line off again. The line is worked
// out anew each time, so the start point, mouse state and cell layout must not change between the
// two calls.
void CTableMouse::InvertRubberLine(CViewServices* view, CPoint end) const {
  if (view == nullptr) return;
  const std::unique_ptr<CDC> dc = view->GetClientDC();
  if (!dc) return;
  const auto [from, to] = RubberLine(view, m_ptToolStart, end);
  const int oldRop = dc->SetROP2(R2_NOT);
  const int width = m_table.GetMouseState() == CTableMouse::kMouseEraseLines ? kErasePenPx : kDrawPenPx;
  const CPen oldPen = dc->SelectObject(CPen(PS_DOT, width, 0));
  const CPoint a = m_table.OwnRectToClient(view, CRect(from, from)).TopLeft();
  const CPoint b = m_table.OwnRectToClient(view, CRect(to, to)).TopLeft();
  dc->MoveTo(a);
  // A one-pixel line puts the dot of a stroke that has not moved yet.
  dc->LineTo(a == b ? CPoint(b.x + 1, b.y) : b);
  dc->SelectObject(oldPen);
  dc->SetROP2(oldRop);
}

CCursorId CTableMouse::LineToolCursor() const {
  const bool erasing = m_table.GetMouseState() == CTableMouse::kMouseEraseLines;
  return CCursorId::Named(erasing ? "VEXEL_IDC_ERASE_TBL_LINE" : "VEXEL_IDC_DRAW_TBL_LINE");
}

// Draws the stroke's first line, which TrackLineTool or EndLineTool later inverts away. Returns
// false, with nothing changed, unless a line tool is on.
bool CTableMouse::BeginLineTool(CViewServices* view, CPoint point) {
  if (!IsLineTool(m_table.GetMouseState())) return false;
  m_ptToolStart = point;
  if (m_table.GetMouseState() == CTableMouse::kMouseEraseLines) {
    if (CTableCell* cell = m_table.CellFromPoint(view, point.x, point.y)) {
      // Strokes start on a cell line, inside the table's own edges.
      const CSize size = m_table.GetSize();
      CPoint on = NearestRectPoint(cell->CellRect(), point);
      if (on.x == 0) on.x = 1;
      if (on.y == 0) on.y = 1;
      if (on.x == size.cx) on.x = size.cx - 1;
      if (on.y == size.cy) on.y = size.cy - 1;
      m_ptToolStart = on;
    }
  }
  m_ptToolLast = m_ptToolStart;
  m_bToolStroke = true;
  if (view != nullptr) view->SetCursor(LineToolCursor());
  InvertRubberLine(view, m_ptToolLast);
  return true;
}

bool CTableMouse::TrackLineTool(CViewServices* view, UINT flags, CPoint point) {
  if (!IsLineTool(m_table.GetMouseState())) return false;
  if (view != nullptr) view->SetCursor(LineToolCursor());
  if ((flags & 0x0001) != 0 && m_bToolStroke) {
    // The line at the old end has to go before the new one is drawn, and m_ptToolLast must then
    // hold the end on screen, since the next call removes the line by it.
    InvertRubberLine(view, m_ptToolLast);
    InvertRubberLine(view, point);
    m_ptToolLast = point;
  }
  return true;
}

// The answer is true only when a stroke within one cell made new cells.
bool CTableMouse::EndLineTool(CViewServices* view, CPoint point) {
  if (!m_bToolStroke) return false;
  m_bToolStroke = false;
  // The preview goes before the table is touched: after a split the same points could give another
  // line, and inverting that would leave marks.
  InvertRubberLine(view, m_ptToolLast);
  if (!m_table.IsActive() || view == nullptr) return false;
  if (m_table.GetMouseState() == CTableMouse::kMouseEraseLines) {
    EraseLinesAlong(view, point);
    return false;
  }
  if (m_table.GetMouseState() != CTableMouse::kMouseDrawLines) return false;
  if (m_table.GetCurrentCell() != nullptr) view->InvalidateObject(m_table.GetCurrentCell(), 0);
  const CPoint start = m_ptToolStart;
  if (point == start) return false;
  CTableCell* cell = m_table.CellFromPoint(view, start.x, start.y);
  const int dx = point.x - start.x;
  const int dy = point.y - start.y;
  if (cell != nullptr && cell == m_table.CellFromPoint(view, point.x, point.y)) {
    auto [from, to] = std::pair<CPoint, CPoint>{start, point};
    if (std::abs(dx) > kStraightSlack && std::abs(dy) > kStraightSlack)
      std::tie(from, to) = RubberLine(view, start, point);
    // Vertical is tested first, so a stroke short on both axes counts as vertical. From (30,10) to
    // (33,60), dx is 3, so nothing is snapped and the split is at x 30 from y 11 to y 59.
    if (std::abs(to.x - from.x) <= kStraightSlack)
      return SplitAlongStroke(view, false, from.x, from.y + 1, to.y - 1);
    if (std::abs(to.y - from.y) <= kStraightSlack)
      return SplitAlongStroke(view, true, from.y, from.x + 1, to.x - 1);
    AddDiagonal(view, *cell, from, to);
    return false;
  }
  if (PointDistance(start.x, start.y, point.x, point.y) < kStraightSlack) return false;
  if (std::abs(dx) >= std::abs(dy))
    SplitAlongStroke(view, true, start.y, start.x, point.x);
  else
    SplitAlongStroke(view, false, start.x, start.y, point.y);
  return false;
}

// `at` is a y for a horizontal stroke and an x for a vertical one; `from` and `to` run along the
// stroke. The old cells are read again after the split, so it must keep those objects alive.
bool CTableMouse::SplitAlongStroke(CViewServices* view, bool horizontal, int at, int from, int to) {
  SCellRects before = AllCells(m_table);
  std::vector<CTableCell*> newCells;
  if (horizontal)
    m_table.SplitCellsAtY(view, from, at, to, newCells);
  else
    m_table.SplitCellsAtX(view, at, from, to, newCells);
  if (newCells.empty()) return false;
  const std::vector<CBasicObj*> made(newCells.begin(), newCells.end());
  m_table.RebuildRowsCols();
  // The cells there were, with their rectangles before and after, and the new ones.
  std::vector<CRect> rectsAfter;
  // Walks the saved list, not the rebuilt rows, so each rectangle keeps its cell's index and the
  // new cells stay out.
  for (CBasicObj* cell : before.cells) rectsAfter.push_back(cell->GetRect());
  view->UndoManager().RecordInsertRowCol(UndoMode::NewEdit, 1, before.cells, before.rects, rectsAfter, made);
  view->SetModified();
  m_table.Recalculation().RefreshReferences(view);
  view->InvalidateObject(&m_table, 0);
  return true;
}

// Needs a view that is not null. The ends come in table coordinates and are stored relative to the
// cell: in a cell at (100,40), a line from (100,40) to (180,70) gets 0, 0, 80, 30.
void CTableMouse::AddDiagonal(CViewServices* view, CTableCell& cell, CPoint from, CPoint to) {
  const CRect& r = cell.CellRect();
  auto line = std::make_unique<CLine>(view->GetDocData(),
                                      CRect(from.x - r.left, from.y - r.top, to.x - r.left, to.y - r.top), &cell);
  // The pointer is handed over to the cell below, so a plain one is kept for the later steps.
  CBasicObj* added = line.get();
  // The cell's rectangle holds the line: it is not pulled anywhere.
  cell.AddChild(std::move(line));
  added->SetRectDirect(from.x - r.left, from.y - r.top, to.x - r.left, to.y - r.top);
  view->SetModified();
  view->UndoManager().RecordInsertDelete(UndoMode::NewEdit, {added});
  view->InvalidateObject(&cell, 0);
}

void CTableMouse::EraseLinesAlong(CViewServices* view, CPoint point) {
  const CPoint start = m_ptToolStart;
  if (PointDistance(start.x, start.y, point.x, point.y) < kStraightSlack) {
    view->InvalidateObject(&m_table, 0);
    return;
  }
  const bool horizontal = std::abs(point.x - start.x) >= std::abs(point.y - start.y);
  CPoint first, second;
  if (horizontal)
    m_table.Grid().GetHorzLineSpan(std::min(start.x, point.x), start.y, std::max(start.x, point.x), first, second);
  else
    m_table.Grid().GetVertLineSpan(start.x, std::min(start.y, point.y), std::max(start.y, point.y), first, second);
  std::vector<CBasicObj*> changed;
  std::vector<std::unique_ptr<CBasicObj>> copies;
  for (int row = 0; row < m_table.GetRowCount(); ++row) {
    for (CTableCell* cell : m_table.GetRow(row)->Cells()) {
      const CRect& r = cell->CellRect();
      // A cell is matched by its bottom line, or its right line for a vertical stroke, and only if
      // that side lies within the span, give or take 1. For a span from (0,50) to (200,50), a cell
      // from x 0 to 100 matches with its bottom at 52 but not at 53.
      const bool along = horizontal ? std::abs(r.bottom - first.y) <= kEraseReach && r.left >= first.x - 1 &&
                                          r.right <= second.x + 1
                                    : std::abs(r.right - first.x) <= kEraseReach && r.top >= first.y - 1 &&
                                          r.bottom <= second.y + 1;
      if (!along) continue;
      changed.push_back(cell);
      // The copy must be taken before the style changes, since undo is given it as the old
      // contents; copies[i] belongs to changed[i].
      copies.push_back(cell->Clone());
      if (horizontal)
        cell->Record().m_nBottomLineStyle = kLineNone;
      else
        cell->Record().m_nRightLineStyle = kLineNone;
    }
  }
  // A stroke that matched no cell leaves no undo step and no modified mark, just the repaint.
  if (!changed.empty()) {
    view->UndoManager().RecordCellContents(UndoMode::NewEdit, changed, std::move(copies), 0);
    view->SetModified();
  }
  view->InvalidateObject(&m_table, 0);
}
