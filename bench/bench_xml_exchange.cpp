// What a host feels when it hands the component a whole document as XML, and
// when it carries a document as packed text.
//
// The Document form: paragraphs of about 200 bytes of Chinese and Latin text
// with 5 x 5 tables among them (one table to twenty paragraphs), at 2,000 and
// 4,000 paragraphs with fixed-width metrics; the import should grow with the
// text, and stands beside the XML parser reading the same text.
//
// Packed text: a document of about 5 MB packed (saved, zipped, Base64) and
// opened again (decoded, unzipped, loaded), beside the same document saved to
// a file and loaded from it.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "base/XmlDocument.h"
#include "bench/BenchMain.h"
#include "bench/FixedMetricsProvider.h"
#include "bench/RandomText.h"
#include "exchange/DocumentXml.h"
#include "exchange/PackedDocument.h"
#include "model/TablePage.h"
#include "model/VexelData.h"
#include "model/ViewServices.h"
#include "model/WorkForm.h"
#include "platform/Application.h"
#include "platform/Archive.h"
#include "platform/File.h"
#include "platform/FontMetricsProvider.h"
#include "text/TextMetrics.h"
#include "text/TextObj.h"

namespace fs = std::filesystem;

namespace {

constexpr int kParagraphsPerTable = 20;
constexpr int kTableSize = 5;
// Paragraphs of 80 characters: the saved document is about 5 MB.
constexpr int kPackedParagraphs = 9700;

std::string TableElement(int index) {
  std::string xml = "<TableFrame><BasicObj><LeftPos>200</LeftPos><TopPos>" + std::to_string(200 + index % 10 * 200) +
                    "</TopPos><ObjWidth>1500</ObjWidth><ObjHeight>500</ObjHeight></BasicObj><TableRowArray>";
  for (int row = 0; row < kTableSize; ++row) {
    xml += "<TableRow><RowHeight>100</RowHeight><TableCellArray>";
    for (int col = 0; col < kTableSize; ++col)
      xml += "<TableCell><CellWidth>300</CellWidth><SimpleText>" + std::to_string(row * kTableSize + col) +
             "</SimpleText></TableCell>";
    xml += "</TableCellArray></TableRow>";
  }
  return xml + "</TableRowArray></TableFrame>";
}

// One sheet whose pages each hold twenty paragraphs and a table.
std::string MakeDocumentXml(int paragraphs) {
  std::mt19937 random(2024);
  std::string xml = std::string(CXmlDocument::kDeclaration) + "<Document><WorkFormArray><WorkForm><PageArray>";
  for (int p = 0; p < paragraphs; p += kParagraphsPerTable) {
    xml += "<Page><ParagraphArray>";
    for (int i = p; i < p + kParagraphsPerTable && i < paragraphs; ++i) {
      xml += "<Paragraph><SentenceArray><Sentence><SenText>" + RandomChinese(random, 50) + "</SenText></Sentence>";
      xml += "<Sentence><Weight>700</Weight><SenText>" + RandomLatin(random, 12) + "</SenText></Sentence>";
      xml += "</SentenceArray></Paragraph>";
    }
    xml += "</ParagraphArray><ObjArray>" + TableElement(p / kParagraphsPerTable) + "</ObjArray></Page>";
  }
  return xml + "</PageArray></WorkForm></WorkFormArray></Document>";
}

struct SDocument {
  CVexelData doc;
  CViewServices view;
  SDocument() {
    doc.NewDocument();
    view.SetResolution(96, 96);
    view.SetDocData(&doc);
    view.SetCurrentWorkForm(doc.GetWorkForm(0));
    view.SetCurrentPage(doc.GetWorkForm(0)->GetPage(0), 0);
  }
};

void UseFixedMetrics() {
  SetFontMetricsProvider(std::make_unique<CFixedMetricsProvider>());
  CTextMetrics::ResetCache();
}

void BM_ImportDocumentXml(benchmark::State& state) {
  UseFixedMetrics();
  const std::string xml = MakeDocumentXml(int(state.range(0)));
  int pages = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto document = std::make_unique<SDocument>();
    state.ResumeTiming();
    if (ImportXml(document->view, xml) != 1) state.SkipWithError("the import failed");
    state.PauseTiming();
    pages = document->doc.GetWorkForm(0)->GetPageCount();
    document.reset();
    state.ResumeTiming();
  }
  state.counters["pages"] = pages;
  state.counters["MB"] = double(xml.size()) / (1 << 20);
}
BENCHMARK(BM_ImportDocumentXml)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond)->Iterations(2);

// The parser alone over the same text.
void BM_ParseSameXmlBaseline(benchmark::State& state) {
  const std::string xml = MakeDocumentXml(int(state.range(0)));
  CXmlDocument parsed;
  for (auto _ : state) {
    if (!parsed.ParseText(xml)) state.SkipWithError("the parse failed");
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(xml.size()));
}
BENCHMARK(BM_ParseSameXmlBaseline)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);

// About 5 MB of body text, laid out once.
const CVexelData& PackedSource() {
  static const std::unique_ptr<SDocument> source = [] {
    UseFixedMetrics();
    auto made = std::make_unique<SDocument>();
    std::mt19937 random(7);
    for (int i = 0; i < kPackedParagraphs; ++i) {
      auto* body = dynamic_cast<CTextObj*>(made->doc.GetWorkForm(0)->GetLastColumn());
      const int rowsBefore = body->GetRowCount();
      body->AppendText(&made->view, RandomChinese(random, 60) + RandomLatin(random, 20) + "\r");
      body->Reflow(&made->view, std::max(0, rowsBefore - 1), true);
    }
    return made;
  }();
  return source->doc;
}

bool LoadDocument(const std::string& path) {
  CVexelData opened;
  const std::vector<uint8_t> bytes = ReadFileBytes(path);
  CArchive ar(bytes);
  return opened.Serialize(ar, std::string(), false) != 0;
}

void BM_PackAndOpenDocument(benchmark::State& state) {
  CVexelData& source = const_cast<CVexelData&>(PackedSource());
  size_t packedBytes = 0;
  for (auto _ : state) {
    const std::string packed = GetPackedDocument(source);
    packedBytes = packed.size();
    if (packed.empty() || !OpenPackedDocument(packed, LoadDocument)) state.SkipWithError("the round trip failed");
  }
  state.counters["packed MB"] = double(packedBytes) / (1 << 20);
}
BENCHMARK(BM_PackAndOpenDocument)->Unit(benchmark::kMillisecond);

// The same document saved as a file and loaded from it.
void BM_SaveAndOpenBaseline(benchmark::State& state) {
  CVexelData& source = const_cast<CVexelData&>(PackedSource());
  const std::string path = (fs::temp_directory_path() / ("bench-xml-exchange-" + std::to_string(::getpid()))).string();
  size_t fileBytes = 0;
  for (auto _ : state) {
    CArchive ar(CArchive::store);
    source.Serialize(ar, std::string(), false);
    WriteFileAtomically(path, ar.Bytes());
    fileBytes = ar.Bytes().size();
    if (!LoadDocument(path)) state.SkipWithError("the load failed");
  }
  fs::remove(path);
  state.counters["file MB"] = double(fileBytes) / (1 << 20);
}
BENCHMARK(BM_SaveAndOpenBaseline)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  StartPlatform(argc, argv);
  return RunComposedBenchmarks(argc, argv);
}
