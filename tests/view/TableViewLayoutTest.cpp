// Zoom modes, the page grid and the scroll ranges, in the numbers a user sees.

#include <gtest/gtest.h>

#include "model/ColumnText.h"
#include "tests/view/ViewHost.h"
#include "view/ViewCommandIds.h"

namespace {

TEST(TableViewZoom, APageIsA4AtTheScreensResolution) {
  SViewHost h(CSize(1000, 800), 1, 1, 100);
  EXPECT_EQ(h.view.GetPageSizePx(), CSize(794, 1123));
}

TEST(TableViewZoom, PercentTurnsIntoMultiPageOnceTwoFitAndBack) {
  SViewHost h(CSize(1000, 800), 3, 1, 400);
  EXPECT_EQ(h.view.GetZoomMode(), 1);
  int zoom = 400;
  while (h.view.GetZoomMode() == 1 && zoom > 10) {
    zoom -= 10;
    h.view.SetZoom(h.view.GetZoomMode(), zoom);
  }
  EXPECT_EQ(zoom, 60);
  EXPECT_EQ(h.view.GetZoomMode(), 6);
  EXPECT_EQ(h.view.GetPagesPerRow(), 2);
  h.view.SetZoom(6, 70);
  EXPECT_EQ(h.view.GetZoomMode(), 1);
  EXPECT_EQ(h.view.GetPagesPerRow(), 1);
}

TEST(TableViewZoom, ModesGiveTheirPercentages) {
  SViewHost h(CSize(1000, 800), 8);
  struct {
    int mode, value, zoom, mode_after, per_row;
  } cases[] = {
      {6, 0, 24, 6, 5},     // five pages across
      {1, 5, 10, 6, 12},    // at least 10 ...
      {1, 900, 400, 1, 1},  // ... at most 400
      {2, 0, 125, 2, 1},    // page width: (1000 - 9) / 794
      {3, 0, 70, 3, 1},     // page height: (800 - 9) / 1123
      {4, 0, 70, 4, 1},     // the smaller of both
      {5, 0, 62, 5, 2},     // two pages: (1000 - 9) / (2 x 794 + 3)
      {0, -20, 42, 6, 2},   // relative to the current zoom, then percent
  };
  for (const auto& c : cases) {
    h.view.SetZoom(c.mode, c.value);
    EXPECT_EQ(h.view.GetZoom(), c.zoom) << c.mode << " " << c.value;
    EXPECT_EQ(h.view.GetZoomMode(), c.mode_after) << c.mode << " " << c.value;
    EXPECT_EQ(h.view.GetPagesPerRow(), c.per_row) << c.mode << " " << c.value;
    EXPECT_EQ(h.Sheet()->GetZoomMode(), c.mode);
  }
}

TEST(TableViewZoom, ZoomInAndOutStepByTen) {
  SViewHost h(CSize(1000, 800), 1, 1, 100);
  h.view.ZoomIn();
  EXPECT_EQ(h.view.GetZoom(), 110);
  h.view.ZoomOut();
  h.view.ZoomOut();
  EXPECT_EQ(h.view.GetZoom(), 90);
}

TEST(TableViewGrid, OnePageIsCentredAndMultiPageStartsAtTheLeft) {
  SViewHost h(CSize(400, 300), 3, 1, 25);
  // 198 x 281 pixels at 25 %: one per row, centred horizontally.
  EXPECT_EQ(h.view.GetPagesPerRow(), 1);
  EXPECT_EQ(h.view.GetLayoutOrigin().x + h.view.GetPageOrigin(h.Sheet()->GetPage(0)).x, 101);
  h.view.SetZoom(1, 10);
  EXPECT_EQ(h.view.GetZoomMode(), 6);
  for (int i = 0; i < 3; ++i) {
    const CPoint at = h.view.LayoutToClientPoint(h.view.GetPageOrigin(h.Sheet()->GetPage(i)));
    EXPECT_EQ(at, CPoint(3 + 82 * i, 3));
  }
  EXPECT_EQ(h.view.PageFromPoint(CPoint(90, 50)), h.Sheet()->GetPage(1));
  EXPECT_EQ(h.view.PageFromPoint(CPoint(83, 50)), nullptr);  // the gap
}

TEST(TableViewScrolling, ATallGridScrollsInUnitsOfTheDivisor) {
  SViewHost h(CSize(1000, 800), 100, 1, 100);
  EXPECT_EQ(h.view.GetScrollDivisor(), 4);
  EXPECT_EQ(h.view.GetTotalSize().cy, 28753);
  // A thumb drag to the end shows the last page with a 6-pixel margin.
  h.view.SendMessage(WM_VSCROLL, SB_THUMBPOSITION | (h.vbar.GetScrollLimit() << 16));
  EXPECT_EQ(h.PageBottom(99), 791);
  EXPECT_TRUE(h.view.IsPageVisible(h.Sheet()->GetPage(99)));
  EXPECT_FALSE(h.view.IsPageVisible(h.Sheet()->GetPage(0)));
  // Back at the top the grid starts at 0 again.
  h.view.SendMessage(WM_VSCROLL, SB_THUMBPOSITION);
  EXPECT_EQ(h.view.GetLayoutOffset().y, 0);
  // A line step moves the thumb by whole units and the content by as many
  // times the divisor, so both stay in step.
  h.view.SendMessage(WM_VSCROLL, SB_LINEDOWN);
  EXPECT_EQ(h.vbar.GetScrollPos(), 20);
  EXPECT_EQ(h.view.GetLayoutOffset().y, -80);
  h.view.SendMessage(WM_VSCROLL, SB_PAGEDOWN);
  EXPECT_EQ(h.vbar.GetScrollPos(), 20 + 198);
  EXPECT_EQ(h.view.GetLayoutOffset().y, -80 - 198 * 4);
  // Line up at the top does nothing.
  h.view.SendMessage(WM_VSCROLL, SB_THUMBPOSITION);
  h.view.SendMessage(WM_VSCROLL, SB_LINEUP);
  EXPECT_EQ(h.view.GetLayoutOffset().y, 0);
}

TEST(TableViewScrolling, HorizontalStepsFollowTheClientHeight) {
  SViewHost h(CSize(1000, 400), 1, 1, 200);
  ASSERT_GT(h.view.GetLayoutSize().cx, 1000);
  h.view.SendMessage(WM_HSCROLL, SB_THUMBPOSITION | (20 << 16));
  EXPECT_EQ(h.view.GetLayoutOffset().x, -20);
  h.view.SendMessage(WM_HSCROLL, SB_LINERIGHT);
  EXPECT_EQ(h.hbar.GetScrollPos(), 60);
  EXPECT_EQ(h.view.GetLayoutOffset().x, -60);
  h.view.SendMessage(WM_HSCROLL, SB_LINELEFT);
  h.view.SendMessage(WM_HSCROLL, SB_LINELEFT);
  EXPECT_EQ(h.hbar.GetScrollPos(), 0);
  EXPECT_EQ(h.view.GetLayoutOffset().x, 0);
}

TEST(TableViewScrolling, TheWheelScrollsWholeStepsAndKeepsTheRest) {
  SViewHost h(CSize(1000, 800), 5, 1, 100);
  auto wheel = [&](int delta) { h.view.SendMessage(WM_MOUSEWHEEL, WPARAM(uint16_t(int16_t(delta))) << 16); };
  h.view.SendMessage(WM_VSCROLL, SB_THUMBPOSITION);
  wheel(-240);
  EXPECT_EQ(h.vbar.GetScrollPos(), 160);  // two lines of 80
  wheel(-100);
  EXPECT_EQ(h.vbar.GetScrollPos(), 160);
  wheel(100);  // a turn drops the rest
  for (int i = 0; i < 10; ++i) wheel(24);
  EXPECT_EQ(h.vbar.GetScrollPos(), 0);
  for (int i = 0; i < 10; ++i) wheel(-24);
  EXPECT_EQ(h.vbar.GetScrollPos(), 160);
}

// A sheet reflows its changed body text only through the view that shows
// it: the reflow command and the document's reflow both reach the column,
// and a sheet whose view is gone reflows nothing.
TEST(TableViewReflow, TheSheetReflowsThroughTheViewShowingIt) {
  SViewHost h(CSize(1000, 800));
  ASSERT_EQ(h.Sheet()->GetView(), &h.view);
  IColumnText* column = AsColumnText(h.Sheet()->GetPage(0)->GetColumn(0));
  ASSERT_NE(column, nullptr);

  column->SetColumnChanged(true);
  h.view.SendMessage(WM_COMMAND, ID_REFLOW_PAGES);
  EXPECT_FALSE(column->IsColumnChanged());

  column->SetColumnChanged(true);
  h.document->ReflowAll();
  EXPECT_FALSE(column->IsColumnChanged());

  h.host.DestroyWindow();
  EXPECT_EQ(h.Sheet()->GetView(), nullptr);
  column->SetColumnChanged(true);
  h.document->ReflowAll();
  EXPECT_TRUE(column->IsColumnChanged());
}

}  // namespace
