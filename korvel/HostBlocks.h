#pragma once
// The host memory the library asks for: blocks the host owns until it gives
// them back, a call's blocks at once when the call returns. Most come from
// one region used again from call to call, larger ones from the heap. Under
// AddressSanitizer every byte of the region outside a live block is marked
// unused, so that the library's write past a block's end, or its read of a
// block given back, is reported as it would be on the heap.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class CHostBlocks {
 public:
  CHostBlocks() = default;
  ~CHostBlocks();
  CHostBlocks(const CHostBlocks&) = delete;
  CHostBlocks& operator=(const CHostBlocks&) = delete;

  // At least one byte, aligned for any record, its contents unset; null
  // when the system has no memory for it.
  void* Allocate(size_t size);
  // Only that block: what callers still hold of the others stays valid.
  void Release(const void* block);
  void ReleaseAll();
  size_t Count() const { return m_blocks.size(); }
  // The bytes from that address to the end of its block; 0 for an address
  // in no block.
  size_t BytesFrom(const void* address) const;
  // A mark before a call; the blocks handed out after it can go at once.
  uint64_t Mark() const { return m_nSerial; }
  void ReleaseSince(uint64_t mark);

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
  uint8_t* TakeFromRegion(size_t size);
  // Back to the heap, or marked unused in the region.
  void Free(const SBlock& block);
  // The region above its last live block is free again.
  void LowerTop();

  std::unique_ptr<uint8_t[]> m_region;
  size_t m_nTop = 0;  // where the region's next block may start
  // In the order handed out, which in the region is the order of addresses.
  std::vector<SBlock> m_blocks;
  uint64_t m_nSerial = 0;
};
