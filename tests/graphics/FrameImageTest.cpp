/*
 * Checks a picture frame by dragging its handles, cloning it, drawing it and filling its menu. The
 * resize tests start from a 400 by 200 frame with a 200 by 100 bitmap and compare the resulting
 * rectangle, while the view's document supplies the protection mode and takes the modified mark.
 * The drawing tests either read a pixel back from an image device or look at the calls a recording
 * device has kept.
 */
#include "graphics/FrameImage.h"

#include <gtest/gtest.h>

#include "platform/DC.h"
#include "platform/ImageDC.h"
#include "platform/StringTable.h"
#include "tests/graphics/PictureTestFiles.h"
#include "tests/model/ObjectTestView.h"

namespace {

// With proportions kept, a side handle sets one dimension and the other follows: dragging the
// right edge to 600 gives 600 * 100 / 200 = 300 in height. A corner handle fits the 2:1 shape into
// the dragged box, so (500, 600) gives 500 by 250 and (800, 300) gives 600 by 300. At the bottom
// left the left edge follows the pointer to -400 and the right edge moves in to 100.
TEST(FrameImageResize, KeepsTheBitmapsProportionsByHandle) {
  struct SCase {
    int handle;
    CPoint point;
    CRect keeping;
    CRect free;
  } cases[] = {
      {CBasicObj::kHandleRight, {600, 0}, CRect(0, 0, 600, 300), CRect(0, 0, 600, 200)},
      {CBasicObj::kHandleLeft, {-200, 0}, CRect(-200, 0, 400, 300), CRect(-200, 0, 400, 200)},
      {CBasicObj::kHandleBottom, {0, 300}, CRect(0, 0, 600, 300), CRect(0, 0, 400, 300)},
      {CBasicObj::kHandleTop, {0, -100}, CRect(0, -100, 600, 200), CRect(0, -100, 400, 200)},
      {CBasicObj::kHandleBottomRight, {500, 600}, CRect(0, 0, 500, 250), CRect(0, 0, 500, 600)},
      {CBasicObj::kHandleBottomRight, {800, 300}, CRect(0, 0, 600, 300), CRect(0, 0, 800, 300)},
      {CBasicObj::kHandleTopLeft, {300, -400}, CRect(300, 150, 400, 200), CRect(300, -400, 400, 200)},
      {CBasicObj::kHandleTopLeft, {-400, 100}, CRect(200, 100, 400, 200), CRect(-400, 100, 400, 200)},
      {CBasicObj::kHandleTopRight, {100, -400}, CRect(0, 150, 100, 200), CRect(0, -400, 100, 200)},
      {CBasicObj::kHandleBottomLeft, {-400, 250}, CRect(-400, 0, 100, 250), CRect(-400, 0, 400, 250)},
  };
  for (const SCase& c : cases) {
    for (const int keep : {1, 0}) {
      // A new view and frame for each pass keep the rectangle and the modified mark of one case
      // out of the next.
      CObjectTestView view;
      CFrameImage frame(CRect(0, 0, 400, 200), nullptr, SolidDibmap(0, 200, 100));
      frame.SetKeepProportions(keep);
      frame.MoveHandleTo(c.handle, c.point, &view);
      EXPECT_EQ(frame.GetRect(), keep ? c.keeping : c.free) << "handle " << c.handle << " keep " << keep;
      EXPECT_TRUE(view.document.IsModified());
    }
  }
}

TEST(FrameImageResize, IsRefusedWhileLockedOrProtectedAndNeverLeavesAZeroSize) {
  CObjectTestView view;
  CFrameImage frame(CRect(0, 0, 400, 200), nullptr, SolidDibmap(0, 200, 100));
  frame.SetLock(1);
  frame.MoveHandleTo(CBasicObj::kHandleRight, CPoint(600, 0), &view);
  EXPECT_EQ(frame.GetRect(), CRect(0, 0, 400, 200));
  frame.SetLock(0);
  view.document.m_nProtectMode = kProtectFormFill;
  frame.MoveHandleTo(CBasicObj::kHandleRight, CPoint(600, 0), &view);
  EXPECT_EQ(frame.GetRect(), CRect(0, 0, 400, 200));
  view.document.m_nProtectMode = kProtectNone;
  // Dragging the right edge onto the left one would give a width of 0, so the width stops at 1.
  // The height stays at 200 because this frame does not keep proportions.
  frame.MoveHandleTo(CBasicObj::kHandleRight, CPoint(0, 0), &view);
  EXPECT_EQ(frame.GetRect(), CRect(0, 0, 1, 200));
  // An empty bitmap has no proportions to keep.
  CFrameImage empty(CRect(0, 0, 400, 200));
  empty.SetKeepProportions(1);
  empty.MoveHandleTo(CBasicObj::kHandleRight, CPoint(600, 0), &view);
  EXPECT_EQ(empty.GetRect(), CRect(0, 0, 600, 200));
}

TEST(FrameImageCopy, TakesTheFrameAndTheExtraValueButNotTheNameOrTheFlag) {
  CFrameImage source(CRect(1, 2, 3, 4), nullptr, SolidDibmap(RGB(5, 6, 7)));
  source.SetFieldName("Logo");
  source.SetKeepProportions(1);
  source.SetLineStyle(nullptr, 2, 0);
  source.SetLineColor(nullptr, RGB(1, 2, 3), 0);
  source.SetLineWidth(nullptr, 9, 0);
  source.SetExtraValue(77);
  source.SetDisplayMode(CImage::kCentred);
  const auto clone = DynamicDowncast<CFrameImage>(source.Clone());
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->GetFieldName(), "");
  // The source has the flag on, so a 0 here shows that cloning leaves it out instead of copying
  // it.
  EXPECT_EQ(clone->GetKeepProportions(), 0);
  EXPECT_EQ(clone->GetLineStyle(0), 2);
  EXPECT_EQ(clone->GetLineColor(0), RGB(1, 2, 3));
  EXPECT_EQ(clone->GetLineWidth(0), 9);
  EXPECT_EQ(clone->GetExtraValue(), 77u);
  EXPECT_EQ(clone->GetDisplayMode(), CImage::kCentred);
  EXPECT_EQ(clone->GetRect(), CRect(1, 2, 3, 4));
  EXPECT_EQ(clone->GetDib().Decoded()->GetPixel(0, 0), RGB(5, 6, 7));
}

// Pixels of the frame's left edge drawn with the style, in colour or printed black.
COLORREF FrameEdge(int style, bool printing, bool blackPrint) {
  CObjectTestView view;
  view.SetPrinting(printing);
  view.SetBlackPrint(blackPrint);
  CFrameImage frame(CRect(254, 254, 508, 508));
  frame.SetLineStyle(nullptr, style, 0);
  frame.SetLineColor(nullptr, RGB(255, 0, 0), 0);
  CImageDC dc(300, 300);
  frame.Draw(&view, &dc);
  // The left edge at 254 units is pixel 96 at 96 dpi, and row 150 lies between the corners at 96
  // and 192, so only the left side of the frame can colour this pixel.
  return dc.GetPixel(96, 150);
}

// Black needs both printing and the black print setting; either one alone keeps the red. Style 5
// draws no frame, so the pixel stays white.
TEST(FrameImageDraw, DrawsTheFrameUnlessItsStyleIsNoneInBlackWhenPrintedSo) {
  EXPECT_EQ(FrameEdge(0, false, false), RGB(255, 0, 0));
  EXPECT_EQ(FrameEdge(0, false, true), RGB(255, 0, 0));
  EXPECT_EQ(FrameEdge(0, true, true), RGB(0, 0, 0));
  EXPECT_EQ(FrameEdge(0, true, false), RGB(255, 0, 0));
  EXPECT_EQ(FrameEdge(5, false, false), RGB(255, 255, 255));
  EXPECT_EQ(FrameEdge(5, true, true), RGB(255, 255, 255));
}

TEST(FrameImageDraw, DrawsNothingPrintedWhenMarkedNotToPrint) {
  CObjectTestView view;
  CFrameImage frame(CRect(0, 0, 100, 100), nullptr, SolidDibmap(RGB(0, 0, 255)));
  frame.SetNoPrint(1);
  // Preview counts as printing for the no-print mark. On the screen the same frame has to draw
  // again.
  view.SetPrintPreview(true);
  CRecordingDC dc;
  frame.Draw(&view, &dc);
  EXPECT_TRUE(dc.Lines().empty());
  // The device is still empty here, so whatever it holds after the second Draw comes from that
  // call.
  view.SetPrintPreview(false);
  frame.Draw(&view, &dc);
  EXPECT_FALSE(dc.Lines().empty());
}

TEST(FrameImageMenu, AddsTheSeparatorAndThePictureProperties) {
  CFrameImage frame;
  CMenuData menu;
  frame.AddMenuItems(menu);
  ASSERT_EQ(menu.size(), 2u);
  EXPECT_TRUE(menu[0].IsSeparator());
  EXPECT_EQ(menu[1].id, 33158u);
  // The expected text comes from the same string table the menu uses, so a changed table entry
  // does not break the test.
  EXPECT_EQ(menu[1].text, LoadStringRes(41541) + "(&O)...");
}

}  // namespace
