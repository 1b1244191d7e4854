#include "text/TextSwitches.h"

namespace {
bool g_layoutComplete = true;
bool g_showFieldNames = false;
bool g_textMenuSuppressed = false;
bool g_contextMenuOnBorder = false;
bool g_overwriteMode = false;
bool g_caretSuppressed = false;
}  // namespace

bool IsLayoutComplete() { return g_layoutComplete; }
void SetLayoutComplete(bool complete) { g_layoutComplete = complete; }
bool IsShowFieldNames() { return g_showFieldNames; }
void SetShowFieldNames(bool on) { g_showFieldNames = on; }
bool IsTextMenuSuppressed() { return g_textMenuSuppressed; }
void SetTextMenuSuppressed(bool on) { g_textMenuSuppressed = on; }
bool IsContextMenuOnBorder() { return g_contextMenuOnBorder; }
void SetContextMenuOnBorder(bool on) { g_contextMenuOnBorder = on; }
bool IsOverwriteMode() { return g_overwriteMode; }
void SetOverwriteMode(bool on) { g_overwriteMode = on; }
bool IsCaretSuppressed() { return g_caretSuppressed; }
void SetCaretSuppressed(bool on) { g_caretSuppressed = on; }
