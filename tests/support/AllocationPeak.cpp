#include "tests/support/AllocationPeak.h"

#include <atomic>
#include <cstdint>

#if defined(__SANITIZE_ADDRESS__)
#define VEXEL_HAS_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VEXEL_HAS_ASAN 1
#endif
#endif

#ifdef VEXEL_HAS_ASAN
// The sanitizer runtime's allocator interface; GCC ships no header for it.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*, size_t),
                                                         void (*freeHook)(const volatile void*));
extern "C" size_t __sanitizer_get_allocated_size(const volatile void* p);
#endif

namespace {

std::atomic<int64_t> g_live{0};
std::atomic<int64_t> g_peak{0};

#ifdef VEXEL_HAS_ASAN
void OnMalloc(const volatile void*, size_t size) {
  const int64_t live = g_live.fetch_add(int64_t(size), std::memory_order_relaxed) + int64_t(size);
  int64_t peak = g_peak.load(std::memory_order_relaxed);
  while (live > peak && !g_peak.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {
  }
}

void OnFree(const volatile void* p) {
  // The hook runs before the block is released, so its size is still known.
  g_live.fetch_sub(int64_t(__sanitizer_get_allocated_size(p)), std::memory_order_relaxed);
}

// Installed once and for the whole process: a block allocated before the
// hooks and freed after them would otherwise make the count meaningless.
const bool g_installed = __sanitizer_install_malloc_and_free_hooks(&OnMalloc, &OnFree) != 0;
int64_t g_start = 0;
#endif

}  // namespace

bool CAllocationPeak::IsAvailable() {
#ifdef VEXEL_HAS_ASAN
  return g_installed;
#else
  return false;
#endif
}

CAllocationPeak::CAllocationPeak() {
#ifdef VEXEL_HAS_ASAN
  g_start = g_live.load();
  g_peak.store(g_start);
#endif
}

CAllocationPeak::~CAllocationPeak() = default;

size_t CAllocationPeak::Peak() const {
#ifdef VEXEL_HAS_ASAN
  const int64_t peak = g_peak.load() - g_start;
  return peak > 0 ? size_t(peak) : 0;
#else
  return 0;
#endif
}
