// Seals and embedded objects, as the user feels them.
//
// A keystroke in the seal dialog's upper text: the seal takes a text of 20
// characters, lays itself out and is drawn into an A4 page image at 96 dpi;
// the baseline is the same 20 turned characters, already placed, drawn
// directly. An embedded object whose cached presentation is a metafile of
// 2,000 records repaints into the page; the baseline plays that metafile
// directly into the same rectangle.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchMain.h"
#include "graphics/MetaFile.h"
#include "graphics/OleItem.h"
#include "graphics/OleObj.h"
#include "graphics/Seal.h"
#include "model/ViewServices.h"
#include "platform/Application.h"
#include "platform/CompoundFile.h"
#include "platform/Gb2312.h"
#include "platform/ImageDC.h"
#include "text/RotateChar.h"

namespace {

constexpr int kPageWidth = 794;
constexpr int kPageHeight = 1123;
constexpr int kMetafileRecords = 2000;
const CRect kSealRect(200, 200, 590, 590);
const CRect kObjectRect(100, 100, 1900, 1300);

const std::string& UpperText() {
  static const std::string text = Utf8ToGb2312("上海市第一人民医院放射科影像诊断中心专用");
  return text;
}

// ---- the seal keystroke ----

void BM_SealKeystroke(benchmark::State& state) {
  CViewServices view;
  CImageDC dc(kPageWidth, kPageHeight);
  CSeal seal(nullptr, kSealRect);
  seal.BuildFromText(&view, Utf8ToGb2312("你的公司名称"));
  for (auto _ : state) {
    seal.SetUpperText(&view, UpperText());
    seal.Relayout(&view);
    seal.Draw(&view, &dc);
  }
  state.counters["characters"] = double(seal.GetChars(CSeal::Arc::kUpper).size());
}
BENCHMARK(BM_SealKeystroke)->Unit(benchmark::kMicrosecond);

void BM_SealCharactersDirectly(benchmark::State& state) {
  CViewServices view;
  CImageDC dc(kPageWidth, kPageHeight);
  CSeal seal(nullptr, kSealRect);
  seal.BuildFromText(&view, UpperText());
  const CRect px = view.RectToPixels(kSealRect);
  for (auto _ : state) {
    const CPoint old = dc.OffsetViewportOrg(px.left, px.top);
    for (const auto& c : seal.GetChars(CSeal::Arc::kUpper)) c->Draw(&view, &dc);
    dc.SetViewportOrg(old);
  }
}
BENCHMARK(BM_SealCharactersDirectly)->Unit(benchmark::kMicrosecond);

// ---- the embedded object's repaint ----

// A Windows metafile (no placeable header) of rectangles, lines and
// ellipses in four brushes over a 1000 x 1000 window.
std::vector<uint8_t> MakeWmf() {
  std::vector<uint8_t> body;
  size_t maxRecord = 0;
  auto record = [&](uint16_t function, std::initializer_list<int> words) {
    const uint32_t size = uint32_t(3 + words.size());
    for (int i = 0; i < 4; ++i) body.push_back(uint8_t(size >> (8 * i)));
    body.push_back(uint8_t(function));
    body.push_back(uint8_t(function >> 8));
    for (int w : words) {
      body.push_back(uint8_t(w));
      body.push_back(uint8_t(w >> 8));
    }
    maxRecord = std::max<size_t>(maxRecord, size);
  };
  record(0x020B, {0, 0});
  record(0x020C, {1000, 1000});
  const COLORREF colours[] = {RGB(255, 0, 0), RGB(0, 160, 0), RGB(0, 0, 255), RGB(200, 200, 0)};
  for (COLORREF c : colours) record(0x02FC, {0, int(c & 0xFFFF), int(c >> 16), 0});
  int records = 6;
  for (int i = 0; records < kMetafileRecords - 1; ++i) {
    const int x = (i * 37) % 940, y = (i * 53) % 960;
    switch (i % 3) {
      case 0:
        record(0x012D, {i % 4});
        record(0x041B, {y + 30, x + 50, y, x});
        records += 2;
        break;
      case 1:
        record(0x0214, {y, x});
        record(0x0213, {y + 30, x + 60});
        records += 2;
        break;
      default:
        record(0x0418, {y + 25, x + 40, y, x});
        records += 1;
        break;
    }
  }
  record(0x0000, {});
  std::vector<uint8_t> out;
  auto put16 = [&](uint16_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
  };
  put16(1);
  put16(9);
  put16(0x300);
  const uint32_t words = uint32_t((18 + body.size()) / 2);
  put16(uint16_t(words));
  put16(uint16_t(words >> 16));
  put16(uint16_t(std::size(colours)));
  put16(uint16_t(maxRecord));
  put16(uint16_t(maxRecord >> 16));
  put16(0);
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

// The presentation stream of the metafile: standard format 3, no target
// device, content aspect, 2540 x 1270 HIMETRIC.
std::vector<uint8_t> PresentationOf(const std::vector<uint8_t>& wmf) {
  std::vector<uint8_t> s;
  auto put32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(uint8_t(v >> (8 * i)));
  };
  for (uint32_t v : {0xFFFFFFFFu, 3u, 4u, 1u, 0xFFFFFFFFu, 2u, 0u, 2540u, 1270u, uint32_t(wmf.size())}) put32(v);
  s.insert(s.end(), wmf.begin(), wmf.end());
  return s;
}

struct SEmbedded {
  std::vector<uint8_t> wmf = MakeWmf();
  COleObj obj{nullptr, kObjectRect};
  CMetaFile direct;
  SEmbedded() {
    auto item = std::make_unique<COleItem>();
    const std::vector<uint8_t> storage = CCompoundFile::Write({{"\x02OlePres000", PresentationOf(wmf)}});
    if (!item->SetStorage(storage) || item->GetPresentation().GetKind() != COlePresentation::Kind::kMetafile)
      std::abort();
    obj.SetItem(std::move(item));
    if (!direct.ReadWmf(wmf)) std::abort();
  }
};

SEmbedded& Embedded() {
  static SEmbedded embedded;
  return embedded;
}

void BM_OleObjectRepaint(benchmark::State& state) {
  SEmbedded& e = Embedded();
  CViewServices view;
  CImageDC dc(kPageWidth, kPageHeight);
  for (auto _ : state) e.obj.Draw(&view, &dc);
  state.counters["records"] = double(kMetafileRecords);
}
BENCHMARK(BM_OleObjectRepaint)->Unit(benchmark::kMicrosecond);

void BM_MetafilePlayedDirectly(benchmark::State& state) {
  SEmbedded& e = Embedded();
  CViewServices view;
  CImageDC dc(kPageWidth, kPageHeight);
  const CRect px = view.RectToPixels(kObjectRect);
  for (auto _ : state) e.direct.Play(dc, px, CMetaFile::kStretch);
}
BENCHMARK(BM_MetafilePlayedDirectly)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  StartPlatform(argc, argv);
  return RunComposedBenchmarks(argc, argv);
}
