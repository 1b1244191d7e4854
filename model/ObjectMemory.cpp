// Pools by size for the objects placed on pages. Past the largest pooled
// size an object comes from the general heap: such objects are few.

#include "model/ObjectMemory.h"

#include <array>
#include <new>

#include "platform/CacheFetch.h"
#include "platform/SlotPool.h"

namespace {
constexpr size_t kPooledClasses = 16;
constexpr size_t kLargestPooled = kPooledClasses * kCacheLineBytes;

size_t SizeClassOf(size_t bytes) { return (bytes + kCacheLineBytes - 1) / kCacheLineBytes - 1; }

// Never destroyed: the objects of documents still open when the program ends
// may go after the statics. A pool takes no memory before its first object.
CSlotPool& PoolOf(size_t bytes) {
  static std::array<CSlotPool*, kPooledClasses>* const pools = [] {
    auto* made = new std::array<CSlotPool*, kPooledClasses>();
    for (size_t i = 0; i < kPooledClasses; ++i) (*made)[i] = new CSlotPool((i + 1) * kCacheLineBytes);
    return made;
  }();
  return *(*pools)[SizeClassOf(bytes)];
}
}  // namespace

void* AllocateObjectMemory(size_t bytes) {
  if (bytes == 0 || bytes > kLargestPooled) return ::operator new(bytes);
  return PoolOf(bytes).Allocate();
}

void FreeObjectMemory(void* memory, size_t bytes) {
  if (memory == nullptr) return;
  if (bytes == 0 || bytes > kLargestPooled) {
    ::operator delete(memory);
    return;
  }
  PoolOf(bytes).Free(memory);
}
