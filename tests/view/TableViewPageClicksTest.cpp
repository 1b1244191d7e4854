// Clicks and keys that move the caret between pages: what is typed lands in
// the page the user clicked or paged to, and the caret shows there.

#include <gtest/gtest.h>

#include "platform/Dib.h"
#include "platform/VirtualKeys.h"
#include "tests/view/ViewHost.h"
#include "text/TextObj.h"
#include "text/TextTool.h"

namespace {

std::string ColumnText(CTablePage* page) {
  auto* text = dynamic_cast<CTextObj*>(page->GetColumn(0));
  return text != nullptr ? text->GetText() : std::string("(none)");
}

// A client point 60 pixels inside the page's top-left corner.
LPARAM InsidePage(const SViewHost& h, int index) {
  const CPoint origin = h.view.LayoutToClientPoint(h.view.GetPageOrigin(h.Sheet()->GetPage(index)));
  return MAKELPARAM(origin.x + 60, origin.y + 60);
}

void Click(SViewHost& h, LPARAM at) {
  h.view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
  h.view.SendMessage(WM_LBUTTONUP, 0, at);
  RunLoop();
}

// Paragraphs typed into the body until it runs over count pages; the caret
// then stands at its end.
void FillPages(SViewHost& h, int count) {
  Click(h, InsidePage(h, 0));
  for (int i = 0; i < 400 && h.Sheet()->GetPageCount() < count; ++i) {
    for (const char c : std::string("line")) h.view.SendMessage(WM_CHAR, uint8_t(c));
    h.view.SendMessage(WM_KEYDOWN, VK_RETURN);
  }
  RunLoop();
}

struct SPlacement {
  const char* name;
  int zoom;
  int height;
};

// The pixel just outside the page's top-left corner: the current page's
// frame is drawn there, the background elsewhere.
COLORREF OuterFrame(const SViewHost& h, int index) {
  const CPoint origin = h.view.LayoutToClientPoint(h.view.GetPageOrigin(h.Sheet()->GetPage(index)));
  return h.view.GetImage().GetPixel(origin.x - 1, origin.y + 40);
}
constexpr COLORREF kBackground = RGB(0x80, 0x80, 0x80);

// Two pages in a row at 50%; and at 100% with the first page still showing
// above the second.
TEST(TableViewPageClicks, TypingGoesIntoTheClickedPage) {
  for (const SPlacement& c : {SPlacement{"in a row", 50, 700}, SPlacement{"one above the other", 100, 1400}}) {
    SCOPED_TRACE(c.name);
    SViewHost h(CSize(900, c.height), 1, 1, c.zoom);
    FillPages(h, 2);
    ASSERT_EQ(h.Sheet()->GetPageCount(), 2);
    ASSERT_TRUE(h.view.IsPageVisible(h.Sheet()->GetPage(1)));
    Click(h, InsidePage(h, 0));
    Click(h, InsidePage(h, 1));
    EXPECT_EQ(h.view.GetCurrentPage(), h.Sheet()->GetPage(1));
    EXPECT_EQ(OuterFrame(h, 0), kBackground);
    EXPECT_NE(OuterFrame(h, 1), kBackground);
    h.view.SendMessage(WM_CHAR, 'X');
    EXPECT_EQ(ColumnText(h.Sheet()->GetPage(0)).find('X'), std::string::npos);
    EXPECT_NE(ColumnText(h.Sheet()->GetPage(1)).find('X'), std::string::npos);
    EXPECT_TRUE(h.view.IsCaretVisible());
  }
}

TEST(TableViewPageClicks, TheCaretFollowsPageDown) {
  SViewHost h(CSize(900, 600), 1, 1, 100);
  FillPages(h, 3);
  h.view.SendMessage(WM_KEYDOWN, VK_HOME, 0);
  h.view.SendMessage(WM_VSCROLL, SB_TOP);
  Click(h, InsidePage(h, 0));
  ASSERT_TRUE(h.view.IsCaretVisible());
  h.view.SendMessage(WM_KEYDOWN, VK_NEXT);
  RunLoop();
  const CPoint caret = h.view.GetCaretPos();
  EXPECT_TRUE(h.view.IsCaretVisible());
  EXPECT_TRUE(CRect(0, 0, 900, 600).PtInRect(caret)) << caret.x << "," << caret.y;
  h.view.SendMessage(WM_CHAR, 'X');
  EXPECT_EQ(ColumnText(h.view.GetCurrentPage()).find('X') != std::string::npos, true);
  EXPECT_NE(h.view.GetCurrentPage(), h.Sheet()->GetPage(0));
}

}  // namespace
