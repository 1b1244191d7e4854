#pragma once
// The property sheets of the plot parts, which the dialogs layer above
// shows. One composition step installs them, as it installs the upper
// services; without them a plot part's properties open nothing.

#include <string>

// What the chart-scale page of an axis shows and gives back.
struct SChartScaleValues {
  std::string categoryLabels;
  std::string valueLabels;
  int showGrid = 1;
  int showDataMarks = 1;
};

class IChartUi {
 public:
  // The chart property sheet holding the scale page on the values; true
  // when it closed with OK on that page, the values then as the user left them.
  virtual bool EditChartScale(SChartScaleValues& values) = 0;
  // The same sheet holding the pie's label page on the label mode.
  virtual bool EditPieLabels(int& labelMode) = 0;

 protected:
  ~IChartUi() = default;
};

// Process-wide, like the upper services; borrowed, and must outlive its use.
void InstallChartUi(IChartUi* ui);
IChartUi* ChartUi();
