#include "hostlib/LiveUnits.h"

#include <algorithm>
#include <vector>

namespace {
// A host holds a handful of units and asks on every command: a short list
// searched in place beats hashing. Kept past static destruction: a host may
// close its last unit at exit.
std::vector<const void*>& Units() {
  static auto* units = new std::vector<const void*>;
  return *units;
}
}  // namespace

void AddLiveUnit(CUnitWnd* unit) {
  if (LiveUnitAt(unit) == nullptr) Units().push_back(unit);
}

void RemoveLiveUnit(CUnitWnd* unit) { std::erase(Units(), static_cast<const void*>(unit)); }

CUnitWnd* LiveUnitAt(const void* address) {
  if (address == nullptr || std::ranges::find(Units(), address) == Units().end()) return nullptr;
  return static_cast<CUnitWnd*>(const_cast<void*>(address));
}
