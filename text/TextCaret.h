#pragma once
// The caret of a text object: the points of positions and the positions of
// points, showing the system caret or handing it to the text tool or to
// another link of a chain, and the caret moves by character, row and text.

#include "platform/Types.h"
#include "text/TextHandle.h"
#include "text/TextPos.h"

class CTextObj;
class CViewServices;

class CTextCaret : private CTextHandle {
 public:
  explicit CTextCaret(CTextObj& text) : CTextHandle(text) {}

  // Object-local points (0.1 mm).
  CPoint PosToPoint(CViewServices* view, const TextPos& pos);
  TextPos PointToPos(CViewServices* view, UINT flags, int x, int y);
  // The client point (pixels) of a position and the caret height in pixels.
  CPoint GetCaretPoint(CViewServices* view, const TextPos& pos, int& heightPx);
  // Past the end of a chain link the caret goes on in the next link.
  void ShowCaretAt(CViewServices* view, const TextPos& pos, CaretScroll scroll = CaretScroll::kIntoView);
  // Moves the editing to another link of the chain with its caret at `pos`.
  void HandCaretTo(CViewServices* view, CTextObj* link, const TextPos& pos);
  // Free text only: hidden over a selection, else shown at the caret.
  void RefreshCaret(CViewServices* view);
  // The chained caret goes to the text tool; free text shows its own.
  void CaretMoved(CViewServices* view);
  // The caret's client rectangle while active.
  CRect GetViewRect(CViewServices* view);

  void MoveCaretLeft(CViewServices* view);
  void MoveCaretRight(CViewServices* view);
  void MoveCaretUp(CViewServices* view);
  void MoveCaretDown(CViewServices* view);
  void MoveToRowStart(CViewServices* view);
  void MoveToRowEnd(CViewServices* view);
  void MoveToBegin(CViewServices* view);
  void MoveToEnd(CViewServices* view);
};
