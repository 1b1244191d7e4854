/*
 * Turns LOGFONT records and code page 936 text into glyphs, advances and coverage masks.
 * QtFontFace returns a cached CQtFontFace for a record, whose constructor picks a family, weight
 * and pixel size. DecodeText turns bytes into characters; For then chooses the face itself or its
 * Song fallback for a character, and Glyph, Advance and MaskForChar answer from there. Glyph
 * indexes and masks are worked out on first use and kept in the face, so these const methods still
 * change its caches.
 */
#include "platform/qt/QtFont_p.h"

#include "platform/Gb2312.h"
#include "platform/qt/QtText_p.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <iconv.h>
#include <mutex>
#include <unordered_map>

namespace {

// A face name and the family that stands in for it. The family is read as Latin-1, so it must stay
// plain ASCII.
struct FaceRule {
  const char* face;  // UTF-8
  const char* family;
};

// Song-style faces (and the other brush faces that have no separate font here)
// draw with AR PL UMing, black faces with WenQuanYi Zen Hei, the common Latin
// faces with their metric-compatible Liberation faces, symbol faces with
// DejaVu Sans (it has the check-box glyphs).
const FaceRule kFaceTable[] = {
    {"宋体", "AR PL UMing CN"},        {"新宋体", "AR PL UMing CN"},      {"仿宋_GB2312", "AR PL UMing CN"},
    {"仿宋", "AR PL UMing CN"},        {"楷体_GB2312", "AR PL UMing CN"}, {"楷体", "AR PL UMing CN"},
    {"华文宋体", "AR PL UMing CN"},    {"华文仿宋", "AR PL UMing CN"},    {"华文楷体", "AR PL UMing CN"},
    {"隶书", "AR PL UMing CN"},        {"SimSun", "AR PL UMing CN"},      {"NSimSun", "AR PL UMing CN"},
    {"FangSong", "AR PL UMing CN"},    {"FangSong_GB2312", "AR PL UMing CN"},
    {"KaiTi", "AR PL UMing CN"},       {"KaiTi_GB2312", "AR PL UMing CN"},
    {"黑体", "WenQuanYi Zen Hei"},     {"幼圆", "WenQuanYi Zen Hei"},     {"微软雅黑", "WenQuanYi Zen Hei"},
    {"SimHei", "WenQuanYi Zen Hei"},   {"Microsoft YaHei", "WenQuanYi Zen Hei"},
    {"Times New Roman", "Liberation Serif"}, {"Times", "Liberation Serif"},
    {"Arial", "Liberation Sans"},      {"Helvetica", "Liberation Sans"},  {"Tahoma", "Liberation Sans"},
    {"Verdana", "Liberation Sans"},    {"MS Sans Serif", "Liberation Sans"},
    {"Courier New", "Liberation Mono"}, {"Courier", "Liberation Mono"},
    {"Wingdings 2", "DejaVu Sans"},    {"Wingdings", "DejaVu Sans"},      {"Symbol", "DejaVu Sans"},
    {"Webdings", "DejaVu Sans"},
};

// The constructor recognises Chinese families by their literal names; a different family here must
// be added to that test too, or its widths and fallback change.
const char* kDefaultCjkFamily = "AR PL UMing CN";
// The face whose stand-in draws what another face lacks.
constexpr char kSongFaceGb[] = "\xcb\xce\xcc\xe5";  // 宋体
const char* kDefaultLatinFamily = "Liberation Sans";

// Code page 936 decoding table for double-byte characters, built once: text
// output decodes every run, and a table look-up keeps that cheap.
class CGbTable {
 public:
  // One slot for each pair: 126 lead bytes (0x81 to 0xFE) by 191 trail bytes (0x40 to 0xFE). Zero
  // marks a pair with no character.
  CGbTable() : m_table(126 * 191, 0) {
    iconv_t cd = iconv_open("UTF-32LE", "CP936");
    // Without the converter the table stays all zero, and DecodeText gives U+FFFD for each pair.
    if (cd == iconv_t(-1)) return;
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
      for (int trail = 0x40; trail <= 0xFE; ++trail) {
        if (trail == 0x7F) continue;
        char in[2] = {char(lead), char(trail)};
        char32_t out = 0;
        char* pin = in;
        char* pout = reinterpret_cast<char*>(&out);
        size_t nin = 2, nout = 4;
        // nout reaches 0 only when a whole four-byte character was written, so partial output is
        // not stored.
        if (iconv(cd, &pin, &nin, &pout, &nout) != size_t(-1) && nout == 0)
          m_table[(lead - 0x81) * 191 + (trail - 0x40)] = out;
        // Returns the converter to its initial state, so that a rejected pair cannot affect the
        // next one.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
      }
    }
    iconv_close(cd);
  }
  char32_t Get(unsigned lead, unsigned trail) const {
    if (lead < 0x81 || lead > 0xFE || trail < 0x40 || trail > 0xFE) return 0;
    // For 0xCB 0xCE, the first character of the Song face's name, this is 74 * 191 + 142 = 14276.
    // The range test above keeps the index inside the table.
    return m_table[(lead - 0x81) * 191 + (trail - 0x40)];
  }

 private:
  std::vector<char32_t> m_table;
};

const CGbTable& GbTable() {
  static const CGbTable table;
  return table;
}

QString FaceToUnicode(const std::string& faceGb) {
  QString s = QStringFromGb2312(faceGb);
  if (s.startsWith(QLatin1Char('@'))) s.remove(0, 1);  // vertical faces draw as their upright face
  return s.trimmed();
}

// Symbol codes of the check and box glyphs that documents use, to Unicode.
char32_t SymbolChar(const QString& face, unsigned char b) {
  if (face.compare(QLatin1String("Wingdings 2"), Qt::CaseInsensitive) == 0) {
    switch (b) {
      case 0x50: return U'\u2714';  // check
      case 0x4F: return U'\u2718';  // cross
      case 0x51: return U'\u2718';
      case 0x52: return U'\u2611';  // checked box
      case 0x53: return U'\u2612';  // crossed box
      case 0x54: return U'\u2612';
      case 0xA3: return U'\u25A1';  // empty box
      case 0x2A: return U'\u25A1';
      case 0x98: return U'\u25CB';  // circle
      case 0x99: return U'\u25C9';
    }
  } else if (face.compare(QLatin1String("Wingdings"), Qt::CaseInsensitive) == 0) {
    switch (b) {
      case 0xFC: return U'\u2714';
      case 0xFB: return U'\u2718';
      case 0xFD: return U'\u2612';
      case 0xFE: return U'\u2611';
      case 0x6F: return U'\u25A1';
      case 0xA8: return U'\u25FB';
      case 0x6E: return U'\u25A0';
      case 0x6C: return U'\u25CF';
      case 0xA1: return U'\u25CB';
    }
  } else if (face.compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0) {
    static const char16_t greekUpper[] = u"ΑΒΧΔΕΦΓΗΙϑΚΛΜΝΟΠΘΡΣΤΥςΩΞΨΖ";
    static const char16_t greekLower[] = u"αβχδεφγηιϕκλμνοπθρστυϖωξψζ";
    // The letter's place in the alphabet is the index: 'G' is 6 and gives gamma, 'p' is 15 and
    // gives pi. Both strings must keep 26 entries in this order.
    if (b >= 'A' && b <= 'Z') return greekUpper[b - 'A'];
    if (b >= 'a' && b <= 'z') return greekLower[b - 'a'];
  }
  // A code with no entry passes through unchanged and is looked up in the font as that character.
  return b;
}

// Equal records must hash equal. Fields left out, such as the escapement and underline that
// QtFontFace clears, can cost only extra collisions.
struct LogFontHash {
  size_t operator()(const LOGFONT& lf) const {
    size_t h = std::hash<std::string>()(lf.lfFaceName);
    auto mix = [&](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(size_t(lf.lfHeight));
    mix(size_t(lf.lfWidth));
    mix(size_t(lf.lfWeight));
    mix(size_t(lf.lfItalic) | size_t(lf.lfCharSet) << 8 | size_t(lf.lfQuality) << 16);
    return h;
  }
};

}  // namespace

// Fills two lists of equal length: the characters, and the byte offset where each begins. "A"
// followed by 0xCB 0xCE gives two characters with offsets 0 and 1, so a caller can get from a
// character back to its bytes. A symbol face takes each byte as one character.
void DecodeText(const char* text, int nByte, bool symbolFace, std::vector<char32_t>& chars,
                std::vector<int>& firstByte) {
  chars.clear();
  firstByte.clear();
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  for (int i = 0; i < nByte;) {
    unsigned b = p[i];
    if (!symbolFace && IsLeadByte(b) && i + 1 < nByte) {
      char32_t c = GbTable().Get(b, p[i + 1]);
      // An unmapped pair still uses up both bytes, which keeps the following characters in step.
      chars.push_back(c ? c : U'\uFFFD');
      firstByte.push_back(i);
      i += 2;
      continue;
    }
    // A lead byte reaches this line outside a symbol face only as the last byte of the text, with
    // no trail byte to pair with.
    chars.push_back(!IsLeadByte(b) || symbolFace ? char32_t(b) : U'\uFFFD');
    firstByte.push_back(i);
    ++i;
  }
}

// Tries the table first, then an installed family of that name, then a default chosen by character
// set. The table wins even where the named face is installed, so its faces map the same way on
// each machine.
QString MapFaceName(const std::string& faceGb, BYTE charSet) {
  QString face = FaceToUnicode(faceGb);
  for (const FaceRule& r : kFaceTable)
    if (face.compare(QString::fromUtf8(r.face), Qt::CaseInsensitive) == 0) return QString::fromLatin1(r.family);
  if (!face.isEmpty() && QFontDatabase::hasFamily(face)) return face;
  return QString::fromLatin1(charSet == ANSI_CHARSET ? kDefaultLatinFamily : kDefaultCjkFamily);
}

bool IsSymbolFace(const std::string& faceGb, BYTE charSet) {
  if (charSet == SYMBOL_CHARSET) return true;
  QString face = FaceToUnicode(faceGb);
  for (const char* s : {"Wingdings 2", "Wingdings", "Symbol", "Webdings"})
    if (face.compare(QLatin1String(s), Qt::CaseInsensitive) == 0) return true;
  return false;
}

// The order matters: family, style and weight are set before the font is measured at 100 pixels,
// and the final size is set before m_raw is made, since a QRawFont is fixed once created.
CQtFontFace::CQtFontFace(const LOGFONT& lf) : m_record(lf) {
  QString family = MapFaceName(lf.lfFaceName, lf.lfCharSet);
  m_symbol = IsSymbolFace(lf.lfFaceName, lf.lfCharSet);
  m_faceName = FaceToUnicode(lf.lfFaceName);
  m_cjk = family == QLatin1String("AR PL UMing CN") || family == QLatin1String("WenQuanYi Zen Hei");
  m_font = QFont(family);
  // Text is drawn without antialiasing unless the record asks for it, as the
  // Song face's small sizes always showed (crisp bitmap strikes).
  bool smooth = lf.lfQuality == ANTIALIASED_QUALITY || lf.lfQuality == 5;  // 5: ClearType quality
  m_font.setStyleStrategy(QFont::StyleStrategy((smooth ? QFont::PreferAntialias : QFont::NoAntialias) | QFont::NoFontMerging));
  m_font.setHintingPreference(QFont::PreferNoHinting);
  // Weight 0 means "no preference" and becomes normal; the clamp keeps other values within the
  // range QFont accepts.
  const int weight = std::clamp(lf.lfWeight == 0 ? FW_NORMAL : lf.lfWeight, 1, 1000);
  m_font.setWeight(QFont::Weight(weight));
  m_font.setItalic(lf.lfItalic != 0);
  // A semi-bold or heavier request on a face without a bold draws emboldened,
  // as under the font mapper documents were made with; the Chinese faces here
  // have one weight each, and the matcher emboldens from bold up only.
  if (weight >= FW_SEMIBOLD && QFontInfo(m_font).weight() < QFont::DemiBold) m_font.setWeight(QFont::Bold);
  // Measure at a reference size first: a positive height is the cell height.
  m_font.setPixelSize(100);
  QRawFont ref = QRawFont::fromFont(m_font);
  double cellPer100 = ref.isValid() ? ref.ascent() + ref.descent() : 100;
  if (cellPer100 <= 0) cellPer100 = 100;
  // A negative height is the em size itself, so -16 gives 16 pixels. A positive one covers ascent
  // and descent: if those come to 120 at the reference size, a height of 16 gives round(1600 /
  // 120) = 13. Zero takes 16.
  if (lf.lfHeight < 0) m_emPx = -double(lf.lfHeight);
  else if (lf.lfHeight > 0) m_emPx = std::max(1.0, std::round(lf.lfHeight * 100.0 / cellPer100));
  else m_emPx = 16;
  m_emPx = std::min(m_emPx, 4000.0);
  m_font.setPixelSize(std::max(1, int(m_emPx)));
  m_raw = QRawFont::fromFont(m_font);
  if (m_raw.isValid()) {
    m_ascent = m_raw.ascent();
    m_descent = m_raw.descent();
  } else {
    m_ascent = m_emPx * 0.86;
    m_descent = m_emPx * 0.14;
  }
  if (lf.lfWidth > 0) {
    double natural = NaturalAverageWidth();
    // Requested width over natural width: a Chinese face of 16 pixels has a natural width of 8, so
    // a width of 6 gives 0.75. Advance and Mask do not apply it.
    if (natural > 0) m_stretch = std::clamp(lf.lfWidth / natural, 0.01, 100.0);
  }
}

// A Chinese face counts as half an em wide, the width of a half-width character, instead of the
// font's own average, which full-width characters would raise.
double CQtFontFace::NaturalAverageWidth() const {
  if (m_cjk) return std::round(m_emPx / 2);
  if (!m_raw.isValid()) return m_emPx / 2;
  double avg = m_raw.averageCharWidth();
  return avg > 0 ? std::round(avg) : std::round(m_emPx / 2);
}

// Looks a character up in pages of 256 made on demand: U+5B8B is slot 0x8B of page 0x5B.
// 0xffffffff marks a slot not yet looked up, while 0 is a stored answer meaning the font has no
// such glyph.
quint32 CQtFontFace::Glyph(char32_t c) const {
  // Symbol codes are translated before the page is chosen, so the cache is keyed by the translated
  // character.
  if (m_symbol && c < 0x100) c = SymbolChar(m_faceName, (unsigned char)c);
  size_t page = c >> 8;
  // Page 0x1100 begins just past U+10FFFF, the last Unicode character; this also bounds the resize
  // below.
  if (page >= 0x1100) return 0;
  if (m_pages.size() <= page) m_pages.resize(page + 1);
  if (!m_pages[page]) {
    m_pages[page].reset(new quint32[256]);
    std::fill_n(m_pages[page].get(), 256, 0xffffffffu);
  }
  quint32& g = m_pages[page][c & 0xff];
  if (g == 0xffffffffu) {
    QString s = QString::fromUcs4(&c, 1);
    QList<quint32> idx = m_raw.isValid() ? m_raw.glyphIndexesForString(s) : QList<quint32>();
    g = idx.isEmpty() ? 0 : idx.first();
  }
  return g;
}

// Returns this face when it has the character or must not fall back, otherwise the Song face if
// that has it. When neither does, this face stays in charge and shows its own missing glyph.
const CQtFontFace& CQtFontFace::For(char32_t c) const {
  // Symbol faces map every byte themselves; the Chinese faces are the fallback.
  if (m_symbol || m_cjk || c < 0x80 || Glyph(c) != 0) return *this;
  if (!m_fallback) {
    // Copying the record keeps the height, weight, slant and quality of the text around it. The
    // Song name maps to a Chinese family, so the fallback has m_cjk set and never builds a
    // fallback of its own.
    LOGFONT song = m_record;
    song.lfFaceName = kSongFaceGb;
    song.lfCharSet = GB2312_CHARSET;
    m_fallback = std::make_unique<CQtFontFace>(song);
  }
  return m_fallback->Glyph(c) != 0 ? *m_fallback : *this;
}

double CQtFontFace::Advance(char32_t c) const {
  // The call goes one level deep at most, since the fallback's own For returns itself.
  if (const CQtFontFace& face = For(c); &face != this) return face.Advance(c);
  if (!m_raw.isValid()) return m_emPx / 2;
  quint32 g = Glyph(c);
  QList<QPointF> adv = m_raw.advancesForGlyphIndexes(QList<quint32>{g});
  return adv.isEmpty() ? 0 : adv.first().x();
}

const CQtFontFace& QtFontFace(const LOGFONT& lfIn) {
  LOGFONT lf = lfIn;
  // Rotation and line decoration are cleared, so records that differ only in these share one face
  // and its masks. A caller has to see to them itself.
  lf.lfEscapement = lf.lfOrientation = 0;
  lf.lfUnderline = lf.lfStrikeOut = 0;
  static std::unordered_map<LOGFONT, std::unique_ptr<CQtFontFace>, LogFontHash> cache;
  // A shortcut for repeated requests with the same record. The pointers aim into the map's nodes,
  // which stay put when it grows; after a clear both are set again before the function returns.
  static const LOGFONT* lastKey = nullptr;
  static const CQtFontFace* lastFace = nullptr;
  if (lastKey != nullptr && *lastKey == lf) return *lastFace;
  auto it = cache.find(lf);
  if (it == cache.end()) {
    // Faces stay valid for callers holding one during a call; the bound keeps
    // memory in check when many sizes are drawn (zooming).
    if (cache.size() > 512) {
      cache.clear();
    }
    it = cache.emplace(lf, std::make_unique<CQtFontFace>(lf)).first;
  }
  lastKey = &it->first;
  lastFace = it->second.get();
  return *lastFace;
}

// Draws a glyph once and keeps its mask for the life of the face. A glyph with no outline, such as
// a space, is stored with an empty mask, so it is not tried again.
const CGlyphMask& CQtFontFace::Mask(quint32 glyph) const {
  auto it = m_masks.find(glyph);
  if (it != m_masks.end()) return it->second;
  CGlyphMask mask;
  if (m_raw.isValid()) {
    QRectF box = m_raw.boundingRect(glyph);
    if (!box.isEmpty()) {
      // Room for hinting, emboldening and slanting beyond the outline's box;
      // the mask is trimmed to the touched pixels afterwards.
      int pad = 2 + int(m_emPx / 6);
      // left and top place the image relative to the pen position on the baseline. With the box
      // starting at 0.6 and a pad of 4, left is -4; if column 5 is the first one touched,
      // mask.left ends up as 1.
      int left = int(std::floor(box.left())) - pad, top = int(std::floor(box.top())) - pad;
      int w = int(std::ceil(box.right())) + pad - left, h = int(std::ceil(box.bottom())) + pad - top;
      w = std::clamp(w, 1, 2048);
      h = std::clamp(h, 1, 2048);
      QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
      img.fill(0);
      {
        QPainter p(&img);
        QGlyphRun run;
        run.setRawFont(m_raw);
        run.setGlyphIndexes({glyph});
        run.setPositions({QPointF(0, 0)});
        p.setPen(Qt::black);
        p.drawGlyphRun(QPointF(-left, -top), run);
      }
      // Trim to the pixels that were touched.
      int x1 = w, y1 = h, x2 = -1, y2 = -1;
      for (int y = 0; y < h; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < w; ++x)
          if (qAlpha(row[x])) {
            x1 = std::min(x1, x); x2 = std::max(x2, x);
            y1 = std::min(y1, y); y2 = std::max(y2, y);
          }
      }
      if (x2 >= 0) {
        mask.left = left + x1;
        mask.top = top + y1;
        mask.width = x2 - x1 + 1;
        mask.height = y2 - y1 + 1;
        mask.coverage.resize(size_t(mask.width) * mask.height);
        for (int y = 0; y < mask.height; ++y) {
          const QRgb* row = reinterpret_cast<const QRgb*>(img.constScanLine(y1 + y));
          // The glyph is drawn in opaque black on a transparent image, so a pixel's alpha is its
          // coverage.
          for (int x = 0; x < mask.width; ++x) mask.coverage[size_t(y) * mask.width + x] = uint8_t(qAlpha(row[x1 + x]));
        }
        // Only a mask with no partly covered pixel gets runs; for a smoothed glyph, runs stays
        // empty and coverage has to be used.
        mask.binary = std::all_of(mask.coverage.begin(), mask.coverage.end(), [](uint8_t a) { return a == 0 || a == 255; });
        if (mask.binary) {
          for (int y = 0; y < mask.height; ++y) {
            const uint8_t* c = &mask.coverage[size_t(y) * mask.width];
            for (int x = 0; x < mask.width;) {
              if (!c[x]) { ++x; continue; }
              int e = x;
              while (e < mask.width && c[e]) ++e;
              // A run is a row, its first column and the column after its last: coverage 255 0 255
              // 255 gives 0 to 1 and 2 to 4. The 2048 limit on the image keeps these values within
              // 16 bits.
              mask.runs.push_back({int16_t(y), int16_t(x), int16_t(e)});
              x = e;
            }
          }
        }
      }
    }
  }
  return m_masks.emplace(glyph, std::move(mask)).first->second;
}

// Adds a table from character to mask above Mask's table by glyph, so repeated text skips both the
// fallback choice and the glyph lookup. A null slot has not been asked for yet.
const CGlyphMask& CQtFontFace::MaskForChar(char32_t c) const {
  size_t page = c >> 8;
  // A value beyond Unicode gets the mask of glyph 0, the same index Glyph returns for it.
  if (page >= 0x1100) return Mask(0);
  if (m_maskPages.size() <= page) m_maskPages.resize(page + 1);
  if (!m_maskPages[page]) {
    m_maskPages[page].reset(new const CGlyphMask*[256]);
    std::fill_n(m_maskPages[page].get(), 256, nullptr);
  }
  const CGlyphMask*& m = m_maskPages[page][c & 0xff];
  if (m == nullptr) {
    // Map nodes never move, the fallback's included.
    const CQtFontFace& face = For(c);
    // A character from the fallback is stored here too, as a pointer to the fallback's mask; this
    // face owns the fallback, so the two go together.
    m = &face == this ? &Mask(Glyph(c)) : &face.MaskForChar(c);
  }
  return *m;
}
