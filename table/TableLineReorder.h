#pragma once
// A sort's new order of whole rows (columns) carried into the index in
// place: a rebuild would visit every cell of a large table several times
// more, where this visits each moved cell once.

#include <cstddef>
#include <optional>
#include <vector>

#include "table/TableGridSnapshot.h"

class CTableFrame;

class CTableLineReorder {
 public:
  explicit CTableLineReorder(CTableFrame& table) : m_table(table) {}
  CTableLineReorder(const CTableLineReorder&) = delete;
  CTableLineReorder& operator=(const CTableLineReorder&) = delete;

  // Lines first.. (rows or columns) stacked again in `order`, each moved by
  // its shift: the cells move, the lines change places and the crossing
  // lines reorder the moved cells, so the index stays without a rebuild.
  void ReorderLines(bool byRows, int first, const std::vector<size_t>& order, const std::vector<int>& shifts);
  // A full grid with its index up to date (see CTableGridSnapshot) sorted in
  // one visit to each cell: every row (column) moves by its shift, counted
  // at the index it has, and the lines change places to match. Answers the
  // cells as they were; empty, with the table as it was, for another table.
  std::optional<CTableGridSnapshot> MoveGridLines(bool byRows, const std::vector<int>& shifts,
                                                  FormulaHandling formulas);

 private:
  // ReorderLines for such a grid once its cells moved by their lines'
  // shifts: every crossing line holds a cell of every line at the line's
  // place, so only the lists are permuted.
  void ReorderGridLines(bool byRows, const std::vector<int>& shifts);

  CTableFrame& m_table;
};
