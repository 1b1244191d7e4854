/*
 * Embeds a TrueType font in a PDF as a composite font whose two-byte codes are glyph numbers. The
 * constructor reads the metrics, m_used and m_unicode record which glyphs are drawn and for which
 * characters, and Write puts out the font's objects from them. Glyphs keep their numbers in the
 * subset, so page text, widths and the Unicode map agree without a translation table. Write has to
 * come after the last glyph is marked, since it embeds only what is marked by then.
 */
#include "platform/qt/PdfFont_p.h"

#include <QByteArray>
#include <algorithm>
#include <cmath>

#include "platform/qt/PdfFile_p.h"

namespace {

// Reads of a font's tables, as big-endian numbers; 0 beyond the table's end.
uint32_t U16(const QByteArray& t, qsizetype at) {
  if (at < 0 || at + 2 > t.size()) return 0;
  return uint32_t(uint8_t(t[at])) << 8 | uint8_t(t[at + 1]);
}
// The detour through 16 bits restores the sign: 0xFFFF gives -1.
int S16(const QByteArray& t, qsizetype at) { return int(int16_t(uint16_t(U16(t, at)))); }
uint32_t U32(const QByteArray& t, qsizetype at) { return U16(t, at) << 16 | U16(t, at + 2); }

void Put16(std::string& out, uint32_t v) {
  out += char((v >> 8) & 0xff);
  out += char(v & 0xff);
}
void Put32(std::string& out, uint32_t v) {
  Put16(out, v >> 16);
  Put16(out, v & 0xffff);
}

// Adds the data as big-endian 32-bit words, wrapping on overflow. A short last word is filled with
// zero bytes, so the sum equals that of the padded table.
uint32_t CheckSum(std::string_view data) {
  uint32_t sum = 0;
  for (size_t i = 0; i < data.size(); i += 4) {
    uint32_t word = 0;
    for (size_t k = 0; k < 4; ++k) word = word << 8 | (i + k < data.size() ? uint8_t(data[i + k]) : 0u);
    sum += word;
  }
  return sum;
}

// The outline bytes of each glyph, from the location table.
struct SGlyphs {
  QByteArray glyf;
  std::vector<uint32_t> offsets;  // numGlyphs + 1, within glyf

  // Empty for a glyph beyond the table, for one without outline (equal offsets, as a space has)
  // and for offsets outside glyf.
  std::string_view Of(uint32_t g) const {
    if (g + 1 >= offsets.size()) return {};
    const uint32_t from = offsets[g], to = offsets[g + 1];
    if (from >= to || to > uint32_t(glyf.size())) return {};
    return std::string_view(glyf.constData() + from, to - from);
  }
};

// Composite glyphs are drawn from others, which the subset must keep too.
void AddComponents(std::string_view outline, std::vector<uint32_t>& pending) {
  const QByteArray g = QByteArray::fromRawData(outline.data(), qsizetype(outline.size()));
  // A negative contour count marks a composite glyph; its component records follow the 10-byte
  // header.
  if (g.size() < 10 || S16(g, 0) >= 0) return;
  constexpr uint32_t kWords = 0x0001, kScale = 0x0008, kMore = 0x0020, kXYScale = 0x0040, kTwoByTwo = 0x0080;
  qsizetype at = 10;
  // Starting with kMore set lets the first record be read. The length test ends the loop on a
  // cut-off outline.
  for (uint32_t flags = kMore; (flags & kMore) && at + 4 <= g.size();) {
    flags = U16(g, at);
    pending.push_back(U16(g, at + 2));
    // A record is flags and glyph number, 4 bytes, then two arguments as words or bytes, then an
    // optional transform. Flags 0x0021 mean word arguments and a further record, which begins 8
    // bytes on.
    at += 4 + ((flags & kWords) ? 4 : 2);
    if (flags & kScale) at += 2;
    else if (flags & kXYScale) at += 4;
    else if (flags & kTwoByTwo) at += 8;
  }
}

}  // namespace

CPdfFont::CPdfFont(const QRawFont& raw) : m_raw(raw) {
  const QByteArray head = raw.fontTable("head");
  const QByteArray hhea = raw.fontTable("hhea");
  const QByteArray hmtx = raw.fontTable("hmtx");
  const uint32_t glyphs = U16(raw.fontTable("maxp"), 4);
  m_unitsPerEm = int(U16(head, 18));
  // Avoids a division by zero; 1000 leaves font units as they are.
  if (m_unitsPerEm <= 0) m_unitsPerEm = 1000;
  // Needs a full head table and glyph locations, without which SubsetProgram could not find the
  // outlines.
  m_embeddable = head.size() >= 54 && !raw.fontTable("loca").isEmpty() && glyphs > 0;
  // hhea tells how many glyphs have an advance of their own; later ones share the last. With 3
  // metrics, glyph 7 reads entry 2 at byte 8. The minimum of 1 keeps metrics - 1 from wrapping
  // round.
  const uint32_t metrics = std::max(1u, U16(hhea, 34));
  m_widths.resize(glyphs);
  for (uint32_t g = 0; g < glyphs; ++g) {
    const uint32_t advance = U16(hmtx, qsizetype(std::min(g, metrics - 1)) * 4);
    // PDF widths are thousandths of the em: 1024 units of 2048 become 500.
    m_widths[g] = int(std::lround(advance * 1000.0 / m_unitsPerEm));
  }
  m_used.assign(glyphs, false);
  m_unicode.assign(glyphs, 0);
}

// Builds a font file with the same glyph count and numbers, but with outlines only for the used
// glyphs and their components. The other glyphs become empty, which leaves hmtx and maxp valid
// unchanged.
std::string CPdfFont::SubsetProgram() const {
  QByteArray head = m_raw.fontTable("head");
  const QByteArray loca = m_raw.fontTable("loca");
  const uint32_t count = uint32_t(m_widths.size());
  SGlyphs source;
  source.glyf = m_raw.fontTable("glyf");
  // The short form of the location table stores half offsets, hence the doubling below.
  const bool longOffsets = S16(head, 50) != 0;
  source.offsets.resize(size_t(count) + 1);
  for (uint32_t g = 0; g <= count; ++g)
    source.offsets[g] = longOffsets ? U32(loca, qsizetype(g) * 4) : U16(loca, qsizetype(g) * 2) * 2;

  std::vector<bool> keep(count, false);
  std::vector<uint32_t> pending{0};  // the missing glyph's box is always there
  for (uint32_t g = 0; g < count; ++g)
    if (m_used[g]) pending.push_back(g);
  while (!pending.empty()) {
    const uint32_t g = pending.back();
    pending.pop_back();
    // Each glyph is expanded once, which also ends the search when components refer to each other
    // in a circle.
    if (g >= count || keep[g]) continue;
    keep[g] = true;
    AddComponents(source.Of(g), pending);
  }

  std::string glyf, newLoca;
  newLoca.reserve((size_t(count) + 1) * 4);
  for (uint32_t g = 0; g < count; ++g) {
    // Written for dropped glyphs too: theirs equals the next offset, which means no outline.
    Put32(newLoca, uint32_t(glyf.size()));
    if (!keep[g]) continue;
    glyf.append(source.Of(g));
    while (glyf.size() % 4 != 0) glyf += '\0';
  }
  Put32(newLoca, uint32_t(glyf.size()));
  // The long locations, and the whole file's sum fixed below.
  if (head.size() >= 54) {
    head[50] = 0;
    head[51] = 1;
    // This field has to count as 0 both in the head table's own checksum and in the sum of the
    // file.
    for (int i = 8; i < 12; ++i) head[i] = 0;
  }

  struct STable {
    const char* tag;
    std::string data;
  };
  auto table = [this](const char* tag) {
    const QByteArray t = m_raw.fontTable(tag);
    return std::string(t.constData(), size_t(t.size()));
  };
  // Sorted by tag, as the directory must be; hinting kept for readers that use it.
  std::vector<STable> tables = {{"cvt ", table("cvt ")},
                                {"fpgm", table("fpgm")},
                                {"glyf", std::move(glyf)},
                                {"head", std::string(head.constData(), size_t(head.size()))},
                                {"hhea", table("hhea")},
                                {"hmtx", table("hmtx")},
                                {"loca", std::move(newLoca)},
                                {"maxp", table("maxp")},
                                {"prep", table("prep")}};
  // Tables the font lacks, such as the hinting ones, get no directory entry.
  tables.erase(std::remove_if(tables.begin(), tables.end(), [](const STable& t) { return t.data.empty(); }),
               tables.end());

  const uint32_t n = uint32_t(tables.size());
  // The directory's binary search fields come from the largest power of two not above n: 9 tables
  // give 8 and 3, written as 128, 3 and 16.
  uint32_t power = 1, log2 = 0;
  while (power * 2 <= n) {
    power *= 2;
    ++log2;
  }
  std::string font;
  Put32(font, 0x00010000);
  Put16(font, n);
  Put16(font, power * 16);
  Put16(font, log2);
  Put16(font, n * 16 - power * 16);
  // Data starts after the 12-byte header and 16 bytes for each table; with 9 tables that is 156.
  uint32_t offset = 12 + 16 * n;
  size_t headAt = 0;
  for (const STable& t : tables) {
    font.append(t.tag, 4);
    Put32(font, CheckSum(t.data));
    Put32(font, offset);
    Put32(font, uint32_t(t.data.size()));
    if (std::string_view(t.tag) == "head") headAt = offset;
    // The entry holds the true length, while the offset moves on to a multiple of 4: a table of 10
    // bytes takes up 12. The loop below pads by the same rule, and both must stay in step.
    offset += (uint32_t(t.data.size()) + 3) & ~3u;
  }
  for (const STable& t : tables) {
    font += t.data;
    while (font.size() % 4 != 0) font += '\0';
  }
  if (headAt != 0) {
    // Chosen so that the finished file sums to this constant. It must come last, as a later change
    // to any byte would spoil the sum.
    const uint32_t adjustment = 0xB1B0AFBAu - CheckSum(font);
    for (int i = 0; i < 4; ++i) font[headAt + 8 + size_t(i)] = char((adjustment >> (24 - 8 * i)) & 0xff);
  }
  return font;
}

// Each run of neighbouring used glyphs shares one bracket after its first number: glyphs 3, 4 and
// 7 with width 500 give 3[500 500] and 7[500].
std::string CPdfFont::WidthsArray() const {
  std::string w = "[";
  for (uint32_t g = 0; g < m_used.size(); ++g) {
    if (!m_used[g]) continue;
    AppendPdfInt(w, long(g));
    w += '[';
    // Moves the outer counter along. It stops at an unused glyph or the end, so the outer
    // increment skips nothing that is used.
    for (bool first = true; g < m_used.size() && m_used[g]; ++g, first = false) {
      if (!first) w += ' ';
      AppendPdfInt(w, m_widths[g]);
    }
    w += "]\n";
  }
  w += ']';
  return w;
}

// Lets a reader turn glyph numbers back into text for searching and copying. Glyphs without a
// known character are left out.
std::string CPdfFont::ToUnicode() const {
  std::vector<uint32_t> glyphs;
  for (uint32_t g = 0; g < m_used.size(); ++g)
    if (m_used[g] && m_unicode[g] != 0) glyphs.push_back(g);
  std::string map =
      "/CIDInit/ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo<</Registry(Adobe)/Ordering(UCS)/Supplement 0>>def\n"
      "/CMapName/Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n<0000><FFFF>\nendcodespacerange\n";
  // A block holds at most a hundred entries.
  for (size_t from = 0; from < glyphs.size(); from += 100) {
    const size_t to = std::min(glyphs.size(), from + 100);
    AppendPdfInt(map, long(to - from));
    map += " beginbfchar\n";
    for (size_t i = from; i < to; ++i) {
      map += '<';
      AppendPdfHex4(map, glyphs[i]);
      map += "><";
      const char32_t c = m_unicode[glyphs[i]];
      // Characters above 0xFFFF become a surrogate pair: U+1F600 less 0x10000 is 0xF600, giving
      // D83D and DE00.
      if (c >= 0x10000 && c <= 0x10FFFF) {
        AppendPdfHex4(map, 0xD800 + ((c - 0x10000) >> 10));
        AppendPdfHex4(map, 0xDC00 + ((c - 0x10000) & 0x3FF));
      } else {
        AppendPdfHex4(map, c > 0xFFFF ? 0xFFFD : c);
      }
      map += ">\n";
    }
    map += "endbfchar\n";
  }
  map += "endcmap\nCMapName currentdict/CMap defineresource pop\nend\nend\n";
  return map;
}

void CPdfFont::Write(CPdfFile& file, int fontId, const std::string& tag) const {
  std::string name;
  // Only letters, digits and hyphens are kept, so the name needs no escaping in PDF syntax.
  for (QChar c : m_raw.familyName() + QLatin1Char('-') + m_raw.styleName())
    if ((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
        (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-'))
      name += char(c.unicode());
  name = tag + "+" + name;
  // Reserved together because the objects name each other before they are written.
  const int cidFont = file.Reserve(), descriptor = file.Reserve(), program = file.Reserve(), cmap = file.Reserve();

  // Identity-H reads two-byte codes as character ids, and the identity map below makes those ids
  // glyph numbers.
  std::string d = "/Type/Font/Subtype/Type0/BaseFont/" + name + "/Encoding/Identity-H/DescendantFonts[";
  AppendPdfInt(d, cidFont);
  d += " 0 R]/ToUnicode ";
  AppendPdfInt(d, cmap);
  d += " 0 R";
  file.Dictionary(fontId, d);

  d = "/Type/Font/Subtype/CIDFontType2/BaseFont/" + name +
      "/CIDSystemInfo<</Registry(Adobe)/Ordering(Identity)/Supplement 0>>/CIDToGIDMap/Identity/FontDescriptor ";
  AppendPdfInt(d, descriptor);
  d += " 0 R/W" + WidthsArray();
  file.Dictionary(cidFont, d);

  const QByteArray head = m_raw.fontTable("head");
  const QByteArray hhea = m_raw.fontTable("hhea");
  // Font units to thousandths of the em, the same scale as the widths.
  auto em = [this](int units) { return long(std::lround(units * 1000.0 / m_unitsPerEm)); };
  d = "/Type/FontDescriptor/FontName/" + name + "/Flags 4/FontBBox[";
  for (int at : {36, 38, 40, 42}) {
    AppendPdfInt(d, em(S16(head, at)));
    d += at == 42 ? "]" : " ";
  }
  d += "/ItalicAngle 0/Ascent ";
  AppendPdfInt(d, em(S16(hhea, 4)));
  d += "/Descent ";
  AppendPdfInt(d, em(S16(hhea, 6)));
  d += "/CapHeight ";
  AppendPdfInt(d, em(S16(hhea, 4)));
  d += "/StemV 80/FontFile2 ";
  AppendPdfInt(d, program);
  d += " 0 R";
  file.Dictionary(descriptor, d);

  const std::string subset = SubsetProgram();
  std::string entries = "/Length1 ";
  // Length1 is the size before compression; Stream adds the stored length itself.
  AppendPdfInt(entries, long(subset.size()));
  file.Stream(program, entries, subset);
  file.Stream(cmap, "", ToUnicode());
}
