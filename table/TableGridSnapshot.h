#pragma once
// A table whose every row has a cell in every column, read from its index
// in one pass: each cell with its rectangle, and whether any holds a
// formula. A large table's cells lie scattered in memory, so that an edit
// over all of them works on this compact copy rather than visiting them
// again.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Types.h"

class CTableCell;
class CTableFrame;

// Whether an edit over a whole table takes every cell's formula out.
enum class FormulaHandling { kKeep, kClear };

// A full grid's lines as they stood, and how far each row (column) moved
// down (right): every cell's rectangle before and after, cell i counted row
// by row, without two rectangles kept for each of a large table's cells.
struct SGridLinesMove {
  bool byRows = true;
  // Where each row (column) starts, then where the last one ends.
  std::vector<int> tops;
  std::vector<int> lefts;
  std::vector<int> shifts;

  size_t Width() const { return lefts.size() - 1; }
  CRect Before(size_t cell) const;
  CRect After(size_t cell) const;
};

class CTableGridSnapshot {
 public:
  // Empty unless the index is the one a rebuild would make: rows and columns
  // of positive extent, each cell exactly where its row and column cross,
  // linked to both and owned by the table. Such a table is regular.
  static std::optional<CTableGridSnapshot> Read(const CTableFrame& table);
  // As Read, while each cell moves down (right) by its row's (column's)
  // shift, the lines counted as they stand, and with kClear gives up its
  // formula: a sort visits each cell once. The rectangles read are those
  // before; the lines themselves are left to the caller. Empty, with every
  // cell as it was, where Read would be.
  static std::optional<CTableGridSnapshot> ReadMoving(const CTableFrame& table, bool byRows,
                                                      const std::vector<int>& shifts, FormulaHandling formulas);

  int RowCount() const { return m_rows; }
  int ColCount() const { return m_cols; }
  // Row by row, each along its row.
  const std::vector<CTableCell*>& Cells() const { return m_cells; }
  bool HasFormulas() const { return m_hasFormulas; }
  // The formulas ReadMoving took out, with their cells in reading order.
  const std::vector<std::pair<CTableCell*, std::string>>& Cleared() const { return m_cleared; }

  // What was read, handed over whole: an undo record keeps it.
  std::vector<CTableCell*> TakeCells() { return std::move(m_cells); }
  // The lines as read, each row (column) moving by its shift, the lines
  // counted as they were read.
  SGridLinesMove TakeLinesMove(bool byRows, std::vector<int> shifts);
  std::vector<std::pair<CTableCell*, std::string>> TakeCleared() { return std::move(m_cleared); }

 private:
  struct SMove;
  static std::optional<CTableGridSnapshot> ReadGrid(const CTableFrame& table, const SMove* move);
  // Every cell read so far as it was before ReadMoving: where it lay and
  // the formula it held.
  void PutBack();
  // The cell's rectangle as read, while the lines are still here.
  CRect Rect(size_t cell) const { return m_lines.Before(cell); }

  int m_rows = 0;
  int m_cols = 0;
  std::vector<CTableCell*> m_cells;
  // The edges as read; no shifts.
  SGridLinesMove m_lines;
  bool m_hasFormulas = false;
  std::vector<std::pair<CTableCell*, std::string>> m_cleared;
};
