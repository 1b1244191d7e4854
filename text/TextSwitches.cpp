/*
 * Holds both switches as file-local flags; at start, layout counts as complete and overwriting is
 * off.
 */
#include "text/TextSwitches.h"

namespace {
bool g_layoutComplete = true;
bool g_overwriteMode = false;
}  // namespace

bool IsLayoutComplete() { return g_layoutComplete; }
void SetLayoutComplete(bool complete) { g_layoutComplete = complete; }
bool IsOverwriteMode() { return g_overwriteMode; }
void SetOverwriteMode(bool on) { g_overwriteMode = on; }
