#pragma once
// Private to the platform: the opener of the back end on a display.

class CDesktopOpener;

// The back end's opener, or null when there is no desktop to ask (tests,
// offscreen).
CDesktopOpener* DisplayDesktopOpener();
