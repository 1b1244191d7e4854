#pragma once
// The scan of a formula's text for the cells it reads: plain names (B12) and
// ranges of the own table, bracket references that may name a table and a
// work sheet, and ranges between two of them. It lists what the evaluator
// reads, so that no total goes stale: a reversed range lists its whole
// rectangle, a bracketed name without "@" is a cell of the own table, and
// string literals are passed over.

#include <string>
#include <vector>

class CTableCell;
class CTableFrame;
class CVexelData;

struct SReferenceScan {
  // In the order found, the first corner of a range first, then the rest of
  // its rectangle row by row; a cell may appear more than once.
  std::vector<CTableCell*> cells;
  // Each reference as written (range cells by their names), each followed by "|".
  std::string names;
  // A reference named a work sheet.
  bool crossSheet = false;
};

SReferenceScan ScanReferences(const std::string& formula, CTableFrame* ownTable, CVexelData* document);
