// Timers by window and id on the test clock.

#include <gtest/gtest.h>

#include "tests/support/ManualClock.h"
#include "tests/window/WindowTestKit.h"

namespace {

TEST(Timers, FireByPeriodAndSettingAgainReplacesTheTimer) {
  CManualClock clock;
  CMessageLog log;
  CLogWnd a(log, "a"), b(log, "b");
  CreateShown(a, CSize(10, 10));
  CreateShown(b, CSize(10, 10));
  log.clear();
  a.SetTimer(1, 100);
  b.SetTimer(1, 30);  // the same id on another window is another timer
  for (int i = 0; i < 3; ++i) clock.Advance(30);
  clock.Advance(9);
  EXPECT_EQ(log, (CMessageLog{"b WM_TIMER 1", "b WM_TIMER 1", "b WM_TIMER 1"}));
  log.clear();
  EXPECT_TRUE(b.KillTimer(1));
  EXPECT_FALSE(b.KillTimer(1));
  clock.Advance(1);
  EXPECT_EQ(log, (CMessageLog{"a WM_TIMER 1"}));
  log.clear();
  // Replacing restarts it with the new period.
  clock.Advance(50);
  a.SetTimer(1, 200);
  clock.Advance(150);
  EXPECT_TRUE(log.empty());
  clock.Advance(50);
  EXPECT_EQ(log, (CMessageLog{"a WM_TIMER 1"}));
  // A late loop fires a timer once, not once per missed period.
  log.clear();
  clock.Advance(1000);
  EXPECT_EQ(log, (CMessageLog{"a WM_TIMER 1"}));
  a.DestroyWindow();
  EXPECT_FALSE(CMessageLoop::Get().HasTimer(&a, 1));
}

TEST(Timers, RunOnTheEventLoopWithTheSteadyClock) {
  CMessageLog log;
  CLogWnd a(log);
  CreateShown(a, CSize(10, 10));
  a.SetTimer(7, 1);
  log.clear();
  auto timersOnly = [&log] {
    CMessageLog t;
    for (const std::string& e : log)
      if (e.rfind("WM_TIMER", 0) == 0) t.push_back(e);
    return t;
  };
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (timersOnly().size() < 2 && std::chrono::steady_clock::now() < until) QCoreApplication::processEvents();
  EXPECT_EQ(timersOnly(), (CMessageLog{"WM_TIMER 7", "WM_TIMER 7"}));
  a.KillTimer(7);
}

}  // namespace
