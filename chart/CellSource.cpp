#include "chart/CellSource.h"

#include "platform/Gb2312.h"
#include "table/TableCell.h"

namespace {
// The level of a cell reference that names sheet, table and cell.
constexpr int kFullReference = 2;
}  // namespace

bool SourceNamesCell(CViewServices* view, const std::string& source, const CTableCell& cell) {
  return UpperCased(source) == cell.GetReferenceName(view, kFullReference, 1);
}
