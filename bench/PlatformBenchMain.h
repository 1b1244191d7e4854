#pragma once
// The main of the benchmarks that measure the platform alone: Qt started
// offscreen unless a platform was chosen, the platform composed, then the
// benchmarks run.

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "korvel/MemoryPolicy.h"
#include "korvel/NumberLocale.h"
#include "platform/Application.h"
#include "platform/PlatformComposition.h"

inline int RunPlatformBenchmarks(int argc, char** argv) {
  // As the host sets it at its start-up.
  KeepFreedMemoryForReuse();
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  StartPlatform(argc, argv);
  UseCNumberLocale();
  ComposePlatform();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
