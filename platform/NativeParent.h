#pragma once
// A window of ours inside a native window of a host program (under Qt a
// QWidget). The window keeps no parent window of ours: its rectangle is in
// the native parent's client coordinates, resizing the native widget from
// outside resizes the window, and closing the native widget posts WM_CLOSE.

class CWnd;

// Moves the created window's widget into `nativeParent`, keeping its
// rectangle and visibility. False when either is missing.
bool AttachToNativeParent(CWnd& wnd, void* nativeParent);
