#pragma once
// Asking the processor for memory before it is read, so that a pass over
// many scattered objects does not wait for each in turn.

#include <cstddef>

constexpr size_t kCacheLineBytes = 64;

// Fetches every cache line of the `size` bytes at `object`.
inline void FetchBytes(const void* object, size_t size) {
  const char* bytes = static_cast<const char*>(object);
  for (size_t offset = 0; offset < size; offset += kCacheLineBytes) __builtin_prefetch(bytes + offset);
}
