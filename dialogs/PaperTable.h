#pragma once
// The paper table of page setup, in list order: portrait sizes in
// millimetres with the texts the lists show. Print scaling to a paper type
// offers its first eight entries.

#include <array>

struct SPaperEntry {
  const char* textUtf8;
  int widthMm;
  int heightMm;
};

inline constexpr std::array<SPaperEntry, 15> kPaperTable = {{
    {"A3 297x420 毫米", 297, 420},
    {"A4 210x297 毫米", 210, 297},
    {"A5 148x210 毫米", 148, 210},
    {"B5 182x257 毫米", 182, 257},
    {"8开 26x36.8 厘米", 260, 368},
    {"16开 18.4x26 厘米", 184, 260},
    {"32开 13x18.4 厘米", 130, 184},
    {"大32开 14x20.3 厘米", 140, 203},
    {"普通信封(小)176x110 毫米", 176, 110},
    {"普通信封(中)220x110 毫米", 220, 110},
    {"普通信封(大)324x229 毫米", 324, 229},
    {"大信封 176x110 毫米", 176, 110},
    {"名片(水平) 90x55 毫米", 90, 55},
    {"名片(垂直) 55x90 毫米", 55, 90},
    {"自定义", 210, 297},
}};
inline constexpr int kCustomPaperIndex = 14;
inline constexpr int kPrintScalingPapers = 8;
