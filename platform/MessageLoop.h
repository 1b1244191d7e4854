#pragma once
// The queue of one user-interface thread. Sent messages run at once; posted
// ones wait here and run in order. Only when none is waiting do windows with an
// update region get WM_ERASEBKGND (when asked) and WM_PAINT, then due timers
// WM_TIMER, then, once after input, the idle update of command states
// (WM_IDLEUPDATECMDUI). Input from the back end runs the waiting posted
// messages first, so that a message posted before a click is handled before it.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/Clock.h"
#include "platform/WinMessages.h"

class CWnd;

// What the loop needs of the platform's event loop.
class ILoopBackend {
 public:
  virtual ~ILoopBackend() = default;
  // Calls CMessageLoop::RunPending soon, from the event loop.
  virtual void Wake() = 0;
  // Calls it again after the delay (a later call replaces the earlier one).
  virtual void WakeAfter(uint64_t delayMs) = 0;
  virtual void Beep() = 0;
};

class CMessageLoop {
 public:
  static CMessageLoop& Get();

  void Post(CWnd* wnd, UINT message, WPARAM wParam, LPARAM lParam);
  // Runs posted messages until none is left.
  void RunPosted();
  // Runs posted messages, paints, due timers and the idle update until
  // nothing is left to do.
  void RunPending();
  size_t PostedCount() const { return m_posted.size(); }

  // Timers by (window, id): setting one again replaces its period and
  // restarts it.
  void SetTimer(CWnd* wnd, UINT id, UINT elapseMs);
  bool KillTimer(CWnd* wnd, UINT id);
  bool HasTimer(const CWnd* wnd, UINT id) const;

  // Installs the clock the timers read (null: the steady clock); answers the
  // previous one.
  IClock* SetClock(IClock* clock);
  uint64_t NowMs() const { return m_clock->NowMs(); }
  std::tm LocalTime() const { return m_clock->LocalTime(); }

  // Window bookkeeping, from CWnd.
  void WindowCreated(CWnd* wnd);
  void WindowDestroyed(CWnd* wnd);
  void PaintNeeded();
  void IdleNeeded();

  // The warning sound, for input that cannot be taken; counted.
  void Beep();
  int BeepCount() const { return m_nBeeps; }

  void SetBackend(std::unique_ptr<ILoopBackend> backend);

 private:
  CMessageLoop();
  struct SPosted {
    CWnd* wnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };
  struct STimer {
    UINT elapseMs;
    uint64_t dueMs;
  };
  bool PaintOne();
  bool FireDueTimers();
  void RunIdle();
  void ScheduleTimers();
  ILoopBackend* Backend();

  std::deque<SPosted> m_posted;
  std::map<std::pair<const CWnd*, UINT>, STimer> m_timers;
  std::vector<CWnd*> m_windows;
  IClock* m_clock;
  std::unique_ptr<ILoopBackend> m_backend;
  uint64_t m_runStartMs = 0;
  bool m_bIdleNeeded = false;
  bool m_bWakeRequested = false;
  int m_nBeeps = 0;
};

// The loop's back end on the platform's event loop (Qt).
std::unique_ptr<ILoopBackend> CreateLoopBackend();
