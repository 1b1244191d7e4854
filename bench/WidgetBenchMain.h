#pragma once
// The main of the benchmarks of the host run time and its programs: Qt's
// widgets started offscreen unless a platform was chosen, then the
// benchmarks run.

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>

inline int RunWidgetBenchmarks(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
