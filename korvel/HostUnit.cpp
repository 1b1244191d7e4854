/*
 * Places one library unit in a host widget and keeps in step with its life. Create asks the
 * library for the unit and registers it; from then on the services' unit list decides whether it
 * still exists, and Handle caches their answer until their change count moves. Events come from
 * the services into Dispatch and go on to the handlers set by index. Destroy closes the window and
 * turns the event loop until the library's notice has taken the unit off that list.
 */
#include "korvel/HostUnit.h"

#include <QCoreApplication>
#include <QWidget>

#include <cstring>

#include "korvel/HostServices.h"
#include "korvel/SupportLibrary.h"

namespace {

constexpr uint32_t kUnitControlId = 1000;
// The host's style for a unit: a visible child.
constexpr uint32_t kUnitStyle = 0x50000000;
// Enough turns of the event loop for a posted close to reach the unit.
constexpr int kCloseTurns = 50;

}  // namespace

CHostUnit::CHostUnit(CSupportLibrary& library, CHostServices& services, int32_t windowId, int32_t unitId)
    : m_callee{library, services, windowId, unitId} {}

CHostUnit::~CHostUnit() { Destroy(); }

bool CHostUnit::Create(QWidget* parent, const std::vector<uint8_t>& storedProperties, bool designMode) {
  auto create = reinterpret_cast<PFN_CREATE_UNIT>(m_callee.library.UnitInterface(kItfCreateUnit));
  if (create == nullptr || m_bCreated || parent == nullptr) return false;
  // The library answers with an untyped unit pointer, not a widget, so the widget is found as the
  // direct child that was not there before.
  const QList<QWidget*> before = parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
  CHostServices& services = m_callee.services;
  const int32_t windowId = m_callee.windowId;
  const int32_t unitId = m_callee.unitId;
  // Its events may come while it is being created.
  services.SetEventHandler(windowId, unitId, [this](const SHostEventRecord& record) { return Dispatch(record); });
  void* unit = create(storedProperties.empty() ? nullptr : storedProperties.data(), int32_t(storedProperties.size()),
                   kUnitStyle, parent, kUnitControlId, nullptr, 0, 0, parent->width(), parent->height(), windowId,
                   unitId, nullptr, designMode ? 1 : 0);
  if (unit == nullptr) {
    services.SetEventHandler(windowId, unitId, nullptr);
    return false;
  }
  m_bCreated = true;
  // Registering moves the change count, so a null that Handle cached during creation is looked up
  // again.
  services.RegisterUnit(windowId, unitId, unit);
  for (QWidget* child : parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (!before.contains(child)) m_pWidget = child;
  return true;
}

void CHostUnit::LookUpUnit() const {
  m_pUnit = m_bCreated ? m_callee.services.FindUnit(m_callee.windowId, m_callee.unitId) : nullptr;
  m_nUnitsSeen = m_callee.services.UnitsChanged();
}

SHostCallOutcome CHostUnit::Ended() {
  SHostCallOutcome outcome;
  outcome.refusal = "the unit has ended";
  return outcome;
}

SHostValue CHostUnit::Extension(int operation, const std::vector<SHostValue>& args) {
  if (Handle() == nullptr) return SHostValue::Int(0);
  return CallLibraryExtension(m_callee, operation, args);
}

std::vector<uint8_t> CHostUnit::StoredProperties() const {
  auto getAll = reinterpret_cast<PFN_GET_ALL_PROPERTY_DATA>(m_callee.library.UnitInterface(kItfGetAllPropertyData));
  void* unit = Handle();
  if (getAll == nullptr || unit == nullptr) return {};
  // Host blocks handed out from here on for the answer go at the release below, so the bytes are
  // copied out first.
  const CHostBlocks::SMark mark = m_callee.services.Mark();
  const auto* block = static_cast<const uint8_t*>(getAll(unit));
  std::vector<uint8_t> bytes;
  SHostBytesHeader header{};
  // Zero for a null answer or an address in no host block; the header then stays zeroed and the
  // result is empty.
  const size_t room = block != nullptr ? m_callee.services.BytesFrom(block) : 0;
  if (room >= sizeof header) std::memcpy(&header, block, sizeof header);
  if (header.m_nLength > 0 && room >= sizeof header + size_t(header.m_nLength))
    bytes.assign(block + sizeof header, block + sizeof header + header.m_nLength);
  m_callee.services.ReleaseSince(mark);
  return bytes;
}

bool CHostUnit::SetProperty(int property, int32_t value) {
  auto notify =
      reinterpret_cast<PFN_NOTIFY_PROPERTY_CHANGED>(m_callee.library.UnitInterface(kItfNotifyPropertyChanged));
  void* unit = Handle();
  if (notify == nullptr || unit == nullptr) return false;
  UHostPropertyValue given{};
  given.m_int = value;
  int32_t result = 0;
  notify(unit, property, &given, &result);
  return true;
}

int32_t CHostUnit::Property(int property) const {
  auto get = reinterpret_cast<PFN_GET_PROPERTY_VALUE>(m_callee.library.UnitInterface(kItfGetPropertyValue));
  void* unit = Handle();
  if (get == nullptr || unit == nullptr) return 0;
  UHostPropertyValue value{};
  get(unit, property, &value);
  return value.m_int;
}

void CHostUnit::On(int event, Handler handler) {
  if (handler)
    m_handlers[event] = std::move(handler);
  else
    m_handlers.erase(event);
}

intptr_t CHostUnit::Dispatch(const SHostEventRecord& record) {
  const std::vector<SHostValue> args = EventValues(record);
  intptr_t answer = 0;
  if (const auto it = m_handlers.find(record.m_nEvent); it != m_handlers.end()) {
    // Run from a copy, as the handler may replace or remove itself through On.
    const Handler handler = it->second;
    answer = handler(args);
  }
  if (m_anyHandler) {
    const AnyHandler any = m_anyHandler;
    any(record.m_nEvent, args);
  }
  return answer;
}

void CHostUnit::Destroy() {
  if (Handle() != nullptr && m_pWidget != nullptr) m_pWidget->close();
  // Ends as soon as the notice has come. Without a unit the loop does not run, so a second
  // Destroy, such as the destructor's, finds nothing to wait for.
  for (int turn = 0; turn < kCloseTurns && Handle() != nullptr; ++turn)
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  // The services' handler captures this object, so it goes even when the turns ran out.
  m_callee.services.SetEventHandler(m_callee.windowId, m_callee.unitId, nullptr);
  m_pWidget = nullptr;
}
