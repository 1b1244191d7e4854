#pragma once
// What the table interface's commands work on: the interface's unit, its
// active view and that view's current sheet, and the tables and cells found
// there by selection, by name or by alias. Rows and columns from the host
// count from 1; anything out of range finds nothing.

#include <cstdint>
#include <string>
#include <string_view>

#include "hostlib/HostRecords.h"
#include "hostlib/ViewTarget.h"

class CTableCell;
class CTableFrame;
class CTableView;
class CUnitWnd;
class CWorkForm;

struct STableTarget : SViewTarget {
  // From argument 0; an empty interface is reported to the host and leaves
  // everything null.
  static STableTarget Of(int32_t count, const SHostArg* args) { return {ViewTargetOf(count, args)}; }

  // The first selected object when it is a table.
  CTableFrame* SelectedTable() const;
  // The selected table's current cell.
  CTableCell* CurrentCell() const;
  // The table whose field name is the name.
  CTableFrame* NamedTable(std::string_view name) const;
  // The cell at the host's row and column of the named table.
  CTableCell* CellAt(std::string_view table, int row, int column) const;
  // The first cell of the sheet whose alias is the name.
  CTableCell* NamedCell(const std::string& alias) const;
  void Repaint(CTableCell* cell) const;
};
