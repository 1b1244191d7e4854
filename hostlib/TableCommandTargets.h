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
#include "model/WorkForm.h"
#include "table/TableFrame.h"

class CTableCell;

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
  // The cell at the host's row and column of the named table. Inline: a
  // host reads a whole table this way, cell by cell, and asks for the table
  // again with each cell.
  [[gnu::always_inline]] CTableCell* CellAt(const char* table, int row, int column) const {
    const CTableFrame* found = TableNamed(table);
    // The grid answers null before its first and past its last row or
    // column, so no range is asked here.
    return found != nullptr ? found->GetCell(FromHost(row), FromHost(column)) : nullptr;
  }
  // A host's row or column, counted from 1, as the grid counts it, from 0:
  // the host's 0 and below come out below 0, except the lowest, which wraps
  // to the highest; none overflows.
  static int FromHost(int line) { return int(unsigned(line) - 1u); }
  // The first cell of the sheet whose alias is the name.
  CTableCell* NamedCell(const std::string& alias) const;
  void Repaint(CTableCell* cell) const;

 private:
  template <class Name>
  [[gnu::always_inline]] CTableFrame* TableNamed(Name name) const {
    // Every table frame is a table: the class alone decides.
    return HasSheet() ? sheet->FindNamedObjectOf<CTableFrame>(name) : nullptr;
  }
};
