#pragma once
// The host's side of the notify channel for tests: hands out memory, finds
// units by their ids, and records events, run-time errors and destruction
// notices. Installed with the library for its lifetime.

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "hostlib/HostCalls.h"
#include "hostlib/HostRecords.h"
#include "hostlib/UnitInterface.h"
#include "hostlib/UnitWnd.h"

class CTestHost {
 public:
  struct SEvent {
    int index;
    std::vector<int64_t> values;
    std::vector<std::string> texts;  // per argument; empty for a number
    friend bool operator==(const SEvent&, const SEvent&) = default;
  };

  CTestHost() {
    Current() = this;
    SetHostNotify(&Notify);
  }
  ~CTestHost() {
    SetHostNotify(nullptr);
    Current() = nullptr;
  }

  // A unit in no native window, known to this host under (1, unitId).
  CUnitWnd* Create(const std::vector<uint8_t>& stored = {}, int32_t unitId = 1) {
    void* unit = CreateUnit(stored.empty() ? nullptr : stored.data(), int32_t(stored.size()), WS_VISIBLE, nullptr,
                            1000, nullptr, 0, 0, 640, 480, 1, unitId, nullptr, 0);
    if (unit != nullptr) units[{1, unitId}] = unit;
    return static_cast<CUnitWnd*>(unit);
  }

  static SHostArg UnitArg(int32_t unitId = 1) {
    SHostArg arg{};
    arg.m_int64 = int64_t(1) | (int64_t(unitId) << 32);
    arg.m_dtDataType = LibraryTypeWord(0);
    return arg;
  }

  std::vector<int> EventIndices() const {
    std::vector<int> out;
    for (const SEvent& e : events) out.push_back(e.index);
    return out;
  }

  std::map<std::pair<int32_t, int32_t>, void*> units;
  std::vector<SEvent> events;
  std::vector<std::string> errors;
  std::vector<std::pair<int32_t, int32_t>> destroyed;
  std::vector<std::unique_ptr<uint8_t[]>> blocks;
  std::vector<size_t> blockSizes;
  // Answers 0 to every request for memory.
  bool refuseMemory = false;
  // Runs inside each event, as a host's handler does.
  std::function<void(const SEvent&)> duringEvent;
  // The handler's answer to each event; 0 without one.
  std::function<intptr_t(const SEvent&)> answerEvent;

 private:
  static CTestHost*& Current() {
    static CTestHost* host = nullptr;
    return host;
  }
  static intptr_t Notify(int32_t code, intptr_t value1, intptr_t value2) {
    CTestHost* host = Current();
    if (host == nullptr) return 0;
    switch (code) {
      case kHostAlloc:
        if (host->refuseMemory) return 0;
        host->blocks.push_back(std::make_unique<uint8_t[]>(size_t(value1)));
        host->blockSizes.push_back(size_t(value1));
        return reinterpret_cast<intptr_t>(host->blocks.back().get());
      case kHostFindUnit: {
        const auto it = host->units.find({int32_t(value1), int32_t(value2)});
        return it != host->units.end() ? reinterpret_cast<intptr_t>(it->second) : 0;
      }
      case kHostRuntimeError: host->errors.emplace_back(reinterpret_cast<const char*>(value1)); return 0;
      case kHostUnitDestroyed:
        host->destroyed.emplace_back(int32_t(value1), int32_t(value2));
        host->units.erase({int32_t(value1), int32_t(value2)});
        return 0;
      case kHostEvent: {
        const auto& record = *reinterpret_cast<const SHostEventRecord*>(value1);
        SEvent event{record.m_nEvent, {}, {}};
        for (int i = 0; i < record.m_nArgCount; ++i) {
          const SHostEventArg& arg = record.m_args[i];
          const bool text = arg.m_dtDataType == kHostTypeText && arg.m_dwState == 1;
          event.values.push_back(text ? 0 : arg.m_value);
          event.texts.emplace_back(text ? reinterpret_cast<const char*>(arg.m_value) : "");
        }
        host->events.push_back(event);
        if (host->duringEvent) host->duringEvent(event);
        return host->answerEvent ? host->answerEvent(event) : 0;
      }
      default: return 0;
    }
  }
};
