#include "hostlib/LiveUnits.h"

#include <unordered_set>

namespace {
// Kept past static destruction: a host may close its last unit at exit.
std::unordered_set<const void*>& Units() {
  static auto* units = new std::unordered_set<const void*>;
  return *units;
}
}  // namespace

void AddLiveUnit(CUnitWnd* unit) { Units().insert(unit); }

void RemoveLiveUnit(CUnitWnd* unit) { Units().erase(unit); }

CUnitWnd* LiveUnitAt(const void* address) {
  if (address == nullptr || !Units().contains(address)) return nullptr;
  return static_cast<CUnitWnd*>(const_cast<void*>(address));
}
