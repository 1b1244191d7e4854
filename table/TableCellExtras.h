#pragma once
// What few cells hold: the links of a formula to the cells it reads and
// back, and the width text of the XML import. A cell makes it on first use,
// so that a grid of plain cells stays small and quick to build.

#include <string>
#include <vector>

class CTableCell;

struct TableCellExtras {
  std::vector<CTableCell*> references;
  std::string referenceNames;
  // The cells whose reference lists name this one, in no order.
  std::vector<CTableCell*> dependents;
  std::string importedWidth;
};
