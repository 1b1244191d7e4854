#pragma once
// What few cells hold: the links of a formula to the cells it reads and
// back, the formula's parse, and the width text of the XML import. A cell
// makes it on first use, so that a grid of plain cells stays small and quick
// to build.

#include <memory>
#include <string>
#include <vector>

#include "base/CompactString.h"
#include "model/CellRef.h"
#include "table/ReferenceScan.h"

class CTableCell;
struct SParsedFormula;

struct TableCellExtras {
  // What the formula reads: the cells it names one by one, and its ranges,
  // which the range's table answers for.
  std::vector<CTableCell*> references;
  std::vector<SCellRange> ranges;
  // The list was built from the formula as it stands and names only cells of
  // the own table: until the grid is edited or the formula changes, a scan
  // would give it again.
  bool referencesCurrent = false;
  // The parse of the formula's text, kept while the text stays; shared with
  // an evaluation under way and with formulas of the same shape, its
  // offsets counting from the origin.
  std::shared_ptr<const SParsedFormula> parsed;
  SCellPos parseOrigin;
  // The cells whose reference lists name this one, in no order.
  std::vector<CTableCell*> dependents;
  // Rarely held: a pointer while empty.
  CCompactString importedWidth;
};
