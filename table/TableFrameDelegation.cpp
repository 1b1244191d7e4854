// What the table is known by and its collaborators carry out: each of these
// hands the call to the one that owns the concern.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "table/TableFrame.h"

namespace {
// Passes the table's public calls on to member helpers for lookup, formatting, structure, input,
// tracking, painting, named cells and search. Paired row and column operations share one structure
// editor method, told apart by the axis constant, so a change to that method affects both
// directions. Arguments go on unchecked, null views and out-of-range indices included, and results
// come back unaltered. Draw is the exception, since it acts on the painter's answer.
constexpr CTableStructureEditor::Axis kRowAxis = CTableStructureEditor::Axis::kRows;
constexpr CTableStructureEditor::Axis kColAxis = CTableStructureEditor::Axis::kCols;
}  // namespace

// The coordinates count from the table's own top left corner, so a caller whose point is in the
// coordinates of m_rect subtracts its origin first, as OnLButtonDblClk does. The grid answers null
// for a negative coordinate and where no cell holds the point.
CTableCell* CTableFrame::CellFromPoint(CViewServices* view, int x, int y) const {
  (void)view;
  return m_grid.CellFromPoint(x, y);
}

void CTableFrame::SetFontName(CViewServices* view, std::string face) {
  m_selectionAttributes.SetFontName(view, std::move(face));
}

void CTableFrame::SetMacro(CViewServices* view, std::string instruction) {
  m_selectionAttributes.SetMacro(view, std::move(instruction));
}

int CTableFrame::SetCharAttrib(CViewServices* view, int attribId, int value) {
  return m_selectionAttributes.SetCharAttrib(view, attribId, value);
}

// The caller gives up the picture with the call, since the unique_ptr is taken by value; it is
// moved on because it cannot be copied.
void CTableFrame::SetFillImage(CViewServices* view, std::unique_ptr<CBasicObj> picture) {
  m_selectionAttributes.SetFillImage(view, std::move(picture));
}

void CTableFrame::OnKeyDown(CViewServices* view, UINT key, UINT repeat, UINT flags) {
  m_keys.OnKeyDown(view, key, repeat, flags);
}

int CTableFrame::SetRowHeights(CViewServices* view, int first, int last, int height) {
  return m_structure.SetLineSizes(view, kRowAxis, first, last, height);
}

int CTableFrame::SetColWidths(CViewServices* view, int first, int last, int width) {
  return m_structure.SetLineSizes(view, kColAxis, first, last, width);
}

// The editor wants the position of the cut first and then the span along it, so the arguments
// change places: x0 = 10, y = 50, x1 = 90 goes on as 50, 10, 90. SplitCellsAtX already has that
// order.
int CTableFrame::SplitCellsAtY(CViewServices* view, int x0, int y, int x1, std::vector<CTableCell*>& newCells) {
  return m_structure.SplitCellsAt(view, kRowAxis, y, x0, x1, newCells);
}

int CTableFrame::SplitCellsAtX(CViewServices* view, int x, int y0, int y1, std::vector<CTableCell*>& newCells) {
  return m_structure.SplitCellsAt(view, kColAxis, x, y0, y1, newCells);
}

int CTableFrame::InsertRowAfter(CViewServices* view, int row, bool recordUndo) {
  return m_structure.InsertLineAfter(view, kRowAxis, row, recordUndo);
}

int CTableFrame::InsertColAfter(CViewServices* view, int col, bool recordUndo) {
  return m_structure.InsertLineAfter(view, kColAxis, col, recordUndo);
}

int CTableFrame::RemoveRowAt(CViewServices* view, int row, std::vector<CTableCell*>& removed) {
  return m_structure.RemoveLineAt(view, kRowAxis, row, removed);
}

int CTableFrame::RemoveColAt(CViewServices* view, int col, std::vector<CTableCell*>& removed) {
  return m_structure.RemoveLineAt(view, kColAxis, col, removed);
}

// A vertical line is placed by its x, which makes it a matter of the column axis; y0 and y1 only
// bound the piece to be moved by delta.
int CTableFrame::MoveVertLineSegment(CViewServices* view, int x, int y0, int y1, int delta) {
  return m_structure.MoveLineSegment(view, kColAxis, x, y0, y1, delta);
}

// Reorders like SplitCellsAtY: the line's y goes before its span x0 to x1. All are ints, so a swap
// would still compile.
int CTableFrame::MoveHorzLineSegment(CViewServices* view, int x0, int y, int x1, int delta) {
  return m_structure.MoveLineSegment(view, kRowAxis, y, x0, x1, delta);
}

void CTableFrame::ResizeColumnAt(CViewServices* view, CBasicObj* cell, int flag, int delta) {
  m_structure.ResizeColumnAt(view, cell, flag, delta);
}

void CTableFrame::OnLButtonDown(CViewServices* view, UINT flags, CPoint point) {
  m_mouse.OnLButtonDown(view, flags, point);
}

// The tracker gets just the view and the point, so handleFlag cannot change the result.
int CTableFrame::HitTest(CViewServices* view, CPoint point, int handleFlag) {
  (void)handleFlag;
  return m_tracker.HitTest(view, point);
}

CPoint CTableFrame::GetHandlePoint(CViewServices* view, int handle, bool& visible) const {
  return m_tracker.GetHandlePoint(view, handle, visible);
}

void CTableFrame::DrawTracker(CViewServices* view, CDC* dc, int state, int small) {
  m_tracker.DrawTracker(view, dc, state, small);
}

void CTableFrame::Draw(CViewServices* view, CDC* dc) {
  // The painter goes first and its answer decides on the base drawing: on false CBasicObj::Draw is
  // skipped, on true it runs afterwards.
  if (m_painter.Draw(view, dc)) CBasicObj::Draw(view, dc);
}

bool CTableFrame::SetFieldValue(CViewServices* view, std::string fieldName, std::string value) {
  return m_namedCells.SetFieldValue(view, fieldName, value);
}

std::string CTableFrame::GetFieldValue(const std::string& fieldName) const {
  return m_namedCells.GetFieldValue(fieldName);
}

bool CTableFrame::FindNext(CViewServices* view, const std::string& text, bool matchCase) {
  return m_find.FindNext(view, text, matchCase);
}

// The calls for the current line pass no index, so the editor has to find the line itself.
void CTableFrame::InsertRowBeforeCurrent(CViewServices* view) { m_structure.InsertLineBeforeCurrent(view, kRowAxis); }
void CTableFrame::InsertRowAfterCurrent(CViewServices* view) { m_structure.InsertLineAfterCurrent(view, kRowAxis); }
void CTableFrame::InsertColBeforeCurrent(CViewServices* view) { m_structure.InsertLineBeforeCurrent(view, kColAxis); }
void CTableFrame::InsertColAfterCurrent(CViewServices* view) { m_structure.InsertLineAfterCurrent(view, kColAxis); }
void CTableFrame::DeleteCurrentRow(CViewServices* view) { m_structure.DeleteCurrentLine(view, kRowAxis); }
void CTableFrame::DeleteCurrentCol(CViewServices* view) { m_structure.DeleteCurrentLine(view, kColAxis); }
int CTableFrame::MergeSelectedCells(CViewServices* view) { return m_structure.MergeSelectedCells(view); }
void CTableFrame::SplitCurrentCell(CViewServices* view, int rows, int cols) {
  m_structure.SplitCurrentCell(view, rows, cols);
}
void CTableFrame::EqualRowHeights(CViewServices* view) { m_structure.EqualLineSizes(view, kRowAxis); }
void CTableFrame::EqualColWidths(CViewServices* view) { m_structure.EqualLineSizes(view, kColAxis); }
// Growing and shrinking pass the same step with opposite signs, so a change to kRowHeightStep
// alters both.
void CTableFrame::GrowCurRowHeight(CViewServices* view) {
  m_structure.StepCurrentLineSize(view, kRowAxis, CTableStructureEditor::kRowHeightStep);
}
void CTableFrame::ShrinkCurRowHeight(CViewServices* view) {
  m_structure.StepCurrentLineSize(view, kRowAxis, -CTableStructureEditor::kRowHeightStep);
}
void CTableFrame::GrowCurColWidth(CViewServices* view) {
  m_structure.StepCurrentLineSize(view, kColAxis, CTableStructureEditor::kColWidthStep);
}
void CTableFrame::ShrinkCurColWidth(CViewServices* view) {
  m_structure.StepCurrentLineSize(view, kColAxis, -CTableStructureEditor::kColWidthStep);
}
CTableFrame* CTableFrame::SplitTableAtRow(CViewServices* view) { return m_structure.DivideAt(view, kRowAxis); }
CTableFrame* CTableFrame::SplitTableAtCol(CViewServices* view) { return m_structure.DivideAt(view, kColAxis); }
