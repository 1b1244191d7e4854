/*
 * Drives CDrawTool against a fake view and checks the state its tools share through static
 * members: the lookup by kind, the button flag, the press point and the current kind. A tool
 * constructed with a kind can be found until it is destroyed, so the tests keep their tools as
 * locals and use kinds of their own.
 */
#include <gtest/gtest.h>

#include "model/DrawTool.h"
#include "tests/model/ObjectTestView.h"

namespace {

TEST(DrawTool, RegisteredToolsAreFoundByKindAndLeaveWhenDestroyed) {
  EXPECT_EQ(CDrawTool::FindTool(77), nullptr);
  {
    CDrawTool first(77);
    CDrawTool second(77);
    CDrawTool unregistered;  // as the text tool
    unregistered.m_nKind = 78;
    // Both tools have kind 77, and the one constructed first is found.
    EXPECT_EQ(CDrawTool::FindTool(77), &first);
    EXPECT_EQ(CDrawTool::FindTool(78), nullptr);
  }
  EXPECT_EQ(CDrawTool::FindTool(77), nullptr);
}

TEST(DrawTool, PressAndReleaseThroughTheBase) {
  CObjectTestView view;
  // Has to exist before the release, which sets s_nKind back to 0 and makes the tool of that kind
  // current.
  CDrawTool select(0);
  CDrawTool tool(79);
  view.SetCurrentTool(&tool);
  CDrawTool::s_nKind = 79;
  tool.OnLButtonDown(&view, 1, CPoint(10, 20));
  EXPECT_EQ(CDrawTool::s_bButtonDown, 1);
  EXPECT_TRUE(view.window.HasCapture());
  EXPECT_EQ(CDrawTool::s_ptDown, CPoint(10, 20));
  tool.OnLButtonUp(&view, 0, CPoint(30, 40));
  EXPECT_EQ(CDrawTool::s_bButtonDown, 0);
  EXPECT_FALSE(view.window.HasCapture());
  EXPECT_EQ(CDrawTool::s_ptDown, CPoint(30, 40));
  EXPECT_EQ(CDrawTool::s_nKind, 0);
  EXPECT_EQ(view.GetCurrentTool(), &select);  // handed back to the selection tool
  tool.ResetState();
  EXPECT_EQ(CDrawTool::s_ptDown, CPoint());
}

TEST(DrawTool, AutoScrollRunsTheTimerOnlyOutsideTheClientArea) {
  CObjectTestView view;  // 400 x 300, the window at screen (100, 50)
  CDrawTool tool(80);
  // With the window at (100, 50) this is client point (500, 50), past the width of 400.
  view.window.SetCursorPos(CPoint(600, 100));  // outside
  EXPECT_EQ(tool.AutoScroll(&view), 0);       // the button is up
  view.window.SetKeyDown(VK_LBUTTON, true);
  EXPECT_EQ(tool.AutoScroll(&view), 1);
  EXPECT_EQ(view.window.Timers().count(CDrawTool::kAutoScrollTimer), 1u);
  EXPECT_EQ(view.window.Timers().at(CDrawTool::kAutoScrollTimer), 100u);
  EXPECT_EQ(tool.AutoScroll(&view), 0);  // already running
  view.window.SetCursorPos(CPoint(200, 100));  // back inside
  // Stopping the timer also answers 0, so 1 marks just the call that starts it.
  EXPECT_EQ(tool.AutoScroll(&view), 0);
  EXPECT_EQ(tool.m_bTimerOn, 0);
  EXPECT_EQ(view.window.Timers().count(CDrawTool::kAutoScrollTimer), 0u);
}

}  // namespace
