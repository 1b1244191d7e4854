// What a user waits for when a report opens from the department's server:
// 100 MB fetched through the remote open into the private folder, beside
// the curl program fetching the same address into a file, the floor it is
// measured against.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/BenchMain.h"
#include "exchange/RemoteOpen.h"
#include "platform/ChildProcess.h"
#include "platform/File.h"
#include "tests/platform/LocalHttpServer.h"

namespace {

constexpr size_t kReportBytes = size_t(100) << 20;

CLocalHttpServer& Server() {
  static CLocalHttpServer* server = [] {
    auto* made = new CLocalHttpServer;
    made->Put("/reports/big.kdc", {200, std::string(kReportBytes, 'r')});
    return made;
  }();
  return *server;
}

void BM_OpenHttpDocument(benchmark::State& state) {
  const std::string url = Server().Url("/reports/big.kdc");
  // Above the 64 MiB an open takes by default, so that this size passes.
  SDownloadLimits limits;
  limits.maxBytes = 2 * kReportBytes;
  for (auto _ : state) {
    const std::string local = OpenHttpDocument(url, limits);
    if (local.empty()) {
      state.SkipWithError("the download failed");
      break;
    }
    state.PauseTiming();
    RemoveFile(local);
    state.ResumeTiming();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kReportBytes));
}
BENCHMARK(BM_OpenHttpDocument)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CurlProgramBaseline(benchmark::State& state) {
  CPrivateTempFolder folder;
  const std::string local = folder.NewFilePath("big.kdc");
  SChildProcess curl;
  curl.arguments = {"curl", "-s", "-o", local, Server().Url("/reports/big.kdc")};
  for (auto _ : state) {
    if (!RunChildProcess(curl).Succeeded()) {
      state.SkipWithError("curl failed");
      break;
    }
    state.PauseTiming();
    RemoveFile(local);
    state.ResumeTiming();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kReportBytes));
}
BENCHMARK(BM_CurlProgramBaseline)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return RunComposedBenchmarks(argc, argv); }
