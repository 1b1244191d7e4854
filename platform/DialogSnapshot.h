#pragma once
// A running dialog as the program's runner shows it, drawn once offscreen:
// what golden screenshots of dialogs compare. Only its client area, without
// the window's frame and caption, which the desktop draws.

#include "platform/Dib.h"

class CDialog;

CDib SnapshotDialog(CDialog& dialog);
