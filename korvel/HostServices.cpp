#include "korvel/HostServices.h"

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

void* CHostServices::Allocate(size_t size) {
  m_blocks.push_back(std::make_unique<uint8_t[]>(size == 0 ? 1 : size));
  return m_blocks.back().get();
}

intptr_t CHostServices::Answer(int32_t code, intptr_t value1, intptr_t value2) {
  switch (code) {
    case kHostUnitDestroyed:
      m_units.erase({int32_t(value1), int32_t(value2)});
      if (onUnitDestroyed) onUnitDestroyed(int32_t(value1), int32_t(value2));
      return 0;
    case kHostFindUnit: return reinterpret_cast<intptr_t>(FindUnit(int32_t(value1), int32_t(value2)));
    case kHostAlloc: return value1 >= 0 ? reinterpret_cast<intptr_t>(Allocate(size_t(value1))) : 0;
    case kHostRuntimeError:
      if (onRuntimeError && value1 != 0) onRuntimeError(reinterpret_cast<const char*>(value1));
      return 0;
    case kHostEvent:
      if (onEvent && value1 != 0) onEvent(*reinterpret_cast<const SHostEventRecord*>(value1));
      return 0;
    default: return 0;
  }
}

void CHostServices::ReleaseBlock(const void* block) {
  std::erase_if(m_blocks, [block](const std::unique_ptr<uint8_t[]>& held) { return held.get() == block; });
}
