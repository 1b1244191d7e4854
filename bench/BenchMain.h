#pragma once
// The end of every benchmark's main that measures the library: the library
// composed as its start-up composes it, then the benchmarks run.

#include <benchmark/benchmark.h>

#include "hostlib/LibraryComposition.h"

inline int RunComposedBenchmarks(int argc, char** argv) {
  ComposeLibrary();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
