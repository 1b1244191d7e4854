#pragma once
// Starts the platform once per process: the Qt application object that windows,
// fonts and the clipboard need, and the C locale for numbers.

// Safe to call more than once; later calls do nothing.
void StartPlatform(int& argc, char** argv);
