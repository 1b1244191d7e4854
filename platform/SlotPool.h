#pragma once
// Memory for many objects of one size, each starting a cache line. A pass
// over a large table's cells reads a few fields of each: where a cell starts
// a line, fields that lie together fall in one line instead of straddling
// two, which the general allocator's 16-byte placement cannot promise.
//
// Slots come from chunks of one large page each, aligned to their size, so
// that a slot finds its chunk from its address and a pass over many slots
// does not wait for the processor to look up the page of each. The slots of
// a new chunk are handed out in address order, so that objects made one
// after the other lie one after the other. A chunk whose slots are all free
// again goes back to the system unless it is the last with room. Under
// AddressSanitizer, every byte not in a slot in use is marked unused, so that
// a use after free or a slot freed twice is reported as in the general heap.

#include <cstddef>
#include <mutex>

class CSlotPool {
 public:
  // Slots of at least `slotBytes`, rounded up to whole cache lines.
  explicit CSlotPool(size_t slotBytes);
  ~CSlotPool();
  CSlotPool(const CSlotPool&) = delete;
  CSlotPool& operator=(const CSlotPool&) = delete;

  // Throws std::bad_alloc when the system has no memory for a new chunk.
  void* Allocate();
  // A slot this pool handed out; null is ignored.
  void Free(void* slot);

  size_t SlotBytes() const { return m_slotBytes; }
  size_t SlotsPerChunk() const { return m_slotsPerChunk; }
  // Chunks held from the system.
  size_t ChunkCount() const;

  // One large page of the processor.
  static constexpr size_t kChunkBytes = size_t(2) * 1024 * 1024;

 private:
  struct SChunk;
  struct SFreeSlot {
    SFreeSlot* next;
  };
  SChunk* ChunkOf(void* slot) const;
  SChunk* NewChunk();
  void ReleaseChunk(SChunk* chunk);
  void LinkRoomy(SChunk* chunk);
  void UnlinkRoomy(SChunk* chunk);

  size_t m_slotBytes;
  // Where a chunk's first slot starts: its header fills the lines before.
  size_t m_firstSlot;
  size_t m_slotsPerChunk;
  // Chunks with at least one free slot, the one handing out first.
  SChunk* m_roomy = nullptr;
  size_t m_chunks = 0;
  mutable std::mutex m_lock;
};
