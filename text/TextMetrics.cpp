#include "text/TextMetrics.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "base/CellText.h"
#include "model/ViewServices.h"
#include "platform/DC.h"
#include "platform/FontMetricsProvider.h"
#include "platform/Gb2312.h"
#include "platform/Gdi.h"
#include "text/RunFace.h"

namespace {

// Fonts are measured no larger than this (device units); bigger fonts are
// measured at this size and their widths scaled, since glyph sizes are
// bounded below the metrics provider.
constexpr int kMaxMeasureHeight = 4000;

struct CCacheEntry {
  bool used = false;
  LOGFONT key;
  int widths[CTextMetrics::kCharCount] = {};
};

struct CTables {
  CMeasureRun current;
  int cellWidth = 0;
  int widths[CTextMetrics::kCharCount] = {};
  CCacheEntry cache[CTextMetrics::kCacheSize];
  int nextSlot = 0;
  long misses = 0;
  // What `widths` were made from: a run like the last one takes them as
  // they are, and a layout prepares its runs one after another.
  const CCacheEntry* widthsFrom = nullptr;
  int64_t widthsSpacing = 0;
};

// Process-wide by design: widths depend only on the font, so every document
// and window unit shares the tables and the cache, one run at a time.
CTables& Tables() {
  static CTables tables;
  return tables;
}

int SafeResolution(int dpi) { return dpi > 0 ? dpi : 96; }

// A printable character keeps at least 0.01 mm, however negative the
// character spacing a file or an import brought: widthless characters would
// pile up on one spot and never fill a row. However large, a width stays one
// that rows of many characters can still add up.
constexpr int64_t kMaxCharWidth = 1 << 20;  // 10 m
int PositiveWidth(int64_t width) { return int(std::clamp<int64_t>(width, 1, kMaxCharWidth)); }

// Measures the 96 widths of the key's font in 0.01 mm: at ten times the pixel
// size of the measuring resolution, converted back.
void MeasureWidths(const LOGFONT& key, int lineHeight, int scale, int* out) {
  constexpr int res = CTextMetrics::kMeasureResolution;
  int height = MulDiv(lineHeight, res, 254);
  if (height <= 0) {
    std::fill(out, out + CTextMetrics::kCharCount, 0);
    return;
  }
  const int measured = std::min(height, kMaxMeasureHeight);
  LOGFONT lf = key;
  lf.lfHeight = -measured;
  lf.lfWidth = 0;
  if (scale != 100) lf.lfWidth = std::max(0, MulDiv(GetAverageCharWidth(lf, res), scale, 100));
  const CFontMeasures& m = GetFontMeasures(lf, res);
  for (int i = 0; i < CTextMetrics::kCharCount; ++i) {
    int w = m.widths[CTextMetrics::kFirstChar + i];
    if (measured != height) w = MulDiv(w, height, measured);
    out[i] = MulDiv(w, 254, res);
  }
}

}  // namespace

CTextMetrics::CTextMetrics(CDC& dc, const CMeasureRun& run)
    : m_nVertRes(SafeResolution(dc.GetDeviceCaps(LOGPIXELSY))), m_nHorzRes(SafeResolution(dc.GetDeviceCaps(LOGPIXELSX))) {
  Prepare(run);
}

CTextMetrics::CTextMetrics(CViewServices* view, const CMeasureRun& run) {
  if (view != nullptr) {
    m_nVertRes = SafeResolution(view->GetResolution());
    m_nHorzRes = SafeResolution(view->GetResolutionX());
  }
  Prepare(run);
}

void CTextMetrics::DocToDevice(int& a, int& b) const {
  a = MulDiv(a, m_nVertRes, 254);
  b = MulDiv(b, m_nVertRes, 254);
}

void CTextMetrics::DeviceToDoc(int& a, int& b) const {
  a = MulDiv(a, 254, m_nVertRes);
  b = MulDiv(b, 254, m_nVertRes);
}

void CTextMetrics::BuildFontKey(LOGFONT& key, const CMeasureRun& run) {
  key = LOGFONT();
  key.lfHeight = run.lineHeight;
  key.lfWidth = EffectiveCharScale(run.charScale);
  key.lfEscapement = 0;
  key.lfOrientation = 0;
  key.lfWeight = run.weight;
  key.lfItalic = run.italic != 0 ? 1 : 0;
  key.lfUnderline = 0;
  key.lfStrikeOut = 0;
  key.lfCharSet = DEFAULT_CHARSET;
  key.lfOutPrecision = 0;
  key.lfClipPrecision = 0;
  key.lfQuality = 0;
  key.lfPitchAndFamily = 0;
  key.lfFaceName = CreatableFace(run.face);
}

int CTextMetrics::Prepare(const CMeasureRun& run) {
  CTables& t = Tables();
  t.current = run;
  const int64_t spacing = int64_t{run.charSpacing} * 10;
  int height = run.lineHeight;
  int scale = EffectiveCharScale(run.charScale);
  if (run.textClass == 0) {
    if (!run.face.empty() && run.face[0] == '@') scale = MulDiv(100, 100, scale);
    if (scale != 100) height = MulDiv(height, scale, 100);
    t.cellWidth = PositiveWidth(spacing + height);
    return 1;
  }
  LOGFONT key;
  BuildFontKey(key, run);
  const CCacheEntry* hit = nullptr;
  for (const CCacheEntry& e : t.cache) {
    if (e.used && e.key == key) {
      hit = &e;
      break;
    }
  }
  if (hit == nullptr) {
    ++t.misses;
    CCacheEntry& slot = t.cache[t.nextSlot];
    if (t.widthsFrom == &slot) t.widthsFrom = nullptr;
    MeasureWidths(key, height, scale, slot.widths);
    slot.key = key;
    slot.used = true;
    hit = &slot;
    t.nextSlot = (t.nextSlot + 1) % kCacheSize;
  }
  if (t.widthsFrom == hit && t.widthsSpacing == spacing) return 1;
  for (int i = 0; i < kCharCount; ++i) t.widths[i] = PositiveWidth(int64_t{hit->widths[i]} + spacing);
  t.widthsFrom = hit;
  t.widthsSpacing = spacing;
  return 1;
}

int CTextMetrics::TextWidth(const std::string& cells) const {
  if (!cells.empty() && cells[0] == '\r') {
    std::string rest = cells.substr(std::min<size_t>(2, cells.size()));
    return IsSingleByteChar(rest) ? SingleByteTextWidth(rest) : DoubleByteTextWidth(rest);
  }
  return IsSingleByteChar(cells) ? SingleByteTextWidth(cells) : DoubleByteTextWidth(cells);
}

int CTextMetrics::SingleByteTextWidth(const std::string& cells) const {
  if (cells.empty()) return 0;
  const auto first = uint8_t(cells[0]);
  if (first < kFirstChar || first >= kFirstChar + kCharCount) return 0;
  long long sum = 0;
  for (size_t i = 0; i < cells.size(); i += 2) sum += SingleByteWidth(uint8_t(cells[i]));
  return int((sum + 5) / 10);
}

int CTextMetrics::DoubleByteTextWidth(const std::string& cells) const {
  if (cells.empty()) return 0;
  const auto first = uint8_t(cells[0]);
  if (first >= kFirstChar && first < kFirstChar + kCharCount) return 0;
  return int((static_cast<long long>(cells.size() / 2) * Tables().cellWidth + 5) / 10);
}

int CTextMetrics::CharWidth(uint16_t code, bool reduced) const {
  const CTables& t = Tables();
  int width = 0;
  if (code >= kFirstChar && code < kFirstChar + kCharCount) {
    width = t.widths[code - kFirstChar];
  } else if (code > 127) {
    width = t.cellWidth;
  } else if (code == 22) {
    // The placeholder of an embedded object is as wide as the object.
    return t.current.followObjWidth >= 0 ? t.current.followObjWidth * 10 : 0;
  }
  return reduced ? MulDiv(width, 75, 100) : width;
}

void CTextMetrics::GetAdvances(CViewServices* view, const std::string& text, int* advances) const {
  const int n = int(text.size());
  if (n == 0 || advances == nullptr) return;
  const CTables& t = Tables();
  long long sum = 0;
  if (!IsLeadByte(uint8_t(text[0]))) {
    for (int i = 0; i < n; ++i) {
      sum += SingleByteWidth(uint8_t(text[i]));
      advances[i] = int((sum + 5) / 10);
    }
  } else {
    // The second byte of a character takes the rest of the cell, so that an
    // odd cell width does not lose 0.01 mm per character.
    for (int i = 0; i < n; ++i) {
      sum += (i % 2 == 0) ? t.cellWidth / 2 : t.cellWidth - t.cellWidth / 2;
      advances[i] = int((sum + 5) / 10);
    }
  }
  for (int i = 0; i < n; ++i)
    advances[i] = view != nullptr ? view->PointToPixels(CPoint(advances[i], 0)).x : advances[i];
  for (int i = n - 1; i > 0; --i) advances[i] -= advances[i - 1];
}

void CTextMetrics::GetCharWidthsASCII(CDC& dc, int* table) {
  if (table == nullptr) return;
  if (!dc.GetCharWidth(kFirstChar, kFirstChar + kCharCount - 1, table)) std::fill(table, table + kCharCount, 0);
}

int CTextMetrics::GetCellWidth() { return Tables().cellWidth; }
const int* CTextMetrics::GetWidthTable() { return Tables().widths; }

void CTextMetrics::ResetCache() { Tables() = CTables(); }
long CTextMetrics::CacheMisses() { return Tables().misses; }
