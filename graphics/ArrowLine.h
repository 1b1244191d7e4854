#pragma once
// The line the line tool draws: a straight line with a mark at either end, an
// arrow head, a square or a circle, in the line's colour.

#include <memory>

#include "graphics/Line.h"

// End-mark codes of lines and polylines.
enum EndMark : int {
  kMarkNone = 0,
  // Arrow heads: long and wide, short and wide, long and narrow.
  kMarkArrowLong = 1,
  kMarkArrowShort = 2,
  kMarkArrowNarrow = 3,
  // Squares centred on the end, 4, 6 and 8 line widths across.
  kMarkSquareSmall = 4,
  kMarkSquareMedium = 5,
  kMarkSquareLarge = 6,
  // Circles of the same diameters.
  kMarkCircleSmall = 7,
  kMarkCircleMedium = 8,
  kMarkCircleLarge = 9,
};

// Draws the marks at both ends of a line or polyline, in pixels: the first two
// and the last two points give the directions. When the first two coincide the
// second is taken 10 pixels to the right, so that heads still have a direction.
void DrawEndMarks(CViewServices* view, CDC& dc, CPoint first, CPoint second, CPoint beforeLast, CPoint last,
                  int startMark, int endMark, int width, COLORREF color);

class CArrowLine : public CLine {
  DECLARE_SERIAL(CArrowLine)
 public:
  // What the marks add to the bounds on every side, in 0.1 mm.
  static constexpr int kMarkMargin = 8;

  CArrowLine() = default;
  CArrowLine(CVexelData* document, const CRect& rect, CBasicObj* parent = nullptr);

  // The line's older record with the marks, and in the newer one the wrap block.
  void Serialize(CArchive& ar) override;
  std::unique_ptr<CBasicObj> Clone() const override;
  void CopyFrom(const CBasicObj& source) override;
  // With a mark at either end, the points' rectangle grown by kMarkMargin.
  CRect GetBoundRect() const override;
  // The bounds grown by 8 line widths, so that marks never leave a trace.
  void Invalidate(CViewServices* view, int margin) override;
  // The marks keep their colour in monochrome print; only the line turns black.
  void Draw(CViewServices* view, CDC* dc) override;
  void ShowProperties(CViewServices* view) override;

  int GetStartArrow() const { return m_nStartArrow; }
  int GetEndArrow() const { return m_nEndArrow; }
  void SetStartArrow(int mark) { m_nStartArrow = mark; }
  void SetEndArrow(int mark) { m_nEndArrow = mark; }

 private:
  int m_nStartArrow = kMarkNone;
  int m_nEndArrow = kMarkNone;
};
