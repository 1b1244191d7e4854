#pragma once
// The lines of a table's cell selection: a cell owns its right and bottom
// lines, so the selection's left and top lines are those of the cells
// beside and above it. Setting lines records no undo: the callers record
// the line owners first (GetSelLineOwners).

#include <vector>

#include "platform/Types.h"

class CTableCell;
class CTableFrame;
class CViewServices;

class CTableSelectionLines {
 public:
  explicit CTableSelectionLines(CTableFrame& table) : m_table(table) {}
  CTableSelectionLines(const CTableSelectionLines&) = delete;
  CTableSelectionLines& operator=(const CTableSelectionLines&) = delete;

  enum SelEdge { kSelEdgeLeft = 0, kSelEdgeRight = 1, kSelEdgeTop = 2, kSelEdgeBottom = 3 };
  // Which lines a line edit of the selection changes, for its undo record.
  enum SelLines {
    kSelLinesLeft = 1,
    kSelLinesRight = 2,
    kSelLinesTop = 4,
    kSelLinesBottom = 8,
    kSelLinesOutline = 15,
    // Every line of and between the selected cells.
    kSelLinesAll = 16,
  };

  // Left and right (SelEdge): per row of the selection, its
  // leftmost (rightmost) selected cell; top and bottom: per column, its
  // topmost (bottommost).
  void GetSelEdgeCells(int kind, std::vector<CTableCell*>& cells) const;
  // The cells whose bottom (right) line is the cell's top (left) line.
  void GetCellsAboveCell(const CTableCell* cell, std::vector<CTableCell*>& cells) const;
  void GetCellsLeftOfCell(const CTableCell* cell, std::vector<CTableCell*>& cells) const;
  // The cells that own the lines named by the mask (SelLines),
  // each once, rows in order.
  std::vector<CTableCell*> GetSelLineOwners(int lines) const;

  void ClearSelLines(CViewServices* view);
  void SetSelLeftLines(CViewServices* view, int style, COLORREF color);
  void SetSelRightLines(CViewServices* view, int style, COLORREF color);
  void SetSelTopLines(CViewServices* view, int style, COLORREF color);
  void SetSelBottomLines(CViewServices* view, int style, COLORREF color);
  void SetSelInnerLines(CViewServices* view, int style, COLORREF color);
  void SetSelAllLines(CViewServices* view, int style, COLORREF color);
  // Of the first right (bottom) edge cell; 0 and 0 without one.
  void GetSelRightLine(int& style, COLORREF& color) const;
  void GetSelBottomLine(int& style, COLORREF& color) const;

 private:
  CTableFrame& m_table;
};
