#pragma once
// The items a table adds to the view's context menu: the table's own, those
// of the cell selection, or those of the cell being edited.

#include "platform/WindowServices.h"

class CTableFrame;

class CTableContextMenu {
 public:
  explicit CTableContextMenu(CTableFrame& table) : m_table(table) {}
  CTableContextMenu(const CTableContextMenu&) = delete;
  CTableContextMenu& operator=(const CTableContextMenu&) = delete;

  // The table's items when it is not being edited (or its frame was hit),
  // the cell selection's items, or the edited cell's own.
  void AddMenuItems(CMenuData& menu) const;

 private:
  CTableFrame& m_table;
};
