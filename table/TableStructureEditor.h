#pragma once
// The edits that change a table's grid: line moves and sizes, cuts along a
// line, rows and columns inserted and removed, merging and splitting cells,
// segment moves, and dividing and joining tables. Each is written once over
// an axis: the rows' form works on horizontal lines (positions are y, extents
// heights), the columns' on vertical ones, and the two behave alike but for
// the minimum extent each axis keeps (MinExtent, and MoveLine's measure).
//
// The primitives (line moves, cuts, segment moves) leave the index rebuild
// to their callers; removing a line and every command end with it rebuilt.

#include <vector>

#include "table/TableLineStarts.h"

class CBasicObj;
class CTableCell;
class CTableFrame;
class CTableRC;
class CViewServices;

class CTableStructureEditor {
 public:
  using Axis = CTableLineStarts::Axis;

  // Rows and cells no smaller than this high; widths than the cell minimum.
  static constexpr int kMinCellHeight = 12;
  static constexpr int kMinCellWidth = 13;
  // The keyboard size steps.
  static constexpr int kRowHeightStep = 13;
  static constexpr int kColWidthStep = 33;

  explicit CTableStructureEditor(CTableFrame& table) : m_table(table) {}
  CTableStructureEditor(const CTableStructureEditor&) = delete;
  CTableStructureEditor& operator=(const CTableStructureEditor&) = delete;

  // The smallest extent a move or cut leaves a cell across the axis's lines:
  // a height for rows, a width for columns.
  static int MinExtent(Axis axis);

  // ---- primitives ----
  // Moves line `index` (its start, or with the line count the table's far
  // edge) by delta; 0 when refused.
  int MoveLine(CViewServices* view, Axis axis, int index, int delta);
  // Each line first..last to `size`, by moving its end; the total change.
  int SetLineSizes(CViewServices* view, Axis axis, int first, int last, int size);
  // Cuts the cells across the line at `at` between `from` and `to` (along the
  // line); 1 when a new line of the axis had to be made.
  int SplitCellsAt(CViewServices* view, Axis axis, int at, int from, int to, std::vector<CTableCell*>& newCells);
  // A line as large as line `index` after it, its cells cut from those of
  // `index`; the line move, 0 when refused.
  int InsertLineAfter(CViewServices* view, Axis axis, int index, bool recordUndo);
  // The removed cells stay detached (CTableCells::DetachCells) for the
  // caller's record. Refused for the only line.
  int RemoveLineAt(CViewServices* view, Axis axis, int index, std::vector<CTableCell*>& removed);
  // Moves the part of the line at `at` that runs from `from` to `to`, with
  // the cells on both sides of it; they are filed under their new lines.
  int MoveLineSegment(CViewServices* view, Axis axis, int at, int from, int to, int delta);

  // ---- commands on the current cell, each one undo record ----
  void InsertLineBeforeCurrent(CViewServices* view, Axis axis);
  void InsertLineAfterCurrent(CViewServices* view, Axis axis);
  void DeleteCurrentLine(CViewServices* view, Axis axis);
  // The current line larger by `step` (smaller for a negative one); refused
  // beyond the largest extent or below the axis's minimum.
  void StepCurrentLineSize(CViewServices* view, Axis axis, int step);
  // Every line of the axis the same size; refused with a message when a
  // crossing line is irregular.
  void EqualLineSizes(CViewServices* view, Axis axis);
  int MergeSelectedCells(CViewServices* view);
  // rows, cols > 0: equal parts; 0 and -1 along the neighbours (left or
  // right, above or below).
  void SplitCurrentCell(CViewServices* view, int rows, int cols);
  // The host's column resize: with flag 0 the cell's column by delta.
  void ResizeColumnAt(CViewServices* view, CBasicObj* cell, int flag, int delta);

  // ---- two tables ----
  // Into two tables at the current cell's line: the part from it on becomes
  // a new table kDivideGap away, selected beside this one; one undo record.
  // Nothing at line 0 or without a current cell.
  static constexpr int kDivideGap = 24;
  CTableFrame* DivideAt(CViewServices* view, Axis axis);
  // The other table's lines after this table's (rows: below it, columns: on
  // its right), the smaller of the two grown across first; the other table
  // leaves its page. One undo record. False, changing nothing, when the
  // other table is not on the current page.
  bool Join(CViewServices* view, CTableFrame* other, Axis axis);

 private:
  CTableRC* Line(Axis axis, int index) const;
  int LineCount(Axis axis) const;
  int LineSize(Axis axis, int index) const;
  // The cells across the line at `at` between from and to (along it).
  void CellsAcross(Axis axis, int at, int from, int to, std::vector<CTableCell*>& cells) const;
  CTableRC* FileUnder(Axis axis, CTableCell* cell) const;
  // The current cell's line of the axis and its crossing line; false without
  // a current cell.
  bool CurrentLines(Axis axis, int& line, int& crossing) const;

  CTableFrame& m_table;
};
