#pragma once
// A plug-in of korvel-call (--ui-plugin PATH --ui-script FILE): a shared
// object that acts as the user of the library korvel-call loads, answering
// its messages and dialogs as the script in FILE says. It starts once the
// library is loaded and finishes after the script of calls has run; what it
// prints goes to korvel-call's output among the results.

#include <cstddef>

extern "C" {
// 0 when it is in place; else the reason, cut to `size` bytes, in `error`.
using PFN_KORVEL_UI_START = int (*)(const char* libraryPath, const char* scriptPath, char* error, size_t size);
// 0 when every interaction went as the script said.
using PFN_KORVEL_UI_FINISH = int (*)();
}

inline constexpr char kKorvelUiStartName[] = "KorvelUiStart";
inline constexpr char kKorvelUiFinishName[] = "KorvelUiFinish";
