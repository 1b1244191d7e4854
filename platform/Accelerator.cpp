/*
 * Scans the table from front to back for a virtual key, so an earlier entry wins over a later
 * duplicate.
 */
#include "platform/Accelerator.h"

WORD FindAccelerator(const CAcceleratorTable& table, int vk, bool shift, bool control, bool alt) {
  for (const ACCEL& a : table) {
    if ((a.fVirt & FVIRTKEY) == 0 || a.key != vk) continue;
    // Ctrl+S does not answer Ctrl+Shift+S.
    if (((a.fVirt & FSHIFT) != 0) != shift || ((a.fVirt & FCONTROL) != 0) != control ||
        ((a.fVirt & FALT) != 0) != alt)
      continue;
    return a.cmd;
  }
  return 0;
}
