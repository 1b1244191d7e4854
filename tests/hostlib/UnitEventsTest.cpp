// The event function: internal codes become host events with typed
// arguments; the view's input reaches the host through the unit.

#include <gtest/gtest.h>

#include "platform/MessageLoop.h"
#include "platform/WinMessages.h"
#include "tests/hostlib/TestHost.h"
#include "platform/CmdTarget.h"
#include "platform/StringTable.h"
#include "view/TableView.h"
#include "view/ViewCommandIds.h"

namespace {

using SEvent = CTestHost::SEvent;

TEST(UnitEvents, InternalCodesMapToHostEvents) {
  CTestHost host;
  CUnitWnd* unit = host.Create();
  ASSERT_NE(unit, nullptr);
  const std::string face = "宋体";
  struct SCase {
    int code;
    std::initializer_list<SUnitEventArg> args;
    int event;  // -1: none
  } cases[] = {
      {0, {}, -1},
      {1, {}, 0},
      {3, {}, 2},
      {4, {SUnitEventArg::Text(face)}, 3},
      {5, {SUnitEventArg::Int(-9)}, 4},
      {6, {}, -1},
      {7, {}, 5},
      {10, {}, 8},
      {15, {SUnitEventArg::Int(65), SUnitEventArg::Logical(false)}, 13},
      {16, {SUnitEventArg::Int(65), SUnitEventArg::Logical(true)}, 13},
      {17, {}, 14},
      {18, {SUnitEventArg::Text(face)}, 15},
      {19, {}, -1},
  };
  for (const SCase& c : cases) {
    host.events.clear();
    const intptr_t answer = CUnitWnd::UnitEventProc(*unit, c.code, c.args);
    if (c.event < 0) {
      EXPECT_TRUE(host.events.empty()) << c.code;
      EXPECT_EQ(answer, c.code - 1) << c.code;
      continue;
    }
    ASSERT_EQ(host.events.size(), 1u) << c.code;
    EXPECT_EQ(host.events[0].index, c.event) << c.code;
    EXPECT_EQ(host.events[0].values.size(), c.args.size()) << c.code;
  }
  host.events.clear();
  unit->FireFontChanged(face);
  unit->FireFontSizeChanged(-9);
  EXPECT_EQ(host.events, (std::vector<SEvent>{{3, {0}, {face}}, {4, {-9}, {""}}}));
  unit->DestroyWindow();
}

TEST(UnitEvents, KeysCarryTheControlFlag) {
  CTestHost host;
  CUnitWnd* unit = host.Create();
  ASSERT_NE(unit, nullptr);
  unit->FireKeyDown(VK_CONTROL, 0);
  unit->FireKeyDown('C', 0);
  unit->FireCtrlKeyDown('C', 0);
  // A key code travels as its 16 bits, sign-extended.
  unit->FireKeyDown(0x1FFFF, 0);
  EXPECT_EQ(host.events, (std::vector<SEvent>{{13, {17, 1}, {"", ""}},
                                              {13, {'C', 0}, {"", ""}},
                                              {13, {'C', 1}, {"", ""}},
                                              {13, {-1, 0}, {"", ""}}}));
  unit->DestroyWindow();
}

TEST(UnitEvents, TheViewsInputReachesTheHost) {
  CTestHost host;
  CUnitWnd* unit = host.Create();
  ASSERT_NE(unit, nullptr);
  CMessageLoop::Get().RunPending();
  CTableView* view = unit->GetActiveView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetEventSink(), unit);
  view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 100));
  view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(100, 100));
  // The release reports the font at the caret (face, then size) before the
  // button-up event.
  EXPECT_EQ(host.EventIndices(), (std::vector<int>{0, 3, 4, 2}));
  unit->DestroyWindow();
}

// The unit passes on focus and commands as the frame it stands for does.
TEST(UnitWindow, FocusAndCommandsReachTheView) {
  CTestHost host;
  CUnitWnd* unit = host.Create();
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->SendMessage(WM_GETDLGCODE), LRESULT(0x187));
  EXPECT_EQ(unit->SendMessage(WM_IDLEUPDATECMDUI), LRESULT(0));
  unit->SetFocus();
  EXPECT_EQ(CWnd::GetFocus(), unit->GetActiveView());
  unit->SendMessage(WM_COMMAND, ID_TOGGLE_OVERWRITE);
  CCmdUI ui(ID_TOGGLE_OVERWRITE);
  ASSERT_TRUE(unit->OnCmdMsg(ID_TOGGLE_OVERWRITE, CN_UPDATE_COMMAND_UI, &ui));
  EXPECT_EQ(ui.m_text, LoadStringRes(59140));
  // The switch is the process's, as the key's state is: the second press
  // gives the insert mode back, for this window and the tests that follow.
  unit->SendMessage(WM_COMMAND, ID_TOGGLE_OVERWRITE);
  CCmdUI back(ID_TOGGLE_OVERWRITE);
  ASSERT_TRUE(unit->OnCmdMsg(ID_TOGGLE_OVERWRITE, CN_UPDATE_COMMAND_UI, &back));
  EXPECT_EQ(back.m_text, LoadStringRes(41687));
  unit->DestroyWindow();
}

TEST(UnitEvents, DestroyingTheWindowTellsTheHost) {
  CTestHost host;
  CUnitWnd* unit = host.Create({}, 7);
  ASSERT_NE(unit, nullptr);
  unit->DestroyWindow();  // the unit deletes itself
  EXPECT_EQ(host.destroyed, (std::vector<std::pair<int32_t, int32_t>>{{1, 7}}));
  EXPECT_TRUE(host.units.empty());
}

TEST(UnitEvents, AClosedUnitGoesOnceItsCloseHasRun) {
  CTestHost host;
  CUnitWnd* unit = host.Create();
  ASSERT_NE(unit, nullptr);
  unit->PostMessage(WM_CLOSE);
  CMessageLoop::Get().RunPending();
  EXPECT_EQ(host.destroyed.size(), 1u);
}

}  // namespace
