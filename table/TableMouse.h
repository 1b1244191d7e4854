#pragma once
// The table under the mouse: clicks into cells, the drag selection of a
// block, the line hit tests, dragging a row or column line (or with Shift
// the edited cell's own part of it) with dotted XOR feedback, the two line
// tools, and text dragged out of the edited cell. Points are
// table-relative unless a handler says otherwise; the handlers take the
// document points the view passes the table.

#include <cstddef>
#include <utility>
#include <vector>

#include "platform/Types.h"
#include "platform/WindowServices.h"

class CTableCell;
class CTableFrame;
class CViewServices;

class CTableMouse {
 public:
  explicit CTableMouse(CTableFrame& table) : m_table(table) {}
  CTableMouse(const CTableMouse&) = delete;
  CTableMouse& operator=(const CTableMouse&) = delete;

  // Which line of a cell a point lies on.
  enum LineHit { kNoLine = 0, kRowTopLine = 1, kRowBottomLine = 2, kColLeftLine = 3, kColRightLine = 4 };
  // The drag of a whole row or column line (the hit kinds), or with Shift of
  // the edited cell's own part of it.
  enum LineDrag { kNoLineDrag = 0, kSegmentLeft = 6, kSegmentTop = 7, kSegmentRight = 8, kSegmentBottom = 9 };
  // The mouse-press state: the two line tools the view's commands switch on.
  enum MouseState { kMouseNormal = 0, kMouseDrawLines = 1, kMouseEraseLines = 2 };
  // The smallest height a row line drag leaves.
  static constexpr int kMinDragHeight = 12;

  // A click makes a cell current and opens it; a drag selects cells or moves
  // a row or column line. Document points.
  void OnLButtonDown(CViewServices* view, UINT flags, CPoint point);
  void OnMouseMove(CViewServices* view, UINT flags, CPoint point);
  void OnLButtonUp(CViewServices* view, UINT flags, CPoint point);

  // The cell whose row (column) line lies within 3 pixels of the point, with
  // the line's kind; the table's outer edges never count. With Shift inside
  // the current cell, that cell is taken (shift set).
  CTableCell* HitRowLine(CViewServices* view, CPoint point, int& kind, bool& shift);
  CTableCell* HitColLine(CViewServices* view, CPoint point, int& kind, bool& shift);
  // Each answers whether it took the event.
  bool BeginLineDrag(CViewServices* view, CPoint point);
  bool TrackLineDrag(CViewServices* view, CPoint point);
  bool EndLineDrag(CViewServices* view, CPoint point);
  int GetLineDragMode() const { return m_nLineDrag; }
  // The line tools, in the mouse-press state's modes; the release answers
  // whether it split cells inside one cell.
  bool BeginLineTool(CViewServices* view, CPoint point);
  bool TrackLineTool(CViewServices* view, UINT flags, CPoint point);
  bool EndLineTool(CViewServices* view, CPoint point);
  // The stroke as the line tools draw it: a diagonal between anchors of one
  // cell, or a straight line over the cells it crosses.
  std::pair<CPoint, CPoint> RubberLine(CViewServices* view, CPoint start, CPoint end) const;

  // The cells the band meets become the selection, the whole band looked
  // at (not a step of a drag).
  void SelectCellsInRect(CViewServices* view, const CRect& rect);

 private:
  // ---- line drags ----
  CTableCell* HitLine(CViewServices* view, CPoint point, bool rows, int& kind, bool& shift);
  // The dotted line across the client area at a table x (vertical) or y.
  void InvertDragLine(CViewServices* view, int position) const;
  bool BeginSegmentDrag(CViewServices* view, int kind);
  // Moves the edited cell's segment; false (and the drag turned into the
  // whole line's) when it cannot move.
  bool EndSegmentDrag(CViewServices* view, int delta);
  void StartDragFeedback(CViewServices* view);
  // Where the dragged line is with the pointer at a point.
  int DraggedLinePosition(CPoint point) const;
  // The cursor shape over a point.
  void SetMouseCursor(CViewServices* view, CPoint point);

  // ---- the drag selection ----
  // The cells the band meets become the selection; the highlight of each
  // cell that joins or leaves is inverted.
  void SelectDraggedBlock(CViewServices* view, const CRect& band);
  // Appends every cell that may meet the band.
  void CellsMeeting(const CRect& band, std::vector<CTableCell*>& cells) const;

  // ---- the line tools ----
  void InvertRubberLine(CViewServices* view, CPoint end) const;
  CCursorId LineToolCursor() const;
  // Cuts the cells along a stroke, with one undo record; false when none.
  bool SplitAlongStroke(CViewServices* view, bool horizontal, int at, int from, int to);
  void AddDiagonal(CViewServices* view, CTableCell& cell, CPoint from, CPoint to);
  void EraseLinesAlong(CViewServices* view, CPoint point);

  // ---- text dragged out of the edited cell: the cell under the pointer
  // shows where it would go; the release moves it there, or copies it with
  // Ctrl ----
  bool TakesDroppedText(const CTableCell* cell) const;
  bool TrackTextDrag(CViewServices* view, UINT flags, CPoint local);
  void ReleaseInEditedCell(CViewServices* view, UINT flags, CPoint local);

  CTableFrame& m_table;
  // A LineDrag kind, or the hit kind of a whole line.
  int m_nLineDrag = 0;
  int m_nDragRow = 0;
  int m_nDragCol = 0;
  CPoint m_ptPress;
  // Where the dragged line's feedback is drawn, and the range it may reach.
  int m_nDragLinePos = 0;
  int m_nDragLineStart = 0;
  CRect m_dragRange;
  // The band of the last drag selection step, while the selection is still
  // the one that step left.
  CRect m_dragBand;
  bool m_bDragBandValid = false;
  size_t m_nDragSelCount = 0;
  const CTableCell* m_pDragSelBack = nullptr;
  CPoint m_ptToolStart;
  CPoint m_ptToolLast;
  bool m_bToolStroke = false;
};
