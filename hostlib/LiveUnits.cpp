/*
 * Keeps the list and the last-found unit in step; a unit already listed is not added again.
 */
#include "hostlib/LiveUnits.h"

#include <algorithm>
#include <vector>

constinit live_units::UList live_units::g_list;
const void* live_units::g_last = nullptr;

void AddLiveUnit(CUnitWnd* unit) {
  if (LiveUnitAt(unit) == nullptr) live_units::g_list.units.push_back(unit);
}

void RemoveLiveUnit(CUnitWnd* unit) {
  // Otherwise LiveUnitAt would accept the removed address without searching.
  if (live_units::g_last == unit) live_units::g_last = nullptr;
  std::erase(live_units::g_list.units, static_cast<const void*>(unit));
}
