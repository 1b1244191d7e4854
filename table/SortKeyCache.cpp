/*
 * Answers the numbers a sort needs from a hash table keyed by cell address, trusting an entry only
 * while its stamp equals the cell's. Number fills and grows the table, and the same probing in
 * FindSlot serves reading, writing and rehashing.
 */
#include "table/SortKeyCache.h"

#include <algorithm>
#include <utility>

#include "table/TableCell.h"

namespace {
constexpr size_t kFirstSlots = 64;
constexpr int kAlignmentBits = 4;
constexpr uint64_t kGoldenRatio = 0x9E3779B97F4A7C15ull;
constexpr int kHashShift = 32;
}  // namespace

size_t CSortKeyCache::SlotOf(const CTableCell* cell) const {
  // The address bits above the allocation's alignment, mixed so that cells
  // allocated one after the other spread over the slots.
  const uint64_t bits = uint64_t(reinterpret_cast<uintptr_t>(cell)) >> kAlignmentBits;
  // The mask needs a power-of-two size, and callers must rule out an empty table first.
  return size_t((bits * kGoldenRatio) >> kHashShift) & (m_slots.size() - 1);
}

size_t CSortKeyCache::FindSlot(const CTableCell* cell) const {
  // Probing ends because at least half the slots are free.
  size_t slot = SlotOf(cell);
  while (m_slots[slot].cell != nullptr && m_slots[slot].cell != cell) slot = (slot + 1) & (m_slots.size() - 1);
  return slot;
}

void CSortKeyCache::FetchAhead(const CTableCell* cell) const {
  if (cell != nullptr && !m_slots.empty()) __builtin_prefetch(&m_slots[SlotOf(cell)]);
}

bool CSortKeyCache::Knows(const CTableCell& cell) const {
  if (m_slots.empty()) return false;
  const SEntry& entry = m_slots[FindSlot(&cell)];
  return entry.cell == &cell && entry.stamp == cell.GetTextStamp() && cell.GetNumberFormat() == nullptr;
}

double CSortKeyCache::Number(const CTableCell& cell) {
  const uint64_t stamp = cell.GetTextStamp();
  // A stamp of 0 was never given out: a new object's text was not noted yet.
  if (cell.GetNumberFormat() != nullptr || stamp == 0) return cell.GetNumber();
  // With 64 slots the 33rd cell makes this 66 > 64 and doubles them. Growing must come before
  // `entry` is taken, as it replaces the slots.
  if ((m_used + 1) * 2 > m_slots.size()) Grow();
  SEntry& entry = m_slots[FindSlot(&cell)];
  if (entry.cell == &cell && entry.stamp == stamp) return entry.number;
  // A moved-on stamp overwrites its own slot and leaves the count alone.
  if (entry.cell == nullptr) ++m_used;
  entry = SEntry{&cell, stamp, cell.GetNumber()};
  return entry.number;
}

void CSortKeyCache::Grow() {
  std::vector<SEntry> old = std::exchange(m_slots, std::vector<SEntry>(std::max(kFirstSlots, m_slots.size() * 2)));
  for (const SEntry& entry : old) {
    if (entry.cell == nullptr) continue;
    m_slots[FindSlot(entry.cell)] = entry;
  }
}

void CSortKeyCache::Bound(size_t cellCount) {
  if (m_used <= cellCount) return;
  m_slots.clear();
  m_used = 0;
}
