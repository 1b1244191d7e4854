#pragma once
// One font file of a PDF document: the glyphs its pages use, with the
// character each stands for, and at the end the file's TrueType program cut
// down to those glyphs (glyph numbers kept, so that the pages can name glyphs
// directly), its widths and the map back to characters, so that the text can
// be found and copied.

#include <QRawFont>
#include <cstdint>
#include <string>
#include <vector>

class CPdfFile;

class CPdfFont {
 public:
  explicit CPdfFont(const QRawFont& raw);

  const QRawFont& Raw() const { return m_raw; }
  // False for an outline format other than TrueType's: its glyphs are drawn
  // as figures instead.
  bool Embeddable() const { return m_embeddable; }
  // Marks the glyph used for the character and answers its advance in
  // thousandths of the em, as the file's widths give it to readers.
  int Use(uint32_t glyph, char32_t c) {
    if (glyph >= m_widths.size()) return 0;
    if (!m_used[glyph]) {
      m_used[glyph] = true;
      m_unicode[glyph] = c;
    }
    return m_widths[glyph];
  }
  // The font's objects; `tag` makes the subset's name unique in the file.
  void Write(CPdfFile& file, int fontId, const std::string& tag) const;

 private:
  std::string SubsetProgram() const;
  std::string WidthsArray() const;
  std::string ToUnicode() const;

  QRawFont m_raw;
  bool m_embeddable = false;
  int m_unitsPerEm = 1000;
  std::vector<int> m_widths;  // by glyph
  std::vector<bool> m_used;
  std::vector<char32_t> m_unicode;
};
