// Saving and opening large documents, and the archive's raw throughput against
// a plain memcpy of the same bytes.

#include <benchmark/benchmark.h>

#include <cstring>

#include "model/VexelData.h"
#include "bench/BenchMain.h"
#include "platform/Archive.h"

namespace {

constexpr size_t kArchiveBytes = 10 << 20;

// 50 sheets of 40 empty pages each.
std::unique_ptr<CVexelData> MakeLargeDocument() {
  auto doc = std::make_unique<CVexelData>();
  doc->NewDocument();
  for (int s = 1; s < 50; ++s) doc->CreateWorkForm(kFirstWorkFormId + s, "sheet");
  for (int s = 0; s < 50; ++s) {
    CWorkForm* sheet = doc->GetWorkForm(s);
    while (sheet->GetPageCount() < 40) sheet->AddPage(std::make_unique<CTablePage>(doc.get(), CRect()));
  }
  return doc;
}

std::vector<uint8_t> SaveDocument(CVexelData& doc) {
  CArchive ar(CArchive::store);
  doc.Serialize(ar, "", false);
  return ar.TakeBytes();
}

void BM_SaveDocument2000Pages(benchmark::State& state) {
  auto doc = MakeLargeDocument();
  size_t bytes = 0;
  for (auto _ : state) {
    CArchive ar(CArchive::store);
    doc->Serialize(ar, "", false);
    bytes = ar.Bytes().size();
    benchmark::DoNotOptimize(ar.Bytes().data());
  }
  state.SetBytesProcessed(int64_t(bytes) * state.iterations());
}
BENCHMARK(BM_SaveDocument2000Pages)->Unit(benchmark::kMillisecond);

void BM_OpenDocument2000Pages(benchmark::State& state) {
  auto doc = MakeLargeDocument();
  const std::vector<uint8_t> file = SaveDocument(*doc);
  for (auto _ : state) {
    CVexelData read;
    CArchive ar(file);
    benchmark::DoNotOptimize(read.Serialize(ar, "", false));
  }
  state.SetBytesProcessed(int64_t(file.size()) * state.iterations());
}
BENCHMARK(BM_OpenDocument2000Pages)->Unit(benchmark::kMillisecond);

// Texts alternating with 32-bit integers, about 10 MB in all. Field texts
// (face names, field names) are a few bytes; run texts are up to a paragraph.
void WriteMix(CArchive& ar, const std::string& text, size_t longest) {
  size_t written = 0;
  int32_t i = 0;
  while (written < kArchiveBytes) {
    const size_t length = 1 + size_t(i) % longest;
    ar.WriteString(std::string_view(text.data(), length));
    ar << i++;
    written += length + 5;
  }
}

void BM_ArchiveTextAndIntegersRoundTrip(benchmark::State& state) {
  const size_t longest = size_t(state.range(0));
  const std::string text(longest, 'x');
  size_t bytes = 0;
  for (auto _ : state) {
    CArchive out(CArchive::store);
    WriteMix(out, text, longest);
    bytes = out.Bytes().size();
    CArchive in(out.Bytes());
    int64_t sum = 0;
    std::string field;
    while (in.BytesRemaining() > 0) {
      in >> field;
      sum += int64_t(field.size());
      sum += in.ReadValue<int32_t>();
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(int64_t(bytes) * state.iterations());
}
// Texts of 1 to 16 bytes (record fields), 1 to 64, and 1 to 1000 (run texts).
BENCHMARK(BM_ArchiveTextAndIntegersRoundTrip)->Arg(16)->Arg(64)->Arg(1000)->Unit(benchmark::kMillisecond);

// The baseline: one memcpy of the same amount out and one back in.
void BM_MemcpyBaseline(benchmark::State& state) {
  std::vector<uint8_t> source(kArchiveBytes, 1), middle(kArchiveBytes), back(kArchiveBytes);
  for (auto _ : state) {
    std::memcpy(middle.data(), source.data(), kArchiveBytes);
    std::memcpy(back.data(), middle.data(), kArchiveBytes);
    benchmark::DoNotOptimize(back.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(kArchiveBytes) * state.iterations());
}
BENCHMARK(BM_MemcpyBaseline)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunComposedBenchmarks(argc, argv); }
