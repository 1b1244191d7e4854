#pragma once
// What the table's edits share: the undo history they record into and the
// rectangles they keep for it.

#include <vector>

#include "model/UndoManager.h"
#include "model/ViewServices.h"
#include "platform/Types.h"
#include "table/TableCell.h"

// The view's undo history, null while the view keeps none.
inline CUndoManager* TableUndoOf(CViewServices* view) {
  return view != nullptr && view->GetUndoManager() != nullptr ? &view->UndoManager() : nullptr;
}

// Inverts a cell's highlight; its rectangle is in its table's coordinates,
// as inverting takes it.
inline void InvertCell(CViewServices* view, CTableCell& cell) { cell.InvertRect(view, cell.GetRect(), nullptr); }

inline std::vector<CRect> CellRects(const std::vector<CTableCell*>& cells) {
  std::vector<CRect> rects;
  rects.reserve(cells.size());
  for (const CTableCell* cell : cells) rects.push_back(cell->GetRect());
  return rects;
}

inline std::vector<CBasicObj*> AsObjects(const std::vector<CTableCell*>& cells) {
  return std::vector<CBasicObj*>(cells.begin(), cells.end());
}

// A cell given a new rectangle, told its old one and laid out for it; the
// edits and their undo records resize cells alike, so that both leave the
// same layout.
inline void ResizeCellTo(CViewServices* view, CTableCell& cell, const CRect& rect) {
  const CRect old = cell.GetRect();
  if (old == rect) return;
  cell.SetRectDirect(rect.left, rect.top, rect.right, rect.bottom);
  // A cell that only moved keeps its layout, as the line moves leave it.
  if (old.Size() == rect.Size()) return;
  cell.OnSizeChanged(view, old);
  cell.ArrangeRows(view, true, 0);
}
