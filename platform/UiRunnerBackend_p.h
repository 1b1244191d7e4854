#pragma once
// Private to the platform: the runner that the back end shows on a display.

class UiRunner;

// The back end's runner of real widgets, or null when there is no display to
// show them on (tests, offscreen).
UiRunner* DisplayUiRunner();
