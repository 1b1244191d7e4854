#pragma once
// One window unit of the library as a form of the host holds it: created
// under the form's window id with an id of its own, its stored property
// record, its commands called by index with typed values, and its events
// heard by index, each handler's answer going back to the library.

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "korvel/HostCall.h"
#include "korvel/HostServices.h"

class CSupportLibrary;
class QWidget;

class CHostUnit {
 public:
  // A handler's answer is what the library's raiser gets back.
  using Handler = std::function<intptr_t(const std::vector<SHostValue>& args)>;
  using AnyHandler = std::function<intptr_t(int event, const std::vector<SHostValue>& args)>;

  CHostUnit(CSupportLibrary& library, CHostServices& services, int32_t windowId, int32_t unitId);
  // Closes the unit's window and waits for the library's destruction notice.
  ~CHostUnit();
  CHostUnit(const CHostUnit&) = delete;
  CHostUnit& operator=(const CHostUnit&) = delete;

  // From its stored properties (none: the defaults); false when the library
  // refuses.
  bool Create(QWidget* parent, const std::vector<uint8_t>& storedProperties, bool designMode);
  // The library's unit; null before creation and after its end.
  void* Handle() const { return m_bCreated ? m_services.FindUnit(m_nWindowId, m_nUnitId) : nullptr; }
  // The unit's native window; null without a unit.
  QWidget* Widget() const { return Handle() != nullptr ? m_pWidget : nullptr; }
  int32_t WindowId() const { return m_nWindowId; }
  int32_t UnitId() const { return m_nUnitId; }
  SHostInterface Interface(int type) const { return {type, Handle(), m_nWindowId, m_nUnitId}; }

  // For an interface command args[0] is the interface; variables passed by
  // reference come back in `args`.
  SHostCallOutcome Call(int command, std::vector<SHostValue>& args) {
    if (Handle() == nullptr) return Ended();
    return CallHostCommand(m_library, m_services, m_nWindowId, m_nUnitId, command, args);
  }
  // The library's extension channel on this unit; 0 once the unit has ended.
  SHostValue Extension(int operation, const std::vector<SHostValue>& args);
  SHostCallOutcome Call(int command, std::vector<SHostValue>&& args = {}) { return Call(command, args); }
  // Into an outcome the caller keeps, for a loop of calls.
  void Call(int command, std::vector<SHostValue>& args, SHostCallOutcome& outcome) {
    if (Handle() == nullptr)
      outcome = Ended();
    else
      CallHostCommand(m_library, m_services, m_nWindowId, m_nUnitId, command, args, outcome);
  }

  // The record the host stores for the unit.
  std::vector<uint8_t> StoredProperties() const;
  // The unit's own properties 0 to 5 through its interface.
  bool SetProperty(int property, int32_t value);
  int32_t Property(int property) const;

  // A handler for one event, and one that hears every event after it.
  void On(int event, Handler handler);
  void OnAny(AnyHandler handler) { m_anyHandler = std::move(handler); }
  void Destroy();

 private:
  [[gnu::cold]] static SHostCallOutcome Ended();
  intptr_t Dispatch(const SHostEventRecord& record);

  CSupportLibrary& m_library;
  CHostServices& m_services;
  int32_t m_nWindowId;
  int32_t m_nUnitId;
  bool m_bCreated = false;
  QWidget* m_pWidget = nullptr;
  std::map<int, Handler> m_handlers;
  AnyHandler m_anyHandler;
};
