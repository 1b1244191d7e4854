// The retained image: erase and paint into it, immediate drawing, scrolling
// the image, and the caret and scaling on the copy only.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "platform/PaintDC.h"
#include "tests/window/WindowTestKit.h"

namespace {

// Three distinct colours tell who wrote a pixel last: red is the paint handler, blue the test's
// direct drawing, grey the erase.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGrey = RGB(0x80, 0x80, 0x80);

// Paints red over everything; only the paint region may change.
class CRedWnd : public CLogWnd {
 public:
  using CLogWnd::CLogWnd;
  std::vector<CRect> painted;

 private:
  void OnPaint() {
    CPaintDC dc(this);
    painted.push_back(dc.PaintRect());
    // The fill asks for the whole client area on purpose: a red pixel outside the update region
    // would show that the clipping failed.
    dc.FillSolidRect(GetClientRect(), kRed);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRedWnd, CLogWnd)
  ON_WM_PAINT()
END_MESSAGE_MAP()

class Paint : public testing::Test {
 protected:
  void SetUp() override {
    CreateShown(wnd, CSize(100, 80));
    wnd.SetBackgroundColor(kGrey);
    // CreateShown runs the loop, so the first paint has already been recorded and must be dropped.
    wnd.painted.clear();
    log.clear();
  }
  // Reads the retained image, not the screen copy, so a caret does not show up here.
  COLORREF At(int x, int y) const { return wnd.GetImage().GetPixel(x, y); }
  CMessageLog log;
  CRedWnd wnd{log};
};

TEST_F(Paint, EraseThenPaintIntoTheImageOverTheInvalidAreaOnly) {
  // Drawing through the client DC changes the image at once and sends no message, so the log below
  // holds the update's messages only.
  wnd.GetClientDC()->FillSolidRect(CRect(0, 0, 100, 80), kBlue);
  CRect rc(10, 10, 20, 15);
  wnd.InvalidateRect(&rc, true);
  wnd.UpdateWindow();  // at once, without the loop
  EXPECT_EQ(log, (CMessageLog{"WM_ERASEBKGND", "WM_PAINT"}));
  EXPECT_EQ(wnd.painted, std::vector<CRect>{rc});
  EXPECT_EQ(At(10, 10), kRed);
  // Right and bottom are exclusive: (19, 14) is the last pixel inside, while (20, 14) and (10, 15)
  // are the first ones outside.
  EXPECT_EQ(At(19, 14), kRed);
  EXPECT_EQ(At(20, 14), kBlue);
  EXPECT_EQ(At(10, 15), kBlue);
  // Painting validated the area, so nothing is left to update.
  EXPECT_FALSE(wnd.GetUpdateRect(nullptr));
}

TEST_F(Paint, DefaultEraseFillsWithTheBackgroundClippedToTheRegion) {
  // A window without a paint handler shows what the erase left.
  CMessageLog plainLog;
  CLogWnd plain(plainLog);
  CreateShown(plain, CSize(40, 40));
  plain.SetBackgroundColor(kGrey);
  plain.GetClientDC()->FillSolidRect(CRect(0, 0, 40, 40), kBlue);
  CRect rc(5, 5, 10, 10);
  plain.InvalidateRect(&rc);
  RunLoop();
  EXPECT_EQ(plain.GetImage().GetPixel(5, 5), kGrey);
  EXPECT_EQ(plain.GetImage().GetPixel(10, 10), kBlue);
}

TEST_F(Paint, ScrollWindowShiftsTheImageAndInvalidatesTheUncoveredStrip) {
  {
    auto dc = wnd.GetClientDC();
    dc->FillSolidRect(CRect(0, 0, 100, 80), kBlue);
    dc->FillSolidRect(CRect(0, 30, 100, 31), RGB(0, 255, 0));  // a line at y 30
  }
  CRect pending(0, 70, 10, 80);
  wnd.InvalidateRect(&pending, false);
  wnd.CreateCaret(2, 10);
  wnd.SetCaretPos(CPoint(5, 40));
  // Everything moves up by 10: the green line from y 30 to 20, and the caret from y 40 to 30. The
  // pixel now at y 30 came from y 40 and is blue.
  wnd.ScrollWindow(0, -10);
  EXPECT_EQ(At(50, 20), RGB(0, 255, 0));
  EXPECT_EQ(At(50, 30), kBlue);
  EXPECT_EQ(wnd.GetCaretPos(), CPoint(5, 30));
  // The pending area moved up with the content; the uncovered strip joined it.
  CRect box;
  ASSERT_TRUE(wnd.GetUpdateRect(&box));
  // The pending area is now (0, 60, 10, 70) and the strip is (0, 70, 100, 80). The box encloses
  // both, but the region is smaller: (50, 65) lies in the box and in neither part.
  EXPECT_EQ(box, CRect(0, 60, 100, 80));
  EXPECT_TRUE(wnd.GetUpdateRgn().PtInRegion(CPoint(5, 65)));
  EXPECT_FALSE(wnd.GetUpdateRgn().PtInRegion(CPoint(50, 65)));
  RunLoop();
  // The pending area was invalidated without an erase, so the erase seen here was asked for by the
  // scroll.
  EXPECT_EQ(log, (CMessageLog{"WM_ERASEBKGND", "WM_PAINT"}));
  EXPECT_EQ(At(50, 75), kRed);
  EXPECT_EQ(At(50, 59), kBlue);
}

TEST_F(Paint, ScrollWindowWithinAClipRectangleLeavesTheRestAlone) {
  wnd.GetClientDC()->FillSolidRect(CRect(0, 0, 100, 80), kBlue);
  wnd.GetClientDC()->FillSolidRect(CRect(20, 0, 21, 80), RGB(0, 255, 0));
  CRect clip(0, 0, 50, 80);
  // Only x 0 to 49 takes part. The line at x 20 moves to 30, x 20 receives the blue of x 10, and
  // the ten columns on the left are uncovered.
  wnd.ScrollWindow(10, 0, nullptr, &clip);
  EXPECT_EQ(At(30, 5), RGB(0, 255, 0));
  EXPECT_EQ(At(20, 5), kBlue);
  CRect box;
  ASSERT_TRUE(wnd.GetUpdateRect(&box));
  EXPECT_EQ(box, CRect(0, 0, 10, 80));
}

TEST_F(Paint, TheCaretIsOnTheCopyNeverInTheImageAndItsHidesNest) {
  wnd.GetClientDC()->FillSolidRect(CRect(0, 0, 100, 80), kBlue);
  wnd.CreateCaret(2, 10);
  wnd.SetCaretPos(CPoint(30, 20));
  EXPECT_FALSE(wnd.IsCaretVisible());  // created hidden
  // Hides are counted, starting at one. This show brings the count to 0, the two hides to 2, the
  // next show to 1, which is still hidden, and the last one to 0.
  wnd.ShowCaret();
  wnd.HideCaret();
  wnd.HideCaret();
  wnd.ShowCaret();
  EXPECT_FALSE(wnd.IsCaretVisible());
  wnd.ShowCaret();
  EXPECT_TRUE(wnd.IsCaretVisible());
  // The caret inverts what lies under it: blue (0, 0, 255) turns into (255, 255, 0).
  EXPECT_EQ(wnd.GetScreenCopy().GetPixel(30, 20), RGB(255, 255, 0));
  EXPECT_EQ(At(30, 20), kBlue);
  const QImage shown = WidgetOf(wnd)->grab(QRect(0, 0, 100, 80)).toImage();
  // The caret is 2 wide from x 30, so 31 is its last column and 32 shows the image again. The mask
  // removes the alpha byte.
  EXPECT_EQ(shown.pixel(31, 25) & 0xffffff, 0xffff00u);
  EXPECT_EQ(shown.pixel(32, 25) & 0xffffff, 0x0000ffu);
}

TEST_F(Paint, TheCopyIsScaledToTheDevicePixelRatioWithoutSmoothing) {
  {
    auto dc = wnd.GetClientDC();
    for (int x = 0; x < 100; ++x) dc->FillSolidRect(CRect(x, 0, x + 1, 80), x % 2 ? kBlue : kRed);
  }
  // At ratio 2 these 200 by 160 device pixels are 100 by 80 logical ones, the size of the window.
  QImage target(200, 160, QImage::Format_RGB32);
  target.setDevicePixelRatio(2.0);
  WidgetOf(wnd)->render(&target);
  // Each image pixel is a 2x2 block of one colour: no blend between red and blue.
  for (int x = 0; x < 40; ++x) {
    const QRgb c = target.pixel(x, 10);
    // Target columns 2 and 3 both come from image column 1, which is odd and therefore blue.
    EXPECT_EQ(c & 0xffffff, (x / 2) % 2 ? 0x0000ffu : 0xff0000u) << x;
  }
}

TEST_F(Paint, AHiddenWindowPaintsWhenShownAndResizingKeepsTheImage) {
  wnd.GetClientDC()->FillSolidRect(CRect(0, 0, 100, 80), kBlue);
  wnd.ShowWindow(SW_HIDE);
  wnd.Invalidate(false);
  RunLoop();
  EXPECT_TRUE(log.empty());
  // The area invalidated while hidden was kept, and showing the window delivers it as one
  // WM_PAINT. No erase follows, because Invalidate was called with false.
  wnd.ShowWindow(SW_SHOW);
  RunLoop();
  EXPECT_EQ(log, (CMessageLog{"WM_PAINT"}));
  log.clear();
  wnd.GetClientDC()->FillSolidRect(CRect(0, 0, 100, 80), kBlue);
  // The origin stays at (50, 40) and only the width grows, from 100 to 120, so WM_SIZE comes
  // without WM_MOVE. The loop has not run when the log is checked, so no paint is in it yet.
  wnd.MoveWindow(CRect(50, 40, 170, 120));
  EXPECT_EQ(wnd.GetClientRect(), CRect(0, 0, 120, 80));
  EXPECT_EQ(At(99, 5), kBlue);
  CRect box;
  ASSERT_TRUE(wnd.GetUpdateRect(&box));
  EXPECT_EQ(box, CRect(100, 0, 120, 80));
  EXPECT_EQ(log, (CMessageLog{"WM_SIZE"}));
}

}  // namespace
