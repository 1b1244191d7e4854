#pragma once
// The two process-wide switches of the text engine, on the user-interface
// thread.

// Cleared while a reflow runs and set when it ends: the attribute getters read
// the row at the caret only while it is set. Process-wide as a reflow is: one
// runs at a time and to its end before any getter of any document asks again.
bool IsLayoutComplete();
void SetLayoutComplete(bool complete);

// The overwrite switch (the Insert key): typed text replaces as many bytes
// after the caret as it adds. Process-wide as the key's state is: one
// keyboard, and every view's status indicator shows the same switch.
bool IsOverwriteMode();
void SetOverwriteMode(bool on);
