// The view's two tips: the cell tip that a hover asks for, shown after the
// pointer rests, gone when it moves on, at a press or a key; and the page tip
// beside the scroll bar while the scroll box is dragged.

#include <gtest/gtest.h>

#include "model/DrawTool.h"
#include "platform/DC.h"
#include "platform/ImageDC.h"
#include "platform/WndBackend.h"
#include "platform/WndInput.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/ManualClock.h"
#include "tests/view/ViewHost.h"
#include "text/TextFrame.h"
#include "view/PageNumTip.h"
#include "view/TopCellTip.h"

namespace {

CRect WindowRect(const CWnd& wnd) {
  CRect rect;
  wnd.GetWindowRect(&rect);
  return rect;
}

struct STipView : SViewHost {
  // The clock is created by the test ahead of this host, so it outlives the view and the timers
  // that run on it.
  explicit STipView(CManualClock& testClock) : SViewHost(CSize(600, 400), 3, 1, 100), clock(testClock) {}
  // Moves the pointer to the client point, as the user would.
  void MoveTo(CPoint client) {
    // Both the system's pointer position and the mouse event are set, so that code reading either
    // one sees the same place.
    SetNativeCursorPos(view.ClientToScreen(client));
    SMouseInput in;
    in.client = client;
    CWndInput::Mouse(view, in);
  }
  // A hover request with the pointer resting at the client point.
  void Hover(CPoint client, const std::string& text = "note", int fit = 1) {
    SetNativeCursorPos(view.ClientToScreen(client));
    view.SetTipText(text, fit);
  }
  CTopCellTip& Tip() { return *view.GetCellTip(); }

  CManualClock& clock;
};

TEST(TipWindows, TheTipShowsOnceThePointerHasRestedAndOnlyInsideTheView) {
  CManualClock clock;
  STipView h(clock);
  h.Hover(CPoint(100, 100));
  h.clock.Advance(300);
  h.Hover(CPoint(100, 100));  // the same spot: the timer runs on, not again
  // 300 + 199 = 499 ms since the first request, and one more makes the 500 at which the tip shows.
  // Had the second request restarted the timer, the tip would still be hidden then.
  h.clock.Advance(199);
  EXPECT_FALSE(h.Tip().IsShown());
  h.clock.Advance(1);
  EXPECT_TRUE(h.Tip().IsShown());
  EXPECT_EQ(h.Tip().GetText(), "note\r");
  const CPoint spot = h.view.ClientToScreen(CPoint(100, 100));
  // The window starts 14 to the right of the pointer and 2 below it.
  EXPECT_EQ(WindowRect(h.Tip()).TopLeft(), spot + CSize(20, 5) - CSize(6, 3));
  h.Tip().Hide();

  h.Hover(CPoint(-5, 100));  // outside the view: ignored
  h.clock.Advance(1000);
  EXPECT_FALSE(h.Tip().IsShown());
  // The pointer moved on before the timer: nothing shows.
  h.Hover(CPoint(200, 200));
  // Only the pointer moves here, without a mouse event, so the timer itself has to compare the
  // pointer's place with the requested one.
  SetNativeCursorPos(h.view.ClientToScreen(CPoint(250, 200)));
  h.clock.Advance(600);
  EXPECT_FALSE(h.Tip().IsShown());
}

TEST(TipWindows, TheTipStaysWithinItsSpotAndGoesOutsideIt) {
  struct SCase {
    CSize step;
    bool stays;
  };
  // The spot reaches from 2 before the point to just short of 2 after it, on both axes: -2 and 1
  // stay inside, 2 and -3 are out.
  const SCase cases[] = {
      {{-2, 0}, true}, {{0, -2}, true}, {{1, 1}, true},  {{2, 0}, false},
      {{0, 2}, false}, {{3, 0}, false}, {{-3, 0}, false}, {{0, -3}, false},
  };
  for (const SCase& c : cases) {
    // A new clock and view for each case, as a tip hidden by one step would spoil the next.
    CManualClock clock;
  STipView h(clock);
    h.Hover(CPoint(100, 100));
    h.clock.Advance(500);
    ASSERT_TRUE(h.Tip().IsShown());
    h.MoveTo(CPoint(100, 100) + c.step);
    EXPECT_EQ(h.Tip().IsShown(), c.stays) << c.step.cx << "," << c.step.cy;
  }
}

TEST(TipWindows, AKeyHidesTheTipAndAPressStillReachesTheView) {
  CManualClock clock;
  STipView h(clock);
  h.Hover(CPoint(100, 100));
  h.clock.Advance(500);
  ASSERT_TRUE(h.Tip().IsShown());
  SKeyInput key;
  key.vk = 'A';
  CWndInput::Key(h.view, key);
  EXPECT_FALSE(h.Tip().IsShown());

  // A text box under the pointer: the press that hides the tip selects it.
  auto box = std::make_unique<CTextFrame>(h.document.get(), CRect(0, 0, 1000, 600));
  CTextFrame* frame = box.get();
  h.view.SetCurrentTool(CDrawTool::FindTool(CDrawTool::kSelectTool));
  h.Sheet()->GetPage(0)->AddObject(&h.view, std::move(box), false);
  // The middle of the 1000 x 600 box, taken from page units to pixels, then to the layout and to
  // the client area, where mouse input is given.
  const CPoint on = h.view.LayoutToClientPoint(h.view.PageToLayoutPoint(h.view.PointToPixels(CPoint(500, 300))));
  h.Hover(on);
  h.clock.Advance(500);
  ASSERT_TRUE(h.Tip().IsShown());
  SMouseInput press;
  press.kind = SMouseInput::Kind::kPress;
  press.button = SMouseInput::Button::kLeft;
  press.client = on;
  // One press has to do both jobs: hide the tip and go on to select the box.
  CWndInput::Mouse(h.view, press);
  EXPECT_FALSE(h.Tip().IsShown());
  EXPECT_EQ(h.view.GetFirstSelected(), frame);
  // The release completes the click, so the view isn't left in the middle of a press.
  press.kind = SMouseInput::Kind::kRelease;
  CWndInput::Mouse(h.view, press);
}

TEST(TipWindows, OneTipShowsInTheWholeLibrary) {
  CManualClock clock;
  STipView first(clock);
  STipView second(clock);
  first.Hover(CPoint(100, 100));
  first.clock.Advance(500);
  ASSERT_TRUE(first.Tip().IsShown());
  second.Hover(CPoint(120, 100), "other");
  // Both views hold the same clock, so this advances time for the first as well. Its tip goes
  // because the second one appears.
  second.clock.Advance(500);
  EXPECT_TRUE(second.Tip().IsShown());
  EXPECT_FALSE(first.Tip().IsShown());
}

TEST(TipWindows, AViewGoneWithAPendingTimerLeavesNothingBehind) {
  CManualClock clock;
  {
    // The inner block destroys the view while its timer is still pending. The clock lives on and
    // then passes the time at which the timer would have fired.
    SViewHost h(CSize(600, 400));
    SetNativeCursorPos(h.view.ClientToScreen(CPoint(100, 100)));
    h.view.SetTipText("pending", 1);
  }
  clock.Advance(1000);  // under ASan: nothing of the view is reached
  SUCCEED();
}

TEST(TipWindowsGolden, AFixedTipWrapsItsTextInItsOwnSize) {
  CManualClock clock;
  STipView h(clock);
  h.Hover(CPoint(100, 100),
          "\xB2\xE9\xBF\xB4\xB1\xB8\xD7\xA2 a long note that runs on over several lines of the tip", 0);
  h.clock.Advance(500);
  ASSERT_TRUE(h.Tip().IsShown());
  const CRect client = h.Tip().GetClientRect();
  // With fit 0 the window keeps a fixed size and the text wraps inside it.
  EXPECT_EQ(WindowRect(h.Tip()).Size(), CSize(132, 172));
  CImageDC dc(client.Width(), client.Height());
  h.Tip().Draw(dc);
  EXPECT_TRUE(MatchesGolden(dc.ToDib(), "cell-tip-fixed"));
}

TEST(TipWindowsGolden, ThePageTipKeepsTheHeightWhereTheDragBegan) {
  CManualClock clock;
  STipView h(clock);
  // Near the right edge of the 600 wide view, at the height where the drag begins.
  const CPoint start = h.view.ClientToScreen(CPoint(590, 150));
  SetNativeCursorPos(start);
  h.view.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 0));
  CPageNumTip* tip = h.view.GetPageNumTip();
  ASSERT_NE(tip, nullptr);
  ASSERT_TRUE(tip->IsWindowVisible());
  // The literal is split because a digit straight after \xDA would be read as part of the hex
  // escape.
  EXPECT_EQ(tip->GetText(), "\xB5\xDA" "1" "\xD2\xB3");  // 第1页
  EXPECT_EQ(WindowRect(*tip).top, start.y - 10);

  SetNativeCursorPos(start + CSize(0, 200));
  // Scrolled to the limit, the view is on the last of its three pages. The pointer is 200 lower by
  // now, but only the tip's text may follow.
  h.view.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, h.view.GetScrollLimit(SB_VERT)));
  EXPECT_EQ(WindowRect(*tip).top, start.y - 10) << "the height of the drag's start";
  EXPECT_EQ(tip->GetText(), "\xB5\xDA" "3" "\xD2\xB3");

  CImageDC dc(tip->GetClientRect().Width(), tip->GetClientRect().Height());
  tip->Draw(dc);
  EXPECT_TRUE(MatchesGolden(dc.ToDib(), "page-number-tip"));

  // The end of the scroll hides the tip and also closes the drag, so the next tracking message
  // takes a new height.
  h.view.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0));
  EXPECT_FALSE(tip->IsWindowVisible());
  h.view.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 0));
  EXPECT_EQ(WindowRect(*tip).top, start.y + 200 - 10) << "a new drag takes the pointer's height again";
}

}  // namespace
