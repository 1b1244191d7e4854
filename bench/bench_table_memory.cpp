// What a large computed table holds in memory: 100,000 rows of five cells
// (A the row, B row * 37 mod 1000, C = A+B, D = C*2, E the sum of A over the
// last 100 rows), built and recalculated as a program fills it, and loaded
// from its stored bytes as a user opens it (the load computes every
// formula). Each case runs in a child process of its own, so that its peak
// resident size (getrusage) is its own and not the peak of a case before it.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchMain.h"
#include "model/CellRef.h"
#include "model/TablePage.h"
#include "model/VexelData.h"
#include "model/WorkForm.h"
#include "platform/Application.h"
#include "platform/Archive.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"

namespace {

constexpr int kRows = 100000;
constexpr int kColumns = 5;
constexpr int kCells = kRows * kColumns;
constexpr int kWindow = 100;

void FillTable(CVexelData& document) {
  auto table =
      std::make_unique<CTableFrame>(&document, CRect(0, 0, 120 * kColumns, 20 * kRows), kRows, kColumns);
  table->SetTableNo(1);
  for (int r = 0; r < kRows; ++r) {
    const int value = r + 1;
    table->GetCell(r, 0)->SetText(nullptr, std::to_string(value));
    table->GetCell(r, 1)->SetText(nullptr, std::to_string(value * 37 % 1000));
    table->GetCell(r, 2)->SetFormula("=" + CellRefName(r, 0) + "+" + CellRefName(r, 1));
    table->GetCell(r, 3)->SetFormula("=" + CellRefName(r, 2) + "*2");
    table->GetCell(r, 4)->SetFormula("=SUM(" + CellRefName(std::max(0, r - kWindow + 1), 0) + ":" +
                                     CellRefName(r, 0) + ")");
  }
  document.GetWorkForm(0)->GetPage(0)->AppendObject(std::move(table));
}

// E of the last row, as the recalculation must have left it.
bool LastSumIsRight(CVexelData& document) {
  auto* table = dynamic_cast<CTableFrame*>(document.GetWorkForm(0)->FindTableByNo(1));
  if (table == nullptr) return false;
  long long sum = 0;
  for (int r = kRows - kWindow; r < kRows; ++r) sum += r + 1;
  return table->GetCell(kRows - 1, 4)->GetTextString() == std::to_string(sum);
}

long ResidentBytes() {
  long pages = 0, resident = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return resident * sysconf(_SC_PAGESIZE);
}

// Runs `work` in a child process and gives back the bytes it answered;
// empty when the child failed. The child ends without freeing anything.
std::vector<uint8_t> RunInChild(const std::function<std::vector<uint8_t>()>& work) {
  std::vector<uint8_t> answer;
  int channel[2];
  if (pipe(channel) != 0) return answer;
  const pid_t child = fork();
  if (child < 0) return answer;
  if (child == 0) {
    close(channel[0]);
    const std::vector<uint8_t> bytes = work();
    for (size_t written = 0; written < bytes.size();) {
      const ssize_t n = write(channel[1], bytes.data() + written, bytes.size() - written);
      if (n <= 0) _exit(1);
      written += size_t(n);
    }
    _exit(0);
  }
  close(channel[1]);
  uint8_t buffer[1 << 16];
  for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;) answer.insert(answer.end(), buffer, buffer + n);
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) answer.clear();
  return answer;
}

struct SPeak {
  long peakBytes = 0;
  long startBytes = 0;
  bool right = false;
};

// The case's peak and the resident size it started from, in a child.
bool MeasureInChild(const std::function<bool()>& run, SPeak& peak) {
  const std::vector<uint8_t> answer = RunInChild([&run] {
    SPeak measured;
    measured.startBytes = ResidentBytes();
    measured.right = run();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    measured.peakBytes = usage.ru_maxrss * 1024L;
    const auto* bytes = reinterpret_cast<const uint8_t*>(&measured);
    return std::vector<uint8_t>(bytes, bytes + sizeof measured);
  });
  if (answer.size() != sizeof peak) return false;
  std::memcpy(&peak, answer.data(), sizeof peak);
  return true;
}

void Report(benchmark::State& state, const std::function<bool()>& run) {
  SPeak peak;
  for (auto _ : state) {
    if (!MeasureInChild(run, peak)) {
      state.SkipWithError("the measuring child failed");
      break;
    }
  }
  if (peak.peakBytes == 0) return;
  if (!peak.right) state.SkipWithError("the recalculation left a wrong sum");
  state.counters["peak_MB"] = double(peak.peakBytes) / (1024.0 * 1024.0);
  state.counters["bytes_per_cell"] = double(peak.peakBytes - peak.startBytes) / kCells;
}

void BM_PeakOfBuiltTable(benchmark::State& state) {
  Report(state, [] {
    CVexelData document;
    document.NewDocument();
    FillTable(document);
    document.GetWorkForm(0)->RecalcTables(&document);
    return LastSumIsRight(document);
  });
}
BENCHMARK(BM_PeakOfBuiltTable)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PeakOfLoadedTable(benchmark::State& state) {
  // Made in a child, so that the memory of making it never belongs to the
  // process the loading child starts from.
  const std::vector<uint8_t> bytes = RunInChild([] {
    CVexelData document;
    document.NewDocument();
    FillTable(document);
    CArchive ar(CArchive::store);
    document.Serialize(ar, "", false);
    return ar.TakeBytes();
  });
  if (bytes.empty()) {
    state.SkipWithError("the table could not be stored");
    return;
  }
  Report(state, [&bytes] {
    CVexelData document;
    CArchive ar(bytes);
    document.Serialize(ar, "", false);
    return LastSumIsRight(document);
  });
  state.counters["stored_bytes_per_cell"] = double(bytes.size()) / kCells;
}
BENCHMARK(BM_PeakOfLoadedTable)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  StartPlatform(argc, argv);
  return RunComposedBenchmarks(argc, argv);
}
