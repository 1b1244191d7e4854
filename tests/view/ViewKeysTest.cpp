// The view's keys that become commands, pressed as a window gets them: the
// sheet keys reach the frame, Insert switches typing to overwrite and back.

#include <gtest/gtest.h>

#include "platform/Gb2312.h"
#include "platform/VirtualKeys.h"
#include "tests/support/KeyPress.h"
#include "tests/view/FrameHost.h"
#include "tests/view/ViewHost.h"
#include "text/TextTool.h"
#include "view/FrameMessages.h"

namespace {

// Presses keys on a view and checks what they change: the frame's current sheet, or the text the
// view's text tool holds. Starting from the third sheet, F5 steps to 1 and 0 and then stays at 0,
// and F6 goes back to 1. The loop runs after each press, before the sheet is read.
TEST(ViewKeys, F5AndF6GoToThePreviousAndNextSheet) {
  SFrameHost host;
  host.Command(ID_INSERT_WORKFORM_LAST);
  host.Command(ID_INSERT_WORKFORM_LAST);
  ASSERT_EQ(host.frame.SheetTabBar().GetCurrentIndex(), 2);
  struct SCase {
    int vk;
    int sheet;
  } const cases[] = {{VK_F5, 1}, {VK_F5, 0}, {VK_F5, 0}, {VK_F6, 1}};
  for (const SCase& c : cases) {
    PressKey(host.View(), c.vk);
    CMessageLoop::Get().RunPending();
    EXPECT_EQ(host.frame.SheetTabBar().GetCurrentIndex(), c.sheet);
  }
  ExpectFrameInvariants(host.frame);
}

TEST(ViewKeys, InsertSwitchesBetweenOverwriteAndInserting) {
  SViewHost h(CSize(900, 700));
  h.view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(200, 150));
  h.view.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(200, 150));
  auto type = [&](char c) { h.view.SendMessage(WM_CHAR, uint8_t(c)); };
  for (char c : std::string("ABC")) type(c);
  PressKey(h.view, VK_HOME);
  PressKey(h.view, VK_INSERT);
  type('X');
  PressKey(h.view, VK_INSERT);
  type('Y');
  auto& tool = *static_cast<CTextTool*>(h.view.GetTextTool());
  // Overwriting puts X in place of A, giving XBC with the caret after X; back in inserting, Y
  // pushes the B along, giving XYBC.
  EXPECT_EQ(Gb2312ToUtf8(tool.GetDocText(&h.view)).substr(0, 4), "XYBC");
}

}  // namespace
