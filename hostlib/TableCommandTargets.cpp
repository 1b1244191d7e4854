/*
 * Looks up tables and cells for the table commands, through the view's selection or by name on its
 * sheet. A step that finds nothing passes null on, so a caller tests just the final result.
 */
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

CTableFrame* STableTarget::NamedTable(std::string_view name) const { return TableNamed(name); }

CTableCell* STableTarget::NamedCell(const std::string& alias) const {
  // An object of that name that is not a cell counts as not found.
  return HasSheet() ? dynamic_cast<CTableCell*>(sheet->FindCellByName(alias)) : nullptr;
}

void STableTarget::Repaint(CTableCell* cell) const {
  if (view != nullptr && cell != nullptr) view->InvalidateObject(cell, 0);
}
