#pragma once
// Starts the platform once per process: the Qt application object that windows,
// fonts and the clipboard need. Qt sets the process's locale as it starts; the
// number locale is the host's to set back (korvel/NumberLocale.h).

#include <string>

// Safe to call more than once; later calls do nothing.
void StartPlatform(int& argc, char** argv);

// The Qt platform to ask for, from the environment's QT_QPA_PLATFORM and
// DISPLAY: X11 ("xcb") whenever an X display is set and nothing was chosen,
// since Wayland refuses the pointer grabs and warps that mouse capture and
// confining need; empty to leave the choice to Qt.
std::string PreferredQtPlatform(const char* qpaPlatform, const char* display);
