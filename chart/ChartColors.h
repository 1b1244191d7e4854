#pragma once
// The colour table of charts: series, slices and legend lines take entry n
// of it, n counted modulo its size.

#include "platform/Types.h"

constexpr int kChartColorCount = 23;

COLORREF ChartColor(int number);
