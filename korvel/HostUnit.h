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
  // Every call asks: the services' answer is kept until their units change.
  void* Handle() const {
    if (m_nUnitsSeen != m_callee.services.UnitsChanged()) LookUpUnit();
    return m_pUnit;
  }
  // The unit's native window; null without a unit.
  QWidget* Widget() const { return Handle() != nullptr ? m_pWidget : nullptr; }
  int32_t WindowId() const { return m_callee.windowId; }
  int32_t UnitId() const { return m_callee.unitId; }
  SHostInterface Interface(int type) const { return {type, Handle(), m_callee.windowId, m_callee.unitId}; }

  // For an interface command args[0] is the interface; variables passed by
  // reference come back in `args`.
  SHostCallOutcome Call(int command, std::vector<SHostValue>& args) {
    if (Handle() == nullptr) return Ended();
    return CallHostCommand(m_callee, command, args);
  }
  // The library's extension channel on this unit; 0 once the unit has ended.
  SHostValue Extension(int operation, const std::vector<SHostValue>& args);
  SHostCallOutcome Call(int command, std::vector<SHostValue>&& args = {}) { return Call(command, args); }
  // Into an outcome the caller keeps, for a loop of calls.
  void Call(int command, std::vector<SHostValue>& args, SHostCallOutcome& outcome) {
    if (Handle() == nullptr)
      outcome = Ended();
    else
      CallHostCommand(m_callee, command, args, outcome);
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
  void LookUpUnit() const;
  intptr_t Dispatch(const SHostEventRecord& record);

  const SHostCallee m_callee;
  bool m_bCreated = false;
  // What the services answered for the ids when their units last changed.
  mutable void* m_pUnit = nullptr;
  mutable uint64_t m_nUnitsSeen = 0;
  QWidget* m_pWidget = nullptr;
  std::map<int, Handler> m_handlers;
  AnyHandler m_anyHandler;
};
