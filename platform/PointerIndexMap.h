#pragma once
// The archive's index of what it has stored: from an object's or class's
// address to its index in the file. Saving a large document asks it once or
// twice for every object, so it keeps its entries in one open-addressed array
// (no node per entry) that stays in the cache where a node-based map would not.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

class CPointerIndexMap {
 public:
  std::optional<uint32_t> Find(const void* key) const {
    if (m_slots.empty()) return std::nullopt;
    for (size_t i = SlotOf(key);; i = (i + 1) & Mask()) {
      const Slot& slot = m_slots[i];
      if (slot.key == key) return slot.index;
      if (slot.key == nullptr) return std::nullopt;
    }
  }

  // The key must not be null and must not be in the map yet.
  void Insert(const void* key, uint32_t index) {
    if ((m_count + 1) * 2 > m_slots.size()) Grow();
    Place(key, index);
    ++m_count;
  }

  size_t Size() const { return m_count; }

 private:
  struct Slot {
    const void* key = nullptr;
    uint32_t index = 0;
  };

  size_t Mask() const { return m_slots.size() - 1; }

  // Addresses are aligned and close together: mix them before taking bits.
  size_t SlotOf(const void* key) const {
    const uint64_t mixed = (uint64_t(reinterpret_cast<uintptr_t>(key)) >> 3) * 0x9E3779B97F4A7C15ull;
    return size_t(mixed >> 32) & Mask();
  }

  void Place(const void* key, uint32_t index) {
    size_t i = SlotOf(key);
    while (m_slots[i].key != nullptr) i = (i + 1) & Mask();
    m_slots[i] = Slot{key, index};
  }

  void Grow() {
    std::vector<Slot> old = std::move(m_slots);
    m_slots.assign(old.empty() ? 64 : old.size() * 2, Slot{});
    for (const Slot& slot : old) {
      if (slot.key != nullptr) Place(slot.key, slot.index);
    }
  }

  std::vector<Slot> m_slots;
  size_t m_count = 0;
};
