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
  const std::vector<CRect>& Rects() const { return m_rects; }
  bool HasFormulas() const { return m_hasFormulas; }
  // The rectangles once each row (column) has moved down (right) by its
  // shift, the lines counted as they were read.
  std::vector<CRect> Moved(bool byRows, const std::vector<int>& shifts) const;
  // The formulas ReadMoving took out, with their cells in reading order.
  const std::vector<std::pair<CTableCell*, std::string>>& Cleared() const { return m_cleared; }

  // What was read, handed over whole: an undo record keeps it.
  std::vector<CTableCell*> TakeCells() { return std::move(m_cells); }
  std::vector<CRect> TakeRects() { return std::move(m_rects); }
  std::vector<std::pair<CTableCell*, std::string>> TakeCleared() { return std::move(m_cleared); }

 private:
  struct SMove;
  static std::optional<CTableGridSnapshot> ReadGrid(const CTableFrame& table, const SMove* move);
  // Every cell read so far as it was before ReadMoving: where it lay and
  // the formula it held.
  void PutBack();

  int m_rows = 0;
  int m_cols = 0;
  std::vector<CTableCell*> m_cells;
  std::vector<CRect> m_rects;
  bool m_hasFormulas = false;
  std::vector<std::pair<CTableCell*, std::string>> m_cleared;
};
