#pragma once
// The host's answers to the library's notify codes: host memory, finding a
// unit by its ids, run-time errors, events and the destruction notice. One
// instance serves the process, as the notify function carries no context.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "hostlib/HostRecords.h"
#include "korvel/HostBlocks.h"

class CHostServices {
 public:
  CHostServices();
  ~CHostServices();
  CHostServices(const CHostServices&) = delete;
  CHostServices& operator=(const CHostServices&) = delete;

  // The function the library gets with notify code 1.
  static intptr_t Notify(int32_t code, intptr_t value1, intptr_t value2);

  // Every form that places units gets a window id of its own.
  int32_t NewWindowId() { return ++m_nLastWindowId; }
  void RegisterUnit(int32_t windowId, int32_t unitId, void* unit);
  void* FindUnit(int32_t windowId, int32_t unitId) const {
    for (const SUnitEntry& entry : m_units)
      if (entry.windowId == windowId && entry.unitId == unitId) return entry.unit;
    return nullptr;
  }
  // Changes whenever a unit is registered or ends: a holder of what
  // FindUnit answered knows by it when to ask again.
  uint64_t UnitsChanged() const { return m_nUnitsChanged; }
  // The ids a unit was registered under; false for a unit not known.
  bool IdsOf(const void* unit, int32_t& windowId, int32_t& unitId) const;

  // The unit's events, answered through code 2031 with the handler's answer.
  using EventHandler = std::function<intptr_t(const SHostEventRecord&)>;
  void SetEventHandler(int32_t windowId, int32_t unitId, EventHandler handler);

  // Host memory handed out since the last release; the host owns it.
  void* Allocate(size_t size) { return m_blocks.Allocate(size); }
  void ReleaseBlocks() { m_blocks.ReleaseAll(); }
  // Only that block: what callers still hold of the others stays valid.
  void ReleaseBlock(const void* block) { m_blocks.Release(block); }
  size_t BlockCount() const { return m_blocks.Count(); }
  // The bytes from that address to the end of its host block; 0 for an
  // address in no block.
  size_t BytesFrom(const void* address) const { return m_blocks.BytesFrom(address); }
  // A mark before a call; the blocks handed out after it can go at once.
  CHostBlocks::SMark Mark() const { return m_blocks.Mark(); }
  void ReleaseSince(const CHostBlocks::SMark& mark) { m_blocks.ReleaseSince(mark); }

  // Where every call of a command is written; null writes nothing.
  void SetCallLog(std::ostream* log) { m_pCallLog = log; }
  std::ostream* CallLog() const { return m_pCallLog; }

  std::function<void(const std::string& gbText)> onRuntimeError;
  std::function<void(int32_t windowId, int32_t unitId)> onUnitDestroyed;

 private:
  intptr_t Answer(int32_t code, intptr_t value1, intptr_t value2);
  // The answer to a request for host memory; a negative size gets none.
  intptr_t AnswerAllocation(intptr_t size) {
    return size >= 0 ? reinterpret_cast<intptr_t>(Allocate(size_t(size))) : 0;
  }

  struct SUnitEntry {
    int32_t windowId;
    int32_t unitId;
    void* unit;
  };
  // A form holds a handful of units and every call looks its unit up: a
  // short list searched in place.
  std::vector<SUnitEntry> m_units;
  uint64_t m_nUnitsChanged = 0;
  std::map<std::pair<int32_t, int32_t>, EventHandler> m_eventHandlers;
  CHostBlocks m_blocks;
  int32_t m_nLastWindowId = 0;
  std::ostream* m_pCallLog = nullptr;
};
