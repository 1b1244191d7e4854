#pragma once
// The table as an object on the page: its handles and border band, its
// inverted tracker, and the resize of its edge cells by the handles.

#include "platform/Types.h"

class CDC;
class CTableFrame;
class CViewServices;

class CTableTracker {
 public:
  explicit CTableTracker(CTableFrame& table) : m_table(table) {}
  CTableTracker(const CTableTracker&) = delete;
  CTableTracker& operator=(const CTableTracker&) = delete;

  // A selected table offers only its bottom and right handles; its border
  // band moves it.
  int HitTest(CViewServices* view, CPoint point) const;
  // Handles lie 3 pixels outside the rectangle.
  CPoint GetHandlePoint(CViewServices* view, int handle, bool& visible) const;
  // A six-pixel dotted frame and the handles, all inverted: a second drawing
  // takes it away.
  void DrawTracker(CViewServices* view, CDC* dc, int state, int small) const;
  // After a resize by the right or bottom handle the edge cells take the
  // change, never narrower than their text, and the table's rectangle
  // follows them. False, changing nothing, without a previous size or cells
  // on the right edge.
  bool ResizeEdgeCells(CViewServices* view, const CRect& previous);

 private:
  CTableFrame& m_table;
};
