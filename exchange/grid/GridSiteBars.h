#pragma once
// The scroll bars of a grid that sits in a dialog, where no native bar can
// hold it: drawn into the grid's control beside the cells, and their arrows,
// track and thumb turned into the grid's scroll messages.

#include "platform/Types.h"
#include "platform/WinMessages.h"

class CDC;
class CVexelGridCtrl;

class CGridSiteBars {
 public:
  // The parts of one bar, in the control's pixels.
  struct SLayout {
    CRect bar;
    CRect lineUp;
    CRect lineDown;
    CRect thumb;
  };
  // The bar's parts for the grid as it stands; an empty bar when not shown.
  static SLayout Layout(const CVexelGridCtrl& grid, int bar);

  void Paint(CDC& dc, const CVexelGridCtrl& grid) const;
  // A press on a bar sends its scroll step; true when the press was on one.
  bool OnPress(CVexelGridCtrl& grid, CPoint point);
  // While the thumb is dragged: true when the move or release was the drag's.
  bool OnDrag(CVexelGridCtrl& grid, CPoint point);
  bool OnRelease(CVexelGridCtrl& grid, CPoint point);
  bool IsDragging() const { return m_nDragBar >= 0; }
  // A press on a bar is held until its release, which is the bar's too.
  bool IsPressed() const { return m_bPressed; }

 private:
  // The thumb position the point on the bar's track stands for.
  static int PositionAt(const CVexelGridCtrl& grid, int bar, CPoint point, int grabOffset);
  int m_nDragBar = -1;
  bool m_bPressed = false;
  int m_nGrabOffset = 0;
};
