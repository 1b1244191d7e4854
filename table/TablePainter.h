#pragma once
// Drawing a table: its fill, each visible cell's fill, contents and inner
// lines, the frame of a single selected cell on screen, and the outer border.
// Cell rectangles are relative to the table, so the cells draw with the
// viewport origin at the table's top-left corner.

class CDC;
class CTableFrame;
class CViewServices;

class CTablePainter {
 public:
  explicit CTablePainter(CTableFrame& table) : m_table(table) {}
  CTablePainter(const CTablePainter&) = delete;
  CTablePainter& operator=(const CTablePainter&) = delete;

  // In overlay print (no-print 2) only the cells' contents. False when
  // nothing was drawn (no view or context, or a table that does not print).
  bool Draw(CViewServices* view, CDC* dc);
  void DrawBorder(CViewServices* view, CDC& dc);

 private:
  // The two-pixel frame of the one selected cell, on screen only.
  void DrawSelectedCellFrame(CViewServices* view, CDC& dc) const;

  CTableFrame& m_table;
};
