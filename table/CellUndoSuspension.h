#pragma once
// Set only while the cell property sheet applies its changes: the sheet
// records its own undo, so the table's attribute operations take no copies
// of their own meanwhile. One per process, as the user interface is.
inline bool g_bCellUndoSuspended = false;
