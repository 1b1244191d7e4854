/*
 * Checks the sheet tab bar of a frame: tab layout, hit testing, drawing, the right-button menu,
 * the splitter and scrolling. A test builds its own frame, prepares the sheets, and then sends the
 * bar mouse or scroll messages and reads back the resulting state. Tab positions count from the
 * left edge of the tabs' clip rectangle, so that edge is added to get a point in the bar. A layout
 * is a snapshot: it has to be taken after the sheets and passwords are set, because names and
 * protection change the widths.
 */
#include <gtest/gtest.h>

#include "platform/Gb2312.h"
#include "platform/SystemMetrics.h"
#include "tests/support/ScriptedUiRunner.h"
#include "tests/view/FrameHost.h"

namespace {

// A point at half the bar's height in the middle of the tab's name. It is good for the layout the
// tab came from, not after a later scroll or rename.
CPoint Middle(const CSheetTabBar& bar, const CSheetTabBar::STab& tab) {
  return CPoint(bar.GetTabsClipRect().left + tab.x + tab.w / 2, bar.GetClientRect().Height() / 2);
}

// MAKELPARAM keeps 16 bits of each coordinate, so a negative x such as the -400 of the splitter
// test relies on the bar reading it as signed.
void Click(CWnd& wnd, UINT message, CPoint p, UINT flags = 0) { wnd.SendMessage(message, flags, MAKELPARAM(p.x, p.y)); }

TEST(SheetTabBar, TabsFollowEachOtherByNameWidthPlusFourteen) {
  SFrameHost host;
  for (int i = 0; i < 3; ++i) host.frame.InsertWorkForm(SheetPosition::kLast, nullptr);
  host.Doc().GetWorkForm(1)->SetSheetPassword("pw");
  const auto tabs = host.frame.SheetTabBar().LayoutTabs();
  // The frame starts with one sheet, so three inserts make four tabs.
  ASSERT_EQ(tabs.size(), 4u);
  EXPECT_EQ(tabs[0].x, CSheetTabBar::kFirstTabXPx);
  // Protection puts an asterisk before the name, and the wider label moves the tabs after it.
  EXPECT_EQ(Gb2312ToUtf8(tabs[1].label), "*工作表2");
  for (size_t i = 0; i + 1 < tabs.size(); ++i) EXPECT_EQ(tabs[i + 1].x, tabs[i].x + tabs[i].w + 14);
  const int h = host.frame.SheetTabBar().GetClientRect().Height();
  EXPECT_EQ(tabs[2].outline[0], CPoint(tabs[2].x - 10, 0));
  // The outline runs from 10 left of the name to 4 right of it. Together that is the 14 between
  // names, so one tab's right end meets the next tab's left end at the same x.
  EXPECT_EQ(tabs[2].outline[2], CPoint(tabs[2].x + tabs[2].w + 4, h));
}

// With protected sheets before it, every pixel of a tab's name picks that tab.
TEST(SheetTabBar, EveryPixelOfANamePicksItsTab) {
  SFrameHost host;
  for (int i = 0; i < 4; ++i) host.frame.InsertWorkForm(SheetPosition::kLast, nullptr);
  // The asterisks of sheets 0 and 2 shift the tabs behind them, so hit testing that measured the
  // bare names would pick a wrong tab there.
  host.Doc().GetWorkForm(0)->SetSheetPassword("a");
  host.Doc().GetWorkForm(2)->SetSheetPassword("b");
  CSheetTabBar& bar = host.frame.SheetTabBar();
  const auto tabs = bar.LayoutTabs();
  const int left = bar.GetTabsClipRect().left;
  for (size_t i = 0; i < tabs.size(); ++i) {
    for (int x = tabs[i].x; x < tabs[i].x + tabs[i].w; ++x) {
      for (int y : {1, bar.GetClientRect().Height() - 1})
        ASSERT_EQ(bar.TabFromPoint(left + x, y), int(i)) << "x " << x;
    }
  }
  const auto& last = tabs.back();
  // -1 means no tab, both past the last outline and left of the area where tabs are shown.
  EXPECT_EQ(bar.TabFromPoint(left + last.x + last.w + 20, 2), -1);
  EXPECT_EQ(bar.TabFromPoint(left - 1, 2), -1);
}

TEST(SheetTabBar, ClicksSwitchSheetsAndBeyondTheLastNothing) {
  SFrameHost host;
  host.frame.InsertWorkForm(SheetPosition::kLast, nullptr);
  // Makes sheet 0 current, so that the click on tab 1 is a real change.
  host.frame.ActivateWorkForm(0);
  CSheetTabBar& bar = host.frame.SheetTabBar();
  const auto tabs = bar.LayoutTabs();
  Click(bar, WM_LBUTTONDOWN, Middle(bar, tabs[1]));
  EXPECT_EQ(bar.GetCurrentIndex(), 1);
  ExpectFrameInvariants(host.frame);
  Click(bar, WM_LBUTTONDOWN, CPoint(bar.GetTabsClipRect().left + tabs[1].x + tabs[1].w + 30, 3));
  EXPECT_EQ(bar.GetCurrentIndex(), 1);
}

TEST(SheetTabBar, TheCurrentTabIsDrawnWhite) {
  SFrameHost host;
  CSheetTabBar& bar = host.frame.SheetTabBar();
  bar.Invalidate(true);
  // Painting happens in the message loop, so the image is up to date only after this.
  CMessageLoop::Get().RunPending();
  const auto tab = bar.LayoutTabs().at(0);
  const CDib& image = bar.GetImage();
  const int left = bar.GetTabsClipRect().left;
  // Inside the outline, left of the name: white, not the bar's face.
  EXPECT_EQ(image.GetPixel(left + tab.x - 2, bar.GetClientRect().Height() / 2), RGB(255, 255, 255));
  EXPECT_EQ(image.GetPixel(left + tab.x + tab.w + 20, 3), GetSysColor(COLOR_BTNFACE));
}

TEST(SheetTabBar, TheRightButtonMenu) {
  struct SCase {
    int sheets;
    size_t switchItems;  // 0: no switch pop-up
  };
  // Five sheets give no switch pop-up, six give one with an entry for each, and forty are cut to
  // 30 entries.
  const SCase cases[] = {{5, 0}, {6, 6}, {40, 30}};
  for (const SCase& c : cases) {
    SFrameHost host;
    // Starts at 1 because the frame already has its first sheet; i = 5 adds the sheet "s6".
    for (int i = 1; i < c.sheets; ++i) host.Doc().CreateWorkForm(kFirstWorkFormId + i, "s" + std::to_string(i + 1));
    CSheetTabBar& bar = host.frame.SheetTabBar();
    bar.Invalidate(true);
    CMessageLoop::Get().RunPending();
    ScriptedUiRunner ui;
    // Choosing 0 closes the menu without a command, which leaves its contents to be examined.
    ui.ExpectMenu(0);
    Click(bar, WM_RBUTTONDOWN, Middle(bar, bar.LayoutTabs().at(0)));
    ASSERT_EQ(ui.Menus().size(), 1u) << c.sheets;
    const CMenuData& menu = ui.Menus()[0].menu;
    if (c.switchItems == 0) {
      EXPECT_EQ(menu.size(), 5u);
      continue;
    }
    ASSERT_EQ(menu.size(), 6u);
    EXPECT_EQ(Gb2312ToUtf8(menu.back().text), "切换工作表(&6)");
    ASSERT_EQ(menu.back().submenu.size(), c.switchItems) << c.sheets;
    EXPECT_EQ(Gb2312ToUtf8(menu.back().submenu[0].text), "&1.工作表1");
    EXPECT_EQ(menu.back().submenu[5].text, "&6.s6");
    // A switch entry's id is the first switch id plus the sheet's index from 0, so the sixth sheet
    // has + 5.
    EXPECT_EQ(menu.back().submenu[5].id, CTableView::ID_SWITCH_WORKFORM_FIRST + 5);
  }
}

TEST(SheetTabBar, WithTheMenuSwitchedOffARightClickOnlyActivates) {
  SFrameHost host;
  host.frame.InsertWorkForm(SheetPosition::kLast, nullptr);
  host.frame.ActivateWorkForm(0);
  host.frame.EnableSheetMenu(false);
  CSheetTabBar& bar = host.frame.SheetTabBar();
  ScriptedUiRunner ui;  // a menu would fail the test
  Click(bar, WM_RBUTTONDOWN, Middle(bar, bar.LayoutTabs().at(1)));
  EXPECT_EQ(bar.GetCurrentIndex(), 1);
}

TEST(SheetTabBar, TheSplitterStopsAtItsLimitsHoweverFastTheDrag) {
  SFrameHost host;
  CSheetTabBar& bar = host.frame.SheetTabBar();
  const int h = bar.GetClientRect().Height();
  const CRect splitter = bar.GetSplitterRect();
  // The drag starts 2 pixels inside the splitter; the moves that follow count only while it is on.
  Click(bar, WM_LBUTTONDOWN, CPoint(splitter.left + 2, 3));
  ASSERT_TRUE(bar.IsDraggingSplitter());
  Click(bar, WM_MOUSEMOVE, CPoint(-400, 3), MK_LBUTTON);
  // The limits depend on the bar's height h: with h = 20 the bar could not get narrower than 45,
  // and in a frame 800 wide not wider than 740.
  EXPECT_EQ(host.frame.GetTabBarWidth(), 2 * h + 5);
  Click(bar, WM_MOUSEMOVE, CPoint(5000, 3), MK_LBUTTON);
  EXPECT_EQ(host.frame.GetTabBarWidth(), host.frame.GetClientRect().Width() - 3 * h);
  // Small moves are not taken.
  const int width = host.frame.GetTabBarWidth();
  Click(bar, WM_MOUSEMOVE, CPoint(width - 3, 3), MK_LBUTTON);
  // Three pixels from the current edge is too little to resize, while the next move, to x = 200,
  // sets exactly that width.
  EXPECT_EQ(host.frame.GetTabBarWidth(), width);
  Click(bar, WM_MOUSEMOVE, CPoint(200, 3), MK_LBUTTON);
  EXPECT_EQ(host.frame.GetTabBarWidth(), 200);
  EXPECT_EQ(bar.GetWindowRectInParent().Width(), 200);
  Click(bar, WM_LBUTTONUP, CPoint(200, 3));
  EXPECT_FALSE(bar.IsDraggingSplitter());
}

TEST(SheetTabBar, ScrollingShiftsByOneStepWithinTheTabs) {
  SFrameHost host;
  for (int i = 0; i < 5; ++i) host.frame.InsertWorkForm(SheetPosition::kLast, nullptr);
  CSheetTabBar& bar = host.frame.SheetTabBar();
  bar.Invalidate(true);
  CMessageLoop::Get().RunPending();
  // The tabs have to be wider than one step of 16, or there would be no room for the scroll below.
  ASSERT_GT(bar.GetTabsWidth(), 16);
  bar.SendMessage(WM_HSCROLL, SB_LINERIGHT, 0);
  EXPECT_EQ(bar.GetOffset(), 0);  // never right of the start
  bar.SendMessage(WM_HSCROLL, SB_LINELEFT, 0);
  // The offset is 0 at the start and negative once scrolled; it is added to the x of the tabs.
  EXPECT_EQ(bar.GetOffset(), -16);
  EXPECT_EQ(bar.LayoutTabs().at(0).x, CSheetTabBar::kFirstTabXPx - 16);
  bar.SendMessage(WM_HSCROLL, SB_LINERIGHT, 0);
  EXPECT_EQ(bar.GetOffset(), 0);
}

}  // namespace
