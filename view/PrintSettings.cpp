/*
 * Keeps two values for the whole process: taking the orientation returns it and resets it to -1,
 * so a second take without a new set yields -1.
 */
#include "view/PrintSettings.h"

namespace {
constexpr int kNoOrientation = -1;
int g_pendingOrientation = kNoOrientation;
bool g_abortPrinting = false;
}  // namespace

void SetPendingPrintOrientation(int orientation) { g_pendingOrientation = orientation; }

int TakePendingPrintOrientation() {
  const int orientation = g_pendingOrientation;
  g_pendingOrientation = kNoOrientation;
  return orientation;
}

void SetAbortPrinting(bool on) { g_abortPrinting = on; }
bool IsAbortPrinting() { return g_abortPrinting; }
