#pragma once
// The string numbers and fixed texts of charts.

inline constexpr int kChartFramePropertiesText = 41525;  // 图表框属性
inline constexpr int kChartPropertiesText = 41531;       // 图表属性
inline constexpr int kChartTypeText = 41534;             // 图表类型
inline constexpr int kChartSeriesText = 41585;           // 系列
inline constexpr int kChartLegendEntryText = 41586;      // ■ 图例%d
inline constexpr int kChartPropertiesCaption = 41589;    // 图表属性
inline constexpr int kAskTitleRowText = 41597;
inline constexpr int kAskTitleColumnText = 41598;
inline constexpr int kLegendSquareText = 41599;          // "■ "
inline constexpr char kTitleTypeface[] = "\xC1\xA5\xCA\xE9";  // 隶书

// The chart types' names, by type code.
inline constexpr const char* kChartTypeNames[] = {
    "\xC8\xFD\xCE\xAC\xD6\xF9\xD0\xCE\xCD\xBC",  // 三维柱形图
    "\xD6\xF9\xD0\xCE\xCD\xBC",                  // 柱形图
    "\xD4\xB2\xD6\xF9\xCD\xBC",                  // 圆柱图
    "\xC0\xE2\xD7\xB6\xCD\xBC",                  // 棱锥图
    "\xD4\xB2\xD7\xB6\xCD\xBC",                  // 圆锥图
    "\xD5\xDB\xCF\xDF\xCD\xBC",                  // 折线图
    "\xC9\xA2\xB5\xE3\xCD\xBC",                  // 散点图
};
// The first chart-type command; command - this is the type.
inline constexpr unsigned kChartTypeCommandFirst = 33080;
