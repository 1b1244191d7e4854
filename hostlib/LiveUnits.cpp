#include "hostlib/LiveUnits.h"

#include <algorithm>
#include <vector>

constinit live_units::UList live_units::g_list;

void AddLiveUnit(CUnitWnd* unit) {
  if (LiveUnitAt(unit) == nullptr) live_units::g_list.units.push_back(unit);
}

void RemoveLiveUnit(CUnitWnd* unit) { std::erase(live_units::g_list.units, static_cast<const void*>(unit)); }
