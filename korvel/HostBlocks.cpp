#include "korvel/HostBlocks.h"

#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>

CHostBlocks::~CHostBlocks() {
  ReleaseAll();
  // The heap takes the region back as it gave it.
  if (m_region) ASAN_UNPOISON_MEMORY_REGION(m_region.get(), kRegionBytes);
}

void* CHostBlocks::AllocateElsewhere(size_t held) {
  if (!m_region) {
    m_region = std::make_unique_for_overwrite<uint8_t[]>(kRegionBytes);
    m_nRegionEnd = kRegionBytes;
    ASAN_POISON_MEMORY_REGION(m_region.get(), kRegionBytes);
    // Room for the blocks of the usual calls from the first.
    m_blocks.reserve(64);
  }
  if (m_blocks.size() == m_blocks.capacity()) m_blocks.reserve(2 * m_blocks.size());
  const size_t start = AlignUp(m_nTop);
  if (held <= kLargestInRegion && start + held + kGuardBytes <= m_nRegionEnd) return Allocate(held);
  // The library writes every block it asks for whole: none is zeroed.
  auto* bytes = static_cast<uint8_t*>(std::malloc(held));
  if (bytes == nullptr) return nullptr;
  m_blocks.push_back({bytes, held, ++m_nSerial, false});
  ++m_nIrregular;
  return bytes;
}

void CHostBlocks::LowerTopBelowHeapBlocks() {
  const auto last = std::ranges::find_if(m_blocks.rbegin(), m_blocks.rend(), &SBlock::inRegion);
  m_nTop = last != m_blocks.rend() ? EndInRegion(*last) : 0;
}

void CHostBlocks::Release(const void* block) {
  // The block given back is most often the one handed out last.
  const auto it = std::find_if(m_blocks.rbegin(), m_blocks.rend(),
                               [block](const SBlock& held) { return held.bytes == block; });
  if (it == m_blocks.rend()) return;
  ++m_nIrregular;
  Free(*it);
  m_blocks.erase(std::next(it).base());
  LowerTop();
}

void CHostBlocks::ReleaseTail(uint64_t serial) {
  // Serials grow along the list: the blocks after the serial are its tail.
  while (!m_blocks.empty() && m_blocks.back().serial > serial) {
    Free(m_blocks.back());
    m_blocks.pop_back();
  }
  LowerTop();
}

void CHostBlocks::ReleaseAll() {
  ++m_nIrregular;
  for (const SBlock& block : m_blocks) Free(block);
  m_blocks.clear();
  m_nTop = 0;
}

size_t CHostBlocks::BytesFromEarlier(const void* address) const {
  const auto a = reinterpret_cast<uintptr_t>(address);
  for (auto it = m_blocks.rbegin(); it != m_blocks.rend(); ++it) {
    const auto b = reinterpret_cast<uintptr_t>(it->bytes);
    if (a >= b && a < b + it->size) return it->size - (a - b);
  }
  return 0;
}
