#pragma once
// Process-wide switches of the text engine, all on the user-interface thread.
// They are process-wide by design, not by accident: the host's show-alias
// command sets one switch for every window unit; the selection tool builds one
// context menu at a time; and a reflow runs to its end before any getter of
// any document asks again.

// Cleared while a reflow runs and set when it ends: the attribute getters read
// the row at the caret only while it is set.
bool IsLayoutComplete();
void SetLayoutComplete(bool complete);

// The host's "show field names" switch: empty named text objects show their
// field name in grey.
bool IsShowFieldNames();
void SetShowFieldNames(bool on);

// Set while the selection tool builds the context menu of a right click: text
// objects then add no items of their own.
bool IsTextMenuSuppressed();
void SetTextMenuSuppressed(bool on);

// Set by the selection tool when the right press of a context menu hit an
// object's border band: an active text box then offers its box items too.
bool IsContextMenuOnBorder();
void SetContextMenuOnBorder(bool on);

// The view's overwrite switch (the Insert key): typed text replaces as many
// bytes after the caret as it adds.
bool IsOverwriteMode();
void SetOverwriteMode(bool on);

// The view's caret-suppression switch: while on, leaving text editing keeps
// the system caret and refreshing the text tool's caret does nothing.
bool IsCaretSuppressed();
void SetCaretSuppressed(bool on);
