#pragma once
// The plot parts' property sheets, as the chart services ask for them.

#include "chart/ChartUi.h"

class CChartDialogs final : public IChartUi {
 public:
  bool EditChartScale(SChartScaleValues& values) override;
  bool EditPieLabels(int& labelMode) override;
};

// Installs the sheets for the charts; the composition step calls it.
void InstallChartDialogs();
