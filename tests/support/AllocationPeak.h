#pragma once
// The most heap memory live at once while a reader runs, from the address
// sanitizer's allocation hooks. Without the sanitizer nothing is measured.

#include <cstddef>

class CAllocationPeak {
 public:
  // Whether this build can measure at all.
  static bool IsAvailable();
  // Starts measuring from what is live now; one measurement at a time.
  CAllocationPeak();
  ~CAllocationPeak();
  CAllocationPeak(const CAllocationPeak&) = delete;
  CAllocationPeak& operator=(const CAllocationPeak&) = delete;

  // The peak, in bytes above what was live at the start.
  size_t Peak() const;
};
