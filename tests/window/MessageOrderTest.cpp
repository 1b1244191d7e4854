// The order in which a window gets its messages, scripted inputs against logs.

#include <gtest/gtest.h>

#include "platform/FrameWnd.h"
#include "platform/PaintDC.h"
#include "platform/VirtualKeys.h"
#include "tests/support/ManualClock.h"
#include "tests/window/WindowTestKit.h"

namespace {

// Scripts messages, mouse, keys, focus and timers against windows that log what they receive, and
// compares the log with the expected order. Sent messages run at once, inside the caller; posted
// ones wait for the loop, and painting and timers come after them. Most tests clear the log once
// their windows are created, so that creation's own messages do not count. The log is declared
// before the windows, since they write to it until they are destroyed. The last test checks the
// parent and child relation in the same way.
constexpr UINT kActivateWorkForm = 0x8248;
constexpr UINT kCopy = 57634;

// Indexes of entries in the log, -1 when absent.
int IndexOf(const CMessageLog& log, const std::string& entry) {
  // Gives the first match; an entry logged twice is found at its earlier place.
  for (size_t i = 0; i < log.size(); ++i)
    if (log[i] == entry) return int(i);
  return -1;
}

class COrderWnd : public CLogWnd {
 public:
  using CLogWnd::CLogWnd;
  bool postDuringCommand = false;

 private:
  // Making the paint context and letting it go takes care of the update region. Were it left
  // pending, the loop would have the window to paint again.
  void OnPaint() { CPaintDC dc(this); }
  void OnCommandOne() {
    // A posted message waits for this handler; a sent one runs inside it.
    if (postDuringCommand) PostMessage(kActivateWorkForm, 1, 0);
    // Logged as 0x0401 ahead of "handler end", which shows that a sent message is finished before
    // the sender goes on.
    SendMessage(WM_USER + 1);
    m_log.push_back("handler end");
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(COrderWnd, CLogWnd)
  ON_WM_PAINT()
  ON_COMMAND(1, &COrderWnd::OnCommandOne)
END_MESSAGE_MAP()

TEST(MessageOrder, CreationSizeAndInitialUpdateComeBeforeTheFirstPaint) {
  CMessageLog log;
  COrderWnd wnd(log);
  wnd.Create(WS_VISIBLE, CRect(10, 10, 210, 110), nullptr, 0);
  wnd.SendMessage(WM_INITIALUPDATE);
  // Painting waits for the loop.
  EXPECT_EQ(log, (CMessageLog{"WM_CREATE", "WM_SIZE", "WM_MOVE", "WM_INITIALUPDATE"}));
  RunLoop();
  // The first four entries are those from before the loop ran; running it adds just the erase and
  // the paint.
  const std::vector<std::string> expected = {"WM_CREATE", "WM_SIZE", "WM_MOVE", "WM_INITIALUPDATE", "WM_ERASEBKGND",
                                             "WM_PAINT"};
  EXPECT_EQ(log, expected);
}

TEST(MessageOrder, EraseOnlyWhenAnInvalidationAskedForIt) {
  CMessageLog log;
  COrderWnd wnd(log);
  CreateShown(wnd, CSize(100, 80));
  log.clear();
  CRect a(0, 0, 10, 10), b(20, 20, 30, 30);
  wnd.InvalidateRect(&a, false);
  RunLoop();
  EXPECT_EQ(log, (CMessageLog{"WM_PAINT"}));
  // Sticky: one erasing invalidation erases the whole update region.
  log.clear();
  wnd.InvalidateRect(&a, false);
  // This is the erasing call of the three; the one after it asks for no erase but does not take
  // the request back.
  wnd.InvalidateRect(&b, true);
  wnd.InvalidateRect(&a, false);
  RunLoop();
  EXPECT_EQ(log, (CMessageLog{"WM_ERASEBKGND", "WM_PAINT"}));
  log.clear();
  // A second run with nothing invalidated stays silent, so the one paint above used up the whole
  // region.
  RunLoop();
  EXPECT_TRUE(log.empty());
}

TEST(MessageOrder, SentRunsAtOncePostedAfterTheRunningHandler) {
  CMessageLog log;
  COrderWnd wnd(log);
  CreateShown(wnd, CSize(100, 80));
  wnd.postDuringCommand = true;
  log.clear();
  // Posted before the command is sent, yet logged after its handler. Among the posted messages the
  // order of posting holds: 0x0407 comes before 0x8248, which was posted from inside the handler.
  wnd.PostMessage(WM_USER + 7);
  wnd.SendMessage(WM_COMMAND, 1);
  EXPECT_EQ(log, (CMessageLog{"WM_COMMAND 1", "0x0401", "handler end"}));
  RunLoop();
  EXPECT_EQ(log, (CMessageLog{"WM_COMMAND 1", "0x0401", "handler end", "0x0407", "0x8248"}));
}

TEST(MessageOrder, PaintAndTimersWaitForPostedMessages) {
  CManualClock clock;
  CMessageLog log;
  COrderWnd wnd(log);
  CreateShown(wnd, CSize(100, 80));
  wnd.SetTimer(5, 100);
  log.clear();
  wnd.Invalidate(false);
  wnd.PostMessage(WM_USER + 1);
  wnd.PostMessage(WM_USER + 2);
  // Advancing the clock also delivers what is waiting, as no loop is run here. The timer was set
  // first and the window invalidated second, but both come after the two posted messages.
  clock.Advance(100);
  EXPECT_EQ(log, (CMessageLog{"0x0401", "0x0402", "WM_PAINT", "WM_TIMER 5"}));
}

TEST(MessageOrder, DoubleClicksFollowTheClassStyle) {
  struct SCase {
    UINT classStyle;
    CMessageLog expected;
  };
  const SCase cases[] = {
      {CS_DBLCLKS, {"WM_LBUTTONDOWN", "WM_LBUTTONUP", "WM_LBUTTONDBLCLK", "WM_LBUTTONUP", "WM_LBUTTONDOWN"}},
      {0, {"WM_LBUTTONDOWN", "WM_LBUTTONUP", "WM_LBUTTONDOWN", "WM_LBUTTONUP", "WM_LBUTTONDOWN"}},
  };
  for (const SCase& c : cases) {
    CMessageLog log;
    COrderWnd wnd(log);
    CreateShown(wnd, CSize(100, 80), c.classStyle);
    log.clear();
    const quint64 t = 100000;
    // The times are given by the test, so the distance between presses does not depend on how fast
    // it runs: the second press follows 150 ms after the first, the third nearly five seconds
    // later.
    SendMouse(wnd, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton, t);
    SendMouse(wnd, QEvent::MouseButtonRelease, QPoint(10, 10), Qt::LeftButton, t + 50);
    // Qt reports the second press as a double click; the class style decides.
    SendMouse(wnd, QEvent::MouseButtonDblClick, QPoint(11, 10), Qt::LeftButton, t + 150);
    SendMouse(wnd, QEvent::MouseButtonRelease, QPoint(11, 10), Qt::LeftButton, t + 200);
    // A third press starts again; so does one far away in time.
    SendMouse(wnd, QEvent::MouseButtonPress, QPoint(11, 10), Qt::LeftButton, t + 5000);
    EXPECT_EQ(log, c.expected) << "class style " << c.classStyle;
    // Lets the button go, so that the next case does not start with it held down.
    SendMouse(wnd, QEvent::MouseButtonRelease, QPoint(11, 10), Qt::LeftButton, t + 5050);
  }
}

TEST(MessageOrder, ASecondPressOutsideTheDoubleClickBoxIsAPress) {
  CMessageLog log;
  COrderWnd wnd(log);
  CreateShown(wnd, CSize(100, 80));
  log.clear();
  SendMouse(wnd, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton, 1000);
  SendMouse(wnd, QEvent::MouseButtonRelease, QPoint(10, 10), Qt::LeftButton, 1010);
  // This press comes 100 ms after the first but three pixels aside, and must arrive as a plain
  // WM_LBUTTONDOWN.
  SendMouse(wnd, QEvent::MouseButtonPress, QPoint(13, 10), Qt::LeftButton, 1100);
  SendMouse(wnd, QEvent::MouseButtonRelease, QPoint(13, 10), Qt::LeftButton, 1110);
  EXPECT_EQ(log, (CMessageLog{"WM_LBUTTONDOWN", "WM_LBUTTONUP", "WM_LBUTTONDOWN", "WM_LBUTTONUP"}));
}

TEST(MessageOrder, KillFocusComesBeforeSetFocus) {
  CMessageLog log;
  COrderWnd a(log, "a"), b(log, "b");
  CreateShown(a, CSize(50, 50));
  CreateShown(b, CSize(50, 50));
  // The first window must hold the focus before the log is cleared, or there would be none to lose
  // it.
  a.SetFocus();
  log.clear();
  b.SetFocus();
  EXPECT_EQ(log, (CMessageLog{"a WM_KILLFOCUS", "b WM_SETFOCUS"}));
  EXPECT_EQ(CWnd::GetFocus(), &b);
  // The platform's own focus change takes the same way.
  log.clear();
  QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
  QApplication::sendEvent(WidgetOf(a), &in);
  EXPECT_EQ(log, (CMessageLog{"b WM_KILLFOCUS", "a WM_SETFOCUS"}));
  a.DestroyWindow();
  // The focus is not passed back to b when its holder is destroyed.
  EXPECT_EQ(CWnd::GetFocus(), nullptr);
}

TEST(MessageOrder, AcceleratorsNeverReachKeyDown) {
  CMessageLog log;
  COrderWnd frame(log, "frame"), view(log, "view");
  CreateShown(frame, CSize(200, 100));
  view.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), &frame, 0xE900);
  // The table belongs to the frame while the view has the focus, so the key has to be looked up at
  // the parent before the view gets it.
  frame.SetAccelerators({{FVIRTKEY | FCONTROL, 'C', kCopy}});
  view.SetFocus();
  log.clear();
  SendKey(view, QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier, QStringLiteral("\x03"));
  SendKey(view, QEvent::KeyRelease, Qt::Key_C, Qt::ControlModifier);
  // E122 is kCopy, 57634, in hexadecimal. The press became a command, but the release still
  // reaches the view as a key.
  EXPECT_EQ(log, (CMessageLog{"frame WM_COMMAND E122", "view WM_KEYUP 43"}));
  // Without Ctrl the key is a key.
  log.clear();
  SendKey(view, QEvent::KeyPress, Qt::Key_C, Qt::NoModifier, QStringLiteral("c"));
  EXPECT_EQ(log, (CMessageLog{"view WM_KEYDOWN 43", "view WM_CHAR 63"}));
  SendKey(view, QEvent::KeyRelease, Qt::Key_C, Qt::NoModifier);
}

TEST(MessageOrder, PostedMessagesOfADestroyedWindowAreDropped) {
  CMessageLog log;
  COrderWnd a(log, "a"), b(log, "b");
  CreateShown(a, CSize(50, 50));
  CreateShown(b, CSize(50, 50));
  log.clear();
  a.PostMessage(WM_USER);
  b.PostMessage(WM_USER);
  // Destroying a drops its queued message and leaves b's in place, though both were posted to the
  // same loop.
  a.DestroyWindow();
  RunLoop();
  EXPECT_EQ(log, (CMessageLog{"a WM_DESTROY", "b 0x0400"}));
  EXPECT_FALSE(a.PostMessage(WM_USER));
  EXPECT_EQ(IndexOf(log, "a 0x0400"), -1);
}

}  // namespace

namespace {

TEST(WindowTree, ChildrenByIdTextPlacementAndDisabledInput) {
  CMessageLog log;
  COrderWnd parent(log, "parent"), child(log, "child");
  CreateShown(parent, CSize(200, 100));
  child.Create(WS_CHILD | WS_VISIBLE, CRect(10, 20, 60, 70), &parent, 0xE900, "\xD6\xD0");
  EXPECT_EQ(parent.GetDlgItem(0xE900), &child);
  EXPECT_EQ(parent.GetDlgItem(1), nullptr);
  EXPECT_EQ(child.GetDlgCtrlID(), 0xE900u);
  EXPECT_EQ(child.GetTopLevelParent(), &parent);
  EXPECT_EQ(WidgetOf(child)->windowTitle(), QStringLiteral("中"));
  // Right and bottom lie outside a CRect, so 10 to 60 and 20 to 70 give a widget of 50 by 50.
  EXPECT_EQ(WidgetOf(child)->geometry(), QRect(10, 20, 50, 50));
  EXPECT_EQ(child.ClientToScreen(CPoint(0, 0)), parent.ClientToScreen(CPoint(10, 20)));
  log.clear();
  child.MoveWindow(CRect(15, 20, 65, 70));
  // The size stays 50 by 50, so the move sends no WM_SIZE.
  EXPECT_EQ(log, (CMessageLog{"child WM_MOVE"}));
  parent.ShowWindow(SW_HIDE);
  // Nothing was done to the child itself; it counts as visible only while its parent is, and shows
  // again along with it.
  EXPECT_FALSE(child.IsWindowVisible());
  parent.ShowWindow(SW_SHOW);
  EXPECT_TRUE(child.IsWindowVisible());
  child.EnableWindow(false);
  log.clear();
  SendMouse(child, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, 1000);
  SendMouse(child, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::LeftButton, 1010);
  // As with the system, a disabled child leaves the click to its parent.
  EXPECT_EQ(log, (CMessageLog{"parent WM_LBUTTONDOWN", "parent WM_LBUTTONUP"}));
  parent.DestroyWindow();
  // The parent takes its children with it, so the child needs no call of its own.
  EXPECT_FALSE(child.IsWindow());
}

}  // namespace
