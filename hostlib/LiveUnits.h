#pragma once
// The units the library has created and not yet destroyed. An address the
// host hands back (an interface's ObjPtr, its answer to a unit look-up) is
// used only while it names one of them, so a stale or forged address is
// never followed.

#include <vector>

class CUnitWnd;

void AddLiveUnit(CUnitWnd* unit);
void RemoveLiveUnit(CUnitWnd* unit);

namespace live_units {
// A host holds a handful of units and asks on every command: a short list
// searched in place beats hashing. Made by the first unit and kept past
// static destruction (a host may close its last unit at exit); before that
// no address names a unit.
extern std::vector<const void*>* g_units;
}  // namespace live_units

// The unit at the address, or null when no live unit is there.
// A plain loop: the library's unrolled search is too large to inline into
// every command.
inline CUnitWnd* LiveUnitAt(const void* address) {
  const std::vector<const void*>* units = live_units::g_units;
  if (address == nullptr || units == nullptr) return nullptr;
  for (const void* unit : *units) {
    if (unit == address) return static_cast<CUnitWnd*>(const_cast<void*>(address));
  }
  return nullptr;
}
