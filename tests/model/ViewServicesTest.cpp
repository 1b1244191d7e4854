/*
 * Tests how a view converts coordinates, keeps its current page and selection, and passes repaints
 * on. Document lengths, 254 to the inch, become pixels through zoom and resolution; a page's
 * origin leads from page to layout, and the layout origin from there to the client area.
 * Invalidated document areas take the conversion to pixels and end in the headless window's list,
 * which the repaint tests read.
 */
#include <gtest/gtest.h>

#include "model/DrawTool.h"
#include "model/TablePage.h"
#include "tests/model/ObjectTestView.h"

namespace {

TEST(ViewServices, ConversionsAtZoomAndResolution) {
  struct Case {
    int zoom;
    int dpi;
    int doc;
    int px;
    int backToDoc;
  } cases[] = {
      {100, 96, 254, 96, 254},
      {100, 96, 10, 4, 11},     // rounded both ways
      {200, 96, 254, 192, 254},
      {50, 600, 100, 118, 100},
      {100, 96, -254, -96, -254},
      {100, 96, 2000000, 755906, 2000001},  // no overflow of zoom times length
  };
  // Pixels are length * dpi * zoom / 25400, rounded to nearest: 100 at 600 dpi and 50% gives
  // 118.1, so 118, and back 99.9, so 100. A round trip may be off by one: 10 gives 3.78, so 4,
  // which converts back to 10.58, so 11.
  for (const Case& c : cases) {
    CViewServices view;
    view.SetZoomState(0, c.zoom);
    view.SetResolution(c.dpi, c.dpi);
    EXPECT_EQ(view.ScaleToPixels(c.doc), c.px) << c.zoom << " " << c.doc;
    EXPECT_EQ(view.ScaleToDoc(c.px), c.backToDoc) << c.zoom << " " << c.px;
  }
  CViewServices zero;
  zero.SetZoomState(0, 0);
  // Zoom 0 leaves nothing to divide by, so the answer is -1.
  EXPECT_EQ(zero.ScaleToDoc(10), -1);
}

TEST(ViewServices, PageAndLayoutOrigins) {
  CViewServices view;
  CTablePage first, second;
  view.SetCurrentPage(&first, 0);
  view.SetPageOrigin(&first, CPoint(10, 20));
  view.SetPageOrigin(&second, CPoint(10, 1200));
  view.SetLayoutOrigin(CPoint(-5, -100));
  // Only scaled; neither the page origin nor the layout origin is added.
  EXPECT_EQ(view.PointToPixels(CPoint(254, 508)), CPoint(96, 192));
  // With no page named, the current page's origin counts: (1, 2) + (10, 20).
  EXPECT_EQ(view.PageToLayoutPoint(CPoint(1, 2)), CPoint(11, 22));
  EXPECT_EQ(view.PageToLayoutRect(CRect(0, 0, 1, 1), &second), CRect(10, 1200, 11, 1201));
  // The layout origin is added, and it is negative once scrolled: 11 - 5 = 6 and 22 - 100 = -78.
  EXPECT_EQ(view.LayoutToClientPoint(CPoint(11, 22)), CPoint(6, -78));
  EXPECT_EQ(view.PointToDoc(CPoint(96, 192)), CPoint(254, 508));
  view.SetPageOrigin(&first, CPoint(0, 0));  // placed again
  EXPECT_EQ(view.PageToLayoutPoint(CPoint(1, 2)), CPoint(1, 2));
}

TEST(ViewServices, CurrentPageSelectionAndTool) {
  CObjectTestView view;
  CTablePage page;
  view.SetCurrentPage(&page, 1);
  view.SetCurrentPage(nullptr, 1);  // ignored
  EXPECT_EQ(view.GetCurrentPage(), &page);

  // Nothing here hands this tool to the view, yet it is expected as the current one after the
  // selections below.
  CDrawTool select(0);
  CBasicObj a, b;
  EXPECT_FALSE(view.IsObjectSelected(nullptr));
  view.Select(&a, false);
  view.Select(&b, true);
  // Adding a selected object again neither doubles it nor moves it to the end, so the first
  // selected stays the same.
  view.Select(&a, true);  // already selected
  EXPECT_EQ(view.Selection(), (std::vector<CBasicObj*>{&a, &b}));
  EXPECT_EQ(view.GetFirstSelected(), &a);
  EXPECT_EQ(view.GetCurrentTool(), &select);
  view.Select(&b, false);
  EXPECT_EQ(view.Selection(), (std::vector<CBasicObj*>{&b}));
  // Selecting null without adding empties the selection.
  view.Select(nullptr, false);
  EXPECT_EQ(view.GetFirstSelected(), nullptr);
}

TEST(ViewServices, DocumentAreasAreWidenedOnceInitialised) {
  for (bool initialised : {false, true}) {
    CObjectTestView view;
    view.SetInitialised(initialised);
    // The corners are given in reverse and must be put in order first. 254 and 508 become 96 and
    // 192, and an initialised view adds 5 pixels on each side: 91 to 197.
    view.InvalidateDocRect(CRect(508, 508, 254, 254));
    ASSERT_EQ(view.window.Invalidations().size(), 1u);
    const int slack = initialised ? 5 : 0;
    EXPECT_EQ(view.window.Invalidations()[0].rect, CRect(96 - slack, 96 - slack, 192 + slack, 192 + slack));
    EXPECT_TRUE(view.HasInvalidAreas());
  }
}

// Held, what is invalidated reaches the window once the outermost hold
// ends, as the one rectangle covering it; the whole client stays whole, and
// an erase asked for by any of them is kept.
TEST(ViewServices, HeldRepaintsReachTheWindowOnceAsTheirUnion) {
  CObjectTestView view;
  // Uninitialised, the view adds no slack, so the rectangles below are exact.
  view.SetInitialised(false);
  {
    const CViewServices::CRepaintHold outer(view);
    {
      const CViewServices::CRepaintHold inner(view);
      view.InvalidateDocRect(CRect(254, 254, 508, 508));
    }
    view.InvalidateDocRect(CRect(762, 0, 1016, 254));
    EXPECT_TRUE(view.window.Invalidations().empty()) << "held until the outer hold ends";
  }
  ASSERT_EQ(view.window.Invalidations().size(), 1u);
  // The parts are (96, 96, 192, 192) and (288, 0, 384, 96) in pixels; the smallest rectangle
  // around both is expected.
  EXPECT_EQ(view.window.Invalidations()[0].rect, CRect(96, 0, 384, 192));
  EXPECT_FALSE(view.window.Invalidations()[0].erase);

  { const CViewServices::CRepaintHold nothing(view); }
  EXPECT_EQ(view.window.Invalidations().size(), 1u) << "a hold with nothing held invalidates nothing";

  {
    const CViewServices::CRepaintHold hold(view);
    view.InvalidateDocRect(CRect(254, 254, 508, 508));
    view.InvalidateClientRect(nullptr, true);
  }
  ASSERT_EQ(view.window.Invalidations().size(), 2u);
  EXPECT_EQ(view.window.Invalidations()[1].rect, view.GetClientRect());
  EXPECT_TRUE(view.window.Invalidations()[1].erase);
}

}  // namespace
