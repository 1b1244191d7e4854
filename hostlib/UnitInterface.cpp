/*
 * Answers the host's interface codes with function addresses and implements the functions behind
 * them. CreateUnit builds a window from the stored property bytes and returns its pointer, which
 * the host passes back as the handle in the other calls. A changed property goes into the stored
 * record first and from there into the window. Saving copies the record, while GetPropertyValue
 * asks the window for its current value.
 */
#include "hostlib/UnitInterface.h"

#include <memory>
#include <span>

#include "hostlib/HostCalls.h"
#include "hostlib/LiveUnits.h"
#include "hostlib/UnitWnd.h"
#include "platform/NativeParent.h"
#include "platform/WinMessages.h"

namespace {

// Accepts 0 to 5; this protects both the cast to Property and the array index behind Set and Get.
bool IsOwnProperty(int32_t property) { return property >= 0 && property < CUnitProperties::kCount; }

// Units are handed to the host as their CUnitWnd.
CUnitWnd* UnitFrom(void* handle) { return static_cast<CUnitWnd*>(handle); }

}  // namespace

// The host calls these through untyped addresses, so a changed parameter list would not be caught
// by the compiler. An unknown code gives null.
void* GetUnitInterface(int32_t code) {
  switch (code) {
    case kItfCreateUnit: return reinterpret_cast<void*>(&CreateUnit);
    case kItfNotifyPropertyChanged: return reinterpret_cast<void*>(&NotifyPropertyChanged);
    case kItfGetAllPropertyData: return reinterpret_cast<void*>(&GetAllPropertyData);
    case kItfGetPropertyValue: return reinterpret_cast<void*>(&GetPropertyValue);
    default: return nullptr;
  }
}

void* CreateUnit(const uint8_t* propertyBytes, int32_t byteCount, uint32_t style, void* parentWindow,
                 uint32_t controlId, void*, int32_t x, int32_t y, int32_t width, int32_t height, int32_t windowId,
                 int32_t unitId, void*, int32_t designMode) {
  auto unit = std::make_unique<CUnitWnd>(windowId, unitId, designMode != 0);
  std::span<const uint8_t> stored;
  if (propertyBytes != nullptr && byteCount >= 1) stored = std::span(propertyBytes, size_t(byteCount));
  if (!unit->Properties().LoadFromBlob(stored)) return nullptr;
  // Shown only once it sits in the host's window, never as a window of its own.
  const DWORD windowStyle = (style & ~WS_VISIBLE) | WS_CHILD | WS_BORDER;
  if (!unit->Create(windowStyle, CRect(x, y, x + width, y + height), nullptr, controlId, std::string(),
                    CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW))
    return nullptr;
  if (parentWindow != nullptr && !AttachToNativeParent(*unit, parentWindow)) {
    unit->DestroyWindow();  // deletes the unit
    // PostNcDestroy has already deleted the unit; without the release the unique_ptr would delete
    // it again.
    unit.release();
    return nullptr;
  }
  // Must follow Create: the ruler and sheet-menu settings need the frame that OnCreate makes.
  unit->ApplyAllProperties();
  if (designMode != 0) unit->EnableWindow(false);
  if ((style & WS_VISIBLE) != 0) unit->ShowWindow(SW_SHOW);
  AddLiveUnit(unit.get());
  // From here the window owns itself and is deleted in PostNcDestroy.
  return unit.release();
}

int32_t NotifyPropertyChanged(void* handle, int32_t property, const UHostPropertyValue* value, int32_t* result) {
  if (result != nullptr) *result = 0;
  CUnitWnd* unit = UnitFrom(handle);
  if (unit == nullptr || value == nullptr || !IsOwnProperty(property)) return 0;
  const auto which = CUnitProperties::Property(property);
  // Stored before it is applied, because ApplyProperty reads the value back from the record.
  unit->Properties().Set(which, value->m_int);
  unit->ApplyProperty(which);
  return 0;
}

void* GetAllPropertyData(void* handle) {
  CUnitWnd* unit = UnitFrom(handle);
  if (unit == nullptr) return nullptr;
  const std::vector<uint8_t> bytes = unit->Properties().SaveToBytes();
  return CloneHostBytes(bytes.data(), bytes.size());
}

int32_t GetPropertyValue(void* handle, int32_t property, UHostPropertyValue* result) {
  CUnitWnd* unit = UnitFrom(handle);
  if (unit == nullptr || result == nullptr || !IsOwnProperty(property)) return 0;
  result->m_int = unit->CurrentPropertyValue(CUnitProperties::Property(property));
  return 1;
}
