#pragma once
// The selection tool inside one container object (a header or footer band,
// a chart, a table cell that holds objects): it selects, moves and resizes
// the container's children. The container owns it while it is active. Points
// are relative to the container's top-left corner, in 0.1 mm. While the
// button is down the tool's points are held inside the container, so that
// a drag never carries a child out of it.

#include "platform/Types.h"

class CBasicObj;
class CViewServices;

class CInnerSelectTool {
 public:
  enum Mode { kNone = 0, kRubberBand = 1, kMove = 2, kSize = 3 };

  explicit CInnerSelectTool(CBasicObj& container) : m_container(container) {}
  CInnerSelectTool(const CInnerSelectTool&) = delete;
  CInnerSelectTool& operator=(const CInnerSelectTool&) = delete;

  // Shift deselects the child under the point; otherwise the one selected
  // child gets the double click.
  void OnLButtonDblClk(CViewServices* view, UINT flags, CPoint point);
  // A press on the selected child's handle sizes it, on its border moves it,
  // inside it goes to the child; on another child selects and moves it (Ctrl
  // duplicates first); on nothing starts a rubber band.
  void OnLButtonDown(CViewServices* view, UINT flags, CPoint point);
  // Ends the drag with one undo record for a move or a resize.
  void OnLButtonUp(CViewServices* view, UINT flags, CPoint point);
  void OnMouseMove(CViewServices* view, UINT flags, CPoint point);

  int GetMode() const { return m_nMode; }

 private:
  CBasicObj* SingleSelected() const;
  // Holds the mouse inside the container while the button is down.
  void ConfineCursor(CViewServices* view) const;
  // The point held inside the container's own rectangle.
  CPoint Confined(CPoint point) const;
  // The rubber band from the press point, inverted on the view's client dc:
  // drawing it twice erases it.
  void InvertRubberBand(CViewServices* view, CPoint to) const;

  CBasicObj& m_container;
  CPoint m_ptDown;
  CPoint m_ptLast;
  int m_nMode = kRubberBand;
  int m_nHandle = 0;
};
