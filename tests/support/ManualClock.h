#pragma once
// A clock that moves only when the test says, installed in the message loop
// while it lives, so that timers fire exactly when a test expects; its local
// time is the system's until the test sets one.

#include <optional>

#include "platform/MessageLoop.h"

class CManualClock final : public IClock {
 public:
  CManualClock() : m_pPrevious(CMessageLoop::Get().SetClock(this)) {}
  ~CManualClock() override { CMessageLoop::Get().SetClock(m_pPrevious); }
  CManualClock(const CManualClock&) = delete;
  CManualClock& operator=(const CManualClock&) = delete;

  uint64_t NowMs() const override { return m_nowMs; }
  std::tm LocalTime() const override { return m_localTime ? *m_localTime : IClock::LocalTime(); }
  // tm_year from 1900, tm_mon from 0, tm_wday from Sunday, as std::tm has them.
  void SetLocalTime(const std::tm& local) { m_localTime = local; }
  // Moves the time on and runs what the loop has to do then.
  void Advance(uint64_t ms) {
    m_nowMs += ms;
    CMessageLoop::Get().RunPending();
  }

 private:
  uint64_t m_nowMs = 1000;
  std::optional<std::tm> m_localTime;
  IClock* m_pPrevious;
};
