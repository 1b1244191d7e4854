// What a user feels when a host hands over a report: parsing its XML, and
// packing or unpacking a document as Base64 text. Each codec runs beside a
// plain byte copy of the same data, the floor it is measured against.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "base/Base64Codec.h"
#include "base/XmlDocument.h"
#include "bench/BenchMain.h"

namespace {

// A report of pages of items with attributes, entities and GB2312 text, about
// `bytes` long.
std::string MakeReportXml(size_t bytes) {
  std::string xml = CXmlDocument::kDeclaration;
  xml += "<ReportResultData version=\"2\">\r\n";
  int page = 0;
  while (xml.size() < bytes) {
    xml += "  <Page no=\"" + std::to_string(++page) + "\">\r\n";
    for (int i = 0; i < 20; ++i) {
      xml += "    <Item name=\"Finding" + std::to_string(i) + "\" x=\"120\" y=\"" + std::to_string(i * 50) +
             "\">\xB8\xCE\xD4\xE0\xB4\xF3\xD0\xA1\xD5\xFD\xB3\xA3 &amp; size 12mm &lt; 15mm</Item>\r\n";
    }
    xml += "    <Note><![CDATA[<b>reviewed</b>]]></Note>\r\n    <Empty/>\r\n  </Page>\r\n";
  }
  xml += "</ReportResultData>\r\n";
  return xml;
}

std::vector<uint8_t> MakeBytes(size_t n) {
  std::mt19937 rng(42);
  std::vector<uint8_t> v(n);
  for (auto& b : v) b = uint8_t(rng());
  return v;
}

constexpr size_t kXmlBytes = 5 << 20;
constexpr size_t kBase64Bytes = 10 << 20;

void BM_XmlParse(benchmark::State& state) {
  const std::string xml = MakeReportXml(kXmlBytes);
  CXmlDocument doc;
  for (auto _ : state) {
    const bool ok = doc.ParseText(xml);
    benchmark::DoNotOptimize(ok);
    if (!ok) state.SkipWithError("parse failed");
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(xml.size()));
}
BENCHMARK(BM_XmlParse)->Unit(benchmark::kMillisecond);

// Parse and read every item, as an import walks a report.
void BM_XmlParseAndWalk(benchmark::State& state) {
  const std::string xml = MakeReportXml(kXmlBytes);
  CXmlDocument doc;
  for (auto _ : state) {
    doc.ParseText(xml);
    size_t total = 0;
    doc.FindElement("ReportResultData");
    doc.StepIn();
    while (doc.FindElement("Page")) {
      while (doc.FindChildElement("Item")) total += doc.GetChildData().size();
    }
    benchmark::DoNotOptimize(total);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(xml.size()));
}
BENCHMARK(BM_XmlParseAndWalk)->Unit(benchmark::kMillisecond);

// The baseline: a plain byte copy loop over the same amount of data.
void BM_ByteCopyLoop(benchmark::State& state) {
  const std::vector<uint8_t> in = MakeBytes(kBase64Bytes);
  std::vector<uint8_t> out(in.size());
  for (auto _ : state) {
    const uint8_t* src = in.data();
    uint8_t* dst = out.data();
    for (size_t i = 0; i < in.size(); ++i) dst[i] = src[i];
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(in.size()));
}
BENCHMARK(BM_ByteCopyLoop)->Unit(benchmark::kMillisecond);

void BM_Base64Encode(benchmark::State& state) {
  const std::vector<uint8_t> in = MakeBytes(kBase64Bytes);
  std::string out(Base64EncodedSize(in.size()), '\0');
  for (auto _ : state) {
    Base64Encode(in.data(), in.size(), out.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(in.size()));
}
BENCHMARK(BM_Base64Encode)->Unit(benchmark::kMillisecond);

void BM_Base64CheckAndDecode(benchmark::State& state) {
  const std::vector<uint8_t> bytes = MakeBytes(kBase64Bytes);
  const std::string text = Base64Encode(bytes.data(), bytes.size());
  std::vector<uint8_t> out;
  for (auto _ : state) {
    if (!Base64DecodeChecked(text, out)) state.SkipWithError("invalid");
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_Base64CheckAndDecode)->Unit(benchmark::kMillisecond);

void BM_Base64Decode(benchmark::State& state) {
  const std::vector<uint8_t> bytes = MakeBytes(kBase64Bytes);
  const std::string text = Base64Encode(bytes.data(), bytes.size());
  std::vector<uint8_t> out(bytes.size());
  for (auto _ : state) {
    Base64Decode(text.data(), text.size(), out.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_Base64Decode)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunComposedBenchmarks(argc, argv); }
