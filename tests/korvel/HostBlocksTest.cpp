#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "korvel/HostBlocks.h"
#include "platform/MemoryPoisoning.h"

#ifdef VEXEL_ADDRESS_SANITIZER
#include <sanitizer/asan_interface.h>
#endif

namespace {

uintptr_t Address(const void* block) { return reinterpret_cast<uintptr_t>(block); }

// Blocks from the region and from the heap alike: aligned, their bytes their
// own to the last, and nothing beyond them or outside any block.
TEST(HostBlocks, EveryBlockIsAlignedAndMeasuredToItsEnd) {
  CHostBlocks blocks;
  const std::vector<size_t> sizes = {10, 0, CHostBlocks::kLargestInRegion, CHostBlocks::kLargestInRegion + 1, 3};
  std::vector<uint8_t*> made;
  for (size_t size : sizes) made.push_back(static_cast<uint8_t*>(blocks.Allocate(size)));
  ASSERT_EQ(blocks.Count(), sizes.size());
  for (size_t i = 0; i < sizes.size(); ++i) {
    const size_t held = sizes[i] == 0 ? 1 : sizes[i];
    ASSERT_NE(made[i], nullptr);
    EXPECT_EQ(Address(made[i]) % 16, 0u) << i;
    std::memset(made[i], int(i), held);
    EXPECT_EQ(blocks.BytesFrom(made[i]), held) << i;
    EXPECT_EQ(blocks.BytesFrom(made[i] + held - 1), 1u) << i;
    EXPECT_EQ(blocks.BytesFrom(made[i] + held), 0u) << i;
  }
  for (size_t i = 0; i < sizes.size(); ++i) EXPECT_EQ(made[i][0], uint8_t(i)) << "no block overlaps another";
  const int local = 0;
  EXPECT_EQ(blocks.BytesFrom(&local), 0u);
  EXPECT_EQ(blocks.BytesFrom(nullptr), 0u);
}

// A call's blocks go at once and their room serves the next call; the blocks
// handed out before it, and those outside the bracket, stay as they were.
TEST(HostBlocks, ACallsBlocksGoAtOnceAndTheirRoomServesTheNext) {
  CHostBlocks blocks;
  auto* kept = static_cast<uint8_t*>(blocks.Allocate(8));
  std::memset(kept, 7, 8);
  const CHostBlocks::SMark mark = blocks.Mark();
  void* first = blocks.Allocate(20);
  void* large = blocks.Allocate(CHostBlocks::kLargestInRegion * 2);
  blocks.ReleaseSince(mark);
  EXPECT_EQ(blocks.Count(), 1u);
  EXPECT_EQ(blocks.BytesFrom(first), 0u);
  EXPECT_EQ(blocks.BytesFrom(large), 0u);
  EXPECT_EQ(blocks.BytesFrom(kept), 8u);
  EXPECT_EQ(kept[7], 7);
  EXPECT_EQ(blocks.Allocate(20), first);

  // A call whose blocks all came from the region leaves it as it stood.
  const CHostBlocks::SMark regionOnly = blocks.Mark();
  void* second = blocks.Allocate(24);
  blocks.Allocate(100);
  blocks.ReleaseSince(regionOnly);
  EXPECT_EQ(blocks.Count(), 2u);
  EXPECT_EQ(blocks.BytesFrom(first), 20u);
  EXPECT_EQ(blocks.BytesFrom(second), 0u);
  EXPECT_EQ(blocks.Allocate(24), second);
  blocks.Release(second);

  // One given back from the middle leaves its neighbours; its room comes
  // back once every later one has gone.
  const CHostBlocks::SMark beforeMiddle = blocks.Mark();
  void* middle = blocks.Allocate(30);
  void* last = blocks.Allocate(30);
  blocks.Release(middle);
  EXPECT_EQ(blocks.BytesFrom(middle), 0u);
  EXPECT_EQ(blocks.BytesFrom(last), 30u);
  EXPECT_GT(Address(blocks.Allocate(30)), Address(last));
  blocks.ReleaseSince(beforeMiddle);
  EXPECT_EQ(blocks.Allocate(30), middle);
  blocks.ReleaseAll();
  EXPECT_EQ(blocks.Count(), 0u);
  EXPECT_EQ(blocks.Allocate(8), kept);
}

// Past the region's end blocks come from the heap, still whole and apart.
TEST(HostBlocks, AFullRegionLeavesTheRestToTheHeap) {
  CHostBlocks blocks;
  const size_t count = 2 * CHostBlocks::kRegionBytes / CHostBlocks::kLargestInRegion;
  std::vector<uint8_t*> made;
  for (size_t i = 0; i < count; ++i) {
    made.push_back(static_cast<uint8_t*>(blocks.Allocate(CHostBlocks::kLargestInRegion)));
    std::memset(made.back(), int(i), CHostBlocks::kLargestInRegion);
  }
  for (size_t i = 0; i < count; ++i) {
    EXPECT_EQ(blocks.BytesFrom(made[i]), CHostBlocks::kLargestInRegion) << i;
    EXPECT_EQ(made[i][CHostBlocks::kLargestInRegion - 1], uint8_t(i)) << i;
  }
}

// More live blocks than the list first has room for: each still its own,
// measured to its end, and all of a call's going at once.
TEST(HostBlocks, ManyLiveBlocksStayApartAndGoTogether) {
  CHostBlocks blocks;
  const CHostBlocks::SMark mark = blocks.Mark();
  std::vector<uint8_t*> made;
  for (size_t i = 0; i < 300; ++i) {
    made.push_back(static_cast<uint8_t*>(blocks.Allocate(1 + i % 40)));
    std::memset(made.back(), int(i), 1 + i % 40);
  }
  for (size_t i = 0; i < made.size(); ++i) {
    EXPECT_EQ(blocks.BytesFrom(made[i]), 1 + i % 40) << i;
    EXPECT_EQ(made[i][i % 40], uint8_t(i)) << i;
  }
  blocks.ReleaseSince(mark);
  EXPECT_EQ(blocks.Count(), 0u);
  EXPECT_EQ(blocks.Allocate(1), made[0]);
}

#ifdef VEXEL_ADDRESS_SANITIZER
// The region is reused from call to call, so the sanitizer is told: only a
// live block's bytes may be touched, not the byte after it, nor a block
// given back until it is handed out again.
TEST(HostBlocks, OnlyLiveBlocksAreOpenToTheSanitizer) {
  CHostBlocks blocks;
  const auto marked = [](const void* at) { return __asan_address_is_poisoned(at) != 0; };
  const CHostBlocks::SMark mark = blocks.Mark();
  auto* block = static_cast<char*>(blocks.Allocate(13));
  EXPECT_EQ(__asan_region_is_poisoned(block, 13), nullptr);
  EXPECT_TRUE(marked(block + 13));
  blocks.ReleaseSince(mark);
  EXPECT_TRUE(marked(block));
  auto* again = static_cast<char*>(blocks.Allocate(5));
  ASSERT_EQ(again, block);
  EXPECT_EQ(__asan_region_is_poisoned(again, 5), nullptr);
  EXPECT_TRUE(marked(again + 5));
  blocks.Release(again);
  EXPECT_TRUE(marked(again));
}
#endif

}  // namespace
