#include "korvel/HostBlocks.h"

#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace {

constexpr size_t kAlignment = 16;
// Unused bytes after every block of the region, as the heap leaves them.
constexpr size_t kGuardBytes = 16;

constexpr size_t AlignUp(size_t offset) { return (offset + kAlignment - 1) / kAlignment * kAlignment; }

}  // namespace

CHostBlocks::~CHostBlocks() {
  ReleaseAll();
  // The heap takes the region back as it gave it.
  if (m_region) ASAN_UNPOISON_MEMORY_REGION(m_region.get(), kRegionBytes);
}

void* CHostBlocks::Allocate(size_t size) {
  const size_t held = std::max<size_t>(size, 1);
  uint8_t* bytes = held <= kLargestInRegion ? TakeFromRegion(held) : nullptr;
  const bool inRegion = bytes != nullptr;
  // The library writes every block it asks for whole: none is zeroed.
  if (!inRegion && (bytes = static_cast<uint8_t*>(std::malloc(held))) == nullptr) return nullptr;
  m_blocks.push_back({bytes, held, ++m_nSerial, inRegion});
  return bytes;
}

uint8_t* CHostBlocks::TakeFromRegion(size_t size) {
  if (!m_region) {
    m_region = std::make_unique_for_overwrite<uint8_t[]>(kRegionBytes);
    ASAN_POISON_MEMORY_REGION(m_region.get(), kRegionBytes);
  }
  const size_t start = AlignUp(m_nTop);
  if (start + size + kGuardBytes > kRegionBytes) return nullptr;
  m_nTop = start + size + kGuardBytes;
  uint8_t* bytes = m_region.get() + start;
  ASAN_UNPOISON_MEMORY_REGION(bytes, size);
  return bytes;
}

void CHostBlocks::Free(const SBlock& block) {
  if (block.inRegion)
    ASAN_POISON_MEMORY_REGION(block.bytes, block.size);
  else
    std::free(block.bytes);
}

void CHostBlocks::LowerTop() {
  const auto last = std::find_if(m_blocks.rbegin(), m_blocks.rend(), [](const SBlock& block) { return block.inRegion; });
  m_nTop = last != m_blocks.rend() ? size_t(last->bytes - m_region.get()) + last->size + kGuardBytes : 0;
}

void CHostBlocks::Release(const void* block) {
  // The block given back is most often the one handed out last.
  const auto it = std::find_if(m_blocks.rbegin(), m_blocks.rend(),
                               [block](const SBlock& held) { return held.bytes == block; });
  if (it == m_blocks.rend()) return;
  Free(*it);
  m_blocks.erase(std::next(it).base());
  LowerTop();
}

void CHostBlocks::ReleaseAll() {
  for (const SBlock& block : m_blocks) Free(block);
  m_blocks.clear();
  m_nTop = 0;
}

void CHostBlocks::ReleaseSince(uint64_t mark) {
  if (mark == m_nSerial) return;
  // Serials grow along the list: the call's blocks are its tail.
  while (!m_blocks.empty() && m_blocks.back().serial > mark) {
    Free(m_blocks.back());
    m_blocks.pop_back();
  }
  LowerTop();
}

size_t CHostBlocks::BytesFrom(const void* address) const {
  // Compared as integers: the address may lie in no block at all. The
  // block asked about is most often the last one handed out.
  const auto a = reinterpret_cast<uintptr_t>(address);
  for (auto it = m_blocks.rbegin(); it != m_blocks.rend(); ++it) {
    const auto b = reinterpret_cast<uintptr_t>(it->bytes);
    if (a >= b && a < b + it->size) return it->size - (a - b);
  }
  return 0;
}
