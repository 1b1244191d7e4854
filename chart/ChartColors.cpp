#include "chart/ChartColors.h"

namespace {
// Entry 11 is 0x40400C as stored documents show it, not the rounder 0x404000.
constexpr COLORREF kChartColors[kChartColorCount] = {
    0xFF8000, 0x8080FF, 0x80FF80, 0xFFFF80, 0x80FFFF, 0xC080FF, 0xFF80FF, 0x0000FF,
    0xC08000, 0xC08080, 0xFF00FF, 0x40400C, 0x4080FF, 0x808000, 0x804000, 0x8000FF,
    0x008000, 0xFF0000, 0x800080, 0xFF0080, 0x000000, 0x808080, 0xC0C0C0,
};
}  // namespace

COLORREF ChartColor(int number) {
  const int entry = number % kChartColorCount;
  return kChartColors[entry < 0 ? entry + kChartColorCount : entry];
}
