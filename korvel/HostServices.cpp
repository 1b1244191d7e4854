#include "korvel/HostServices.h"

#include <algorithm>
#include <iterator>

namespace {
CHostServices* g_services = nullptr;
}

CHostServices::CHostServices() { g_services = this; }

CHostServices::~CHostServices() {
  if (g_services == this) g_services = nullptr;
}

intptr_t CHostServices::Notify(int32_t code, intptr_t value1, intptr_t value2) {
  return g_services != nullptr ? g_services->Answer(code, value1, value2) : 0;
}

void CHostServices::RegisterUnit(int32_t windowId, int32_t unitId, void* unit) {
  m_units[{windowId, unitId}] = unit;
}

void* CHostServices::FindUnit(int32_t windowId, int32_t unitId) const {
  const auto it = m_units.find({windowId, unitId});
  return it != m_units.end() ? it->second : nullptr;
}

bool CHostServices::IdsOf(const void* unit, int32_t& windowId, int32_t& unitId) const {
  for (const auto& [ids, held] : m_units) {
    if (held != unit) continue;
    windowId = ids.first;
    unitId = ids.second;
    return true;
  }
  return false;
}

void CHostServices::SetEventHandler(int32_t windowId, int32_t unitId, EventHandler handler) {
  if (handler)
    m_eventHandlers[{windowId, unitId}] = std::move(handler);
  else
    m_eventHandlers.erase({windowId, unitId});
}

void* CHostServices::Allocate(size_t size) {
  const size_t held = size == 0 ? 1 : size;
  // The library writes every block it asks for whole.
  m_blocks.push_back({std::make_unique_for_overwrite<uint8_t[]>(held), held, ++m_nSerial});
  return m_blocks.back().bytes.get();
}

size_t CHostServices::BytesFrom(const void* address) const {
  const auto* at = static_cast<const uint8_t*>(address);
  for (const SBlock& block : m_blocks) {
    const uint8_t* begin = block.bytes.get();
    // Compared as integers: the address may lie in no block at all.
    const auto a = reinterpret_cast<uintptr_t>(at), b = reinterpret_cast<uintptr_t>(begin);
    if (a >= b && a < b + block.size) return block.size - (a - b);
  }
  return 0;
}

void CHostServices::ReleaseSince(uint64_t mark) {
  if (mark == m_nSerial) return;
  std::erase_if(m_blocks, [mark](const SBlock& block) { return block.serial > mark; });
}

intptr_t CHostServices::Answer(int32_t code, intptr_t value1, intptr_t value2) {
  switch (code) {
    case kHostUnitDestroyed:
      m_units.erase({int32_t(value1), int32_t(value2)});
      m_eventHandlers.erase({int32_t(value1), int32_t(value2)});
      if (onUnitDestroyed) onUnitDestroyed(int32_t(value1), int32_t(value2));
      return 0;
    case kHostFindUnit: return reinterpret_cast<intptr_t>(FindUnit(int32_t(value1), int32_t(value2)));
    case kHostAlloc: return value1 >= 0 ? reinterpret_cast<intptr_t>(Allocate(size_t(value1))) : 0;
    case kHostFree: ReleaseBlock(reinterpret_cast<const void*>(value1)); return 0;
    case kHostRuntimeError:
      if (onRuntimeError && value1 != 0) onRuntimeError(reinterpret_cast<const char*>(value1));
      return 0;
    case kHostEvent: {
      if (value1 == 0) return 0;
      const auto& record = *reinterpret_cast<const SHostEventRecord*>(value1);
      const auto it = m_eventHandlers.find({record.m_nWindowId, record.m_nUnitId});
      if (it == m_eventHandlers.end()) return 0;
      // The handler may end its own unit: it runs from a copy.
      const EventHandler handler = it->second;
      return handler(record);
    }
    default: return 0;
  }
}

void CHostServices::ReleaseBlock(const void* block) {
  // The block given back is most often the one handed out last.
  const auto it = std::find_if(m_blocks.rbegin(), m_blocks.rend(),
                               [block](const SBlock& held) { return held.bytes.get() == block; });
  if (it != m_blocks.rend()) m_blocks.erase(std::next(it).base());
}
