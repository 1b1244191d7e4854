// Reading an RTF file into a new document: a long report of Chinese and
// Latin paragraphs in ten fonts and five colours, with tables of ten rows of
// four cells between them, at 5 and 10 MB. The baseline inserts the same
// runs with the same formats straight through the text engine, each
// followed by the same reflow the reader asks for.

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/BenchMain.h"
#include "bench/FixedMetricsProvider.h"
#include "bench/RandomText.h"
#include "exchange/rtf/BufferFile.h"
#include "exchange/rtf/RtfReader.h"
#include "model/Alignment.h"
#include "model/TablePage.h"
#include "model/VexelData.h"
#include "model/ViewServices.h"
#include "model/WorkForm.h"
#include "platform/Application.h"
#include "platform/FontMetricsProvider.h"
#include "text/RowAttrib.h"
#include "text/SenAttrib.h"
#include "text/TextMetrics.h"
#include "text/TextObj.h"

namespace {

// Counts are for 5 MB and scale with the benchmark's argument, multiplied before dividing:
// argument 10 gives 20000 * 10 / 5 = 40000 paragraphs and 100 tables.
constexpr int kParagraphsPer5Mb = 20000;
constexpr int kTablesPer5Mb = 50;
constexpr int kTableRows = 10;
constexpr int kTableCols = 4;

// A face's place here is both its \f number in the font table and the value of SRun::face, so the
// literal 10s in MakeSource must follow the length of this list.
const char* const kFaces[] = {"\xcb\xce\xcc\xe5", "\xba\xda\xcc\xe5", "\xbf\xac\xcc\xe5", "\xb7\xc2\xcb\xce", "Arial",
                              "Times New Roman", "Courier New", "Verdana", "Tahoma", "Georgia"};
// A COLORREF holds red in its low byte: 0x0000C0 is written as \red192\green0\blue0.
constexpr COLORREF kColors[] = {0x000000, 0x0000C0, 0x008000, 0xC00000, 0x808080};

// One stretch of text in one format; face and color are indexes into kFaces and kColors. Cells and
// paragraph marks keep the default face, colour and size, since the RTF names none for them.
struct SRun {
  std::string text;  // GB2312
  int face = 0;
  int color = 0;
  int halfPoints = 24;
  bool bold = false;
  int align = 0;
};

struct SSource {
  std::string rtf;
  // The body's runs in order; a run "\r" ends a paragraph.
  std::vector<SRun> runs;
};

// About `paragraphs` paragraphs of 250 bytes, and `tables` tables among them.
SSource MakeSource(int paragraphs, int tables) {
  // The fixed seed starts the same sequence on each call, so the choices below do not vary between
  // runs.
  std::mt19937 random(2024);
  SSource s;
  s.rtf = "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl";
  for (int f = 0; f < 10; ++f) s.rtf += "{\\f" + std::to_string(f) + " " + kFaces[f] + ";}";
  // The lone semicolon is entry 0, the automatic colour, so kColors[0] becomes \cf1 and the run's
  // index is written plus one.
  s.rtf += "}{\\colortbl;";
  for (const COLORREF c : kColors) {
    s.rtf += "\\red" + std::to_string(c & 0xFF) + "\\green" + std::to_string((c >> 8) & 0xFF) + "\\blue" +
             std::to_string((c >> 16) & 0xFF) + ";";
  }
  s.rtf += "}\r\n";
  // 20000 paragraphs and 50 tables put a table after every 400th paragraph. With no tables the
  // divisor exceeds every p + 1, so none is written. A positive table count must not exceed the
  // paragraphs, or the divisor would be 0.
  const int tableEvery = tables > 0 ? paragraphs / tables : paragraphs + 1;
  for (int p = 0; p < paragraphs; ++p) {
    const int align = int(random() % 3);
    s.rtf += std::string("\\pard") + (align == 0 ? "\\ql" : align == 1 ? "\\qc" : "\\qr");
    for (int r = 0; r < 3; ++r) {
      SRun run;
      run.face = int(random() % 10);
      run.color = int(random() % 5);
      // Even values from 20 to 30, that is whole sizes of 10 to 15 points.
      run.halfPoints = 20 + 2 * int(random() % 6);
      run.bold = random() % 4 == 0;
      run.align = align;
      run.text = r == 1 ? RandomLatin(random, 6) : RandomChinese(random, 32);
      // The braces keep the format to this run. The space ends the last control word and is not
      // part of the text; without it Latin letters would be read as more of that word.
      s.rtf += "{\\f" + std::to_string(run.face) + "\\cf" + std::to_string(run.color + 1) + "\\fs" +
               std::to_string(run.halfPoints) + (run.bold ? "\\b" : "") + " " + run.text + "}";
      s.runs.push_back(run);
    }
    s.rtf += "\\par\r\n";
    SRun mark;
    mark.text = "\r";
    mark.align = align;
    s.runs.push_back(mark);
    if ((p + 1) % tableEvery != 0) continue;
    for (int row = 0; row < kTableRows; ++row) {
      s.rtf += "\\trowd";
      // \cellx gives each cell's right edge from the margin, not its width: 2000, 4000, 6000, 8000
      // twips.
      for (int c = 1; c <= kTableCols; ++c) s.rtf += "\\cellx" + std::to_string(c * 2000);
      for (int c = 0; c < kTableCols; ++c) {
        SRun cell;
        cell.text = RandomChinese(random, 4);
        s.rtf += "\\intbl " + cell.text + "\\cell";
        // For the baseline a cell is only its text, with no table and no paragraph mark after it.
        s.runs.push_back(cell);
      }
      s.rtf += "\\row\r\n";
    }
    s.rtf += "\\pard ";
  }
  s.rtf += "}";
  return s;
}

// Members are destroyed in reverse order, so the view goes first, then the form it points to, then
// the document the form was made with.
struct SDocument {
  CVexelData doc;
  std::unique_ptr<CWorkForm> form;
  CViewServices view;

  SDocument() {
    doc.NewDocument();
    form = std::make_unique<CWorkForm>(&doc, 1, "s");
    form->Initialize();
    view.SetResolution(96, 96);
    view.SetDocData(&doc);
    view.SetCurrentWorkForm(form.get());
    view.SetCurrentPage(form->GetPage(0), 0);
  }
  // The chain's last link: the last column of the last page.
  CTextObj* Body() const {
    const CTablePage* page = form->GetPage(form->GetPageCount() - 1);
    return dynamic_cast<CTextObj*>(page->GetColumn(page->GetColumnCount() - 1));
  }
};

void UseFixedMetrics() {
  // The cache is emptied after the switch, so that no metrics from an earlier provider are used.
  SetFontMetricsProvider(std::make_unique<CFixedMetricsProvider>());
  CTextMetrics::ResetCache();
}

void BM_ImportRtf(benchmark::State& state) {
  UseFixedMetrics();
  const int scale = int(state.range(0));
  const SSource source = MakeSource(kParagraphsPer5Mb * scale / 5, kTablesPer5Mb * scale / 5);
  const std::vector<uint8_t> bytes(source.rtf.begin(), source.rtf.end());
  int pages = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto document = std::make_unique<SDocument>();
    CBufferFile file;
    file.OpenBytes(bytes);
    state.ResumeTiming();
    CRtfReader reader;
    // Parse runs only when Init has succeeded.
    if (!reader.Init(&file, &document->view) || reader.Parse() != kRtfOk) state.SkipWithError("the read failed");
    state.PauseTiming();
    pages = document->form->GetPageCount();
    document.reset();
    state.ResumeTiming();
  }
  state.counters["pages"] = pages;
  state.counters["MB"] = double(bytes.size()) / (1 << 20);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_ImportRtf)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(2);

// The same runs straight into the body text, each with its formats and the
// reflow after it.
void BM_InsertSameRunsBaseline(benchmark::State& state) {
  UseFixedMetrics();
  const int scale = int(state.range(0));
  const SSource source = MakeSource(kParagraphsPer5Mb * scale / 5, kTablesPer5Mb * scale / 5);
  // Indexed by SRun::align, so the order must match the \ql, \qc, \qr choice in MakeSource.
  constexpr int kAlignments[] = {kAlignLeft, kAlignCentre, kAlignRight};
  for (auto _ : state) {
    state.PauseTiming();
    auto document = std::make_unique<SDocument>();
    state.ResumeTiming();
    for (const SRun& run : source.runs) {
      // Looked up anew for each run, because a reflow can add pages and so move the last link.
      CTextObj* body = document->Body();
      SenAttrib format;
      format.m_strFaceName = kFaces[run.face];
      format.m_crTextColor = kColors[run.color];
      // Half points to points, rounding up: 24 gives 12, and 25 would give 13.
      format.m_nFontSize = (run.halfPoints + 1) / 2;
      format.m_nWeight = run.bold ? 700 : 400;
      RowAttrib para;
      para.m_nAlignment = kAlignments[run.align];
      const int rowsBefore = body->GetRowCount();
      body->InsertFormattedText(&document->view, body->GetEndPos(), run.text, para, format);
      // Starts at the row that was last before the insertion, since the new text may continue it:
      // with 7 rows before, from index 6. An empty body would give -1, hence the max.
      body->Reflow(&document->view, std::max(0, rowsBefore - 1), true);
    }
    state.PauseTiming();
    document.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_InsertSameRunsBaseline)->Arg(5)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
  StartPlatform(argc, argv);
  return RunComposedBenchmarks(argc, argv);
}
