#include "hostlib/TableCommandTargets.h"

#include "hostlib/HostCalls.h"
#include "hostlib/UnitWnd.h"
#include "model/WorkForm.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"
#include "view/TableView.h"

CTableFrame* STableTarget::SelectedTable() const {
  return view != nullptr ? view->GetSelectedTable() : nullptr;
}

CTableCell* STableTarget::CurrentCell() const {
  const CTableFrame* table = SelectedTable();
  return table != nullptr ? table->GetCurrentCell() : nullptr;
}

CTableFrame* STableTarget::NamedTable(std::string_view name) const {
  // Every table frame is a table: the downcast alone decides.
  return HasSheet() ? DynamicDowncast<CTableFrame>(sheet->FindNamedObject(name)) : nullptr;
}

CTableCell* STableTarget::CellAt(std::string_view table, int row, int column) const {
  const CTableFrame* found = NamedTable(table);
  if (found == nullptr || row < 1 || column < 1 || row > found->GetRowCount() || column > found->GetColCount())
    return nullptr;
  return found->GetCell(row - 1, column - 1);
}

CTableCell* STableTarget::NamedCell(const std::string& alias) const {
  return HasSheet() ? dynamic_cast<CTableCell*>(sheet->FindCellByName(alias)) : nullptr;
}

void STableTarget::Repaint(CTableCell* cell) const {
  if (view != nullptr && cell != nullptr) view->InvalidateObject(cell, 0);
}
