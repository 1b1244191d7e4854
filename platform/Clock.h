#pragma once
// Where the message loop reads the time for its timers, and dialogs the
// local date and time: the system's clocks in the program; tests install a
// clock they move and set by hand.

#include <cstdint>
#include <ctime>

class IClock {
 public:
  virtual ~IClock() = default;
  // Milliseconds since an arbitrary start; never goes back.
  virtual uint64_t NowMs() const = 0;
  // The local date and time; default: the system's.
  virtual std::tm LocalTime() const;
};

// The steady clock of the process.
IClock& SteadyClock();
