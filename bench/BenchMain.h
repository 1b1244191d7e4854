#pragma once
// The end of every benchmark's main that measures the library: the library
// composed as its start-up composes it, then the benchmarks run.

#include <benchmark/benchmark.h>

#include "hostlib/LibraryComposition.h"
#include "korvel/MemoryPolicy.h"

inline int RunComposedBenchmarks(int argc, char** argv) {
  // As the host sets it at its start-up.
  KeepFreedMemoryForReuse();
  ComposeLibrary();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
