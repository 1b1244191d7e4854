#pragma once
// The main of the benchmarks that measure the library in windows: Qt started
// offscreen unless a platform was chosen, the library composed as its
// start-up composes it, then the benchmarks run.

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "hostlib/LibraryComposition.h"
#include "korvel/MemoryPolicy.h"
#include "korvel/NumberLocale.h"
#include "platform/Application.h"

inline int RunWindowedBenchmarks(int argc, char** argv) {
  // As the host sets it at its start-up.
  KeepFreedMemoryForReuse();
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  StartPlatform(argc, argv);
  UseCNumberLocale();
  ComposeLibrary();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
