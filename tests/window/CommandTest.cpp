// Message maps and command routing: handlers by id and range, update
// handlers, the route view, frame, unit, idle command states and popup menus.

#include <gtest/gtest.h>

#include "platform/FrameWnd.h"
#include "tests/support/ScriptedUiRunner.h"
#include "tests/window/WindowTestKit.h"

namespace {

// Sends commands into a unit holding a frame holding a view, and reads from a shared log which
// window's handler ran. The frame offers a command to its active view, then to itself, then to the
// unit, while a command sent to the view stays there. Command states and popup items are asked
// over the same route: an update handler decides, and without one an item is enabled just when
// somebody handles its command. The ids overlap on purpose, with kCopy handled by both view and
// frame.
constexpr UINT kCopy = 57634;
constexpr UINT kPaste = 57637;
constexpr UINT kFrameOnly = 33357;
constexpr UINT kUnitOnly = 40001;
constexpr UINT kNotBuilt = 2884;
constexpr UINT kSheetFirst = 33306;
constexpr UINT kSheetLast = 33336;

class CTestView : public CLogWnd {
 public:
  using CLogWnd::CLogWnd;
  // Read by the update handler alone, so a change shows in a command state only after the next
  // idle update.
  bool canPaste = false;
  std::vector<UINT> sheets;

 private:
  void OnCopy() { m_log.push_back("view copy"); }
  void OnPaste() { m_log.push_back("view paste"); }
  void OnUpdatePaste(CCmdUI* ui) { ui->Enable(canPaste); }
  void OnSheet(UINT id) { sheets.push_back(id); }
  // One handler serves the whole range and tells the ids apart by m_nID; the second sheet's item
  // is the checked one.
  void OnUpdateSheet(CCmdUI* ui) { ui->SetCheck(ui->m_nID == kSheetFirst + 1 ? 1 : 0); }
  LRESULT OnPrivate(WPARAM w, LPARAM l) { return LRESULT(w + l); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestView, CLogWnd)
  ON_COMMAND(kCopy, &CTestView::OnCopy)
  ON_COMMAND(kPaste, &CTestView::OnPaste)
  ON_UPDATE_COMMAND_UI(kPaste, &CTestView::OnUpdatePaste)
  ON_COMMAND_RANGE(kSheetFirst, kSheetLast, &CTestView::OnSheet)
  ON_UPDATE_COMMAND_UI_RANGE(kSheetFirst, kSheetLast, &CTestView::OnUpdateSheet)
  ON_MESSAGE(WM_USER + 5, &CTestView::OnPrivate)
END_MESSAGE_MAP()

class CTestFrame : public CFrameWnd {
 public:
  explicit CTestFrame(CMessageLog& log) : m_log(log) {}

 private:
  // This entry must not turn up while a view is active, since the view handles kCopy first.
  void OnCopy() { m_log.push_back("frame copy"); }
  void OnFrameOnly() { m_log.push_back("frame own"); }
  CMessageLog& m_log;
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestFrame, CFrameWnd)
  ON_COMMAND(kCopy, &CTestFrame::OnCopy)
  ON_COMMAND(kFrameOnly, &CTestFrame::OnFrameOnly)
END_MESSAGE_MAP()

class CTestUnit : public CLogWnd {
 public:
  using CLogWnd::CLogWnd;

 private:
  void OnUnitOnly() { m_log.push_back("unit own"); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestUnit, CLogWnd)
  ON_COMMAND(kUnitOnly, &CTestUnit::OnUnitOnly)
END_MESSAGE_MAP()

class Commands : public testing::Test {
 protected:
  void SetUp() override {
    // With WM_COMMAND kept out of the log, its entries are those the handlers write, and the tests
    // can compare the log as a whole.
    unit.quiet.push_back(WM_COMMAND);
    view.quiet.push_back(WM_COMMAND);
    CreateShown(unit, CSize(300, 200));
    frame.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &unit, 1);
    view.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 283, 183), &frame, AFX_IDW_PANE_FIRST);
    // Routing from the frame begins at the active view; without this call the view's handlers
    // would not be asked first.
    frame.SetActiveView(&view);
    RunLoop();
    log.clear();
  }
  // Declared before the windows, which hold references to it, so it is built first and destroyed
  // last.
  CMessageLog log;
  CTestUnit unit{log, "unit"};
  CTestFrame frame{log};
  CTestView view{log, "view"};
};

TEST_F(Commands, RouteViewThenFrameThenUnit) {
  frame.SendMessage(WM_COMMAND, kCopy);
  frame.SendMessage(WM_COMMAND, kFrameOnly);
  frame.SendMessage(WM_COMMAND, kUnitOnly);
  // The high word 1 marks an accelerator; the handler is found by the low word and gets the bare
  // id. It records into sheets, which is why the log below has three entries for four commands.
  frame.SendMessage(WM_COMMAND, MAKEWPARAM(kSheetFirst + 3, 1));  // from an accelerator
  EXPECT_EQ(log, (CMessageLog{"view copy", "frame own", "unit own"}));
  EXPECT_EQ(view.sheets, std::vector<UINT>{kSheetFirst + 3});
  // The view alone knows nothing of the frame's commands.
  log.clear();
  view.SendMessage(WM_COMMAND, kFrameOnly);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(view.SendMessage(WM_USER + 5, 40, 2), 42);
}

TEST_F(Commands, IdleUpdatesCommandStatesAndDisablesWhatNobodyHandles) {
  frame.AddCommandState(kPaste);
  frame.AddCommandState(kCopy);
  frame.AddCommandState(kNotBuilt);
  frame.AddCommandState(kSheetFirst + 1);
  view.PostMessage(WM_USER);  // any message makes the loop go idle afterwards
  RunLoop();
  EXPECT_FALSE(frame.GetCommandState(kPaste)->m_bEnabled);
  // kCopy has no update handler but does have a command handler, so it is enabled; kNotBuilt has
  // neither and is disabled.
  EXPECT_TRUE(frame.GetCommandState(kCopy)->m_bEnabled);
  EXPECT_FALSE(frame.GetCommandState(kNotBuilt)->m_bEnabled);
  EXPECT_EQ(frame.GetCommandState(kSheetFirst + 1)->m_nCheck, 1);
  EXPECT_EQ(frame.GetCommandState(999), nullptr);
  view.canPaste = true;
  // Setting canPaste changes nothing by itself; the mouse move gives the loop a message, after
  // which it goes idle and asks again.
  SendMouse(view, QEvent::MouseMove, QPoint(3, 3), Qt::NoButton, 1);
  RunLoop();
  EXPECT_TRUE(frame.GetCommandState(kPaste)->m_bEnabled);
}

TEST_F(Commands, PopupItemsAreUpdatedThroughTheirOwnerAndChoicesPosted) {
  ScriptedUiRunner ui;
  const CMenuData menu = {{kCopy, "复制(&C)\tCtrl+C", MF_STRING, {}},
                          {kPaste, "粘贴(&P)\tCtrl+V", MF_STRING, {}},
                          CMenuItem::Separator(),
                          {0, "更多", MF_POPUP, {{kNotBuilt, "文字框(&W)", MF_STRING, {}}, {kSheetFirst + 1, "Sheet2", MF_STRING, {}}}}};
  ui.ExpectMenu(kCopy);
  // The chosen id is returned at once, but the command itself is still waiting in the queue, so
  // the log stays empty until the loop runs.
  EXPECT_EQ(frame.TrackPopupMenu(menu, TPM_RIGHTBUTTON, CPoint(10, 20)), kCopy);
  ASSERT_EQ(ui.Menus().size(), 1u);
  const CMenuData& shown = ui.Menus()[0].menu;
  EXPECT_EQ(shown[0].flags, MF_STRING);
  EXPECT_EQ(shown[1].flags, MF_GRAYED);  // its update handler says so
  EXPECT_EQ(shown[3].submenu[0].flags, MF_GRAYED);  // nobody handles it yet
  EXPECT_EQ(shown[3].submenu[1].flags, MF_CHECKED);
  EXPECT_EQ(ui.Menus()[0].screen, CPoint(10, 20));
  // The choice comes as a posted command.
  EXPECT_TRUE(log.empty());
  RunLoop();
  EXPECT_EQ(log, (CMessageLog{"view copy"}));
  // The view as owner routes only to itself.
  log.clear();
  ui.ExpectMenu(0);
  // The frame would handle this command, yet with the view as owner the frame is not asked and the
  // item comes out greyed.
  view.TrackPopupMenu(CMenuData{{kFrameOnly, "插入", MF_STRING, {}}}, CPoint(0, 0));
  EXPECT_EQ(ui.Menus()[1].menu[0].flags, MF_GRAYED);
}

}  // namespace
