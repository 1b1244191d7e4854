#pragma once
// The host's answers to the library's notify codes: host memory, finding a
// unit by its ids, run-time errors, events and the destruction notice. One
// instance serves the process, as the notify function carries no context.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "hostlib/HostRecords.h"

class CHostServices {
 public:
  CHostServices();
  ~CHostServices();
  CHostServices(const CHostServices&) = delete;
  CHostServices& operator=(const CHostServices&) = delete;

  // The function the library gets with notify code 1.
  static intptr_t Notify(int32_t code, intptr_t value1, intptr_t value2);

  void RegisterUnit(int32_t windowId, int32_t unitId, void* unit);
  void* FindUnit(int32_t windowId, int32_t unitId) const;

  // Host memory handed out since the last release; the host owns it.
  void* Allocate(size_t size);
  void ReleaseBlocks() { m_blocks.clear(); }
  // Only that block: what callers still hold of the others stays valid.
  void ReleaseBlock(const void* block);
  size_t BlockCount() const { return m_blocks.size(); }

  std::function<void(const SHostEventRecord&)> onEvent;
  std::function<void(const std::string& gbText)> onRuntimeError;
  std::function<void(int32_t windowId, int32_t unitId)> onUnitDestroyed;

 private:
  intptr_t Answer(int32_t code, intptr_t value1, intptr_t value2);

  std::map<std::pair<int32_t, int32_t>, void*> m_units;
  std::vector<std::unique_ptr<uint8_t[]>> m_blocks;
};
