#include "hostlib/LiveUnits.h"

#include <algorithm>
#include <vector>

std::vector<const void*>* live_units::g_units = nullptr;

void AddLiveUnit(CUnitWnd* unit) {
  if (live_units::g_units == nullptr) live_units::g_units = new std::vector<const void*>;
  if (LiveUnitAt(unit) == nullptr) live_units::g_units->push_back(unit);
}

void RemoveLiveUnit(CUnitWnd* unit) {
  if (live_units::g_units != nullptr) std::erase(*live_units::g_units, static_cast<const void*>(unit));
}
