#pragma once
// The application's main window, as the class library's application keeps
// it: the frame that top-level commands go to, which print preview replaces
// while it runs. Borrowed; null when there is none.

class CWnd;

CWnd* GetMainWindow();
// Answers the previous main window.
CWnd* SetMainWindow(CWnd* window);
