#pragma once
// The keys a selected table takes: moving the current cell, passing locked
// cells, appending a row from the last cell, growing the cell selection,
// and opening and leaving a cell's text.

#include "platform/Types.h"

class CBasicObj;
class CTableCell;
class CTableFrame;
class CViewServices;

class CTableKeys {
 public:
  explicit CTableKeys(CTableFrame& table) : m_table(table) {}
  CTableKeys(const CTableKeys&) = delete;
  CTableKeys& operator=(const CTableKeys&) = delete;

  void OnKeyDown(CViewServices* view, UINT key, UINT repeat, UINT flags);
  // Tab and Right: with append, from the table's last cell into a new row.
  void GoNextCell(CViewServices* view, bool append);
  void MoveToPrevCell(CViewServices* view);
  void GoRowStart(CViewServices* view);
  void GoRowEnd(CViewServices* view);
  void GoColumnStart(CViewServices* view);
  void GoColumnEnd(CViewServices* view);
  // Shift with a move: in text mode the cell's own extension, in cell mode
  // the block's.
  void ExtendSelLeft(CViewServices* view);
  void ExtendSelRight(CViewServices* view);
  void ExtendSelUp(CViewServices* view);
  void ExtendSelDown(CViewServices* view);
  void ExtendSelToBegin(CViewServices* view);
  void ExtendSelToEnd(CViewServices* view);
  void ExtendSelToLineStart(CViewServices* view);
  void ExtendSelToLineEnd(CViewServices* view);

 private:
  // The Down and Up moves through the columns, passing locked cells.
  void MoveDown(CViewServices* view);
  void MoveUp(CViewServices* view);
  // Home and End in cell mode and the row and column jumps: an already
  // selected target only becomes current.
  void JumpTo(CViewServices* view, CTableCell* cell);
  // The first or last cell of the current cell's row (column).
  enum class Line { kRow, kColumn };
  enum class End { kFirst, kLast };
  void JumpToLineEnd(CViewServices* view, Line line, End end);
  // Enter on the current cell while it is not being edited.
  void OpenCurrentCell(CViewServices* view);
  // Shift with an arrow in cell mode: the block from the anchor follows.
  void ExtendSelection(CViewServices* view, int dRow, int dCol);
  void ExtendInTextOrBlock(CViewServices* view, void (CBasicObj::*inText)(CViewServices*), int dRow, int dCol);

  CTableFrame& m_table;
};
