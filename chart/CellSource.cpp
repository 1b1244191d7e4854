#include "chart/CellSource.h"

#include "platform/Gb2312.h"
#include "table/TableCell.h"

namespace {
// The level of a cell reference that names sheet, table and cell.
constexpr int kFullReference = 2;
}  // namespace

std::string CellSourceName(CViewServices* view, const CTableCell& cell) {
  return cell.GetReferenceName(view, kFullReference, 1);
}

bool SourceNamesCell(std::string_view source, std::string_view cellName) { return EqualsNoCase(source, cellName); }
