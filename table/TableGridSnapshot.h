#pragma once
// A table whose every row has a cell in every column, read from its index
// in one pass: each cell with its rectangle, and whether any holds a
// formula. A large table's cells lie scattered in memory, so that an edit
// over all of them works on this compact copy rather than visiting them
// again.

#include <optional>
#include <vector>

#include "platform/Types.h"

class CTableCell;
class CTableFrame;

class CTableGridSnapshot {
 public:
  // Empty unless the index is the one a rebuild would make: rows and columns
  // of positive extent, each cell exactly where its row and column cross,
  // linked to both and owned by the table. Such a table is regular.
  static std::optional<CTableGridSnapshot> Read(const CTableFrame& table);

  int RowCount() const { return m_rows; }
  int ColCount() const { return m_cols; }
  // Row by row, each along its row.
  const std::vector<CTableCell*>& Cells() const { return m_cells; }
  const std::vector<CRect>& Rects() const { return m_rects; }
  bool HasFormulas() const { return m_hasFormulas; }
  // The rectangles once each row (column) has moved down (right) by its
  // shift, the lines counted as they were read.
  std::vector<CRect> Moved(bool byRows, const std::vector<int>& shifts) const;

 private:
  int m_rows = 0;
  int m_cols = 0;
  std::vector<CTableCell*> m_cells;
  std::vector<CRect> m_rects;
  bool m_hasFormulas = false;
};
