#pragma once
// The cursors of dragging selected text: moving it, or copying it with Ctrl.

#include "platform/WindowServices.h"

inline const CCursorId& DragCursor() {
  static const CCursorId cursor = CCursorId::Named("VEXEL_IDC_DRAG_CURSOR");
  return cursor;
}

inline const CCursorId& CopyCursor() {
  static const CCursorId cursor = CCursorId::Named("VEXEL_IDC_COPY_CURSOR");
  return cursor;
}
