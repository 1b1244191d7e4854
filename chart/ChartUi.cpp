/*
 * Keeps a single unowned pointer, null until installed; a later install replaces it.
 */
#include "chart/ChartUi.h"

namespace {
IChartUi* g_ui = nullptr;
}  // namespace

void InstallChartUi(IChartUi* ui) { g_ui = ui; }

IChartUi* ChartUi() { return g_ui; }
