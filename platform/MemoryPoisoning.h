#pragma once
// Memory that we hand out ourselves, from blocks taken whole from the system,
// is invisible to AddressSanitizer: it cannot tell a slot in use from one
// given back. These mark the bytes not in use, so that a read or write there
// is reported as one into a freed block of the general allocator would be.
// Without the sanitizer they compile to nothing.

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define VEXEL_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VEXEL_ADDRESS_SANITIZER 1
#endif
#endif

#ifdef VEXEL_ADDRESS_SANITIZER
#include <sanitizer/asan_interface.h>

constexpr bool kMemoryPoisoning = true;
inline void MarkBytesUnused(const void* start, size_t bytes) { ASAN_POISON_MEMORY_REGION(start, bytes); }
inline void MarkBytesInUse(const void* start, size_t bytes) { ASAN_UNPOISON_MEMORY_REGION(start, bytes); }
#else
constexpr bool kMemoryPoisoning = false;
inline void MarkBytesUnused(const void*, size_t) {}
inline void MarkBytesInUse(const void*, size_t) {}
#endif
