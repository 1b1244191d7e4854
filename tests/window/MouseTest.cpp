// The mouse: capture, the confining rectangle, cursors, the wheel, and modal
// runs that end a capture first.

#include <gtest/gtest.h>

#include <QCursor>

#include "platform/Gb2312.h"
#include "platform/MessageBox.h"
#include "platform/WheelSteps.h"
#include "platform/WndInput.h"
#include "tests/support/ScriptedUiRunner.h"
#include "tests/window/WindowTestKit.h"

namespace {

// Logs button messages with their points.
class CPointWnd : public CLogWnd {
 public:
  using CLogWnd::CLogWnd;
  std::vector<CPoint> points;
  bool decideCursor = false;

 private:
  // The handler keeps only the point. The log entry for the same message is written by
  // CLogWnd::WindowProc before it dispatches, so points and log fill independently.
  void OnLButtonDown(UINT, CPoint p) { points.push_back(p); }
  void OnMouseMove(UINT, CPoint p) { points.push_back(p); }
  bool OnSetCursor(CWnd* wnd, UINT hit, UINT message) {
    // WM_SETCURSOR is on CLogWnd's quiet list, so WindowProc leaves it out; the handler writes the
    // entry itself in the same "name message" form.
    m_log.push_back(m_name + " WM_SETCURSOR");
    if (decideCursor) {
      SetCursor(CCursorId::System(IDC_CROSS));
      return true;
    }
    return CLogWnd::OnSetCursor(wnd, hit, message);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPointWnd, CLogWnd)
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_SETCURSOR()
END_MESSAGE_MAP()

class Mouse : public testing::Test {
 protected:
  void SetUp() override {
    CreateShown(a, CSize(100, 80));
    // CreateShown puts a at (50, 40) with width 100, so it ends at x 150 and b at x 300 does not
    // overlap it.
    b.Create(WS_VISIBLE, CRect(300, 40, 400, 120), nullptr, 0);
    RunLoop();
    log.clear();
  }
  void TearDown() override {
    // GetCapture is static, so the capture is not tied to one window object; it is given up here,
    // while the windows still exist.
    a.ReleaseCapture();
    a.ClipCursor(nullptr);
  }
  // Declared before the windows, which hold a reference to it: members are destroyed in reverse
  // order, so the log outlives both.
  CMessageLog log;
  CPointWnd a{log, "a"};
  CPointWnd b{log, "b"};
};

TEST_F(Mouse, TheCaptureTakesEveryMouseMessageInItsOwnCoordinates) {
  a.SetCapture();
  EXPECT_TRUE(a.HasCapture());
  SendMouse(b, QEvent::MouseButtonPress, QPoint(5, 6), Qt::LeftButton, 1000);
  ASSERT_EQ(a.points.size(), 1u);
  // With the windows where they were asked to be, (5, 6) in b is (305, 46) on the screen and (255,
  // 6) in a.
  const CPoint expected = a.ScreenToClient(b.ClientToScreen(CPoint(5, 6)));
  EXPECT_EQ(a.points[0], expected);
  EXPECT_TRUE(b.points.empty());
  // No cursor question while something holds the capture.
  EXPECT_EQ(log, (CMessageLog{"a WM_LBUTTONDOWN"}));
  SendMouse(b, QEvent::MouseButtonRelease, QPoint(5, 6), Qt::LeftButton, 1010);
  a.ReleaseCapture();
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

TEST_F(Mouse, AClickLeavesTheFocusWhereTheCodeSetIt) {
  a.SetFocus();
  log.clear();
  SendMouse(b, QEvent::MouseButtonPress, QPoint(5, 6), Qt::LeftButton, 1000);
  SendMouse(b, QEvent::MouseButtonRelease, QPoint(5, 6), Qt::LeftButton, 1010);
  EXPECT_EQ(CWnd::GetFocus(), &a);
  // Each button message is preceded by its own cursor question. A focus change would show as
  // WM_KILLFOCUS and WM_SETFOCUS, which are not quiet.
  EXPECT_EQ(log, (CMessageLog{"b WM_SETCURSOR", "b WM_LBUTTONDOWN", "b WM_SETCURSOR", "b WM_LBUTTONUP"}));
}

TEST_F(Mouse, PointsAreClampedIntoTheConfiningRectangleBeforeDispatch) {
  const CPoint origin = a.ClientToScreen(CPoint(0, 0));
  // Right and bottom are exclusive, so in client coordinates the pointer may reach x 10 to 49 and
  // y 10 to 39.
  const CRect clip(origin.x + 10, origin.y + 10, origin.x + 50, origin.y + 40);
  a.ClipCursor(&clip);
  CRect got;
  ASSERT_TRUE(a.GetClipCursor(&got));
  EXPECT_EQ(got, clip);
  SendMouse(a, QEvent::MouseMove, QPoint(80, 5), Qt::NoButton, 1000);
  SendMouse(a, QEvent::MouseMove, QPoint(20, 20), Qt::NoButton, 1001);
  SendMouse(a, QEvent::MouseMove, QPoint(0, 70), Qt::NoButton, 1002);
  // (80, 5) is cut to x 49 and raised to y 10, (20, 20) lies inside and stays, and (0, 70) becomes
  // (10, 39).
  EXPECT_EQ(a.points, (std::vector<CPoint>{CPoint(49, 10), CPoint(20, 20), CPoint(10, 39)}));
  // The pointer was moved back where the platform lets us.
  EXPECT_EQ(QCursor::pos(), QPoint(origin.x + 10, origin.y + 39));
  a.ClipCursor(nullptr);
  EXPECT_FALSE(a.GetClipCursor(&got));
  SendMouse(a, QEvent::MouseMove, QPoint(80, 5), Qt::NoButton, 1003);
  EXPECT_EQ(a.points.back(), CPoint(80, 5));
}

TEST_F(Mouse, TheParentDecidesTheCursorFirstThenTheClassArrow) {
  CPointWnd child(log, "child");
  child.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), &a, 1);
  child.SetCursor(CCursorId::System(IDC_IBEAM));
  log.clear();
  SendMouse(child, QEvent::MouseMove, QPoint(5, 5), Qt::NoButton, 1000);
  EXPECT_EQ(log, (CMessageLog{"child WM_SETCURSOR", "a WM_SETCURSOR"}));
  // Neither window decided, so the arrow replaced the I-beam set above.
  EXPECT_EQ(child.GetCursor(), CCursorId::System(IDC_ARROW));
  a.decideCursor = true;
  SendMouse(child, QEvent::MouseMove, QPoint(6, 5), Qt::NoButton, 1001);
  EXPECT_EQ(a.GetCursor(), CCursorId::System(IDC_CROSS));
  // a answered true, which ends the question: the child sets nothing and keeps the arrow from the
  // first move.
  EXPECT_EQ(child.GetCursor(), CCursorId::System(IDC_ARROW));
  EXPECT_EQ(WidgetOf(a)->cursor().shape(), Qt::CrossCursor);
}

TEST_F(Mouse, AModalRunEndsTheCaptureWithCancelMode) {
  ScriptedUiRunner ui;
  a.SetCapture();
  // The expected text is given in UTF-8, while the message box takes the converted GB2312 text.
  ui.ExpectMessage("问题", IDOK);
  AfxMessageBox(Utf8ToGb2312("问题"));
  EXPECT_EQ(log, (CMessageLog{"a WM_CANCELMODE"}));
  EXPECT_FALSE(a.HasCapture());
  // Menus too.
  log.clear();
  b.SetCapture();
  ui.ExpectMenu(0);
  b.TrackPopupMenu(CMenuData{{10, "x", MF_STRING, {}}}, CPoint(1, 1));
  EXPECT_EQ(log, (CMessageLog{"b WM_CANCELMODE"}));
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

TEST_F(Mouse, TheWheelGoesToTheFocusAndUnhandledUpToTheParent) {
  CPointWnd child(log, "child");
  child.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), &a, 1);
  child.SetFocus();
  log.clear();
  // The event goes to b's widget and its position lies over b, yet b must not appear in the log:
  // the focus alone picks the first receiver. Neither child nor a maps WM_MOUSEWHEEL, so the
  // message climbs from one to the other.
  QWheelEvent e(QPointF(5, 5), QPointF(WidgetOf(b)->mapToGlobal(QPoint(5, 5))), QPoint(), QPoint(0, -120),
                Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(WidgetOf(b), &e);
  EXPECT_EQ(log, (CMessageLog{"child WM_MOUSEWHEEL", "a WM_MOUSEWHEEL"}));
}

TEST(WheelSteps, TheRemainderIsKeptUntilTheDirectionTurns) {
  struct SCase {
    std::vector<int> deltas;
    int steps;
  };
  // A step is 120 units. Ten deltas of 24 reach 120 at the fifth and again at the tenth, giving 2.
  // In the last case 100 + 30 gives one step and leaves 10; the turn drops that 10, and -130 gives
  // one step back, so the total is 0.
  const SCase cases[] = {
      {{240}, 2},
      {{100}, 0},
      {{24, 24, 24, 24, 24, 24, 24, 24, 24, 24}, 2},
      {{-360}, -3},
      {{100, -30, 100}, 0},  // the turn dropped the first 100
      {{100, 30, -130}, 0},
  };
  for (const SCase& c : cases) {
    // The remainder is state, so each case needs a fresh counter.
    CWheelSteps wheel;
    int total = 0;
    for (int d : c.deltas) total += wheel.Add(d);
    EXPECT_EQ(total, c.steps) << c.deltas.size();
  }
  CWheelSteps wheel;
  wheel.Add(100);
  EXPECT_EQ(wheel.Remainder(), 100);
  EXPECT_EQ(wheel.Add(-20), 0);
  // Plain addition would leave 80; the turn discards the 100 first.
  EXPECT_EQ(wheel.Remainder(), -20);
}

}  // namespace

#include "platform/Application.h"

namespace {

TEST(QtPlatformChoice, PrefersX11WheneverADisplayIsSetAndNothingWasChosen) {
  EXPECT_EQ(PreferredQtPlatform(nullptr, ":0"), "xcb");
  EXPECT_EQ(PreferredQtPlatform("", ":1"), "xcb");
  // A platform that was already chosen wins over the display, so "xcb" is not returned here or for
  // "wayland".
  EXPECT_EQ(PreferredQtPlatform("offscreen", ":0"), "");
  EXPECT_EQ(PreferredQtPlatform("wayland", ":0"), "");
  EXPECT_EQ(PreferredQtPlatform(nullptr, nullptr), "");
  EXPECT_EQ(PreferredQtPlatform(nullptr, ""), "");
}

}  // namespace
