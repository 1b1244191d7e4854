#pragma once
// Process-wide switches shared by the document model and the frame, all on the
// user-interface thread.

// While 0 the frame does not refresh its rulers; a password prompt during a
// load clears it so that no half-loaded document is measured.
extern int g_bRulerUpdate;
