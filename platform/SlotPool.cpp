#include "platform/SlotPool.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>
#include <stdexcept>

#include "platform/CacheFetch.h"
#include "platform/MemoryPoisoning.h"

// A chunk's header, at its start.
struct CSlotPool::SChunk {
  SChunk* prev = nullptr;
  SChunk* next = nullptr;
  // Slots given back, handed out again before untouched ones.
  SFreeSlot* freed = nullptr;
  // Slots never handed out yet start here, in address order.
  size_t untouched = 0;
  size_t used = 0;
};

namespace {
size_t WholeLines(size_t bytes) { return (bytes + kCacheLineBytes - 1) / kCacheLineBytes * kCacheLineBytes; }

// An odd number of lines: with a stride of a power of two lines, the first
// lines of all slots would fall into a few of the cache's sets and push each
// other out long before the cache is full.
size_t OddLines(size_t bytes) {
  const size_t lines = WholeLines(bytes) / kCacheLineBytes;
  return (lines % 2 == 0 ? lines + 1 : lines) * kCacheLineBytes;
}
}  // namespace

CSlotPool::CSlotPool(size_t slotBytes)
    : m_slotBytes(OddLines(slotBytes < sizeof(SFreeSlot) ? sizeof(SFreeSlot) : slotBytes)),
      m_firstSlot(WholeLines(sizeof(SChunk))) {
  if (m_slotBytes > (kChunkBytes - m_firstSlot) / 2) throw std::length_error("slot too large for the pool");
  m_slotsPerChunk = (kChunkBytes - m_firstSlot) / m_slotBytes;
}

CSlotPool::~CSlotPool() {
  // Chunks still holding slots belong to objects that outlive the pool: a
  // pool meant to last is never destroyed, so only empty ones go here.
  while (m_roomy != nullptr) {
    SChunk* chunk = m_roomy;
    UnlinkRoomy(chunk);
    if (chunk->used == 0) ReleaseChunk(chunk);
  }
}

size_t CSlotPool::ChunkCount() const {
  const std::lock_guard<std::mutex> hold(m_lock);
  return m_chunks;
}

CSlotPool::SChunk* CSlotPool::ChunkOf(void* slot) const {
  return reinterpret_cast<SChunk*>(reinterpret_cast<uintptr_t>(slot) & ~uintptr_t(kChunkBytes - 1));
}

CSlotPool::SChunk* CSlotPool::NewChunk() {
  // Twice the size, then the ends beyond an aligned chunk go back.
  void* mapped = mmap(nullptr, 2 * kChunkBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  const uintptr_t start = reinterpret_cast<uintptr_t>(mapped);
  const uintptr_t aligned = (start + kChunkBytes - 1) & ~uintptr_t(kChunkBytes - 1);
  if (aligned > start) munmap(mapped, aligned - start);
  if (aligned + kChunkBytes < start + 2 * kChunkBytes)
    munmap(reinterpret_cast<void*>(aligned + kChunkBytes), start + 2 * kChunkBytes - aligned - kChunkBytes);
  void* memory = reinterpret_cast<void*>(aligned);
  // One large page holds the whole chunk: a pass over many slots then does
  // not wait for the processor to look up the page of each.
  madvise(memory, kChunkBytes, MADV_HUGEPAGE);
  ++m_chunks;
  SChunk* chunk = new (memory) SChunk();
  MarkBytesUnused(reinterpret_cast<char*>(chunk) + m_firstSlot, kChunkBytes - m_firstSlot);
  return chunk;
}

void CSlotPool::ReleaseChunk(SChunk* chunk) {
  chunk->~SChunk();
  // Whatever is mapped here next starts unmarked.
  MarkBytesInUse(chunk, kChunkBytes);
  munmap(chunk, kChunkBytes);
  --m_chunks;
}

void CSlotPool::LinkRoomy(SChunk* chunk) {
  chunk->prev = nullptr;
  chunk->next = m_roomy;
  if (m_roomy != nullptr) m_roomy->prev = chunk;
  m_roomy = chunk;
}

void CSlotPool::UnlinkRoomy(SChunk* chunk) {
  if (chunk->prev != nullptr) chunk->prev->next = chunk->next;
  if (chunk->next != nullptr) chunk->next->prev = chunk->prev;
  if (m_roomy == chunk) m_roomy = chunk->next;
  chunk->prev = chunk->next = nullptr;
}

void* CSlotPool::Allocate() {
  const std::lock_guard<std::mutex> hold(m_lock);
  if (m_roomy == nullptr) LinkRoomy(NewChunk());
  SChunk* chunk = m_roomy;
  void* slot;
  if (chunk->freed != nullptr) {
    slot = chunk->freed;
    // Before its link is read.
    MarkBytesInUse(slot, m_slotBytes);
    chunk->freed = chunk->freed->next;
  } else {
    slot = reinterpret_cast<char*>(chunk) + m_firstSlot + chunk->untouched * m_slotBytes;
    MarkBytesInUse(slot, m_slotBytes);
    ++chunk->untouched;
  }
  if (++chunk->used == m_slotsPerChunk) UnlinkRoomy(chunk);
  return slot;
}

void CSlotPool::Free(void* slot) {
  if (slot == nullptr) return;
  const std::lock_guard<std::mutex> hold(m_lock);
  SChunk* chunk = ChunkOf(slot);
  // Written while the slot is still marked in use: a slot freed twice is
  // reported here.
  chunk->freed = new (slot) SFreeSlot{chunk->freed};
  MarkBytesUnused(slot, m_slotBytes);
  // A full chunk is in no list: it has room again.
  if (chunk->used-- == m_slotsPerChunk) LinkRoomy(chunk);
  if (chunk->used == 0 && (chunk->prev != nullptr || chunk->next != nullptr)) {
    UnlinkRoomy(chunk);
    ReleaseChunk(chunk);
  }
}
