#pragma once
// A table's index over its cells: its rows (one per distinct cell top,
// sorted by top) and its columns (one per distinct cell left, sorted by
// left), with the lines' starts copied for the coordinate lookups. A merged
// cell belongs only to the row of its top and the column of its left. The
// index is rebuilt from the cells' rectangles after anything that moves
// cell edges; the table owns the cells.
//
// Lookups search the sorted rows, columns and cells by halving; their
// answers are those of walking them in order, since cells do not overlap.

#include <memory>
#include <vector>

#include "platform/Types.h"
#include "table/TableLineStarts.h"
#include "table/TableRC.h"

class CTableCell;
class CTableFrame;

class CTableGrid {
 public:
  using Lines = std::vector<std::unique_ptr<CTableRC>>;

  explicit CTableGrid(CTableFrame& table) : m_table(table) {}
  CTableGrid(const CTableGrid&) = delete;
  CTableGrid& operator=(const CTableGrid&) = delete;

  Lines& Rows() { return m_rows; }
  const Lines& Rows() const { return m_rows; }
  Lines& Cols() { return m_cols; }
  const Lines& Cols() const { return m_cols; }

  // ---- counts and indexed access ----
  int GetRowCount() const { return int(m_rows.size()); }
  int GetColCount() const { return int(m_cols.size()); }
  CTableRC* GetRow(int index) const;
  CTableRC* GetCol(int index) const;
  // Null on a table without rows (columns).
  CTableRC* GetLastRow() const;
  CTableRC* GetLastCol() const;
  int GetRowIndex(const CTableRC* row) const;
  int GetColIndex(const CTableRC* column) const;
  // Null out of range, or where a merged cell anchored elsewhere covers.
  CTableCell* GetCell(int row, int col) const;
  // The same for lines the caller holds: the row and the column at index col.
  CTableCell* GetCellOf(const CTableRC& row, int col, const CTableRC& column) const;
  // By the cell's links when fast, else by searching the lines; -1 parts
  // when not found.
  void GetCellRowCol(const CTableCell* cell, bool fast, int& row, int& col) const;
  int GetRowHeight(int index) const;
  int GetColWidth(int index) const;
  int GetRowsHeight(int first, int last) const;
  int GetColsWidth(int first, int last) const;
  // The cell at the next or previous column of the cell's row, or row of its
  // column; null when there is none.
  CTableCell* GetRightCell(const CTableCell* cell) const { return NeighbourCell(cell, 0, 1); }
  CTableCell* GetLeftCell(const CTableCell* cell) const { return NeighbourCell(cell, 0, -1); }
  CTableCell* GetBelowCell(const CTableCell* cell) const { return NeighbourCell(cell, 1, 0); }
  CTableCell* GetAboveCell(const CTableCell* cell) const { return NeighbourCell(cell, -1, 0); }
  // Every cell's rectangle, rows in order; answers the row count.
  int GetCellRects(std::vector<CRect>& rects) const;

  // ---- coordinates (relative to the table) ----
  int RowFromY(int y) const;
  int ColFromX(int x) const;
  // The cell whose rectangle holds the point (right and bottom excluded).
  CTableCell* CellFromPoint(int x, int y) const;
  int GetCellsAcrossVertLine(int x, int y0, int y1, std::vector<CTableCell*>& cells) const;
  int GetCellsAcrossHorzLine(int x0, int y, int x1, std::vector<CTableCell*>& cells) const;
  void GetVertLineSpan(int x, int y0, int y1, CPoint& first, CPoint& second) const;
  void GetHorzLineSpan(int x0, int y, int x1, CPoint& first, CPoint& second) const;

  // ---- the index ----
  void AddCell(CTableCell* cell);
  // Sorted insertion; the new row (column) when one had to be made.
  CTableRC* AddCellToRows(CTableCell* cell);
  CTableRC* AddCellToCols(CTableCell* cell);
  void InsertRowAt(int index, std::unique_ptr<CTableRC> row);
  void InsertColAt(int index, std::unique_ptr<CTableRC> column);
  void AppendRow(std::unique_ptr<CTableRC> row);
  void DeleteCol(CTableRC* column);
  void BuildColsFromRows();
  void BuildRowsFromCols();
  // The rows and columns anew from the cells' rectangles, and the table's
  // size from the cells (far edges ignored); answers whether every row and
  // column is regular.
  bool Rebuild(const std::vector<std::unique_ptr<CTableCell>>& cells);

 private:
  CTableCell* NeighbourCell(const CTableCell* cell, int rowStep, int colStep) const;
  CTableRC* AddCellToLine(CTableCell* cell, bool toRows);
  void InsertLineAt(Lines& lines, int index, std::unique_ptr<CTableRC> line);

  CTableFrame& m_table;
  Lines m_rows;
  Lines m_cols;
  // The rows' tops and the columns' lefts for the coordinate lookups.
  CTableLineStarts m_rowStarts{CTableLineStarts::Axis::kRows};
  CTableLineStarts m_colStarts{CTableLineStarts::Axis::kCols};
};
