#pragma once
// The application's windows as data: every caption and text as the forms
// show them. Controls are named for what they are; the handlers find them
// by these names.

#include "korvel/KvWindowDef.h"

SKvWindowDef LoginWindow();
SKvWindowDef UsersWindow();
SKvWindowDef MainWindow();
SKvWindowDef HospitalWindow();
SKvWindowDef UpdateWindow();

// The main window's tool bar buttons that send commands; 2, 6, 12, 15 and 18
// are separators.
enum EMainTool {
  kToolOpen = 0,
  kToolSave = 1,
  kToolCut = 3,
  kToolCopy = 4,
  kToolPaste = 5,
  kToolFont = 7,
  kToolBold = 8,
  kToolSuperscript = 9,
  kToolNormal = 10,
  kToolSubscript = 11,
  kToolRedo = 13,
  kToolUndo = 14,
  kToolPreview = 16,
  kToolPrint = 17,
  kToolExit = 19,
};
