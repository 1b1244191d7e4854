#include "table/TableStructureEditor.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>

#include "model/TablePage.h"
#include "model/ViewServices.h"
#include "platform/MessageBox.h"
#include "table/TableCell.h"
#include "table/TableEditSupport.h"
#include "table/TableFrame.h"
#include "table/TableRC.h"
#include "table/TableUndoTableActions.h"

namespace {
using Axis = CTableStructureEditor::Axis;

constexpr int IDS_EQUAL_HEIGHTS_IRREGULAR = 41452;  // 各行等高对不规则表格无效!
constexpr int IDS_EQUAL_WIDTHS_IRREGULAR = 41453;   // 各列等宽对不规则表格无效!
constexpr int kMaxLineExtent = 25000;
// A single-cell segment lands on a line this close to where it is dragged.
constexpr int kSnapMin = 1;
constexpr int kSnapMax = 6;
// SplitCurrentCell's counts that cut along the neighbours.
constexpr int kAlongFirstSide = 0;    // left, or above
constexpr int kAlongSecondSide = -1;  // right, or below
constexpr int kCentred = 1;

// A rectangle seen from an axis: Start and End across its lines (top and
// bottom for rows), From and To along them (left and right for rows).
bool IsRows(Axis axis) { return axis == Axis::kRows; }
Axis Crossing(Axis axis) { return IsRows(axis) ? Axis::kCols : Axis::kRows; }
int& Start(Axis axis, CRect& r) { return IsRows(axis) ? r.top : r.left; }
int& End(Axis axis, CRect& r) { return IsRows(axis) ? r.bottom : r.right; }
int Start(Axis axis, const CRect& r) { return IsRows(axis) ? r.top : r.left; }
int End(Axis axis, const CRect& r) { return IsRows(axis) ? r.bottom : r.right; }
int From(Axis axis, const CRect& r) { return IsRows(axis) ? r.left : r.top; }
int To(Axis axis, const CRect& r) { return IsRows(axis) ? r.right : r.bottom; }
int Extent(Axis axis, const CRect& r) { return End(axis, r) - Start(axis, r); }
int Span(Axis axis, const CRect& r) { return To(axis, r) - From(axis, r); }
CRect AxisRect(Axis axis, int start, int end, int from, int to) {
  return IsRows(axis) ? CRect(from, start, to, end) : CRect(start, from, end, to);
}

CTableRC* LinkOf(Axis axis, const CTableCell& cell) { return IsRows(axis) ? cell.GetRowLink() : cell.GetColLink(); }

void Repaint(CViewServices* view, CBasicObj* obj) {
  if (view != nullptr) view->InvalidateObject(obj, 0);
}

// Lets the page's body text flow around the table again when it depends on
// the table's size.
void RewrapAround(CViewServices* view, CTableFrame& table) {
  if (view == nullptr) return;
  if (table.GetWrapType() == kWrapNone && !table.IsInTextRun()) return;
  view->RewrapPageText(view->GetCurrentPage());
}

// The rows and columns of resized cells take their new extent: the last
// line's size is its own rectangle's, and the next move of the table's outer
// edge starts from it.
void RecalcLinesOf(const std::vector<CTableCell*>& cells) {
  for (const CTableCell* cell : cells) {
    if (CTableRC* row = cell->GetRowLink()) row->RecalcRect();
    if (CTableRC* col = cell->GetColLink()) col->RecalcRect();
  }
}

// Whether every cell across the line ends exactly on it.
bool AllEndOn(Axis axis, const std::vector<CTableCell*>& cells, int line) {
  return std::all_of(cells.begin(), cells.end(),
                     [&](const CTableCell* cell) { return End(axis, cell->GetRect()) == line; });
}

int SpanSum(Axis axis, const std::vector<CTableCell*>& cells) {
  int sum = 0;
  for (const CTableCell* cell : cells) sum += Span(axis, cell->GetRect());
  return sum;
}

// The line (other than `from`) whose distance from the target is within the
// snap range, else the target itself.
int SnapToLine(const std::vector<int>& lines, int from, int target) {
  for (const int line : lines) {
    if (line == from) continue;
    const int distance = std::abs(line - target);
    if (distance >= kSnapMin && distance <= kSnapMax) return line;
  }
  return target;
}

// A new cell cut off a cell, with its font size and the table's cell
// alignment.
std::unique_ptr<CTableCell> CutOffCell(CTableFrame& table, const CTableCell& from, const CRect& rect,
                                       CViewServices* view) {
  auto cell = std::make_unique<CTableCell>(nullptr, rect, &table);
  cell->SetFontSize(view, from.GetFontSize());
  RowAttrib para = cell->GetDefaultParaFormat();
  para.m_nAlignment = CTableFrame::kDefaultCellAlignment;
  cell->SetDefaultParaFormat(para);
  return cell;
}

// Where the neighbours along one side of a cell end: each one's far edge
// but the last's, the places of the cuts that line the cell up with them.
std::vector<int> NeighbourEnds(Axis axis, const std::vector<CTableCell*>& neighbours) {
  std::vector<int> ends;
  for (size_t i = 0; i + 1 < neighbours.size(); ++i) ends.push_back(End(axis, neighbours[i]->GetRect()));
  return ends;
}
}  // namespace

int CTableStructureEditor::MinExtent(Axis axis) {
  return IsRows(axis) ? kMinCellHeight : kMinCellWidth;
}

CTableRC* CTableStructureEditor::Line(Axis axis, int index) const {
  return IsRows(axis) ? m_table.GetRow(index) : m_table.GetCol(index);
}

int CTableStructureEditor::LineCount(Axis axis) const {
  return IsRows(axis) ? m_table.GetRowCount() : m_table.GetColCount();
}

int CTableStructureEditor::LineSize(Axis axis, int index) const {
  return IsRows(axis) ? m_table.GetRowHeight(index) : m_table.GetColWidth(index);
}

void CTableStructureEditor::CellsAcross(Axis axis, int at, int from, int to, std::vector<CTableCell*>& cells) const {
  if (IsRows(axis))
    m_table.Grid().GetCellsAcrossHorzLine(from, at, to, cells);
  else
    m_table.Grid().GetCellsAcrossVertLine(at, from, to, cells);
}

CTableRC* CTableStructureEditor::FileUnder(Axis axis, CTableCell* cell) const {
  return IsRows(axis) ? m_table.Grid().AddCellToRows(cell) : m_table.Grid().AddCellToCols(cell);
}

bool CTableStructureEditor::CurrentLines(Axis axis, int& line, int& crossing) const {
  int row = 0, col = 0;
  if (!m_table.CellSelection().CurrentRowCol(row, col)) return false;
  line = IsRows(axis) ? row : col;
  crossing = IsRows(axis) ? col : row;
  return true;
}

// ---- primitives ----

int CTableStructureEditor::MoveLine(CViewServices* view, Axis axis, int index, int delta) {
  if (delta == 0 || LineCount(axis) == 0) return 0;
  CTableRC* moved = Line(axis, index);
  const bool startLine = moved != nullptr;
  const int line = startLine ? Start(axis, moved->LineRect()) : End(axis, Line(axis, LineCount(axis) - 1)->LineRect());
  std::vector<CTableCell*> across;
  CellsAcross(axis, line, 0, Span(axis, m_table.m_rect) - 1, across);
  // The table's first line never moves.
  if (startLine && across.empty() && line == 0) return 0;
  for (const CTableCell* cell : across) {
    const CRect& r = cell->GetRect();
    // A row keeps its minimum from a crossing cell's top to the moved line;
    // a column keeps it over the whole cell.
    const int kept = IsRows(axis) && startLine ? line + delta - r.top : Extent(axis, r) + delta;
    if (kept < MinExtent(axis)) return 0;
  }
  for (CTableCell* cell : across) {
    CRect r = cell->GetRect();
    End(axis, r) += delta;
    ResizeCellTo(view, *cell, r);
  }
  RecalcLinesOf(across);
  if (startLine) {
    for (int i = index; i < LineCount(axis); ++i) {
      if (IsRows(axis))
        Line(axis, i)->OffsetCellsY(delta);
      else
        Line(axis, i)->OffsetCellsX(delta);
    }
  }
  End(axis, m_table.m_rect) += delta;
  RewrapAround(view, m_table);
  if (view != nullptr) view->SetModified();
  return delta;
}

int CTableStructureEditor::SetLineSizes(CViewServices* view, Axis axis, int first, int last, int size) {
  int total = 0;
  for (int i = first; i <= last && i < LineCount(axis); ++i) total += MoveLine(view, axis, i + 1, size - LineSize(axis, i));
  return total;
}

int CTableStructureEditor::SplitCellsAt(CViewServices* view, Axis axis, int at, int from, int to,
                                        std::vector<CTableCell*>& newCells) {
  if (at == 0 || at == Extent(axis, m_table.m_rect) || from == to) return 0;
  if (from > to) std::swap(from, to);
  std::vector<CTableCell*> across;
  CellsAcross(axis, at, from, to, across);
  bool newLine = false;
  for (CTableCell* cell : across) {
    const CRect r = cell->GetRect();
    if (End(axis, r) - at < MinExtent(axis) || at - Start(axis, r) < MinExtent(axis)) continue;
    ResizeCellTo(view, *cell, AxisRect(axis, Start(axis, r), at, From(axis, r), To(axis, r)));
    Repaint(view, cell);
    CTableCell* made =
        m_table.Cells().OwnCell(CutOffCell(m_table, *cell, AxisRect(axis, at, End(axis, r), From(axis, r), To(axis, r)), view));
    const CTableRC* newRow = m_table.Grid().AddCellToRows(made);
    const CTableRC* newCol = m_table.Grid().AddCellToCols(made);
    newLine = (IsRows(axis) ? newRow : newCol) != nullptr || newLine;
    newCells.push_back(made);
    Repaint(view, made);
  }
  if (view != nullptr && !across.empty()) view->SetModified();
  return newLine ? 1 : 0;
}

int CTableStructureEditor::InsertLineAfter(CViewServices* view, Axis axis, int index, bool recordUndo) {
  if (Line(axis, index) == nullptr) return 0;
  // The index keeps no line that reaches the far edge: past it the last
  // line's cells would only grow, and the new line would never be made.
  if (End(axis, Line(axis, LineCount(axis) - 1)->LineRect()) + LineSize(axis, index) >= CTableFrame::kFarEdge) return 0;
  const std::vector<CTableCell*> cells = recordUndo ? m_table.GetAllCells() : std::vector<CTableCell*>();
  std::vector<CRect> before = CellRects(cells);
  // Every cell across the line's far edge grows by the line's size and
  // everything beyond moves on by it; the line's own cells are then cut in
  // two where the move took the edge, so a refused move cuts nothing.
  const int delta = MoveLine(view, axis, index + 1, LineSize(axis, index));
  std::vector<CTableCell*> newCells;
  const std::vector<CTableCell*> lineCells = Line(axis, index)->Cells();
  for (CTableCell* cell : lineCells) {
    const CRect r = cell->GetRect();
    SplitCellsAt(view, axis, Start(axis, r) + delta, From(axis, r), To(axis, r) - 1, newCells);
  }
  m_table.RebuildRowsCols();
  if (recordUndo) {
    std::vector<CRect> after = CellRects(cells);
    if (CUndoManager* undo = TableUndoOf(view))
      undo->RecordInsertRowCol(UndoMode::NewEdit, 1, AsObjects(cells), before, after, AsObjects(newCells));
  }
  m_table.Recalculation().RefreshReferences(view);
  return delta;
}

int CTableStructureEditor::RemoveLineAt(CViewServices* view, Axis axis, int index, std::vector<CTableCell*>& removed) {
  // The only line goes no more: the table would be left without cells.
  if (LineCount(axis) <= 1 || Line(axis, index) == nullptr) return 0;
  const int size = LineSize(axis, index);
  const int start = Start(axis, Line(axis, index)->LineRect());
  // Cells ending on the line's start grow over it, so that the line move
  // below takes them back to where they were.
  std::vector<CTableCell*> across;
  CellsAcross(axis, start, 0, Span(axis, m_table.m_rect) - 1, across);
  for (CTableCell* cell : across) {
    if (End(axis, cell->GetRect()) != start) continue;
    if (IsRows(axis))
      cell->MoveBottom(size);
    else
      cell->MoveRight(size);
    if (CTableRC* link = LinkOf(axis, *cell)) link->RecalcRect();
  }
  const std::vector<CTableCell*> lineCells = Line(axis, index)->Cells();
  for (CTableCell* cell : lineCells) {
    if (Extent(axis, cell->GetRect()) > size) {
      // A merged cell starting here loses its first part and joins the next line.
      CRect r = cell->GetRect();
      Start(axis, r) += size;
      ResizeCellTo(view, *cell, r);
      FileUnder(axis, cell);
    } else {
      removed.push_back(cell);
    }
  }
  m_table.Cells().DetachCells(removed);
  auto& lines = IsRows(axis) ? m_table.m_grid.Rows() : m_table.m_grid.Cols();
  lines.erase(lines.begin() + index);
  MoveLine(view, axis, index, -size);
  m_table.RebuildRowsCols();
  return -size;
}

int CTableStructureEditor::MoveLineSegment(CViewServices* view, Axis axis, int at, int from, int to, int delta) {
  if (delta == 0) return 0;
  CTableRC* line = nullptr;
  for (int i = 0; i < LineCount(axis) && line == nullptr; ++i) {
    if (Start(axis, Line(axis, i)->LineRect()) == at) line = Line(axis, i);
  }
  if (line == nullptr) return 0;
  // The cells ending on the segment and those of its line starting on it.
  std::vector<CTableCell*> ending, starting;
  CellsAcross(axis, at, from, to, ending);
  if (ending.empty() || !AllEndOn(axis, ending, at)) return 0;
  for (CTableCell* cell : line->Cells()) {
    if (From(axis, cell->GetRect()) < to && To(axis, cell->GetRect()) > from) starting.push_back(cell);
  }
  // The segment must run from corner to corner.
  if (SpanSum(axis, ending) != SpanSum(axis, starting)) return 0;
  for (const CTableCell* cell : delta < 1 ? ending : starting) {
    if (Extent(axis, cell->GetRect()) - std::abs(delta) < MinExtent(axis)) return 0;
  }
  if (ending.size() == 1 && starting.size() == 1) {
    std::vector<int> starts;
    for (int i = 0; i < LineCount(axis); ++i) starts.push_back(Start(axis, Line(axis, i)->LineRect()));
    delta = SnapToLine(starts, at, at + delta) - at;
  }
  for (CTableCell* cell : ending) {
    CRect r = cell->GetRect();
    End(axis, r) += delta;
    ResizeCellTo(view, *cell, r);
  }
  // The moved cells start elsewhere now: they belong to the line there.
  for (CTableCell* cell : starting) {
    CRect r = cell->GetRect();
    Start(axis, r) += delta;
    ResizeCellTo(view, *cell, r);
    line->RemoveCell(cell);
    FileUnder(axis, cell);
  }
  // Every edit of the grid may be lost without a save prompt otherwise.
  if (view != nullptr) view->SetModified();
  return 1;
}

// ---- commands ----

void CTableStructureEditor::InsertLineBeforeCurrent(CViewServices* view, Axis axis) {
  int line = 0, crossing = 0;
  if (!CurrentLines(axis, line, crossing)) return;
  InsertLineAfter(view, axis, std::max(line - 1, 0), true);
  m_table.Invalidate(view, 0);
}

void CTableStructureEditor::InsertLineAfterCurrent(CViewServices* view, Axis axis) {
  int line = 0, crossing = 0;
  if (!CurrentLines(axis, line, crossing)) return;
  InsertLineAfter(view, axis, line, true);
  m_table.Invalidate(view, 0);
}

void CTableStructureEditor::DeleteCurrentLine(CViewServices* view, Axis axis) {
  int line = 0, crossing = 0;
  if (!CurrentLines(axis, line, crossing)) return;
  m_table.Invalidate(view, 0);
  m_table.ClearSelection(view);
  const std::vector<CTableCell*> cells = m_table.GetAllCells();
  std::vector<CRect> before = CellRects(cells);
  std::vector<CTableCell*> removed;
  if (RemoveLineAt(view, axis, line, removed) == 0) return;
  const auto cellOn = [&](int at) { return IsRows(axis) ? m_table.GetCell(at, crossing) : m_table.GetCell(crossing, at); };
  m_table.CellSelection().SetCurrentCell(cellOn(line) != nullptr ? cellOn(line) : cellOn(line - 1));
  m_table.SelectCell(view, m_table.GetCurrentCell(), false);
  std::vector<CRect> after = CellRects(cells);
  if (CUndoManager* undo = TableUndoOf(view))
    undo->RecordDeleteRowCol(UndoMode::NewEdit, 1, AsObjects(cells), before, after, AsObjects(removed));
  m_table.Cells().DestroyDetachedCells();
  m_table.Recalculation().RefreshReferences(view);
  m_table.Invalidate(view, 0);
}

void CTableStructureEditor::StepCurrentLineSize(CViewServices* view, Axis axis, int step) {
  int line = 0, crossing = 0;
  if (!CurrentLines(axis, line, crossing)) return;
  const int size = LineSize(axis, line) + step;
  // A shrink the line move would refuse is refused here, before its record.
  if (step > 0 ? size > kMaxLineExtent : size < MinExtent(axis)) return;
  if (CUndoManager* undo = TableUndoOf(view)) {
    if (IsRows(axis))
      undo->RecordRowHeight(UndoMode::NewEdit, line, -step);
    else
      undo->RecordColWidth(UndoMode::NewEdit, line, -step);
  }
  // Shrinking repaints the larger table before the change, growing after it.
  if (step < 0) m_table.Invalidate(view, 0);
  SetLineSizes(view, axis, line, line, size);
  m_table.RebuildRowsCols();
  if (step > 0) m_table.Invalidate(view, 0);
}

void CTableStructureEditor::EqualLineSizes(CViewServices* view, Axis axis) {
  m_table.RebuildRowsCols();
  const std::vector<CTableCell*> cells = m_table.GetAllCells();
  std::vector<CRect> before = CellRects(cells);
  const Axis crossing = Crossing(axis);
  for (int i = 0; i < LineCount(crossing); ++i) {
    const CTableRC* line = Line(crossing, i);
    if (IsRows(axis) ? !line->IsRegularCol() : !line->IsRegularRow()) {
      AfxMessageBox(IsRows(axis) ? IDS_EQUAL_HEIGHTS_IRREGULAR : IDS_EQUAL_WIDTHS_IRREGULAR,
                    MB_ICONINFORMATION | MB_TASKMODAL);
      return;
    }
  }
  const int extent = Extent(axis, m_table.m_rect);
  for (int i = 0; i < LineCount(crossing); ++i) {
    if (IsRows(axis))
      Line(crossing, i)->SpreadHeights(view, extent);
    else
      Line(crossing, i)->SpreadWidths(view, extent);
  }
  m_table.RebuildRowsCols();
  std::vector<CRect> after = CellRects(cells);
  if (CUndoManager* undo = TableUndoOf(view)) undo->RecordTableLayout(UndoMode::NewEdit, 1, AsObjects(cells), before, after);
  if (view != nullptr) view->SetModified();
  m_table.Invalidate(view, 0);
}

int CTableStructureEditor::MergeSelectedCells(CViewServices* view) {
  const std::vector<CTableCell*>& selection = m_table.CellSelection().Cells();
  if (selection.empty()) return 0;
  CRect area = selection.front()->GetRect();
  for (const CTableCell* cell : selection) area.UnionRect(area, cell->GetRect());
  area.NormalizeRect();
  // Snapped to the grid: whole lines from the first one touched, on both axes.
  int firstRow = 0, lastRow = 0;
  for (const Axis axis : {Axis::kCols, Axis::kRows}) {
    const int extent = Extent(axis, area);
    int first = 0;
    if (Start(axis, area) != 0) {
      first = std::max(IsRows(axis) ? m_table.RowFromY(area.top) : m_table.ColFromX(area.left), 0);
      Start(axis, area) = Start(axis, Line(axis, first)->LineRect());
    }
    int spanned = 0, last = first;
    for (int i = first; i < LineCount(axis) && spanned < extent; ++i) {
      spanned += LineSize(axis, i);
      last = i;
    }
    End(axis, area) = Start(axis, area) + spanned;
    if (IsRows(axis)) {
      firstRow = first;
      lastRow = last;
    }
  }
  // No cell may cross the merged area's border.
  for (const Axis axis : {Axis::kCols, Axis::kRows}) {
    for (const int at : {Start(axis, area), End(axis, area)}) {
      std::vector<CTableCell*> across;
      CellsAcross(axis, at, From(axis, area), To(axis, area) - 1, across);
      if (!AllEndOn(axis, across, at)) return 0;
    }
  }

  m_table.ClearSelection(view);
  std::vector<CTableCell*> inside;
  for (int r = firstRow; r <= lastRow; ++r) {
    for (CTableCell* cell : m_table.GetRow(r)->Cells()) {
      CRect common;
      if (common.IntersectRect(cell->GetRect(), area) && common == cell->GetRect()) inside.push_back(cell);
    }
  }
  if (inside.empty()) return 0;
  CTableCell* kept = inside.front();
  const std::vector<CTableCell*> removed(inside.rbegin(), inside.rend() - 1);
  m_table.Cells().DetachCells(removed);
  const CRect before = kept->GetRect();
  m_table.CellSelection().SetCurrentCell(kept);
  ResizeCellTo(view, *kept, area);
  m_table.SelectCell(view, kept, false);
  if (CUndoManager* undo = TableUndoOf(view))
    undo->RecordMergeCells(UndoMode::NewEdit, 1, kept, before, area, AsObjects(removed));
  m_table.Cells().DestroyDetachedCells();
  Repaint(view, kept);
  m_table.RebuildRowsCols();
  m_table.Recalculation().RefreshReferences(view);
  if (view != nullptr) view->SetModified();
  return 1;
}

void CTableStructureEditor::SplitCurrentCell(CViewServices* view, int rows, int cols) {
  CTableCell* cell = m_table.GetCurrentCell();
  if (cell == nullptr) return;
  const CRect old = cell->GetRect();
  if (old.Height() < kMinCellHeight * rows || old.Width() < kMinCellHeight * cols) return;

  // The cuts across one axis: equal parts, or where the neighbours on one
  // side (across the crossing line there) end; false when there is nothing
  // to line up with or the count means nothing.
  const auto cutsOf = [&](Axis axis, int parts, std::vector<int>& cuts) {
    if (parts > 0) {
      for (int k = 1; k < parts; ++k) cuts.push_back(Start(axis, old) + k * (Extent(axis, old) / parts));
      return true;
    }
    if (parts != kAlongFirstSide && parts != kAlongSecondSide) return false;
    std::vector<CTableCell*> neighbours;
    const int side = parts == kAlongFirstSide ? From(axis, old) : To(axis, old) + 1;
    CellsAcross(Crossing(axis), side, Start(axis, old), End(axis, old) - 1, neighbours);
    cuts = NeighbourEnds(axis, neighbours);
    return !neighbours.empty();
  };
  std::vector<int> cutsY, cutsX;
  if (!cutsOf(Axis::kRows, rows, cutsY) || !cutsOf(Axis::kCols, cols, cutsX)) return;

  std::vector<CTableCell*> newCells;
  for (const int y : cutsY) SplitCellsAt(view, Axis::kRows, y, old.left, old.right - 1, newCells);
  for (const int x : cutsX) SplitCellsAt(view, Axis::kCols, x, old.top, old.bottom - 1, newCells);
  m_table.RebuildRowsCols();
  if (CUndoManager* undo = TableUndoOf(view))
    undo->RecordSplitCells(UndoMode::NewEdit, 1, cell, cell->GetRect(), old, AsObjects(newCells));
  m_table.Recalculation().RefreshReferences(view);
  m_table.Invalidate(view, 0);
}

void CTableStructureEditor::ResizeColumnAt(CViewServices* view, CBasicObj* cell, int flag, int delta) {
  auto* tableCell = dynamic_cast<CTableCell*>(cell);
  if (flag != 0 || tableCell == nullptr) return;
  int row = -1, col = -1;
  m_table.GetCellRowCol(tableCell, false, row, col);
  if (col < 0) return;
  if (MoveLine(view, Axis::kCols, col + 1, delta) == 0) return;
  if (CUndoManager* undo = TableUndoOf(view)) undo->RecordColWidth(UndoMode::NewEdit, col, -delta);
  m_table.RebuildRowsCols();
  m_table.Invalidate(view, 0);
}

// ---- two tables ----

CTableFrame* CTableStructureEditor::DivideAt(CViewServices* view, Axis axis) {
  CTableCell* const current = m_table.GetCurrentCell();
  if (current == nullptr || view == nullptr || view->GetCurrentPage() == nullptr) return nullptr;
  int line = 0, crossing = 0;
  CurrentLines(axis, line, crossing);
  if (line <= 0) return nullptr;
  // The dividing line, in this table's coordinates.
  const int at = Start(axis, current->CellRect());

  m_table.Invalidate(view, 0);
  const std::vector<CTableCell*> cellsBefore = m_table.GetAllCells();
  std::vector<CRect> rectsBefore = CellRects(cellsBefore);
  m_table.EndEdit(view);

  const CRect outer = m_table.m_rect;
  CRect placed = outer;
  placed.OffsetRect(IsRows(axis) ? 0 : at + kDivideGap, IsRows(axis) ? at + kDivideGap : 0);
  End(axis, placed) = End(axis, outer) + kDivideGap;
  auto made = std::make_unique<CTableFrame>(view->GetDocData(), placed);
  CTableFrame* divided = made.get();
  divided->SetBorder(m_table.m_nBorderStyle, m_table.m_crBorder, m_table.m_nBorderWidth);
  for (int side = 0; side < CTableFrame::kSides; ++side) divided->SetBorderVisible(side, m_table.IsBorderVisible(side));

  // Cells that reach across the line from the first part leave their far
  // part behind as an empty cell of the new table.
  const int span = Span(axis, outer);
  std::vector<CTableCell*> across;
  CellsAcross(axis, at + 1, 0, span - 1, across);
  const CTableRC* dividing = Line(axis, line);
  for (const CTableCell* cell : across) {
    if (dividing->ContainsCell(cell)) continue;
    const CRect& r = cell->CellRect();
    const CRect part = AxisRect(axis, 0, End(axis, r) - at, From(axis, r), To(axis, r));
    CTableCell* counterpart = divided->Cells().OwnCell(std::make_unique<CTableCell>(view->GetDocData(), part, divided));
    counterpart->SetAlignment(view, kCentred);
  }
  // Those cells end at the line now.
  across.clear();
  CellsAcross(axis, at - 1, 0, span - 1, across);
  for (CTableCell* cell : across) {
    CRect r = cell->GetRect();
    End(axis, r) = at;
    ResizeCellTo(view, *cell, r);
  }
  // Every cell from the dividing line on moves over.
  std::vector<CTableCell*> moving;
  for (int i = line; i < LineCount(axis); ++i) {
    const std::vector<CTableCell*>& cells = Line(axis, i)->Cells();
    moving.insert(moving.end(), cells.begin(), cells.end());
  }
  std::vector<std::unique_ptr<CTableCell>> moved = m_table.Cells().ReleaseCells(moving);
  for (auto& cell : moved) cell->OffsetRect(IsRows(axis) ? 0 : -at, IsRows(axis) ? -at : 0);
  divided->Cells().TakeCells(std::move(moved));
  if (m_table.GetFillImage() != nullptr) divided->SetFillImage(view, m_table.GetFillImage()->Clone());

  view->GetCurrentPage()->AddObject(view, std::move(made), false);
  view->Select(divided, true);
  m_table.RebuildRowsCols();
  divided->RebuildRowsCols();
  divided->Invalidate(view, 0);
  m_table.Invalidate(view, 0);

  const std::vector<CTableCell*> cellsAfter = m_table.GetAllCells();
  std::vector<CRect> rectsAfter = CellRects(cellsAfter);
  const std::vector<CTableCell*> dividedCells = divided->GetAllCells();
  std::vector<CRect> dividedRects = CellRects(dividedCells);
  if (CUndoManager* undo = TableUndoOf(view))
    undo->RecordSplitLine(UndoMode::NewEdit, &m_table, divided, current, AsObjects(cellsBefore), rectsBefore,
                          AsObjects(cellsAfter), rectsAfter, AsObjects(dividedCells), dividedRects);
  m_table.Recalculation().RefreshReferences(view);
  divided->Recalculation().RefreshReferences(view);
  view->SetModified();
  return divided;
}

bool CTableStructureEditor::Join(CViewServices* view, CTableFrame* other, Axis axis) {
  if (view == nullptr || other == nullptr || other == &m_table) return false;
  CTablePage* page = view->GetCurrentPage();
  if (page == nullptr || !page->HoldsObject(other)) return false;
  m_table.RebuildRowsCols();
  other->RebuildRowsCols();
  m_table.EndEdit(view);
  other->EndEdit(view);
  CUndoManager* undo = TableUndoOf(view);
  std::unique_ptr<CUndoMergeLineAction> action;
  const int offset = Extent(axis, m_table.m_rect);
  if (undo != nullptr) {
    action = std::make_unique<CUndoMergeLineAction>(*undo);
    if (!action->Init(IsRows(axis) ? 1 : 0, offset, &m_table, other)) action.reset();
  }
  // The narrower (rows joined) or shorter (columns joined) table takes the
  // other's span first, its cells stretched.
  const int span = Span(axis, m_table.m_rect), otherSpan = Span(axis, other->GetRect());
  if (span != otherSpan) {
    CTableFrame* smaller = span < otherSpan ? &m_table : other;
    const CRect old = smaller->GetRect();
    const std::vector<CRect> cellsBefore = CellRects(smaller->GetAllCells());
    const CRect grown = AxisRect(axis, Start(axis, old), End(axis, old), From(axis, old),
                                 From(axis, old) + std::max(span, otherSpan));
    smaller->SetRectDirect(grown.left, grown.top, grown.right, grown.bottom);
    smaller->OnSizeChanged(view, old);
    smaller->RebuildRowsCols();
    if (action) action->SetWidening(smaller, old, cellsBefore);
  }
  m_table.Invalidate(view, 0);
  std::vector<std::unique_ptr<CTableCell>> cells = other->Cells().ReleaseCells(other->GetAllCells());
  for (auto& cell : cells) cell->OffsetRect(IsRows(axis) ? 0 : offset, IsRows(axis) ? offset : 0);
  m_table.Cells().TakeCells(std::move(cells));
  m_table.RebuildRowsCols();
  std::unique_ptr<CBasicObj> removed = page->RemoveObject(view, other, false);
  view->Select(&m_table, false);
  if (action) {
    action->TakeSecond(std::move(removed));
    undo->File(UndoMode::NewEdit, std::move(action));
  }
  m_table.Recalculation().RefreshReferences(view);
  m_table.Invalidate(view, 0);
  view->SetModified();
  return true;
}
