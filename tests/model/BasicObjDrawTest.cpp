/*
 * Checks what objects paint on a view's window or on a given DC by comparing pixels before and
 * after. The tracker, the move and size feedback and InvertRect work by inversion, so the same
 * call made twice has to bring back the first image, and several tests rest on that. Positions are
 * in tenths of a millimetre and 254 of them make 96 pixels, which gives the 96 and 192 found
 * throughout. Other tests use a recording DC to see whether anything was drawn at all.
 */
#include <gtest/gtest.h>

#include "model/BasicObj.h"
#include "platform/DC.h"
#include "platform/ImageDC.h"
#include "tests/model/ObjectTestView.h"

namespace {

// A button that may be locked: its tracker is never drawn then.
class CTestButton : public CBasicObj {
 public:
  using CBasicObj::CBasicObj;
  bool IsButton() const override { return true; }
};

// Paints something under the feedback, so that inversion is seen on colour too.
void PaintBackground(CObjectTestView& view) {
  std::unique_ptr<CDC> dc = view.GetClientDC();
  dc->FillSolidRect(CRect(0, 0, 200, 300), RGB(40, 120, 200));
}

TEST(BasicObjDraw, TrackerOnTheClientDcIsErasedByDrawingItAgain) {
  for (int small : {0, 1}) {
    CObjectTestView view;
    view.SetLayoutOrigin(CPoint(20, 10));
    PaintBackground(view);
    const std::vector<uint32_t> before = Pixels(view.window.Image());
    CBasicObj obj(CRect(254, 254, 508, 508));  // 96 .. 192 pixels
    obj.DrawTracker(&view, nullptr, 1, small);
    const std::vector<uint32_t> shown = Pixels(view.window.Image());
    // Eight squares, 7 by 7 (5 by 5 small), around the pixels of the handles.
    const int side = small ? 5 : 7;
    // 8 * 49 = 392 pixels change, or 8 * 25 = 200 in the small form. The exact count also shows
    // that the squares do not overlap and that nothing else is touched.
    EXPECT_EQ(CountDifferent(before, shown), 8 * side * side) << small;
    const int half = side / 2;
    // With half = 3 the square starts at column 20 + 96 - 3 = 113, and column 112 is still
    // background, which pins its left edge.
    EXPECT_NE(view.window.Image().GetPixel(20 + 96 - half, 10 + 96 - half), RGB(40, 120, 200));
    EXPECT_EQ(view.window.Image().GetPixel(20 + 96 - half - 1, 10 + 96), RGB(40, 120, 200));
    obj.DrawTracker(&view, nullptr, 2, small);
    EXPECT_EQ(Pixels(view.window.Image()), before) << small;
  }
}

TEST(BasicObjDraw, TrackerOnAGivenDcUsesPixelsWithoutOrigins) {
  CObjectTestView view;
  view.SetLayoutOrigin(CPoint(20, 10));
  CImageDC dc(300, 300);
  CBasicObj obj(CRect(254, 254, 508, 508));
  obj.DrawTracker(&view, &dc, 1, 0);
  // A DC that is passed in gets no layout origin: the first handle is centred on (96, 96), not on
  // (116, 106). Its square covers 93 to 99, so 100 is still white.
  EXPECT_EQ(dc.GetPixel(96, 96), RGB(0, 0, 0));
  EXPECT_EQ(dc.GetPixel(93, 93), RGB(0, 0, 0));
  EXPECT_EQ(dc.GetPixel(100, 100), RGB(255, 255, 255));
  EXPECT_EQ(dc.GetPixel(192, 144), RGB(0, 0, 0));  // right middle
}

TEST(BasicObjDraw, NoTrackerForALockedButtonOrAnotherState) {
  CObjectTestView view;
  const std::vector<uint32_t> before = Pixels(view.window.Image());
  CTestButton button(CRect(254, 254, 508, 508));
  button.SetLock(1);
  button.DrawTracker(&view, nullptr, 1, 0);
  CBasicObj obj(CRect(254, 254, 508, 508));
  obj.DrawTracker(&view, nullptr, 0, 0);
  obj.DrawTracker(&view, nullptr, 3, 0);
  EXPECT_EQ(Pixels(view.window.Image()), before);
}

TEST(BasicObjDraw, RotationHandleIsAGreenCircle) {
  CObjectTestView view;
  CImageDC dc(300, 300);
  CTurningObj obj(CRect(0, 0, 508, 254));  // handle 10 at (445, 126): 118, 33 pixels
  obj.DrawTracker(&view, &dc, 1, 0);
  bool visible = false;
  const CPoint p = view.PointToPixels(obj.GetHandlePoint(&view, CBasicObj::kRotateHandle, visible));
  // COLORREF has red in its lowest byte, so 0x64F078 is red 0x78, green 0xF0 and blue 0x64.
  EXPECT_EQ(dc.GetPixel(p.x, p.y), COLORREF(0x64F078));
}

TEST(BasicObjDraw, DrawShowsTheTrackerOnlyForASelectedObjectOnScreen) {
  struct Case {
    bool initialised;
    bool selected;
    bool printing;
    bool drawn;
  } cases[] = {
      {true, true, false, true},
      {false, true, false, false},
      {true, false, false, false},
      {true, true, true, false},
  };
  // The first row draws, and each later row differs from it in one condition, so each condition
  // can stop the tracker by itself. A new view per row keeps a selection from carrying over.
  for (const Case& c : cases) {
    CObjectTestView view;
    view.SetInitialised(c.initialised);
    view.SetPrinting(c.printing);
    CBasicObj obj(CRect(254, 254, 508, 508));
    if (c.selected) view.Select(&obj, false);
    CRecordingDC dc;
    obj.Draw(&view, &dc);
    EXPECT_EQ(!dc.Calls().empty(), c.drawn);
  }
  CObjectTestView view;
  CBasicObj obj(CRect(254, 254, 508, 508));
  view.Select(&obj, false);
  // Here the device is the printer, while the view has not been set to printing.
  CRecordingDC printer(600, true);
  obj.Draw(&view, &printer);
  EXPECT_TRUE(printer.Calls().empty());
}

TEST(BasicObjDraw, MoveAndSizeFeedbackEraseThemselves) {
  struct Case {
    const char* what;
    void (*draw)(CBasicObj&, CViewServices*);
  } cases[] = {
      {"move", [](CBasicObj& o, CViewServices* v) { o.DrawMoveFeedback(30, -20, v); }},
      {"size by a corner", [](CBasicObj& o, CViewServices* v) { o.DrawSizeFeedback(5, CPoint(700, 600), v); }},
      {"size past the corner", [](CBasicObj& o, CViewServices* v) { o.DrawSizeFeedback(1, CPoint(700, 600), v); }},
      {"turn", [](CBasicObj& o, CViewServices* v) { o.DrawSizeFeedback(10, CPoint(600, 100), v); }},
  };
  for (const Case& c : cases) {
    CObjectTestView view;
    PaintBackground(view);
    const std::vector<uint32_t> before = Pixels(view.window.Image());
    CTurningObj obj(CRect(254, 254, 508, 508));
    c.draw(obj, &view);
    // Without this lower bound, feedback that drew nothing would pass the comparison below.
    EXPECT_GT(CountDifferent(before, Pixels(view.window.Image())), 20) << c.what;
    // Erasing needs the same arguments and an unchanged object, so drawing feedback must leave the
    // rectangle and the angle alone.
    c.draw(obj, &view);
    EXPECT_EQ(Pixels(view.window.Image()), before) << c.what;
  }
}

TEST(BasicObjDraw, InvertingARectangleTwiceLeavesTheImage) {
  CObjectTestView view;
  view.SetLayoutOrigin(CPoint(5, 5));
  PaintBackground(view);
  const std::vector<uint32_t> before = Pixels(view.window.Image());
  CBasicObj parent(CRect(254, 0, 2540, 2540));
  CBasicObj* child = AddNewChild(parent, CRect(0, 0, 100, 100));
  // The rectangle is given in the parent's coordinates and is not clipped to the child's own 100
  // by 100; its 254 units make 96 pixels each way.
  child->InvertRect(&view, CRect(0, 0, 254, 254), nullptr);
  // Offset by the parent: pixels 96 .. 192 horizontally, 0 .. 96 down, then the layout origin.
  EXPECT_EQ(CountDifferent(before, Pixels(view.window.Image())), 96 * 96);
  EXPECT_NE(view.window.Image().GetPixel(5 + 96, 5), RGB(40, 120, 200));
  child->InvertRect(&view, CRect(0, 0, 254, 254), nullptr);
  EXPECT_EQ(Pixels(view.window.Image()), before);
  // Outside the client area nothing is drawn.
  child->InvertRect(&view, CRect(100000, 0, 100254, 254), nullptr);
  EXPECT_EQ(Pixels(view.window.Image()), before);
}

TEST(BasicObjDraw, VisibilityAllowsFourPixelsAroundTheBounds) {
  CObjectTestView view;
  CImageDC dc(100, 100);
  CBasicObj far(CRect(0, 290, 0, 290));  // a point at pixel 110
  // 110 - 4 = 106 lies beyond the 100 rows of the DC. Having no area does not hide an object, as
  // the second point shows.
  EXPECT_FALSE(far.IsVisibleIn(&view, dc));
  CBasicObj near(CRect(0, 270, 0, 270));  // a point at pixel 102: 4 pixels reach 98
  EXPECT_TRUE(near.IsVisibleIn(&view, dc));
}

}  // namespace
