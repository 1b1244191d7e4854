// Metafile pictures: a Windows metafile of 10,000 records (lines, polygons,
// ellipses, filled rectangles, text in the Song face) converted to an
// enhanced metafile once, then played into an A4 page image at 96 dpi,
// against the same device context calls made directly. The picture maps one
// to one onto the page, so both draw the same pixels.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bench/BenchMain.h"
#include "platform/Application.h"
#include "platform/EmfFile.h"
#include "platform/EmfPlayer.h"
#include "platform/Gb2312.h"
#include "platform/ImageDC.h"
#include "platform/WmfFile.h"
#include "platform/WmfToEmf.h"

namespace {

constexpr int kPageWidth = 794;
constexpr int kPageHeight = 1123;
constexpr int kRecords = 10000;
constexpr int kBrushes = 4;
const COLORREF kBrushColors[kBrushes] = {RGB(255, 0, 0), RGB(0, 160, 0), RGB(0, 0, 255), RGB(200, 200, 0)};

// One figure of the picture, as the direct calls make it.
struct SFigure {
  // MakeFigures casts i % 5 to this type, so the five kinds must keep consecutive values from 0.
  enum Kind { kRectangle, kLine, kPolygon, kEllipse, kText } kind;
  // An index into kBrushColors. MakeFigures fills it in for each figure, but only rectangles
  // select it; polygons and ellipses are filled with the brush of the last rectangle.
  int brush = 0;
  std::vector<CPoint> points;  // two corners, or the line's or polygon's points
};

// Builds figures until their drawing records add up to kRecords. A round of five figures costs 2 +
// 2 + 1 + 1 + 1 = 7 records, so 1,428 rounds give 9,996 and one more rectangle and line reach
// 10,000 exactly, with 7,142 figures.
std::vector<SFigure> MakeFigures() {
  std::vector<SFigure> figures;
  int records = 0;
  for (int i = 0; records < kRecords; ++i) {
    SFigure f{SFigure::Kind(i % 5), i % kBrushes, {}};
    // x stays within 0..733 and y within 0..1082. With the largest offsets, 50 across and 35 down,
    // the shapes end by 783 and 1117, inside the page; only text can run past the right edge.
    const int x = (i * 37) % (kPageWidth - 60), y = (i * 53) % (kPageHeight - 40);
    switch (f.kind) {
      case SFigure::kRectangle: f.points = {{x, y}, {x + 40, y + 25}}; records += 2; break;
      case SFigure::kLine: f.points = {{x, y}, {x + 50, y + 30}}; records += 2; break;
      case SFigure::kPolygon: f.points = {{x, y}, {x + 30, y + 5}, {x + 45, y + 25}, {x + 20, y + 35}, {x + 2, y + 20}}; records += 1; break;
      case SFigure::kEllipse: f.points = {{x, y}, {x + 36, y + 24}}; records += 1; break;
      case SFigure::kText: f.points = {{x, y}}; records += 1; break;
    }
    figures.push_back(f);
  }
  return figures;
}

const std::string& Text() {
  static const std::string text = Utf8ToGb2312("检查所见：双肺纹理清晰");
  return text;
}

LOGFONT SongFont() {
  LOGFONT lf;
  lf.lfHeight = -16;
  lf.lfCharSet = GB2312_CHARSET;
  lf.lfFaceName = Utf8ToGb2312("宋体");
  return lf;
}

// The Windows metafile of the figures, placeable at 96 units per inch over
// the page.
class CWmfWriter {
 public:
  // Appends one record: its size, the function number, the parameters as 16-bit words, then raw
  // bytes padded to a whole word. The size counts words and includes itself (two words) and the
  // function (one). A five-point polygon has one parameter and 20 raw bytes, so 3 + 1 + 10 = 14.
  void Record(uint16_t function, std::initializer_list<int> words, const std::string& raw = {}) {
    const size_t size = 3 + words.size() + (raw.size() + 1) / 2;
    Put32(uint32_t(size));
    Put16(function);
    for (int w : words) Put16(uint16_t(w));
    m_body.insert(m_body.end(), raw.begin(), raw.end());
    if (raw.size() % 2) m_body.push_back(0);
    m_maxRecord = std::max(m_maxRecord, size);
  }
  // Puts the placeable header and the standard metafile header before the collected records. It
  // must run after the last Record call, since both the file size and the largest record size are
  // taken from what has been written by then.
  std::vector<uint8_t> Bytes(int objects) const {
    std::vector<uint8_t> out;
    auto put16 = [&](uint16_t v) { out.push_back(uint8_t(v)); out.push_back(uint8_t(v >> 8)); };
    auto put32 = [&](uint32_t v) { put16(uint16_t(v)); put16(uint16_t(v >> 16)); };
    const uint16_t placeable[10] = {0xCDD7, 0x9AC6, 0, 0, 0, kPageWidth, kPageHeight, 96, 0, 0};
    uint16_t check = 0;
    for (uint16_t w : placeable) {
      put16(w);
      // The checksum is the XOR of the ten words before it.
      check ^= w;
    }
    put16(check);
    put16(1);
    put16(9);
    put16(0x300);
    // The size is in words and covers the 18-byte standard header and the records, not the
    // placeable header. The body length is always even, so the division loses nothing.
    put32(uint32_t((18 + m_body.size()) / 2));
    put16(uint16_t(objects));
    put32(uint32_t(m_maxRecord));
    put16(0);
    out.insert(out.end(), m_body.begin(), m_body.end());
    return out;
  }

 private:
  void Put16(uint16_t v) { m_body.push_back(uint8_t(v)); m_body.push_back(uint8_t(v >> 8)); }
  void Put32(uint32_t v) { Put16(uint16_t(v)); Put16(uint16_t(v >> 16)); }
  std::vector<uint8_t> m_body;
  size_t m_maxRecord = 0;
};

// Writes the setup records, then the figures in the same order as DrawDirectly draws them.
// Coordinates held as parameters go in reverse of the device context call, y before x and the
// second corner before the first; polygon points in the raw bytes stay x before y.
std::vector<uint8_t> MakeWmf(const std::vector<SFigure>& figures) {
  CWmfWriter w;
  w.Record(0x020B, {0, 0});                       // window origin
  w.Record(0x020C, {kPageHeight, kPageWidth});    // window extent
  // Objects are numbered in the order they are created, so the brushes take 0 to 3 and the font
  // after them takes 4, which is kBrushes. Selecting f.brush relies on this order. The colour is
  // split into its low and high words: RGB(0, 0, 255) gives 0 and 255.
  for (COLORREF c : kBrushColors) w.Record(0x02FC, {0, int(c & 0xFFFF), int(c >> 16), 0});
  std::string face = SongFont().lfFaceName;
  face.resize(32, '\0');
  w.Record(0x02FB, {-16, 0, 0, 0, FW_NORMAL, 0, GB2312_CHARSET << 8}, face.substr(0, 32));
  w.Record(0x012D, {kBrushes});  // the font
  w.Record(0x0102, {TRANSPARENT});
  for (const SFigure& f : figures) {
    const std::vector<CPoint>& p = f.points;
    switch (f.kind) {
      case SFigure::kRectangle:
        w.Record(0x012D, {f.brush});
        w.Record(0x041B, {p[1].y, p[1].x, p[0].y, p[0].x});
        break;
      case SFigure::kLine:
        w.Record(0x0214, {p[0].y, p[0].x});
        w.Record(0x0213, {p[1].y, p[1].x});
        break;
      case SFigure::kPolygon: {
        std::string raw;
        for (const CPoint& q : p)
          for (int v : {q.x, q.y}) raw += std::string{char(v & 0xFF), char(v >> 8)};
        w.Record(0x0324, {int(p.size())}, raw);
        break;
      }
      case SFigure::kEllipse: w.Record(0x0418, {p[1].y, p[1].x, p[0].y, p[0].x}); break;
      case SFigure::kText: {
        std::string raw = Text();
        // The coordinates after the string must start on a word boundary, while the count in the
        // record stays that of the unpadded text.
        if (raw.size() % 2) raw += '\0';
        raw += std::string{char(p[0].y & 0xFF), char(p[0].y >> 8), char(p[0].x & 0xFF), char(p[0].x >> 8)};
        w.Record(0x0521, {int(Text().size())}, raw);
        break;
      }
    }
  }
  w.Record(0x0000, {});
  // The object count is the four brushes and the font.
  return w.Bytes(kBrushes + 1);
}

// Members are initialised in declaration order, so figures must stay above wmf, which is made from
// it. A failed read aborts the run, as the timings would otherwise be of an empty picture.
struct SPicture {
  std::vector<SFigure> figures = MakeFigures();
  std::vector<uint8_t> wmf = MakeWmf(figures);
  std::vector<uint8_t> emf;
  CEmfFile emfFile;
  SPicture() {
    CWmfFile read;
    if (!read.Read(wmf, nullptr)) std::abort();
    emf = ConvertWmfToEmf(read);
    if (!emfFile.Read(emf, nullptr)) std::abort();
  }
};

// Built on the first call. The benchmarks call it before their loops, so making the picture is not
// timed.
const SPicture& Picture() {
  static const SPicture picture;
  return picture;
}

// Times parsing and conversion together. The result of Read is not checked here because SPicture
// has already read the same bytes successfully.
void BM_ConvertWmfToEmf(benchmark::State& state) {
  const SPicture& p = Picture();
  for (auto _ : state) {
    CWmfFile read;
    read.Read(p.wmf, nullptr);
    std::vector<uint8_t> emf = ConvertWmfToEmf(read);
    benchmark::DoNotOptimize(emf.data());
  }
  state.counters["records"] = double(kRecords);
}
BENCHMARK(BM_ConvertWmfToEmf)->Unit(benchmark::kMillisecond);


// The baseline: the calls the player makes, made directly.
void DrawDirectly(CDC& dc, const std::vector<SFigure>& figures) {
  static const CBrush brushes[kBrushes] = {CBrush(kBrushColors[0]), CBrush(kBrushColors[1]), CBrush(kBrushColors[2]),
                                           CBrush(kBrushColors[3])};
  // Paired with RestoreDC(-1) at the end, which undoes the latest save, so the font, brush and
  // background mode selected here do not carry over into the next pass.
  dc.SaveDC();
  dc.SelectObject(CFont(SongFont()));
  dc.SetBkMode(TRANSPARENT);
  for (const SFigure& f : figures) {
    const std::vector<CPoint>& q = f.points;
    switch (f.kind) {
      case SFigure::kRectangle:
        dc.SelectObject(brushes[f.brush]);
        dc.Rectangle(q[0].x, q[0].y, q[1].x, q[1].y);
        break;
      case SFigure::kLine:
        dc.MoveTo(q[0]);
        dc.LineTo(q[1]);
        break;
      case SFigure::kPolygon: dc.Polygon(q.data(), int(q.size())); break;
      case SFigure::kEllipse: dc.Ellipse(q[0].x, q[0].y, q[1].x, q[1].y); break;
      case SFigure::kText: dc.TextOut(q[0].x, q[0].y, Text()); break;
    }
  }
  dc.RestoreDC(-1);
}

void BM_SameCallsDirectlyOnA4Page(benchmark::State& state) {
  const SPicture& p = Picture();
  CImageDC dc(kPageWidth, kPageHeight);
  for (auto _ : state) DrawDirectly(dc, p.figures);
}
BENCHMARK(BM_SameCallsDirectlyOnA4Page)->Unit(benchmark::kMillisecond);

void BM_PlayConvertedOnA4Page(benchmark::State& state) {
  const SPicture& p = Picture();
  // One image serves all passes and is not cleared between them, which is why the comparison below
  // draws on two fresh ones.
  CImageDC dc(kPageWidth, kPageHeight);
  for (auto _ : state) PlayEnhMetaFile(dc, p.emfFile, CRect(0, 0, kPageWidth, kPageHeight));
  // Played once more on a clean page, it must match the direct calls.
  CImageDC played(kPageWidth, kPageHeight), direct(kPageWidth, kPageHeight);
  PlayEnhMetaFile(played, p.emfFile, CRect(0, 0, kPageWidth, kPageHeight));
  DrawDirectly(direct, p.figures);
  int different = 0;
  for (int y = 0; y < kPageHeight; ++y)
    for (int x = 0; x < kPageWidth; ++x) different += played.GetPixel(x, y) != direct.GetPixel(x, y);
  // Reported beside the timing only; a count other than 0 does not fail the run.
  state.counters["pixelsDifferent"] = different;
}
BENCHMARK(BM_PlayConvertedOnA4Page)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Qt reads this variable when its application starts, so it is set before StartPlatform. The
  // last argument, 0, keeps a value already present in the environment.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  StartPlatform(argc, argv);
  return RunComposedBenchmarks(argc, argv);
}
