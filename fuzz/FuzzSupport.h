#pragma once
// What every fuzz target shares: the platform started headless, a user who
// cancels whatever is asked, and a private temporary folder.

#include <cstddef>
#include <string>

#include "tests/support/AllocationPeak.h"

// Calls the product's compose function of the highest layer the target links;
// the target's link set brings the one definition that fits it.
void ComposeFuzzedLayers();

// The folder is made on first use and removed when the process ends.
const std::string& FuzzTempFolder();

// Traps when the heap live at once, from construction to destruction, grew by
// more than a reader may take for an input of this size: 64 bytes per byte
// plus 16 MB. Single large blocks are caught sooner by -malloc_limit_mb.
class CMemoryBound {
 public:
  explicit CMemoryBound(size_t inputSize);
  ~CMemoryBound();
  CMemoryBound(const CMemoryBound&) = delete;
  CMemoryBound& operator=(const CMemoryBound&) = delete;

 private:
  size_t m_limit;
  CAllocationPeak m_peak;
};
