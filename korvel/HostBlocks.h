#pragma once
// The host memory the library asks for: blocks the host owns until it gives
// them back, a call's blocks at once when the call returns. Most come from
// one region used again from call to call, larger ones from the heap. Under
// AddressSanitizer every byte of the region outside a live block is marked
// unused, so that the library's write past a block's end, or its read of a
// block given back, is reported as it would be on the heap.

#include <sanitizer/asan_interface.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

class CHostBlocks {
 public:
  CHostBlocks() = default;
  ~CHostBlocks();
  CHostBlocks(const CHostBlocks&) = delete;
  CHostBlocks& operator=(const CHostBlocks&) = delete;

  // At least one byte, aligned for any record, its contents unset; null
  // when the system has no memory for it. Nearly every call's result
  // takes a block: one from the region is a bump of its top.
  void* Allocate(size_t size) {
    const size_t held = size != 0 ? size : 1;
    const size_t start = AlignUp(m_nTop);
    if (held > kLargestInRegion || start + held + kGuardBytes > m_nRegionEnd || m_blocks.size() == m_blocks.capacity())
      return AllocateElsewhere(held);
    m_nTop = start + held + kGuardBytes;
    uint8_t* bytes = m_region.get() + start;
    ASAN_UNPOISON_MEMORY_REGION(bytes, held);
    // The list has room, as just asked: no growth to prepare for here.
    if (m_blocks.size() == m_blocks.capacity()) __builtin_unreachable();
    m_blocks.push_back({bytes, held, ++m_nSerial, true});
    return bytes;
  }
  // Only that block: what callers still hold of the others stays valid.
  void Release(const void* block);
  void ReleaseAll();
  size_t Count() const { return m_blocks.size(); }
  // The bytes from that address to the end of its block; 0 for an address
  // in no block. The block asked about is most often the last one handed
  // out.
  size_t BytesFrom(const void* address) const {
    if (!m_blocks.empty()) {
      const SBlock& last = m_blocks.back();
      // As integers: the address may lie in no block at all.
      const uintptr_t offset = reinterpret_cast<uintptr_t>(address) - reinterpret_cast<uintptr_t>(last.bytes);
      if (offset < last.size) return last.size - offset;
    }
    return BytesFromEarlier(address);
  }
  // Where the blocks stood before a call; those handed out after it can go
  // at once.
  struct SMark {
    uint64_t serial;
    size_t count;
    size_t top;
    uint64_t irregular;
  };
  SMark Mark() const { return {m_nSerial, m_blocks.size(), m_nTop, m_nIrregular}; }
  void ReleaseSince(const SMark& mark) {
    // The usual call took its blocks from the region and gave none back
    // itself: the list and the region go back to where they stood, with
    // nothing to walk.
    if (mark.irregular == m_nIrregular) {
      if (m_nTop > mark.top) ASAN_POISON_MEMORY_REGION(m_region.get() + AlignUp(mark.top), m_nTop - AlignUp(mark.top));
      m_blocks.erase(m_blocks.begin() + ptrdiff_t(mark.count), m_blocks.end());
      m_nTop = mark.top;
      return;
    }
    ReleaseTail(mark.serial);
  }

  // The region's size, and the largest block taken from it.
  static constexpr size_t kRegionBytes = 64 * 1024;
  static constexpr size_t kLargestInRegion = 4 * 1024;

 private:
  struct SBlock {
    uint8_t* bytes;
    size_t size;
    uint64_t serial;
    bool inRegion;  // else the heap's, freed with it
  };
  static constexpr size_t kAlignment = 16;
  // Unused bytes after every block of the region, as the heap leaves them.
  static constexpr size_t kGuardBytes = 16;
  static constexpr size_t AlignUp(size_t offset) { return (offset + kAlignment - 1) / kAlignment * kAlignment; }

  // The first block, a large one, one past a full region, or one that
  // makes the list grow.
  void* AllocateElsewhere(size_t held);
  size_t BytesFromEarlier(const void* address) const;
  // Back to the heap, or marked unused in the region.
  void Free(const SBlock& block) {
    if (block.inRegion)
      ASAN_POISON_MEMORY_REGION(block.bytes, block.size);
    else
      std::free(block.bytes);
  }
  // The region above its last live block is free again.
  void LowerTop() {
    if (m_blocks.empty())
      m_nTop = 0;
    else if (m_blocks.back().inRegion)
      m_nTop = EndInRegion(m_blocks.back());
    else
      LowerTopBelowHeapBlocks();
  }
  size_t EndInRegion(const SBlock& block) const {
    return size_t(block.bytes - m_region.get()) + block.size + kGuardBytes;
  }
  void LowerTopBelowHeapBlocks();
  // The blocks handed out after that serial, wherever they are.
  void ReleaseTail(uint64_t serial);

  std::unique_ptr<uint8_t[]> m_region;
  size_t m_nRegionEnd = 0;  // 0 until the region is made
  size_t m_nTop = 0;        // where the region's next block may start
  // In the order handed out, which in the region is the order of addresses.
  std::vector<SBlock> m_blocks;
  uint64_t m_nSerial = 0;
  // Counts the blocks from the heap and those given back one by one or
  // all at once: while it stands, the list only grew at its end from the
  // region.
  uint64_t m_nIrregular = 0;
};
