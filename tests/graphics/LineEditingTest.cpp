/*
 * Tests how a line is hit, handled, resized and previewed in the view. A line keeps its two ends
 * in the corners of its rectangle, the first in left and top and the second in right and bottom,
 * so the rectangle may run backwards and must not be put in order. Handle names refer to these
 * stored points and not to where the ends appear on the page. GetBoundRect gives the ordered
 * rectangle when one is needed.
 */
#include <gtest/gtest.h>

#include "graphics/Line.h"
#include "tests/model/ObjectTestView.h"

namespace {

// The mask drops the upper byte of the colour, which holds no red, green or blue.
bool IsWhite(const CDib& dib) {
  for (int y = 0; y < dib.Height(); ++y)
    for (int x = 0; x < dib.Width(); ++x)
      if ((dib.GetPixel(x, y) & 0xFFFFFF) != 0xFFFFFF) return false;
  return true;
}

// At 100 % and 96 dpi three pixels are 8 units.
TEST(LineEditing, APointHitsWithinThreePixelsAndABandMustHoldAnEnd) {
  CObjectTestView view;
  CLine line(nullptr, CRect(100, 100, 500, 100));
  // A rectangle one unit in size stands for a click: 8 units off the line still hits and 11
  // misses, and past the end 508 hits while 509 misses. The band from 200 to 300 crosses the line
  // but holds no end, so it misses. The last band is given backwards and must still find the end
  // at 500.
  struct Case {
    CRect rect;
    bool hit;
  } cases[] = {
      {CRect(300, 108, 301, 109), true},   {CRect(300, 92, 301, 93), true},  {CRect(300, 89, 301, 90), false},
      {CRect(300, 111, 301, 112), false},  {CRect(508, 100, 509, 101), true}, {CRect(509, 100, 510, 101), false},
      {CRect(200, 50, 300, 150), false},   {CRect(50, 50, 150, 150), true},   {CRect(600, 150, 450, 50), true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(line.IntersectsRect(&view, c.rect), c.hit) << c.rect.left << "," << c.rect.top;
}

TEST(LineEditing, HandlesAreTheEndsAndSitInsideACell) {
  CObjectTestView view;
  CLine onPage(nullptr, CRect(500, 300, 100, 100));
  bool shown = false;
  EXPECT_EQ(onPage.GetHandlePoint(&view, CBasicObj::kHandleTopLeft, shown), CPoint(500, 300));
  EXPECT_TRUE(shown);
  EXPECT_EQ(onPage.GetHandlePoint(&view, CBasicObj::kHandleBottomRight, shown), CPoint(100, 100));
  // A line has no handles but its two ends; other handle numbers report an empty point and shown
  // as false.
  EXPECT_EQ(onPage.GetHandlePoint(&view, CBasicObj::kHandleRight, shown), CPoint());
  EXPECT_FALSE(shown);

  CBasicObj cell(CRect(0, 0, 200, 100));
  auto owned = std::make_unique<CLine>(nullptr, CRect(0, 0, 200, 100));
  CLine* inCell = owned.get();
  cell.AddChild(std::move(owned));
  const int inset = view.ScaleToDoc(6);
  EXPECT_EQ(inCell->GetHandlePoint(&view, CBasicObj::kHandleTopLeft, shown), CPoint(inset, inset));
  // Both ends lie on the cell's corners and are drawn in by 6 pixels, so the handles stay inside
  // the cell.
  EXPECT_EQ(inCell->GetHandlePoint(&view, CBasicObj::kHandleBottomRight, shown), CPoint(200 - inset, 100 - inset));
  CLine flat(nullptr, CRect(0, 50, 200, 50));
  flat.SetParent(&cell);
  // Only x is drawn in: y = 50 is already further from the cell's edges than the inset of about 16
  // units.
  EXPECT_EQ(flat.GetHandlePoint(&view, CBasicObj::kHandleTopLeft, shown), CPoint(inset, 50));
  // The cell does not own this line, so the parent set by hand is removed before either goes out
  // of scope.
  flat.SetParent(nullptr);
}

// A handle replaces the stored fields it names: kHandleLeft sets the x of the first point although
// that point lies on the right here. kMoveHandle acts like the top left handle and moves the first
// point alone.
TEST(LineEditing, AResizeMovesTheNamedPointsAndKeepsTheirOrder) {
  CObjectTestView view;
  struct Case {
    int handle;
    CRect expected;
  } cases[] = {
      {CBasicObj::kHandleBottomRight, CRect(500, 300, 50, 60)}, {CBasicObj::kHandleTopLeft, CRect(50, 60, 100, 100)},
      {CBasicObj::kHandleLeft, CRect(50, 300, 100, 100)},       {CBasicObj::kHandleRight, CRect(500, 300, 50, 100)},
      {CBasicObj::kHandleBottomLeft, CRect(50, 300, 100, 60)},  {CBasicObj::kHandleTopRight, CRect(500, 60, 50, 100)},
      {CBasicObj::kHandleTop, CRect(500, 60, 100, 100)},        {CBasicObj::kHandleBottom, CRect(500, 300, 100, 60)},
      {CBasicObj::kMoveHandle, CRect(50, 60, 100, 100)},
  };
  for (const Case& c : cases) {
    CLine line(nullptr, CRect(500, 300, 100, 100));
    line.MoveHandleTo(c.handle, CPoint(50, 60), &view);
    EXPECT_EQ(line.GetRect(), c.expected) << "handle " << c.handle;
  }
  CLine line(nullptr, CRect(500, 300, 100, 100));
  line.MoveHandleTo(CBasicObj::kHandleBottomRight, CPoint(100, 100), &view);
  EXPECT_EQ(line.GetBoundRect(), CRect(100, 100, 500, 300));

  line.SetLock(1);
  line.MoveHandleTo(CBasicObj::kHandleBottomRight, CPoint(0, 0), &view);
  EXPECT_EQ(line.GetRect(), CRect(500, 300, 100, 100));
  line.SetLock(0);
  view.document.m_nProtectMode = kProtectFormFill;
  line.MoveHandleTo(CBasicObj::kHandleBottomRight, CPoint(0, 0), &view);
  EXPECT_EQ(line.GetRect(), CRect(500, 300, 100, 100));
}

// Drawing with XOR a second time restores the pixels only if the handle and position are the same
// as before, so a caller has to erase with the old values before drawing at new ones.
TEST(LineEditing, FeedbackIsAnXorLineThatASecondDrawingErases) {
  CObjectTestView view;
  CLine line(nullptr, CRect(100, 100, 500, 300));
  line.DrawSizeFeedback(CBasicObj::kHandleBottomRight, CPoint(600, 400), &view);
  EXPECT_FALSE(IsWhite(view.window.Image()));
  line.DrawSizeFeedback(CBasicObj::kHandleBottomRight, CPoint(600, 400), &view);
  EXPECT_TRUE(IsWhite(view.window.Image()));
  line.DrawMoveFeedback(20, 30, &view);
  EXPECT_FALSE(IsWhite(view.window.Image()));
  line.DrawMoveFeedback(20, 30, &view);
  EXPECT_TRUE(IsWhite(view.window.Image()));
}

}  // namespace
