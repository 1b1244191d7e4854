// A font file's subset from damaged font data: the tables are read with
// their bounds, so a cut or corrupt file gives a smaller subset, never a
// read past its end or a loop.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QRawFont>
#include <filesystem>
#include <functional>

#include "platform/qt/PdfFile_p.h"
#include "platform/qt/PdfFont_p.h"

namespace {

uint32_t Read16(const QByteArray& d, qsizetype at) { return uint32_t(uint8_t(d[at])) << 8 | uint8_t(d[at + 1]); }
uint32_t Read32(const QByteArray& d, qsizetype at) { return Read16(d, at) << 16 | Read16(d, at + 2); }
void Write16(QByteArray& d, qsizetype at, uint32_t v) {
  d[at] = char(v >> 8);
  d[at + 1] = char(v);
}

// Where a table starts in a font file.
qsizetype TableAt(const QByteArray& font, const char* tag) {
  for (uint32_t i = 0, n = Read16(font, 4); i < n; ++i)
    if (font.mid(12 + 16 * i, 4) == tag) return qsizetype(Read32(font, 12 + 16 * i + 8));
  return -1;
}

// Where each glyph's outline starts in the font file.
std::vector<qsizetype> Outlines(const QByteArray& font) {
  const qsizetype glyf = TableAt(font, "glyf"), loca = TableAt(font, "loca"), head = TableAt(font, "head");
  const uint32_t count = Read16(font, TableAt(font, "maxp") + 4);
  const bool longOffsets = Read16(font, head + 50) != 0;
  std::vector<qsizetype> at;
  for (uint32_t g = 0; g < count; ++g)
    at.push_back(glyf + qsizetype(longOffsets ? Read32(font, loca + 4 * g) : Read16(font, loca + 2 * g) * 2));
  return at;
}

TEST(PdfFont, DamagedFontDataGivesASubsetWithoutReadingPastIt) {
  QFile file(QStringLiteral("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray whole = file.readAll();
  ASSERT_GT(TableAt(whole, "glyf"), 0);
  const std::vector<qsizetype> outlines = Outlines(whole);
  std::vector<uint32_t> composites;
  for (uint32_t g = 0; g < outlines.size() && composites.size() < 2; ++g)
    if (int16_t(Read16(whole, outlines[g])) < 0) composites.push_back(g);
  ASSERT_EQ(composites.size(), 2u);

  const std::function<void(QByteArray&)> damages[] = {
      [](QByteArray& f) { f.truncate(f.size() * 95 / 100); },
      [](QByteArray& f) { f.truncate(f.size() * 60 / 100); },
      [](QByteArray& f) { f.truncate(f.size() / 5); },
      // Locations far past the outlines.
      [](QByteArray& f) {
        const qsizetype loca = TableAt(f, "loca");
        for (qsizetype at = loca + 40; at < loca + 400; at += 2) Write16(f, at, 0xFFFF);
      },
      // A composite made of itself, and one of a glyph the file does not have.
      [&](QByteArray& f) {
        Write16(f, outlines[composites[0]] + 12, composites[0]);
        Write16(f, outlines[composites[1]] + 12, 0xFFFF);
      },
  };
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("vexel_pdffont_" + std::to_string(::getpid()) + ".pdf");
  for (size_t i = 0; i < std::size(damages); ++i) {
    QByteArray bytes = whole;
    damages[i](bytes);
    const QRawFont raw(bytes, 20);
    CPdfFont font(raw);
    for (uint32_t g = 0; g < 300; ++g) font.Use(g, U'a' + g % 26);
    font.Use(composites[0], U'\u00e9');
    font.Use(composites[1], U'\u00e8');
    CPdfFile pdf;
    ASSERT_TRUE(pdf.Open(path.string()));
    const int id = pdf.Reserve();
    font.Write(pdf, id, "VXAAAA");
    EXPECT_TRUE(pdf.Close(id, id)) << "damage " << i;
  }
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
}

}  // namespace
