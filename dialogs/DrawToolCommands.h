#pragma once
// The editing view's drawing-tool commands: each selects the registered tool
// of its kind, and does nothing while the document has any protection. The
// regular-polygon command asks for the side count first; the tool is
// selected whether that dialog ends with OK or not. No command selects the
// table-placing kinds.

#include "platform/Types.h"

class CViewServices;

// The tool kind a command selects; -1 for any other command.
int ToolKindOfCommand(UINT commandId);
// Runs the command; false when it is no tool command.
bool RunDrawToolCommand(CViewServices* view, UINT commandId);
// The selection command is enabled only while the selection kind is current;
// the others always.
bool IsDrawToolCommandEnabled(UINT commandId);
// The host's polyline entry: the connected-lines tool, as its command.
void SelectPolyLineTool(CViewServices* view);
