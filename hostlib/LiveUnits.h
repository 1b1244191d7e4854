#pragma once
// The units the library has created and not yet destroyed. An address the
// host hands back (an interface's ObjPtr, its answer to a unit look-up) is
// used only while it names one of them, so a stale or forged address is
// never followed.

class CUnitWnd;

void AddLiveUnit(CUnitWnd* unit);
void RemoveLiveUnit(CUnitWnd* unit);
// The unit at the address, or null when no live unit is there.
CUnitWnd* LiveUnitAt(const void* address);
