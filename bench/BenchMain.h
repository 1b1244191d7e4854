#pragma once
// The end of every benchmark's main that measures the library (after the
// platform started, where it does): the process set as the host sets it, the
// library composed as its start-up composes it, then the benchmarks run.

#include <benchmark/benchmark.h>

#include "hostlib/LibraryComposition.h"
#include "korvel/MemoryPolicy.h"
#include "korvel/NumberLocale.h"

inline int RunComposedBenchmarks(int argc, char** argv) {
  // As the host sets it at its start-up.
  KeepFreedMemoryForReuse();
  UseCNumberLocale();
  ComposeLibrary();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
