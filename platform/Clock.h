#pragma once
// Where the message loop reads the time for its timers: the steady clock in
// the program; tests install a clock they move by hand.

#include <cstdint>

class IClock {
 public:
  virtual ~IClock() = default;
  // Milliseconds since an arbitrary start; never goes back.
  virtual uint64_t NowMs() const = 0;
};

// The steady clock of the process.
IClock& SteadyClock();
