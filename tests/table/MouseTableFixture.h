#pragma once
// The table the mouse tests press on: 3 x 3 cells of 200 x 80 at (100, 100)
// on the first page, selected, with the pointer parked outside it.

#include <memory>

#include "table/TableFrame.h"
#include "tests/model/UndoTestView.h"

inline CTableFrame* PlaceMouseTable(CUndoTestView& view) {
  auto owned = std::make_unique<CTableFrame>(&view.document, CRect(100, 100, 700, 340), 3, 3);
  CTableFrame* table = owned.get();
  table->RebuildRowsCols();
  view.Form()->GetPage(0)->AddObject(&view, std::move(owned), true);
  view.Select(table, false);
  view.window.SetCursorPos(view.window.ClientToScreen(CPoint(10, 10)));
  return table;
}
