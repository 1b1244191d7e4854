#pragma once
// Draws the double and triple frame styles 102 to 106 of text boxes and
// tables: parallel solid strokes around a rectangle, clipped so that nothing
// spills beyond the frame. Lives for one drawing call on the caller's stack.

#include "platform/Types.h"

class CDC;
class CViewServices;

class CBorderPainter {
 public:
  CBorderPainter() = default;
  explicit CBorderPainter(CDC* dc) : m_pDC(dc) {}
  virtual ~CBorderPainter() = default;
  CBorderPainter(const CBorderPainter&) = delete;
  CBorderPainter& operator=(const CBorderPainter&) = delete;

  // The frame in the current style around the rectangle (device pixels),
  // on the sides whose flags are set. A view that is printing sets no clip.
  void DrawFrame(int left, int top, int right, int bottom, int leftSide, int topSide, int rightSide, int bottomSide,
                 CViewServices* view);
  // One pass: one stroke of the width per flagged side, moved out by shift (0 or 1).
  void DrawSides(int left, int top, int right, int bottom, int leftSide, int topSide, int rightSide, int bottomSide,
                 int width, int shift);
  void DrawLine(int x1, int y1, int x2, int y2, int width);

  CDC* m_pDC = nullptr;
  int m_nStyle = 0;
  // In device pixels: the thin strokes, and the thick strokes (also the
  // spacing unit of style 103).
  int m_nLineWidth = 1;
  int m_nThickWidth = 2;
  COLORREF m_crColor = 0;
};
