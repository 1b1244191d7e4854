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
// searched in place beats hashing. Never destroyed, as a host may close its
// last unit during static destruction; empty before the first unit, so a
// command asks no more than the list itself.
union UList {
  constexpr UList() : units() {}
  constexpr ~UList() {}
  std::vector<const void*> units;
};
extern constinit UList g_list;
// The unit found last, or null: a host calls on one unit after another, and
// mostly on the same one again.
// Hidden: read on every command, in one load where the library is position
// independent.
extern const void* g_last [[gnu::visibility("hidden")]];
}  // namespace live_units

// The unit at the address, or null when no live unit is there.
// A plain loop: the library's unrolled search is too large to inline into
// every command.
inline CUnitWnd* LiveUnitAt(const void* address) {
  if (address != live_units::g_last) {
    for (const void* unit : live_units::g_list.units) {
      if (unit == address) {
        live_units::g_last = address;
        return static_cast<CUnitWnd*>(const_cast<void*>(address));
      }
    }
    return nullptr;
  }
  return static_cast<CUnitWnd*>(const_cast<void*>(address));
}
