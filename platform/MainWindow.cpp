/*
 * Keeps one process-wide window pointer, whose replaced value the setter returns for restoring.
 */
#include "platform/MainWindow.h"

namespace {
CWnd* g_mainWindow = nullptr;
}

CWnd* GetMainWindow() { return g_mainWindow; }

CWnd* SetMainWindow(CWnd* window) {
  CWnd* previous = g_mainWindow;
  g_mainWindow = window;
  return previous;
}
