#include "hostlib/LiveUnits.h"

#include <algorithm>
#include <vector>

namespace {
// A host holds a handful of units and asks on every command: a short list
// searched in place beats hashing. Made by the first unit and kept past
// static destruction (a host may close its last unit at exit); before that
// no address names a unit.
std::vector<const void*>* g_units = nullptr;
}  // namespace

void AddLiveUnit(CUnitWnd* unit) {
  if (g_units == nullptr) g_units = new std::vector<const void*>;
  if (LiveUnitAt(unit) == nullptr) g_units->push_back(unit);
}

void RemoveLiveUnit(CUnitWnd* unit) {
  if (g_units != nullptr) std::erase(*g_units, static_cast<const void*>(unit));
}

CUnitWnd* LiveUnitAt(const void* address) {
  if (address == nullptr || g_units == nullptr || std::ranges::find(*g_units, address) == g_units->end())
    return nullptr;
  return static_cast<CUnitWnd*>(const_cast<void*>(address));
}
