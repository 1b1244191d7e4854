/*
 * Drives the user-interface thread from three shared stores: posted messages, timers and the list
 * of windows. Posting, or asking for a paint or idle update, requests one wake from the back end,
 * which later calls RunPending; that drains the work by priority and schedules the next timer
 * wake. Handlers may post, destroy windows or change timers while it runs, so the loops work on
 * copies or start over after each call.
 */
#include "platform/MessageLoop.h"

#include <algorithm>
#include <chrono>
#include <limits>

#include "platform/Wnd.h"

namespace {
class CSteadyClock final : public IClock {
 public:
  uint64_t NowMs() const override {
    using namespace std::chrono;
    // Counts from an arbitrary start, so only differences between readings mean anything; changes
    // to the wall clock do not disturb timers.
    return uint64_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
  }
};
}  // namespace

std::tm IClock::LocalTime() const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

IClock& SteadyClock() {
  static CSteadyClock clock;
  return clock;
}

CMessageLoop& CMessageLoop::Get() {
  static CMessageLoop loop;
  return loop;
}

CMessageLoop::CMessageLoop() : m_clock(&SteadyClock()) {}

ILoopBackend* CMessageLoop::Backend() {
  // Made on first use, so a back end set earlier prevents the default from being created.
  if (!m_backend) m_backend = CreateLoopBackend();
  return m_backend.get();
}

void CMessageLoop::SetBackend(std::unique_ptr<ILoopBackend> backend) { m_backend = std::move(backend); }

void CMessageLoop::Post(CWnd* wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  m_posted.push_back({wnd, message, wParam, lParam});
  // One wake serves all requests until RunPending clears the flag.
  if (!m_bWakeRequested) {
    m_bWakeRequested = true;
    Backend()->Wake();
  }
}

void CMessageLoop::PaintNeeded() {
  if (!m_bWakeRequested) {
    m_bWakeRequested = true;
    Backend()->Wake();
  }
}

void CMessageLoop::IdleNeeded() {
  m_bIdleNeeded = true;
  PaintNeeded();
}

void CMessageLoop::RunPosted() {
  while (!m_posted.empty()) {
    // Copied and removed before sending, because the handler may post more or destroy windows, and
    // both change the queue.
    const SPosted m = m_posted.front();
    m_posted.pop_front();
    m.wnd->SendMessage(m.message, m.wParam, m.lParam);
    m_bIdleNeeded = true;
  }
}

void CMessageLoop::RunPending() {
  // Cleared before any work, so that a request made by a handler asks for a new wake.
  m_bWakeRequested = false;
  // Each timer fires at most once per run, however long its handlers take.
  m_runStartMs = NowMs();
  // Each paint or batch of timers starts the loop over, so messages posted by their handlers run
  // before the next paint.
  for (;;) {
    RunPosted();
    if (PaintOne()) continue;
    if (FireDueTimers()) continue;
    if (m_bIdleNeeded) {
      RunIdle();
      if (!m_posted.empty()) continue;
    }
    // The idle update may have invalidated something.
    if (std::any_of(m_windows.begin(), m_windows.end(), [](const CWnd* w) { return w->NeedsPaint(); })) continue;
    break;
  }
  ScheduleTimers();
}

bool CMessageLoop::PaintOne() {
  for (CWnd* w : m_windows) {
    if (!w->NeedsPaint()) continue;
    w->PaintNow();
    // Stops after one window, since its paint handler may have changed the list being walked.
    return true;
  }
  return false;
}

bool CMessageLoop::FireDueTimers() {
  const uint64_t now = NowMs();
  std::vector<std::pair<uint64_t, std::pair<const CWnd*, UINT>>> due;
  // Compared with the start of the run, not with now: in a run begun at 1000, a 50 ms timer due at
  // 990 is set to 1050 or later and does not fire again.
  for (const auto& [key, timer] : m_timers)
    if (timer.dueMs <= m_runStartMs) due.push_back({timer.dueMs, key});
  if (due.empty()) return false;
  std::sort(due.begin(), due.end());
  for (const auto& [dueMs, key] : due) {
    auto it = m_timers.find(key);
    if (it == m_timers.end()) continue;  // killed by an earlier handler
    // Set before sending, so the handler can still kill or reset the timer. Missed periods are
    // dropped: due at 1000, handled at 1230 with period 50, it is next due at 1280.
    it->second.dueMs = now + it->second.elapseMs;
    const_cast<CWnd*>(key.first)->SendMessage(WM_TIMER, key.second, 0);
  }
  return true;
}

void CMessageLoop::RunIdle() {
  // Cleared first, so that a request made during the update is kept for another round.
  m_bIdleNeeded = false;
  const std::vector<CWnd*> windows = m_windows;
  for (CWnd* w : windows) {
    // An earlier window's handlers may have destroyed this one.
    if (std::find(m_windows.begin(), m_windows.end(), w) == m_windows.end()) continue;
    if (w->GetParent() != nullptr || !w->IsWindowVisible()) continue;
    w->SendMessage(WM_IDLEUPDATECMDUI, 1, 0);
    w->SendMessageToDescendants(WM_IDLEUPDATECMDUI, 1, 0);
  }
}

void CMessageLoop::ScheduleTimers() {
  // Another clock's time need not pass at the rate of the back end's real delays, so no wake is
  // scheduled for it.
  if (m_timers.empty() || m_clock != &SteadyClock()) return;
  uint64_t next = std::numeric_limits<uint64_t>::max();
  for (const auto& [key, timer] : m_timers) next = std::min(next, timer.dueMs);
  const uint64_t now = NowMs();
  Backend()->WakeAfter(next > now ? next - now : 0);
}

void CMessageLoop::SetTimer(CWnd* wnd, UINT id, UINT elapseMs) {
  const UINT period = std::max(elapseMs, USER_TIMER_MINIMUM);
  m_timers[{wnd, id}] = STimer{period, NowMs() + period};
  ScheduleTimers();
}

bool CMessageLoop::KillTimer(CWnd* wnd, UINT id) { return m_timers.erase({wnd, id}) > 0; }

bool CMessageLoop::HasTimer(const CWnd* wnd, UINT id) const { return m_timers.count({wnd, id}) > 0; }

IClock* CMessageLoop::SetClock(IClock* clock) {
  // The default clock is reported as null, so the answer can be passed back to restore it.
  IClock* previous = m_clock == &SteadyClock() ? nullptr : m_clock;
  m_clock = clock != nullptr ? clock : &SteadyClock();
  // Running timers keep their periods and start again on the new clock.
  for (auto& [key, timer] : m_timers) timer.dueMs = NowMs() + timer.elapseMs;
  ScheduleTimers();
  return previous;
}

void CMessageLoop::WindowCreated(CWnd* wnd) { m_windows.push_back(wnd); }

// Removes every stored pointer to the window, so no later message, paint or timer reaches a
// destroyed object.
void CMessageLoop::WindowDestroyed(CWnd* wnd) {
  m_windows.erase(std::remove(m_windows.begin(), m_windows.end(), wnd), m_windows.end());
  m_posted.erase(std::remove_if(m_posted.begin(), m_posted.end(), [wnd](const SPosted& m) { return m.wnd == wnd; }),
                 m_posted.end());
  for (auto it = m_timers.begin(); it != m_timers.end();) {
    if (it->first.first == wnd) it = m_timers.erase(it);
    else ++it;
  }
}

void CMessageLoop::Beep() {
  ++m_nBeeps;
  Backend()->Beep();
}
