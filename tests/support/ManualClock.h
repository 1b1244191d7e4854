#pragma once
// A clock that moves only when the test says, installed in the message loop
// while it lives, so that timers fire exactly when a test expects.

#include "platform/MessageLoop.h"

class CManualClock final : public IClock {
 public:
  CManualClock() : m_pPrevious(CMessageLoop::Get().SetClock(this)) {}
  ~CManualClock() override { CMessageLoop::Get().SetClock(m_pPrevious); }
  CManualClock(const CManualClock&) = delete;
  CManualClock& operator=(const CManualClock&) = delete;

  uint64_t NowMs() const override { return m_nowMs; }
  // Moves the time on and runs what the loop has to do then.
  void Advance(uint64_t ms) {
    m_nowMs += ms;
    CMessageLoop::Get().RunPending();
  }

 private:
  uint64_t m_nowMs = 1000;
  IClock* m_pPrevious;
};
