/*
 * Answers metric and colour queries from fixed tables, with the process's own colour changes laid
 * over them. SetSysColors writes to the map behind ChangedColours, and GetSysColor looks there
 * before it falls back to FixedSysColor.
 */
#include "platform/SystemMetrics.h"

#include <map>

namespace {

// Built on first use, so that it also works while other files' static objects are being
// constructed.
std::map<int, COLORREF>& ChangedColours() {
  static std::map<int, COLORREF> colours;
  return colours;
}

COLORREF FixedSysColor(int index);

}  // namespace

COLORREF GetSysColor(int index) {
  const auto it = ChangedColours().find(index);
  return it != ChangedColours().end() ? it->second : FixedSysColor(index);
}

void SetSysColors(int count, const int* indices, const COLORREF* colours) {
  for (int i = 0; i < count; ++i) {
    // Erasing uncovers the fixed colour again; storing kNoColor would make GetSysColor return it
    // as a colour.
    if (colours[i] == kNoColor) ChangedColours().erase(indices[i]);
    else ChangedColours()[indices[i]] = colours[i];
  }
}

int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN: return 1920;
    case SM_CYSCREEN: return 1080;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB: return kScrollBarSizePx;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    default: return 0;
  }
}

namespace {

COLORREF FixedSysColor(int index) {
  switch (index) {
    case COLOR_SCROLLBAR:
    case COLOR_BTNFACE:
    case COLOR_3DLIGHT: return RGB(0xC0, 0xC0, 0xC0);
    case COLOR_BACKGROUND: return RGB(0, 0x80, 0x80);
    case COLOR_WINDOW:
    case COLOR_HIGHLIGHTTEXT:
    case COLOR_BTNHIGHLIGHT: return RGB(0xFF, 0xFF, 0xFF);
    case COLOR_WINDOWFRAME:
    case COLOR_WINDOWTEXT:
    case COLOR_BTNTEXT:
    case COLOR_3DDKSHADOW:
    case COLOR_INFOTEXT: return RGB(0, 0, 0);
    case COLOR_APPWORKSPACE:
    case COLOR_BTNSHADOW:
    case COLOR_GRAYTEXT: return RGB(0x80, 0x80, 0x80);
    // Red is the lowest byte, so this dark blue is 0x00800000.
    case COLOR_HIGHLIGHT: return RGB(0, 0, 0x80);
    case COLOR_INFOBK: return RGB(0xFF, 0xFF, 0xE1);
    // The same value as black: a caller cannot tell an unknown index from a black entry.
    default: return 0;
  }
}

}  // namespace
