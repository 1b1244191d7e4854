// The pages as the screen shows them: the grid in the shadow colour, each
// page with its frame, shadow and margin marks, at the pixel.

#include <gtest/gtest.h>

#include "platform/Dib.h"
#include "model/TablePage.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"
#include "tests/view/ViewHost.h"

namespace {

constexpr COLORREF kBackground = RGB(0x80, 0x80, 0x80);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kMarginMark = RGB(0xC0, 0xC0, 0xC0);

// Every pixel outside the pages (with their shadows) has the background
// colour; the current page's frame is two pixels wide, the outer one outside.
void ExpectBackgroundOutsidePages(const SViewHost& h) {
  const CDib& image = h.view.GetImage();
  std::vector<CRect> pages;
  for (CTablePage* page : h.view.VisiblePages()) {
    CRect placed = h.view.LayoutToClientRect(CRect(h.view.GetPageOrigin(page), h.view.GetPageSizePx()));
    placed.InflateRect(0, 0, 1, 1);
    if (page == h.view.GetCurrentPage()) placed.InflateRect(1, 1, 0, 0);
    pages.push_back(placed);
  }
  int wrong = 0;
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x) {
      bool inPage = false;
      for (const CRect& r : pages) inPage = inPage || r.PtInRect(CPoint(x, y));
      if (!inPage && image.GetPixel(x, y) != kBackground && wrong++ < 5)
        ADD_FAILURE() << "(" << x << "," << y << ") " << std::hex << image.GetPixel(x, y);
    }
  EXPECT_EQ(wrong, 0);
}

TEST(TableViewPaint, OnePageAQuarterSizeCentredWithItsFrameShadowAndMarks) {
  SViewHost h(CSize(400, 300), 3, 1, 25);
  const CDib& image = h.view.GetImage();
  ASSERT_EQ(image.Width(), 400);
  ExpectBackgroundOutsidePages(h);
  // Page 0 spans (101,3)-(299,284): the paper, then its shadow column and row.
  EXPECT_EQ(image.GetPixel(99, 100), kBackground);
  EXPECT_NE(image.GetPixel(101, 100), kBackground);  // the frame
  EXPECT_EQ(image.GetPixel(150, 100), kWhite);
  EXPECT_NE(image.GetPixel(299, 100), kBackground);  // the shadow column
  EXPECT_EQ(image.GetPixel(300, 100), kBackground);
  EXPECT_NE(image.GetPixel(150, 284), kBackground);  // the shadow row
  EXPECT_EQ(image.GetPixel(150, 285), kBackground);
  EXPECT_EQ(image.GetPixel(150, 1), kBackground);
  // Margin marks meet 19 pixels in from the page's corner.
  EXPECT_EQ(image.GetPixel(101 + 19, 3 + 19), kMarginMark);
  EXPECT_EQ(image.GetPixel(101 + 16, 3 + 19), kMarginMark);
  EXPECT_EQ(image.GetPixel(101 + 19, 3 + 16), kMarginMark);
  EXPECT_EQ(image.GetPixel(101 + 21, 3 + 21), kWhite);
  // The next page follows after the gap.
  EXPECT_NE(image.GetPixel(150, 287), kBackground);
  EXPECT_EQ(image.GetPixel(150, 286), kBackground);
}

TEST(TableViewPaint, MultiPageStartsEachPageAfterTheGap) {
  SViewHost h(CSize(400, 300), 3, 1, 25);
  h.view.SetZoom(1, 10);
  RunLoop();
  const CDib& image = h.view.GetImage();
  ExpectBackgroundOutsidePages(h);
  for (int x : {3, 85, 167}) {
    // Page 0 is current: its frame has a pixel more outside.
    const int outside = x == 3 ? 2 : 1;
    EXPECT_EQ(image.GetPixel(x - outside, 3), kBackground) << x;
    EXPECT_NE(image.GetPixel(x, 3), kBackground) << x;
    EXPECT_EQ(image.GetPixel(x + 10, 3 - outside), kBackground) << x;
  }
  EXPECT_EQ(image.GetPixel(250, 3), kBackground);
}

TEST(TableViewPaint, ScrollingRepaintsTheUncoveredStripOnly) {
  SViewHost h(CSize(400, 300), 3, 1, 25);
  h.view.SetZoom(1, 100);
  RunLoop();
  h.view.SendMessage(WM_VSCROLL, SB_THUMBPOSITION);
  RunLoop();
  const CDib before = h.view.GetImage();
  h.view.SendMessage(WM_VSCROLL, SB_LINEDOWN);
  RunLoop();
  const CDib& after = h.view.GetImage();
  // The content moved up by a line of 30 pixels; what came in is painted.
  for (int y = 0; y + 30 < 300; y += 7)
    for (int x = 0; x < 400; x += 5) ASSERT_EQ(after.GetPixel(x, y), before.GetPixel(x, y + 30)) << x << "," << y;
  ExpectBackgroundOutsidePages(h);
}

}  // namespace

namespace {

// A column of a 3 x 3 table, selected, shows inverted after any repaint:
// a repaint of the whole view, of one cell, and one after the grid moved.
TEST(TableViewPaint, SelectedCellsShowInvertedAfterEveryRepaint) {
  SViewHost h(CSize(500, 400));
  auto owned = std::make_unique<CTableFrame>(h.document.get(), CRect(100, 100, 700, 340), 3, 3);
  CTableFrame* table = owned.get();
  h.view.GetCurrentPage()->AddObject(&h.view, std::move(owned), false);
  h.view.Select(table, false);
  table->SelectCol(&h.view, 1, true);
  RunLoop();
  auto shows = [&](int row, int col) {
    const CRect r = table->GetCell(row, col)->GetViewRect(&h.view);
    return h.view.GetImage().GetPixel(r.CenterPoint().x, r.CenterPoint().y) != kWhite;
  };
  auto expectColumn = [&](const char* step) {
    for (int row = 0; row < 3; ++row) {
      EXPECT_TRUE(shows(row, 1)) << step << " row " << row;
      EXPECT_FALSE(shows(row, 0)) << step << " row " << row;
    }
  };
  expectColumn("selected");
  h.view.Invalidate();
  h.view.UpdateWindow();
  expectColumn("whole view");
  const CRect oneCell = table->GetCell(0, 1)->GetViewRect(&h.view);
  h.view.InvalidateRect(&oneCell);
  h.view.UpdateWindow();
  expectColumn("one cell");
  h.view.SendMessage(WM_VSCROLL, SB_LINEDOWN);
  h.view.SendMessage(WM_VSCROLL, SB_LINEUP);
  RunLoop();
  expectColumn("scrolled");
}

}  // namespace
