// Scroll bar controls over QScrollBar and the scroll view on its parent's bars.

#include <gtest/gtest.h>

#include <QScrollBar>

#include "platform/PaintDC.h"
#include "platform/ScrollView.h"
#include "platform/SystemMetrics.h"
#include "tests/window/WindowTestKit.h"

namespace {

// Logs the scroll codes it hears, and optionally follows them.
class CBarOwner : public CLogWnd {
 public:
  using CLogWnd::CLogWnd;
  // Code and position of each scroll message, in order of arrival.
  std::vector<std::pair<UINT, UINT>> codes;

 private:
  // The handlers only record and never call SetScrollPos, so a thumb that moves anyway was moved
  // by the control itself.
  void OnVScroll(UINT code, UINT pos, CScrollBar*) { codes.push_back({code, pos}); }
  void OnHScroll(UINT code, UINT pos, CScrollBar*) { codes.push_back({code, pos}); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBarOwner, CLogWnd)
  ON_WM_VSCROLL()
  ON_WM_HSCROLL()
END_MESSAGE_MAP()

class ScrollBars : public testing::Test {
 protected:
  void SetUp() override {
    CreateShown(owner, CSize(200, 200));
    bar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(183, 0, 183 + kScrollBarSizePx, 200), &owner, 1);
    SCROLLINFO si;
    si.fMask = SIF_ALL;
    si.nMin = 0;
    si.nMax = 999;
    si.nPage = 100;
    si.nPos = 500;
    bar.SetScrollInfo(si);
    // The cast is unchecked: it relies on the control's widget being a QScrollBar.
    qbar = static_cast<QScrollBar*>(WidgetOf(bar));
  }
  CMessageLog log;
  CBarOwner owner{log};
  // Declared after owner, so the bar is destroyed before its parent window.
  CScrollBar bar;
  // Not owned; it is the widget of bar and is usable only as long as that exists.
  QScrollBar* qbar = nullptr;
};

TEST_F(ScrollBars, EachActionIsItsCodeAndTheThumbWaitsForTheOwner) {
  EXPECT_EQ(bar.GetScrollLimit(), 900);  // max - page + 1
  EXPECT_EQ(qbar->maximum(), 900);
  EXPECT_EQ(qbar->pageStep(), 100);
  struct SCase {
    QAbstractSlider::SliderAction action;
    UINT code;
  };
  const SCase cases[] = {
      {QAbstractSlider::SliderSingleStepAdd, SB_LINEDOWN}, {QAbstractSlider::SliderSingleStepSub, SB_LINEUP},
      {QAbstractSlider::SliderPageStepAdd, SB_PAGEDOWN},   {QAbstractSlider::SliderPageStepSub, SB_PAGEUP},
      {QAbstractSlider::SliderToMinimum, SB_TOP},          {QAbstractSlider::SliderToMaximum, SB_BOTTOM},
  };
  for (const SCase& c : cases) {
    owner.codes.clear();
    // Qt moves the slider position before it signals the action and sets the value from it
    // afterwards. Both must read 500 again, since only the owner may move the thumb.
    qbar->triggerAction(c.action);
    // These codes carry position 0; in these tests only the thumb codes carry a real one.
    EXPECT_EQ(owner.codes, (std::vector<std::pair<UINT, UINT>>{{c.code, 0}})) << c.action;
    EXPECT_EQ(qbar->value(), 500) << c.action;
    EXPECT_EQ(qbar->sliderPosition(), 500) << c.action;
    EXPECT_EQ(bar.GetScrollPos(), 500);
  }
  bar.SetScrollPos(520);
  EXPECT_EQ(qbar->value(), 520);
  // Past the limit, the position is cut to 900, the highest one at which a full page still fits.
  bar.SetScrollPos(5000);
  EXPECT_EQ(bar.GetScrollPos(), 900);
}

TEST_F(ScrollBars, ADragTracksThenSetsThePositionAndEnds) {
  owner.codes.clear();
  // The three calls are a drag: press, move, release. The move gives SB_THUMBTRACK, the release
  // gives SB_THUMBPOSITION and then SB_ENDSCROLL.
  qbar->setSliderDown(true);
  qbar->setSliderPosition(640);
  qbar->setSliderDown(false);
  EXPECT_EQ(owner.codes, (std::vector<std::pair<UINT, UINT>>{
                             {SB_THUMBTRACK, 640}, {SB_THUMBPOSITION, 640}, {SB_ENDSCROLL, 0}}));
  SCROLLINFO si;
  bar.GetScrollInfo(&si);
  // The last dragged position stays readable although the scroll position never left 500.
  EXPECT_EQ(si.nTrackPos, 640);
  // The owner did not move it: the thumb goes back.
  EXPECT_EQ(qbar->sliderPosition(), 500);
}

// A view scrolling on its parent's bars, drawing a line every 100 pixels.
class CLinesView : public CScrollView {
 public:
  int initialUpdates = 0;
  void OnInitialUpdate() override {
    ++initialUpdates;
    SetScrollSizes(MM_TEXT_MODE, CSize(400, 1000), CSize(150, 150), CSize(20, 20));
  }
  void OnDraw(CDC* dc) override {
    // Draws in document coordinates without looking at the scroll position; the DC it is given
    // must already be shifted.
    dc->FillSolidRect(CRect(0, 0, 400, 1000), RGB(255, 255, 255));
    for (int y = 0; y < 1000; y += 100) dc->FillSolidRect(CRect(0, y, 400, y + 1), RGB(0, 0, 0));
  }
  static constexpr int MM_TEXT_MODE = 1;
};

TEST(ScrollView, ScrollsWithThePanesBarsAndDrawsScrolled) {
  CMessageLog log;
  CLogWnd host(log);
  CreateShown(host, CSize(217, 217));
  CScrollBar hbar, vbar;
  // The bars are siblings of the view under host, not its children. They exist before the view's
  // initial update, which sets their ranges.
  hbar.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect(0, 200, 200, 217), &host, AFX_IDW_HSCROLL_FIRST);
  vbar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(200, 0, 217, 200), &host, AFX_IDW_VSCROLL_FIRST);
  CLinesView view;
  view.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200), &host, AFX_IDW_PANE_FIRST);
  // Sent by hand, as creating the view does not do it here; OnInitialUpdate sets the sizes that
  // give the bars their limits.
  view.SendMessage(WM_INITIALUPDATE);
  RunLoop();
  EXPECT_EQ(view.initialUpdates, 1);
  // The limit is the document less the visible part: 1000 - 200 = 800 down and 400 - 200 = 200
  // across.
  EXPECT_EQ(vbar.GetScrollLimit(), 800);
  EXPECT_EQ(hbar.GetScrollLimit(), 200);
  EXPECT_EQ(view.GetImage().GetPixel(10, 100), RGB(0, 0, 0));
  // The bar's messages reach the view, which moves the thumb and the image.
  static_cast<QScrollBar*>(WidgetOf(vbar))->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(view.GetScrollPosition(), CPoint(0, 20));
  EXPECT_EQ(static_cast<QScrollBar*>(WidgetOf(vbar))->value(), 20);
  // The line at document y 100 is already at 80 before the loop runs, because scrolling shifts the
  // image itself.
  EXPECT_EQ(view.GetImage().GetPixel(10, 80), RGB(0, 0, 0));
  RunLoop();
  // The strip covers y 180 to 199; document y 200 less the scroll of 20 falls on its first row.
  EXPECT_EQ(view.GetImage().GetPixel(10, 180), RGB(0, 0, 0));  // the uncovered strip, painted scrolled
  static_cast<QScrollBar*>(WidgetOf(vbar))->triggerAction(QAbstractSlider::SliderToMaximum);
  EXPECT_EQ(view.GetScrollPosition(), CPoint(0, 800));
  view.ScrollToPosition(CPoint(50, 150));
  EXPECT_EQ(view.GetScrollPosition(), CPoint(50, 150));
  view.Invalidate();
  RunLoop();
  // Document y 200 less the scroll of 150 is row 50; the row above it is plain background.
  EXPECT_EQ(view.GetImage().GetPixel(0, 50), RGB(0, 0, 0));
  EXPECT_EQ(view.GetImage().GetPixel(0, 49), RGB(255, 255, 255));
}

TEST(SystemMetrics, AreFixed) {
  // Colours and sizes are fixed numbers, so layouts do not depend on the desktop the tests run on.
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(0xC0, 0xC0, 0xC0));
  EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), RGB(0x80, 0x80, 0x80));
  EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), 17);
  EXPECT_EQ(GetSystemMetrics(SM_CYHSCROLL), 17);
  CMessageLog log;
  CLogWnd w(log);
  CreateShown(w, CSize(20, 20));
  EXPECT_EQ(w.GetClientDC()->GetDeviceCaps(LOGPIXELSY), 96);
  EXPECT_EQ(w.GetClientDC()->GetDeviceCaps(LOGPIXELSX), 96);
}

}  // namespace
