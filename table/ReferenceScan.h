#pragma once
// The scan of a formula's text for the cells it reads: plain names (B12) and
// ranges of the own table, bracket references that may name a table and a
// work sheet, and ranges between two of them. It lists what the evaluator
// reads, so that no total goes stale: a reversed range lists its whole
// rectangle, a bracketed name without "@" is a cell of the own table, and
// string literals are passed over.

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "model/CellRef.h"

class CTableCell;
class CTableFrame;
class CVexelData;

// A range kept whole: the rectangle of a table's positions (bottom and right
// as written, beyond the grid as well), whose cells are read as they stand
// when the formula computes. Its first corner is listed as a cell of its own.
struct SCellRange {
  CTableFrame* table = nullptr;
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
  SCellPos first;
  // How many cells named one by one come before it in the formula.
  size_t afterCells = 0;
  bool operator==(const SCellRange&) const = default;
  bool Holds(int row, int column) const { return row >= top && row <= bottom && column >= left && column <= right; }
};

struct SReferenceScan {
  // In the order found, the first corner of a range first, then the rest of
  // its rectangle row by row; a cell may appear more than once.
  std::vector<CTableCell*> cells;
  // Each reference as written (range cells by their names), each followed by "|".
  std::string names;
  // A reference named a work sheet.
  bool crossSheet = false;
  // Only from ScanReferenceParts, which leaves the names empty and keeps in
  // `cells` only what the formula names one by one.
  std::vector<SCellRange> ranges;
};

SReferenceScan ScanReferences(const std::string& formula, CTableFrame* ownTable, CVexelData* document);
// The same references, each range of tables kept as one rectangle: a total
// over many rows costs a few bytes instead of a pointer and a name a cell.
SReferenceScan ScanReferenceParts(const std::string& formula, CTableFrame* ownTable, CVexelData* document);
// The list ScanReferences gives, from the parts.
std::vector<CTableCell*> ExpandReferences(std::span<CTableCell* const> cells, std::span<const SCellRange> ranges);
