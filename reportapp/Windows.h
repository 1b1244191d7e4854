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
// The registration and modification windows share one design.
SKvWindowDef PatientWindow(const char* name, const char* caption);
inline constexpr char kRegisterWindow[] = "register";
inline constexpr char kModifyWindow[] = "modify";

// A lookup list: its window, table (and column), label and the message of
// an empty entry.
struct SLookupList {
  const char* window;
  const char* caption;
  const char* table;
  const char* label;
  const char* emptyMessage;
};
inline constexpr SLookupList kLookupLists[] = {
    {"departments", "维护科室", "科室", "请输入科室：", "请正确输入科室"},
    {"addresses", "维护地址", "地址", "请输入地址：", "请正确输入地址"},
    {"diagnoses", "维护诊断", "诊断", "请输入诊断：", "请正确输入诊断"},
};
SKvWindowDef LookupListWindow(const SLookupList& list);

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
