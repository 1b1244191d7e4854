// The property record a host stores for a window unit and hands back at creation.
#include <span>

#include "fuzz/FuzzSupport.h"
#include "hostlib/UnitProperties.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const CMemoryBound bound(size);
  CUnitProperties properties;
  if (!properties.LoadFromBlob(std::span<const uint8_t>(data, size))) return 0;
  // What was taken stores as the record of its version and reads back the same.
  const std::vector<uint8_t> stored = properties.SaveToBytes();
  CUnitProperties again;
  if (stored.size() != CUnitProperties::kRecordBytes || !again.LoadFromBlob(stored) || again.SaveToBytes() != stored)
    __builtin_trap();
  return 0;
}
