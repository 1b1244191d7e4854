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

namespace {
// Inlined into both callers: a host reading a table cell by cell asks for
// the table again with each cell.
inline __attribute__((always_inline)) CTableFrame* TableNamed(const STableTarget& target, std::string_view name) {
  if (!target.HasSheet()) return nullptr;
  CBasicObj* found = target.sheet->FindNamedObject(name);
  // Every table frame is a table: the class alone decides, its own class at
  // once.
  if (found != nullptr && found->GetRuntimeClass() == CTableFrame::GetThisClass())
    return static_cast<CTableFrame*>(found);
  return DynamicDowncast<CTableFrame>(found);
}
}  // namespace

CTableFrame* STableTarget::NamedTable(std::string_view name) const { return TableNamed(*this, name); }

CTableCell* STableTarget::CellAt(std::string_view table, int row, int column) const {
  const CTableFrame* found = TableNamed(*this, table);
  // The grid answers null past its last row or column.
  return found != nullptr && row >= 1 && column >= 1 ? found->GetCell(row - 1, column - 1) : nullptr;
}

CTableCell* STableTarget::NamedCell(const std::string& alias) const {
  return HasSheet() ? dynamic_cast<CTableCell*>(sheet->FindCellByName(alias)) : nullptr;
}

void STableTarget::Repaint(CTableCell* cell) const {
  if (view != nullptr && cell != nullptr) view->InvalidateObject(cell, 0);
}
