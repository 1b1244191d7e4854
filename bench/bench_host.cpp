// The host boundary against the work it carries, in the same run: the zoom
// read by command index through korvel's host library (records, unit look-up
// and result included) beside the unit's own method called directly, and a
// 200-character text result from the growable buffer through host memory
// beside a plain allocation and copy of the same bytes.

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>

#include "bench/LinkedHost.h"
#include "bench/WindowBenchMain.h"
#include "hostlib/HostBuffer.h"
#include "hostlib/UnitWnd.h"
#include "korvel/HostServices.h"

namespace {

constexpr int kGetDispScale = 242;

SLinkedHost& Host() {
  static SLinkedHost* host = new SLinkedHost;
  return *host;
}

void BM_GetDispScaleByIndex(benchmark::State& state) {
  CHostUnit& unit = Host().unit;
  for (auto _ : state) benchmark::DoNotOptimize(unit.Call(kGetDispScale).result.number);
}
BENCHMARK(BM_GetDispScaleByIndex);

void BM_GetDispScaleDirect(benchmark::State& state) {
  const auto* unit = static_cast<const CUnitWnd*>(Host().unit.Handle());
  for (auto _ : state) benchmark::DoNotOptimize(unit->GetDispScale());
}
BENCHMARK(BM_GetDispScaleDirect);

const std::string& Text200() {
  static const std::string text(200, 'x');
  return text;
}

// The library holds the text in its growable buffer; the result hands it to
// the host in memory the host gives (code 2024), which the host takes back.
void BM_TextResultThroughHostMemory(benchmark::State& state) {
  CHostServices& services = Host().services;
  CHostBuffer buffer;
  buffer.AppendBytes(Text200().data(), Text200().size());
  for (auto _ : state) {
    char* block = CloneHostTextN(reinterpret_cast<const char*>(buffer.Data()), int32_t(buffer.Length()));
    benchmark::DoNotOptimize(block);
    services.ReleaseBlock(block);
  }
}
BENCHMARK(BM_TextResultThroughHostMemory);

void BM_TextPlainAllocationAndCopy(benchmark::State& state) {
  const std::string& text = Text200();
  for (auto _ : state) {
    auto copy = std::make_unique_for_overwrite<char[]>(text.size() + 1);
    std::memcpy(copy.get(), text.c_str(), text.size() + 1);
    benchmark::DoNotOptimize(copy.get());
  }
}
BENCHMARK(BM_TextPlainAllocationAndCopy);

}  // namespace

int main(int argc, char** argv) { return RunWindowedBenchmarks(argc, argv); }
