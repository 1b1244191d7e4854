#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <stdexcept>
#include <vector>

#include "platform/MemoryPoisoning.h"
#include "platform/SlotPool.h"

#ifdef VEXEL_ADDRESS_SANITIZER
#include <sanitizer/asan_interface.h>
#endif

namespace {

uintptr_t Address(const void* slot) { return reinterpret_cast<uintptr_t>(slot); }

// Whole lines, an odd number of them: a stride of a power of two lines would
// crowd the slots' first lines into a few of the cache's sets.
TEST(SlotPool, SlotsAreAnOddNumberOfWholeCacheLines) {
  struct Case {
    size_t asked;
    size_t slot;
  };
  for (const Case c : {Case{1, 64}, Case{64, 64}, Case{65, 192}, Case{192, 192}, Case{512, 576}, Case{520, 576},
                       Case{576, 576}}) {
    CSlotPool pool(c.asked);
    EXPECT_EQ(pool.SlotBytes(), c.slot) << c.asked;
  }
  EXPECT_THROW(CSlotPool(CSlotPool::kChunkBytes / 2 + 1), std::length_error);
}

// A new pool hands out slots one after the other, each starting a line; a
// slot's bytes are its own.
TEST(SlotPool, SlotsComeInAddressOrderAndDoNotOverlap) {
  CSlotPool pool(512);
  std::vector<void*> slots;
  for (size_t i = 0; i < pool.SlotsPerChunk(); ++i) slots.push_back(pool.Allocate());
  EXPECT_EQ(pool.ChunkCount(), 1U);
  for (size_t i = 0; i < slots.size(); ++i) {
    EXPECT_EQ(Address(slots[i]) % 64, 0U) << i;
    if (i > 0) {
      EXPECT_EQ(Address(slots[i]) - Address(slots[i - 1]), pool.SlotBytes()) << i;
    }
    std::memset(slots[i], int(i % 251), pool.SlotBytes());
  }
  for (size_t i = 0; i < slots.size(); ++i) {
    const auto* bytes = static_cast<const unsigned char*>(slots[i]);
    EXPECT_TRUE(std::all_of(bytes, bytes + pool.SlotBytes(), [&](unsigned char b) { return b == i % 251; })) << i;
  }
  for (void* slot : slots) pool.Free(slot);
}

// A freed slot is used again before a new one; a chunk whose slots all came
// back goes to the system while another has room, the last one stays.
TEST(SlotPool, FreedSlotsComeBackAndEmptyChunksGo) {
  CSlotPool pool(100);
  const size_t perChunk = pool.SlotsPerChunk();
  std::vector<void*> first, second;
  for (size_t i = 0; i < perChunk; ++i) first.push_back(pool.Allocate());
  for (size_t i = 0; i < perChunk; ++i) second.push_back(pool.Allocate());
  void* third = pool.Allocate();
  EXPECT_EQ(pool.ChunkCount(), 3U);

  pool.Free(first[7]);
  EXPECT_EQ(pool.Allocate(), first[7]);

  for (void* slot : first) pool.Free(slot);
  EXPECT_EQ(pool.ChunkCount(), 2U);
  for (void* slot : second) pool.Free(slot);
  EXPECT_EQ(pool.ChunkCount(), 1U);
  pool.Free(third);
  EXPECT_EQ(pool.ChunkCount(), 1U);
  pool.Free(nullptr);

  // Every slot handed out once more is a different one.
  std::set<void*> again;
  for (size_t i = 0; i < 2 * perChunk; ++i) EXPECT_TRUE(again.insert(pool.Allocate()).second);
  EXPECT_EQ(pool.ChunkCount(), 2U);
  for (void* slot : again) pool.Free(slot);
  EXPECT_EQ(pool.ChunkCount(), 1U);
}

#ifdef VEXEL_ADDRESS_SANITIZER
// Under the sanitizer, exactly the bytes of slots in use may be touched: a
// slot not yet handed out, one given back and the padding after the last
// slot of a chunk are all marked unused, and a slot handed out again is
// whole again.
TEST(SlotPool, OnlySlotsInUseAreOpenToTheSanitizer) {
  CSlotPool pool(100);
  const auto marked = [](const void* at) { return __asan_address_is_poisoned(at) != 0; };
  const auto open = [&](void* slot) { return __asan_region_is_poisoned(slot, pool.SlotBytes()) == nullptr; };
  auto* first = static_cast<char*>(pool.Allocate());
  auto* second = static_cast<char*>(pool.Allocate());
  EXPECT_TRUE(open(first));
  EXPECT_TRUE(open(second));
  EXPECT_TRUE(marked(second + pool.SlotBytes()));  // the next slot, never handed out
  pool.Free(first);
  EXPECT_TRUE(marked(first));
  EXPECT_TRUE(marked(first + pool.SlotBytes() - 1));
  EXPECT_TRUE(open(second));
  EXPECT_EQ(pool.Allocate(), first);
  EXPECT_TRUE(open(first));
  const uintptr_t chunk = Address(first) & ~uintptr_t(CSlotPool::kChunkBytes - 1);
  EXPECT_TRUE(marked(reinterpret_cast<const void*>(chunk + CSlotPool::kChunkBytes - 1)));
  pool.Free(first);
  pool.Free(second);
}
#endif

}  // namespace
