/*
 * Answers the library's notify codes for the host. Calls come in through a static function and
 * reach the live object by a process-wide pointer, which the constructor sets and the destructor
 * clears; with none set, the answer is 0. The unit list and the handler map both go by window and
 * unit id: the host fills them, and the library's destruction notice removes a unit's entries from
 * both.
 */
#include "korvel/HostServices.h"

namespace {
CHostServices* g_services = nullptr;
}

CHostServices::CHostServices() { g_services = this; }

CHostServices::~CHostServices() {
  // An object constructed later has taken the pointer over and must keep it when this one ends.
  if (g_services == this) g_services = nullptr;
}

intptr_t CHostServices::Notify(int32_t code, intptr_t value1, intptr_t value2) {
  if (g_services == nullptr) return 0;
  // Host memory is asked for on nearly every call that answers a value.
  if (code == kHostAlloc) return g_services->AnswerAllocation(value1);
  return g_services->Answer(code, value1, value2);
}

void CHostServices::RegisterUnit(int32_t windowId, int32_t unitId, void* unit) {
  // Counted for a replaced entry as well, since a cached pointer to the old unit is stale in both
  // cases.
  ++m_nUnitsChanged;
  for (SUnitEntry& entry : m_units) {
    if (entry.windowId == windowId && entry.unitId == unitId) {
      entry.unit = unit;
      return;
    }
  }
  m_units.push_back({windowId, unitId, unit});
}

bool CHostServices::IdsOf(const void* unit, int32_t& windowId, int32_t& unitId) const {
  for (const SUnitEntry& entry : m_units) {
    if (entry.unit != unit) continue;
    windowId = entry.windowId;
    unitId = entry.unitId;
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

intptr_t CHostServices::Answer(int32_t code, intptr_t value1, intptr_t value2) {
  switch (code) {
    case kHostUnitDestroyed:
      std::erase_if(m_units, [&](const SUnitEntry& entry) {
        return entry.windowId == int32_t(value1) && entry.unitId == int32_t(value2);
      });
      // Counted before the callback, so a look-up made from within it already finds the unit gone.
      ++m_nUnitsChanged;
      m_eventHandlers.erase({int32_t(value1), int32_t(value2)});
      if (onUnitDestroyed) onUnitDestroyed(int32_t(value1), int32_t(value2));
      return 0;
    case kHostFindUnit: return reinterpret_cast<intptr_t>(FindUnit(int32_t(value1), int32_t(value2)));
    case kHostAlloc: return AnswerAllocation(value1);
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
